/*
 * Tests the readconfig functions. readRunConfig copies stored settings into a RunConfig, modeLook
 * turns the two mode flags into captions and toolbar changes, storedPosition parses stored list
 * indices, and storeMode writes the mode back. init installs a fresh credential store before each
 * slot. This file never clears the settings store, so helpers and slots write or remove each name
 * they depend on.
 */
#include "platform/credential_store.h"
#include "platform/session_credential_store.h"
#include "shell/readconfig.h"
#include "shell/run_config.h"
#include "shell/settings_store.h"

#include <QtTest>

namespace {
void store(const QString& name, const QString& value)
{
    // A null value removes the name, so the "absent" row really is absent even after earlier rows
    // have written it.
    if (value.isNull())
        removeSetting(name);
    else
        writeSetting(name, value);
}

RunConfig modeConfig(bool advanced, bool noCaptions)
{
    // Only the two mode flags are set; the other fields keep their defaults, and the expected
    // looks depend on these two alone.
    RunConfig config;
    config.advanced = advanced;
    config.noCaptions = noCaptions;
    return config;
}
} // namespace

// What readconfig and "Toggle mode" take from the settings store and what
// they make of it; the main window's tests see it applied.
class TestReadconfig : public QObject {
    Q_OBJECT
private slots:
    void init() { installCredentialStore(std::make_unique<SessionCredentialStore>()); }

    void storedWordsGiveTheMode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("advanced");
        // Only the lowercase "yes" turns on advanced mode.
        QTest::newRow("yes") << "yes" << true;
        QTest::newRow("YES is standard mode") << "YES" << false;
        QTest::newRow("no") << "no" << false;
        QTest::newRow("absent") << QString() << false;
    }
    void storedWordsGiveTheMode()
    {
        QFETCH(QString, stored);
        QFETCH(bool, advanced);
        store("advanced", stored);
        QCOMPARE(readRunConfig().advanced, advanced);
    }

    void modeLookFollowsTheMode_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<bool>("noCaptions");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("panel");
        // -1: the toolbar's captions are left alone.
        QTest::addColumn<int>("captionsShown");
        // Invalid: the toolbar's button size is left alone.
        QTest::addColumn<QSize>("buttons");

        // Only advanced mode without captions hides the toolbar captions (0) and sets 48 by 48
        // buttons. Standard mode without captions shows them again (1) but leaves the button size
        // alone. With captions on, the toolbar is not touched.
        QTest::newRow("advanced, no captions") << true << true << "Switch to standard mode"
                                               << "ADV" << 0 << QSize(48, 48);
        QTest::newRow("advanced with captions leaves the toolbar alone")
            << true << false << "Switch to standard mode"
            << "ADV" << -1 << QSize();
        QTest::newRow("standard, no captions, shows captions again")
            << false << true << "Switch to advanced mode"
            << "STD" << 1 << QSize();
        QTest::newRow("standard with captions leaves the toolbar alone")
            << false << false << "Switch to advanced mode"
            << "STD" << -1 << QSize();
    }
    void modeLookFollowsTheMode()
    {
        QFETCH(bool, advanced);
        QFETCH(bool, noCaptions);
        QFETCH(QString, caption);
        QFETCH(QString, panel);
        QFETCH(int, captionsShown);
        QFETCH(QSize, buttons);
        const ModeLook look = modeLook(modeConfig(advanced, noCaptions));
        QCOMPARE(look.toggleModeCaption, caption);
        QCOMPARE(look.modePanelText, panel);
        // A captionsShown of -1 means the optional must be empty, as in the rows with captions on.
        QCOMPARE(look.toolbarCaptionsShown.has_value(), captionsShown >= 0);
        if (look.toolbarCaptionsShown)
            QCOMPARE(int(*look.toolbarCaptionsShown), captionsShown);
        // value_or(QSize()) turns an empty optional into an invalid size, which is what the column
        // uses for "left alone".
        QCOMPARE(look.toolbarButtonSize.value_or(QSize()), buttons);
    }

    void storedPositionsAreWholeNumbers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("selects");
        QTest::newRow("3") << "3" << 3 << true;
        QTest::newRow("0") << "0" << 0 << true;
        // -1 is accepted as a whole number; it is the value the setup dialog saves when no font is
        // selected.
        QTest::newRow("-1 selects nothing") << "-1" << -1 << true;
        QTest::newRow("empty") << "" << 0 << false;
        QTest::newRow("absent") << QString() << 0 << false;
        QTest::newRow("a font name") << "Arial" << 0 << false;
        // Only whole-number text parses; "12pt" is rejected even though it starts with digits.
        QTest::newRow("a size with its unit") << "12pt" << 0 << false;
    }
    void storedPositionsAreWholeNumbers()
    {
        QFETCH(QString, stored);
        QFETCH(int, position);
        QFETCH(bool, selects);
        const std::optional<int> read = storedPosition(stored);
        QCOMPARE(read.has_value(), selects);
        if (selects)
            QCOMPARE(*read, position);
    }

    void runTimeCopies()
    {
        // Text values are copied exactly as stored, so "12pt" and hideservers "Yes" come back
        // unchanged. By contrast, useproxy "Yes" still yields useProxy true here, unlike the setup
        // dialog's check box.
        writeSetting("1stinstall", "1");
        writeSetting("serverlistpath", "http://lists.example/quillora");
        writeSetting("useproxy", "Yes");
        writeSetting("p_server", "proxy.example");
        writeSetting("p_port", "3128");
        writeSetting("p_username", "me");
        writeSetting("p_password", "clear text");
        writeSetting("advanced", "yes");
        writeSetting("nocaptions", "true");
        writeSetting("def_font", "3");
        writeSetting("def_size", "12pt");
        writeSetting("active_servername", "http://me.blog.example/");
        writeSetting("active_server", "My Blog");
        writeSetting("hideservers", "Yes");

        RunConfig config = readRunConfig();
        QCOMPARE(config.firstInstall, QString("1"));
        QCOMPARE(config.serverListPath, QString("http://lists.example/quillora"));
        QVERIFY(config.useProxy);
        QCOMPARE(config.proxyServer, QString("proxy.example"));
        QCOMPARE(config.proxyPort, QString("3128"));
        QCOMPARE(config.proxyUsername, QString("me"));
        // With nothing in the credential store the proxy password comes from the plain setting.
        // Once the credential store holds one, that value wins.
        QCOMPARE(config.proxyPassword, QString("clear text"));
        QVERIFY(config.advanced);
        QVERIFY(config.noCaptions);
        QCOMPARE(config.defaultFont, QString("3"));
        QCOMPARE(config.defaultSize, QString("12pt"));
        QCOMPARE(config.activeServerName, QString("http://me.blog.example/"));
        QCOMPARE(config.activeServer, QString("My Blog"));
        QCOMPARE(config.hideServers, QString("Yes"));

        credentialStore().write("p_password", "protected");
        config = readRunConfig();
        QCOMPARE(config.proxyPassword, QString("protected"));
    }

    void toggledModeIsStored()
    {
        writeSetting("advanced", "yes");
        // storeMode writes the lowercase "yes" or "no" that readRunConfig accepts.
        storeMode(false);
        QCOMPARE(readSetting("advanced"), QString("no"));
        QVERIFY(!readRunConfig().advanced);
        storeMode(true);
        QCOMPARE(readSetting("advanced"), QString("yes"));
        QVERIFY(readRunConfig().advanced);
    }
};

QTEST_GUILESS_MAIN(TestReadconfig)
#include "tst_readconfig.moc"
