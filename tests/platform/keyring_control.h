#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <signal.h>

// Does to the test's own gnome-keyring (a PrivateKeyring) what happens to a
// user's keyring on a desktop: its login collection gets locked and unlocked
// again, or its daemon stops answering for a while. Each call returns an
// empty text, or what went wrong.
class KeyringControl {
public:
    // As after a time-out or the user's "lock": the next access would need an
    // unlock prompt, which cannot be shown on the test's bus and so is
    // dismissed, as a user cancels it.
    static QString lockLogin()
    {
        return failure(callService("org.freedesktop.Secret.Service", "Lock",
                                   {QVariant::fromValue(QList<QDBusObjectPath>{login()})}));
    }

    // Unlocks with the password PrivateKeyring gave the collection, through
    // the daemon's own interface for that, so no prompt is needed.
    static QString unlockLogin()
    {
        const QDBusMessage session =
            callService("org.freedesktop.Secret.Service", "OpenSession",
                        {QString("plain"), QVariant::fromValue(QDBusVariant(QString()))});
        if (!failure(session).isEmpty())
            return failure(session);
        QDBusArgument secret;
        secret.beginStructure();
        secret << session.arguments().value(1).value<QDBusObjectPath>() << QByteArray()
               << QByteArray("private-keyring-password") << QString("text/plain");
        secret.endStructure();
        return failure(callService("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface",
                                   "UnlockWithMasterPassword",
                                   {QVariant::fromValue(login()), QVariant::fromValue(secret)}));
    }

    // The daemon stops answering (its requests wait on the bus) until thawed.
    static QString freezeDaemon() { return signalDaemon(SIGSTOP); }
    static QString thawDaemon() { return signalDaemon(SIGCONT); }

private:
    static QDBusObjectPath login()
    {
        return QDBusObjectPath("/org/freedesktop/secrets/collection/login");
    }

    static QDBusMessage callService(const QString& interface, const QString& method,
                                    const QVariantList& arguments)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            "org.freedesktop.secrets", "/org/freedesktop/secrets", interface, method);
        call.setArguments(arguments);
        return QDBusConnection::sessionBus().call(call);
    }

    static QString failure(const QDBusMessage& reply)
    {
        return reply.type() == QDBusMessage::ErrorMessage
                   ? reply.errorName() + ": " + reply.errorMessage()
                   : QString();
    }

    static QString signalDaemon(int signal)
    {
        const QDBusReply<uint> pid =
            QDBusConnection::sessionBus().interface()->servicePid("org.freedesktop.secrets");
        if (!pid.isValid())
            return pid.error().message();
        return ::kill(pid_t(pid.value()), signal) == 0 ? QString() : QString("kill failed");
    }
};
