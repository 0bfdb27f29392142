/*
 * Asks the session bus two questions about the desktop keyring: is any keyring service running or
 * able to be started, and does the Secret Service's default collection report itself locked. Both
 * answer false when the bus is not connected, so a missing bus reads as no keyring and as not
 * locked.
 */
#include "platform/keyring_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {
const QString SecretService = QStringLiteral("org.freedesktop.secrets");
} // namespace

bool keyringServiceOnBus()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusConnectionInterface* names = bus.interface();
    // Names the bus can start on demand count as well, because the first request to such a name
    // would launch its keyring.
    const QStringList startable = names->activatableServiceNames().value();
    for (const QString& name :
         {SecretService, QStringLiteral("org.kde.kwalletd6"), QStringLiteral("org.kde.kwalletd5"),
          QStringLiteral("org.kde.kwalletd")}) {
        if (names->isServiceRegistered(name).value() || startable.contains(name))
            return true;
    }
    return false;
}

bool defaultCollectionLocked(std::chrono::milliseconds timeLimit)
{
    // Asking a service that is not running would start it, here perhaps a
    // second keyring beside the wallet the library uses.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(SecretService).value())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        SecretService, QStringLiteral("/org/freedesktop/secrets/aliases/default"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    const QDBusMessage reply = bus.call(get, QDBus::Block, int(timeLimit.count()));
    // An error reply, a timeout or a missing value all give false, so only an explicit locked
    // answer counts.
    return reply.type() == QDBusMessage::ReplyMessage &&
           reply.arguments().value(0).value<QDBusVariant>().variant().toBool();
}
