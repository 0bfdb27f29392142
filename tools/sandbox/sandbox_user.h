#pragma once

#include <QString>

// An account on the sandbox and what blogger.getUserInfo tells about it.
struct SandboxUser {
    QString name;
    QString password;
    QString userId;
    QString nickname;
    QString firstName;
    QString lastName;
    QString email;
    QString url;
};
