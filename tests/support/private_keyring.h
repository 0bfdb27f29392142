#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Secret Service of the test's own: a private session bus (without service
// activation, so nothing else starts on it) with an unlocked gnome-keyring.
// start() points DBUS_SESSION_BUS_ADDRESS at the bus; start it before
// anything in the process touches the session bus. The destructor stops both.
class PrivateKeyring {
public:
    PrivateKeyring() = default;
    PrivateKeyring(const PrivateKeyring&) = delete;
    PrivateKeyring& operator=(const PrivateKeyring&) = delete;
    ~PrivateKeyring();

    // Empty when the keyring is up; otherwise what went wrong.
    QString start();
    // Stops the keyring daemon and leaves the bus running: the Secret
    // Service is then gone from the bus.
    void stopKeyring();

private:
    QString startBus();
    QString startKeyring();

    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_keyring;
    QString m_address;
};
