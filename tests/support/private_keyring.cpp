/*
 * Sets up a private session bus and a keyring on it for one test. startBus writes a bus
 * configuration into a temporary folder, starts dbus-daemon, reads the address it prints and
 * exports it in DBUS_SESSION_BUS_ADDRESS; startKeyring runs only after that, starts
 * gnome-keyring-daemon on the same bus, feeds it the unlock password and polls until the Secret
 * Service name is registered. The destructor stops the keyring before the bus and removes the
 * variable again.
 */
#include "support/private_keyring.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

namespace {
// A session bus listening on a socket in the temporary folder that lets any client own any name
// and send anywhere; %1 is filled in with the folder path.
const char busConfig[] = R"(<!DOCTYPE busconfig PUBLIC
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
)";

// Terminates, waits up to five seconds, then kills and waits again.
void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}
} // namespace

PrivateKeyring::~PrivateKeyring()
{
    // The keyring is a client of the bus, so it stops first.
    stop(m_keyring);
    stop(m_bus);
    // m_address is set only when the variable was exported, so a start that failed earlier leaves
    // the environment untouched.
    if (!m_address.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

QString PrivateKeyring::start()
{
    if (!m_dir.isValid())
        return "no temporary folder";
    QString problem = startBus();
    // The keyring is started only once the bus is up; the first problem is the one returned.
    if (problem.isEmpty())
        problem = startKeyring();
    return problem;
}

QString PrivateKeyring::startBus()
{
    const QString configPath = m_dir.filePath("bus.conf");
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly))
        return "cannot write the bus configuration";
    config.write(QString::fromLatin1(busConfig).arg(m_dir.path()).toUtf8());
    config.close();

    // --nofork keeps the daemon as this child so it can be stopped, and --print-address=1 writes
    // the bus address to standard output.
    m_bus.start("dbus-daemon", {"--config-file=" + configPath, "--nofork", "--print-address=1"});
    if (!m_bus.waitForStarted(5000))
        return "dbus-daemon did not start: " + m_bus.errorString();
    QDeadlineTimer deadline(10000);
    // Polls in 100 ms steps for at most ten seconds for the address line.
    while (!m_bus.canReadLine() && !deadline.hasExpired())
        m_bus.waitForReadyRead(100);
    m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
    // No line within the deadline reads as an empty address.
    if (m_address.isEmpty())
        return "dbus-daemon printed no address";
    // From here on, session-bus connections made in this process go to the private bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    return {};
}

QString PrivateKeyring::startKeyring()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The daemon is given the private bus address explicitly in its own environment.
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
    m_keyring.setProcessEnvironment(environment);
    m_keyring.start("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
    if (!m_keyring.waitForStarted(5000))
        return "gnome-keyring-daemon did not start: " + m_keyring.errorString();
    // --unlock reads the password of the login keyring from standard input.
    m_keyring.write("private-keyring-password");
    // Closing standard input ends the password the daemon reads.
    m_keyring.closeWriteChannel();

    const QString probeName = "private-keyring-probe";
    bool up = false;
    {
        // A named connection of its own, in a block so the object is gone before disconnectFromBus
        // removes it by name.
        QDBusConnection probe = QDBusConnection::connectToBus(m_address, probeName);
        QDeadlineTimer deadline(15000);
        // Gives up after fifteen seconds or as soon as the daemon exits; qWait keeps events
        // flowing between checks.
        while (!up && !deadline.hasExpired() && m_keyring.state() == QProcess::Running) {
            up = probe.isConnected() &&
                 probe.interface()->isServiceRegistered("org.freedesktop.secrets").value();
            if (!up)
                QTest::qWait(50);
        }
    }
    QDBusConnection::disconnectFromBus(probeName);
    return up ? QString() : "the keyring did not appear on the bus";
}

// Only the keyring stops; the bus and the exported address stay.
void PrivateKeyring::stopKeyring()
{
    stop(m_keyring);
}
