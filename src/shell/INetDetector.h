// The network connection detector (TINetDetector).
#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <optional>

class QTimer;

// Keeps a yes/no estimate of whether this computer is connected to a
// network, checked periodically on the user-interface thread.
//
// One check: this computer's host name is resolved and the last of its IPv4
// addresses decides (online unless it is 127.0.0.1); then, where the system
// reports network reachability, "online" from it also counts as online.
class TINetDetector : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(uint DispatchInterval READ DispatchInterval WRITE setDispatchInterval)
    Q_PROPERTY(bool Online READ Online)
public:
    explicit TINetDetector(QObject* parent = nullptr);
    ~TINetDetector() override;

    // The detector checks periodically while enabled and the interval is not 0.
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Milliseconds between checks; 0 stops the checks.
    uint DispatchInterval() const { return m_interval; }
    void setDispatchInterval(uint milliseconds);
    // The current estimate; false until the first check.
    bool Online() const { return m_online; }

    // Runs one check now.
    void check();

    // The local check: online when the last IPv4 address in the list is not
    // 127.0.0.1. No IPv4 address at all is offline.
    static bool onlineByAddresses(const QList<QHostAddress>& addresses);

signals:
    // A check changed the estimate; it can be raised twice in one check.
    void OnChanged(QObject* sender);

protected:
    // The addresses this computer's host name resolves to, in the order the
    // resolver gives them; empty when the name does not resolve.
    virtual QList<QHostAddress> ownAddresses() const;
    // True or false when the system reports whether the network is reachable;
    // nullopt when it has no means to tell.
    virtual std::optional<bool> systemReachable() const;

private:
    void restartTimer();
    void settle(bool online, bool before);

    QTimer* m_timer;
    bool m_enabled = true;
    uint m_interval = 1000;
    bool m_online = false;
};
