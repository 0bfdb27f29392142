#include "platform/credential_store.h"
#include "platform/session_credential_store.h"
#include "shell/config_target.h"
#include "shell/readconfig.h"
#include "shell/run_config.h"
#include "shell/settings_store.h"

#include <QtTest>

namespace {
// Writes down what readconfig does to the main window, in order.
class RecordingTarget : public ConfigTarget {
public:
    QStringList calls;
    bool inStartup = false;

    void applyMode(bool advanced) override { calls << QString("mode %1").arg(advanced); }
    void setToggleModeCaption(const QString& caption) override { calls << caption; }
    void setModePanelText(const QString& text) override { calls << "panel " + text; }
    void setToolbarCaptionsShown(bool shown) override
    {
        calls << QString("captions %1").arg(shown);
    }
    void setToolbarButtonSize(const QSize& size) override
    {
        calls << QString("buttons %1x%2").arg(size.width()).arg(size.height());
    }
    void selectFontPosition(int position) override { calls << QString("font %1").arg(position); }
    void selectSizePosition(int position) override { calls << QString("size %1").arg(position); }
    void rebuildAccountsMenus(const QString& activeServer, const QString& hideServers) override
    {
        calls << QString("menus %1 %2").arg(activeServer, hideServers);
    }
    void writeActiveServers() override { calls << "activeservers.dat"; }
    bool startupPhase() const override { return inStartup; }
    void armStartupTimer() override { calls << "startup timer"; }
};

void store(const QString& name, const QString& value)
{
    if (value.isNull())
        removeSetting(name);
    else
        writeSetting(name, value);
}
} // namespace

class TestReadconfig : public QObject {
    Q_OBJECT
private slots:
    void init() { installCredentialStore(std::make_unique<SessionCredentialStore>()); }

    void stepsInOrder_data()
    {
        QTest::addColumn<QString>("advanced");
        QTest::addColumn<QString>("nocaptions");
        QTest::addColumn<QString>("defFont");
        QTest::addColumn<QString>("defSize");
        QTest::addColumn<bool>("startup");
        QTest::addColumn<QStringList>("calls");

        const QStringList tail{"menus Blog & Co yes", "activeservers.dat"};
        QTest::newRow("advanced, no captions, during start-up")
            << "yes" << "true" << "3" << "5" << true
            << QStringList{"mode 1", "Switch to standard mode", "captions 0", "buttons 48x48",
                           "panel ADV", "font 3", "size 5"} + tail + QStringList{"startup timer"};
        QTest::newRow("advanced with captions leaves the toolbar alone")
            << "yes" << "false" << "" << "" << false
            << QStringList{"mode 1", "Switch to standard mode", "panel ADV"} + tail;
        QTest::newRow("standard, no captions, shows captions again")
            << "no" << "true" << "-1" << "0" << false
            << QStringList{"mode 0", "Switch to advanced mode", "panel STD", "captions 1",
                           "font -1", "size 0"} + tail;
        QTest::newRow("YES is standard mode")
            << "YES" << QString() << QString() << "2" << false
            << QStringList{"mode 0", "Switch to advanced mode", "panel STD", "size 2"} + tail;
        QTest::newRow("positions that are not numbers are left alone")
            << "no" << "false" << "Arial" << "12pt" << true
            << QStringList{"mode 0", "Switch to advanced mode", "panel STD"} + tail +
                   QStringList{"startup timer"};
    }
    void stepsInOrder()
    {
        QFETCH(QString, advanced);
        QFETCH(QString, nocaptions);
        QFETCH(QString, defFont);
        QFETCH(QString, defSize);
        QFETCH(bool, startup);
        QFETCH(QStringList, calls);
        store("advanced", advanced);
        store("nocaptions", nocaptions);
        store("def_font", defFont);
        store("def_size", defSize);
        writeSetting("active_server", "Blog & Co");
        writeSetting("hideservers", "yes");

        RecordingTarget target;
        target.inStartup = startup;
        RunConfig config;
        readconfig(target, config);
        QCOMPARE(target.calls, calls);
    }

    void runTimeCopies()
    {
        writeSetting("1stinstall", "1");
        writeSetting("serverlistpath", "http://lists.example/quillora");
        writeSetting("useproxy", "Yes");
        writeSetting("p_server", "proxy.example");
        writeSetting("p_port", "3128");
        writeSetting("p_username", "me");
        writeSetting("p_password", "clear text");
        writeSetting("advanced", "yes");
        writeSetting("nocaptions", "true");
        writeSetting("active_servername", "http://me.blog.example/");
        writeSetting("active_server", "My Blog");
        writeSetting("hideservers", "Yes");

        RecordingTarget target;
        RunConfig config;
        readconfig(target, config);
        QCOMPARE(config.firstInstall, QString("1"));
        QCOMPARE(config.serverListPath, QString("http://lists.example/quillora"));
        QVERIFY(config.useProxy);
        QCOMPARE(config.proxyServer, QString("proxy.example"));
        QCOMPARE(config.proxyPort, QString("3128"));
        QCOMPARE(config.proxyUsername, QString("me"));
        QCOMPARE(config.proxyPassword, QString("clear text"));
        QVERIFY(config.advanced);
        QVERIFY(config.noCaptions);
        QCOMPARE(config.activeServerName, QString("http://me.blog.example/"));
        QCOMPARE(config.activeServer, QString("My Blog"));
        QCOMPARE(config.hideServers, QString("Yes"));

        credentialStore().write("p_password", "protected");
        readconfig(target, config);
        QCOMPARE(config.proxyPassword, QString("protected"));
    }

    void readconfigRestoresTheStoredMode()
    {
        writeSetting("advanced", "no");
        RecordingTarget target;
        RunConfig config;
        config.advanced = true;
        readconfig(target, config);
        QVERIFY(!config.advanced);
        QCOMPARE(target.calls.first(), QString("mode 0"));
    }

    void toggleModeFlipsShowsAndStores()
    {
        writeSetting("advanced", "yes");
        writeSetting("nocaptions", "true");
        RecordingTarget target;
        RunConfig config;
        readconfig(target, config);

        target.calls.clear();
        togglemode(target, config);
        // Captions come back on the 48 x 48 buttons of advanced mode.
        QCOMPARE(target.calls, (QStringList{"mode 0", "Switch to advanced mode", "panel STD",
                                            "captions 1"}));
        QVERIFY(!config.advanced);
        QCOMPARE(readSetting("advanced"), QString("no"));

        target.calls.clear();
        togglemode(target, config);
        QCOMPARE(target.calls, (QStringList{"mode 1", "Switch to standard mode", "captions 0",
                                            "buttons 48x48", "panel ADV"}));
        QCOMPARE(readSetting("advanced"), QString("yes"));
    }
};

QTEST_GUILESS_MAIN(TestReadconfig)
#include "tst_readconfig.moc"
