/*
 * Collects the current track of each MPRIS player on a D-Bus connection without blocking. refresh
 * lists the bus names asynchronously, and askPlayers sends one asynchronous GetAll to each name
 * with the player prefix. Each reply, good or failed, passes through answered or unanswered into
 * finishOne, which counts the round down. m_running keeps rounds from overlapping, and m_round
 * gathers the new list. m_players is replaced only when the count reaches zero, after which
 * refreshed is emitted.
 */
#include "platform/mpris_players.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <algorithm>

namespace {

const QString playerPrefix = QStringLiteral("org.mpris.MediaPlayer2.");

// The same limit applies to ListNames and to every GetAll. Since the GetAll calls run side by
// side, one hung player cannot delay the others beyond it.
int limitMs()
{
    return int(MprisPlayers::AnswerLimit.count());
}

// Nested D-Bus dictionaries arrive as an undecoded QDBusArgument that must go through qdbus_cast;
// an already converted value is read as a plain map.
QVariantMap asMap(const QVariant& value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

QStringList asStrings(const QVariant& value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QStringList>(value.value<QDBusArgument>());
    // Some players send a single artist as a plain string.
    return value.toStringList();
}

MprisPlayer playerFrom(const QString& service, const QVariantMap& properties)
{
    const QVariantMap metadata = asMap(properties.value(QStringLiteral("Metadata")));
    MprisPlayer player;
    player.service = service;
    player.playbackStatus = properties.value(QStringLiteral("PlaybackStatus")).toString();
    player.artists = asStrings(metadata.value(QStringLiteral("xesam:artist")));
    player.title = metadata.value(QStringLiteral("xesam:title")).toString();
    // A missing or non-numeric track number reads as 0.
    player.trackNumber = metadata.value(QStringLiteral("xesam:trackNumber")).toInt();
    return player;
}

} // namespace

MprisPlayers::MprisPlayers(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
{
}

void MprisPlayers::refresh()
{
    // A refresh during a running round is dropped, not queued; the caller learns of that round's
    // end through refreshed.
    if (m_running || !m_bus.isConnected())
        return;
    m_running = true;
    const QDBusMessage list = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"));
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(list, limitMs()), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        // The watcher is still emitting this signal, so it is deleted later rather than at once.
        w->deleteLater();
        const QDBusPendingReply<QStringList> reply = *w;
        // A bus that does not list its names within the limit leaves the
        // last answer standing.
        if (reply.isError()) {
            m_running = false;
            emit refreshed();
            return;
        }
        QStringList services;
        for (const QString& name : reply.value()) {
            if (name.startsWith(playerPrefix))
                services << name;
        }
        askPlayers(services);
    });
}

void MprisPlayers::askPlayers(const QStringList& services)
{
    m_round.clear();
    // One extra count stands for the loop and is released by the finishOne after it, so a bus with
    // no players still ends the round: m_waiting starts at 1 and drops to 0. With two players it
    // starts at 3, and only the last of the three releases publishes.
    m_waiting = int(services.size()) + 1;
    for (const QString& service : services) {
        QDBusMessage getAll = QDBusMessage::createMethodCall(
            service, QStringLiteral("/org/mpris/MediaPlayer2"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
        getAll << QStringLiteral("org.mpris.MediaPlayer2.Player");
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(getAll, limitMs()), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, service](QDBusPendingCallWatcher* w) {
                    w->deleteLater();
                    const QDBusPendingReply<QVariantMap> reply = *w;
                    if (reply.isError())
                        unanswered(service);
                    else
                        answered(service, reply.value());
                });
    }
    finishOne();
}

void MprisPlayers::answered(const QString& service, const QVariantMap& properties)
{
    m_round << playerFrom(service, properties);
    finishOne();
}

void MprisPlayers::unanswered(const QString& service)
{
    // A player that did not answer is carried over from the last finished round if it was in it; a
    // new player that fails is left out.
    const auto last =
        std::find_if(m_players.begin(), m_players.end(),
                     [&service](const MprisPlayer& p) { return p.service == service; });
    if (last != m_players.end())
        m_round << *last;
    finishOne();
}

void MprisPlayers::finishOne()
{
    if (--m_waiting > 0)
        return;
    // Replies arrive in any order, so sorting by service name gives each round the same stable
    // order.
    std::sort(m_round.begin(), m_round.end(),
              [](const MprisPlayer& a, const MprisPlayer& b) { return a.service < b.service; });
    m_players = m_round;
    m_running = false;
    emit refreshed();
}
