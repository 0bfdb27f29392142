/*
 * A fake MPRIS player: a D-Bus virtual object at /org/mpris/MediaPlayer2 on a connection of its
 * own, which owns a service name made from `name`. play() sets the status and metadata that the
 * next GetAll reply carries. After hang(), GetAll calls are taken but never answered, so the
 * caller waits out its own time-out. The destructor gives up the name and the object, then closes
 * the connection.
 */
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>

// A media player on a test's bus, with a connection of its own as a player
// process has: it answers the MPRIS player properties with what the test
// sets, or, when hung, never answers at all.
class FakeMediaPlayer : public QDBusVirtualObject {
public:
    // QDBusConnection reuses a connection of the same name, so two live players built with the
    // same `name` would share one connection.
    FakeMediaPlayer(const QString& busAddress, const QString& name)
        : m_connection(QDBusConnection::connectToBus(busAddress, "fake-player-" + name))
        , m_service("org.mpris.MediaPlayer2." + name)
    {
        m_connection.registerVirtualObject("/org/mpris/MediaPlayer2", this);
        m_connection.registerService(m_service);
    }
    ~FakeMediaPlayer() override
    {
        m_connection.unregisterService(m_service);
        m_connection.unregisterObject("/org/mpris/MediaPlayer2");
        QDBusConnection::disconnectFromBus(m_connection.name());
    }

    bool isOnBus() const { return m_connection.isConnected(); }
    QString service() const { return m_service; }

    void play(const QString& status, const QStringList& artists, const QString& title,
              int trackNumber = 0)
    {
        m_status = status;
        // Clearing drops keys from an earlier play(); an empty artist list, an empty title and a
        // track number of 0 or less are left out rather than sent empty.
        m_metadata.clear();
        if (!artists.isEmpty())
            m_metadata["xesam:artist"] = artists;
        if (!title.isEmpty())
            m_metadata["xesam:title"] = title;
        if (trackNumber > 0)
            m_metadata["xesam:trackNumber"] = trackNumber;
    }
    void hang() { m_hung = true; }

    QString introspect(const QString&) const override { return {}; }
    // Only GetAll is served, whatever its interface; any other call returns false so it is not
    // handled here.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != "GetAll")
            return false;
        // Returning true marks the call as handled, so no error reply goes out and the caller gets
        // no answer at all.
        if (m_hung)
            return true;
        // The reply carries the properties as one map of names to values.
        const QVariantMap properties{{"PlaybackStatus", m_status}, {"Metadata", m_metadata}};
        connection.send(message.createReply(QVariant(properties)));
        return true;
    }

private:
    QDBusConnection m_connection;
    QString m_service;
    QString m_status = "Stopped";
    QVariantMap m_metadata;
    bool m_hung = false;
};
