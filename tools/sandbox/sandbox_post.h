#pragma once

#include <QDateTime>
#include <QString>

// One post of a blog. The title lives apart from the body: it is taken out of
// the content a client sends and put back in front of the content served.
struct SandboxPost {
    int id = 0;
    QString userId;
    QString title;
    QString body;
    QDateTime created;
    bool published = true;
};
