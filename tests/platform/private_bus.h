/*
 * Starts a dbus-daemon of its own from a config written to a temporary folder, listening on a Unix
 * socket in that folder. start() writes the config, launches the daemon and reads the bus address
 * it prints; address() is empty until start() succeeds. The destructor asks the daemon to stop and
 * kills it if it lingers.
 */
#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// A session bus of the test's own (no service activation, so nothing else
// starts on it). The destructor stops it.
class PrivateBus {
public:
    PrivateBus() = default;
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    // Terminate first, wait up to 5 s, then kill and wait again, so the daemon does not outlive
    // the test.
    ~PrivateBus()
    {
        if (m_daemon.state() == QProcess::NotRunning)
            return;
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }

    // Empty when the bus is up; otherwise what went wrong.
    QString start()
    {
        const QString configPath = m_dir.filePath("bus.conf");
        QFile config(configPath);
        if (!m_dir.isValid() || !config.open(QIODevice::WriteOnly))
            return "cannot write the bus configuration";
        config.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                         .arg(m_dir.path())
                         .toUtf8());
        config.close();
        // --nofork keeps the daemon as this QProcess's child, and --print-address=1 writes the bus
        // address to its standard output.
        m_daemon.start("dbus-daemon",
                       {"--config-file=" + configPath, "--nofork", "--print-address=1"});
        if (!m_daemon.waitForStarted(5000))
            return "dbus-daemon did not start: " + m_daemon.errorString();
        QDeadlineTimer deadline(10000);
        // Polls in 100 ms steps for up to 10 s until a whole line with the address is available.
        while (!m_daemon.canReadLine() && !deadline.hasExpired())
            m_daemon.waitForReadyRead(100);
        // If no line arrived in time, readLine gives nothing and start() reports that no address
        // was printed.
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        return m_address.isEmpty() ? "dbus-daemon printed no address" : QString();
    }

    QString address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};
