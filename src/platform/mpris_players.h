#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>

// What one media player on the session bus says about its current track.
struct MprisPlayer {
    QString service;
    QString playbackStatus; // "Playing", "Paused" or "Stopped"
    QStringList artists;
    QString title;
    int trackNumber = 0;

    bool operator==(const MprisPlayer&) const = default;
};

// The media players of the session bus (MPRIS), learnt without ever waiting
// for the bus: refresh() sends the questions and returns, and the answers,
// once all are in or their time is up, replace the cached list. A player
// that does not answer in time keeps what it said last time.
class MprisPlayers : public QObject {
    Q_OBJECT
public:
    // A player that takes longer is busy or hung; the next round asks again.
    static constexpr std::chrono::milliseconds AnswerLimit{400};

    explicit MprisPlayers(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                          QObject* parent = nullptr);

    // Starts a round of questions, unless the last round is still waiting.
    void refresh();
    // The players of the last finished round, ordered by service name.
    const QList<MprisPlayer>& players() const { return m_players; }

signals:
    // A round finished (whether or not anything changed).
    void refreshed();

private:
    void askPlayers(const QStringList& services);
    void answered(const QString& service, const QVariantMap& properties);
    void unanswered(const QString& service);
    void finishOne();

    QDBusConnection m_bus;
    QList<MprisPlayer> m_players;
    QList<MprisPlayer> m_round;
    int m_waiting = 0;
    bool m_running = false;
};
