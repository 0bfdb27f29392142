/*
 * Polls on a timer whether the machine seems to be online, and emits OnChanged when that answer
 * changes. Each check first looks at the addresses that the local host name resolves to. A
 * reachability report from the system, when a backend gives one, can then raise the result to
 * online, but never lower it. The timer runs only while the detector is enabled and the interval
 * is non-zero. Changing either setting restarts it.
 */
#include "shell/INetDetector.h"

#include <QHostInfo>
#include <QNetworkInformation>
#include <QTimer>
#include <limits>

TINetDetector::TINetDetector(QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &TINetDetector::check);
    restartTimer();
}

TINetDetector::~TINetDetector()
{
    m_timer->stop();
}

void TINetDetector::setEnabled(bool enabled)
{
    // An unchanged setting returns early, so the running timer is not restarted.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    restartTimer();
}

void TINetDetector::setDispatchInterval(uint milliseconds)
{
    if (milliseconds == m_interval)
        return;
    m_interval = milliseconds;
    restartTimer();
}

void TINetDetector::restartTimer()
{
    m_timer->stop();
    // QTimer takes an int, so larger intervals are clamped; 4000000000 ms becomes 2147483647.
    if (m_enabled && m_interval != 0)
        m_timer->start(int(qMin<uint>(m_interval, uint(std::numeric_limits<int>::max()))));
}

void TINetDetector::check()
{
    const bool before = m_online;
    // Both settle calls compare against the state from before this check.
    settle(onlineByAddresses(ownAddresses()), before);
    if (const std::optional<bool> reachable = systemReachable())
        settle(m_online || *reachable, before);
}

void TINetDetector::settle(bool online, bool before)
{
    m_online = online;
    if (m_online != before)
        emit OnChanged(this);
}

bool TINetDetector::onlineByAddresses(const QList<QHostAddress>& addresses)
{
    QString last;
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            last = address.toString();
    }
    return !last.isEmpty() && last != QLatin1String("127.0.0.1");
}

QList<QHostAddress> TINetDetector::ownAddresses() const
{
    const QString name = QHostInfo::localHostName();
    if (name.isEmpty())
        return {};
    // fromName blocks the timer's thread until the lookup finishes. A missing name or a failed
    // lookup gives no addresses, which reads as offline.
    const QHostInfo info = QHostInfo::fromName(name);
    if (info.error() != QHostInfo::NoError)
        return {};
    return info.addresses();
}

std::optional<bool> TINetDetector::systemReachable() const
{
    // Tried once per run: without a backend the local check alone decides.
    static const bool available =
        QNetworkInformation::instance() ||
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (!available)
        return std::nullopt;
    switch (QNetworkInformation::instance()->reachability()) {
    case QNetworkInformation::Reachability::Unknown:
        // Unknown counts as no answer, so the address result stands. Any other state besides
        // Online counts as unreachable.
        return std::nullopt;
    case QNetworkInformation::Reachability::Online:
        return true;
    default:
        return false;
    }
}
