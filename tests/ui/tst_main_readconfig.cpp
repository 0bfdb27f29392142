/*
 * Checks that the main window's readconfig applies the stored settings and that the two ways of
 * changing them write back and take effect at once. The settings covered are mode, toolbar
 * captions and button size, font and size positions, proxy server and the accounts menu built from
 * servers.ini. The two ways of changing them are "Toggle mode" and saving the Configuration
 * dialog. init runs before every test and wipes the settings, the credential store and
 * servers.ini, so nothing one test stores is seen by the next. Each test builds a Tfrm_main with
 * "/NOSPLASH", shows it, and finds its controls by object name.
 */
#include "platform/credential_store.h"
#include "platform/session_credential_store.h"
#include "shell/data_folder.h"
#include "shell/ql_setup.h"
#include "shell/settings_store.h"
#include "editing/editor_test_main.h"
#include "ui/main_toolbar.h"
#include "ui/ql_main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QtTest>

namespace {
// Looks up a child of any type by object name. A missing control ends the whole run through qFatal
// instead of returning null, so callers can dereference the result at once.
template <typename Control> Control* control(const Tfrm_main& window, const char* name)
{
    auto* found = window.findChild<Control*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

QAction* item(const Tfrm_main& window, const char* name)
{
    return control<QAction>(window, name);
}

MainToolbar* toolbar(const Tfrm_main& window)
{
    return control<MainToolbar>(window, "ToolBar1");
}

// The file is opened with Truncate, so any earlier contents are dropped. A failed open makes
// QVERIFY return from this helper only, and the calling test carries on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}
} // namespace

// The main window runs readconfig when it is first shown, after the
// Configuration dialog is saved, and "Toggle mode" from the View menu.
class TestMainReadconfig : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Clears every key in the native user-scope store for this organisation and application,
        // so each test starts with no stored settings.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora").clear();
        // A fresh session credential store per test keeps the password stored by the accounts test
        // from reaching any other test.
        installCredentialStore(std::make_unique<SessionCredentialStore>());
        // Without servers.ini the accounts menu starts empty. Removing a file that is not there
        // just returns false.
        QFile::remove(dataFolder() + "servers.ini");
    }

    // Only the exact string "yes" selects advanced mode: the "YES" row stays standard. nocaptions
    // takes effect only in advanced mode. For example, the third row stores "true" yet still
    // expects captions, because that window is in standard mode. Captions give 91x52 buttons and
    // icon-only gives 48x48.
    void firstShowAppliesTheStoredSettings_data()
    {
        QTest::addColumn<QString>("advanced");
        QTest::addColumn<QString>("nocaptions");
        QTest::addColumn<bool>("advancedMode");
        QTest::addColumn<bool>("captions");
        QTest::addColumn<QSize>("buttons");
        QTest::newRow("advanced, no captions") << "yes"
                                               << "true" << true << false << QSize(48, 48);
        QTest::newRow("advanced, captions") << "yes"
                                            << "false" << true << true << QSize(91, 52);
        QTest::newRow("YES is standard") << "YES"
                                         << "true" << false << true << QSize(91, 52);
    }
    void firstShowAppliesTheStoredSettings()
    {
        QFETCH(QString, advanced);
        QFETCH(QString, nocaptions);
        QFETCH(bool, advancedMode);
        QFETCH(bool, captions);
        QFETCH(QSize, buttons);
        writeSetting("advanced", advanced);
        writeSetting("nocaptions", nocaptions);
        writeSetting("p_server", "proxy.example");
        Tfrm_main window({"/NOSPLASH"});
        window.show();

        // The templates item shows only in advanced mode, while setup1 shows in both. The toggle
        // text always names the mode you would switch to.
        QCOMPARE(item(window, "templates1")->isVisible(), advancedMode);
        QVERIFY(item(window, "setup1")->isVisible());
        QCOMPARE(item(window, "togglemode1")->text(), advancedMode
                                                          ? QString("Switch to standard mode")
                                                          : QString("Switch to advanced mode"));
        QCOMPARE(window.findChild<QLabel*>("statuspanel7")->text(),
                 advancedMode ? QString("ADV") : QString("STD"));
        QCOMPARE(toolbar(window)->toolButtonStyle() == Qt::ToolButtonTextUnderIcon, captions);
        QCOMPARE(toolbar(window)->buttonSize(), buttons);
        QCOMPARE(window.session().config.advanced, advancedMode);
        // The proxy server comes from the "p_server" key. The start-up timer must be running after
        // the first show.
        QCOMPARE(window.session().config.proxyServer, QString("proxy.example"));
        QVERIFY(window.findChild<QTimer*>("startuptimer")->isActive());
    }

    // Numeric strings select that index directly, and "-1" clears the font selection. Strings that
    // are not numbers, or absent keys, keep the positions set when the lists were filled: font 1,
    // size 0.
    void storedFontAndSizePositionsAreSelected_data()
    {
        QTest::addColumn<QString>("defFont");
        QTest::addColumn<QString>("defSize");
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("size");
        // Filling the lists selects the second font and the first size.
        QTest::newRow("positions") << "0"
                                   << "5" << 0 << 5;
        QTest::newRow("-1 selects nothing") << "-1"
                                            << "2" << -1 << 2;
        QTest::newRow("not numbers are left alone") << "Arial"
                                                    << "12pt" << 1 << 0;
        QTest::newRow("absent") << QString() << QString() << 1 << 0;
    }
    void storedFontAndSizePositionsAreSelected()
    {
        QFETCH(QString, defFont);
        QFETCH(QString, defSize);
        QFETCH(int, font);
        QFETCH(int, size);
        // A null QString marks the "absent" row, so no key is written at all.
        if (!defFont.isNull())
            writeSetting("def_font", defFont);
        if (!defSize.isNull())
            writeSetting("def_size", defSize);
        Tfrm_main window({"/NOSPLASH"});
        window.show();

        // The default font index 1 only means something when the list holds at least two fonts.
        QVERIFY(window.findChild<QComboBox*>("fontcombo")->count() > 1);
        QCOMPARE(window.findChild<QComboBox*>("fontcombo")->currentIndex(), font);
        QCOMPARE(window.findChild<QComboBox*>("sizecombo")->currentIndex(), size);
    }

    // Calling readconfig directly before the window is shown leaves the start-up timer stopped.
    // Only the first show arms it.
    void startupTimerIsArmedOnlyDuringTheStartUp()
    {
        Tfrm_main window({"/NOSPLASH"});
        QTimer* startuptimer = window.findChild<QTimer*>("startuptimer");
        window.readconfig();
        QVERIFY(!startuptimer->isActive());
        window.show();
        QVERIFY(startuptimer->isActive());
    }

    // readconfig can run again on a live window. It re-reads "advanced" and hides the templates
    // item and shows STD when the stored value changes to "no".
    void readconfigRestoresTheStoredMode()
    {
        writeSetting("advanced", "yes");
        Tfrm_main window({"/NOSPLASH"});
        window.show();
        QVERIFY(item(window, "templates1")->isVisible());

        writeSetting("advanced", "no");
        window.readconfig();
        QVERIFY(!window.session().config.advanced);
        QVERIFY(!item(window, "templates1")->isVisible());
        QCOMPARE(window.findChild<QLabel*>("statuspanel7")->text(), QString("STD"));
    }

    // Each section of servers.ini becomes an accounts entry, sorted without regard to case: alpha,
    // Tom & Jerry, Zed. The "&" is dropped from each name, so "Tom & Jerry" becomes "Tom  Jerry".
    // Only the active server's entry is both enabled and checked. activeservers.dat lists the same
    // names in the same order, each ending in CRLF.
    void accountsMenusAndActiveServersFollowServersIni()
    {
        writeFile(dataFolder() + "servers.ini",
                  "[Zed]\r\nusername=z\r\n[Tom & Jerry]\r\nusername=tj\r\n[alpha]\r\n");
        credentialStore().write("Tom & Jerry/password", "secret");
        writeSetting("active_server", "Tom & Jerry");
        Tfrm_main window({"/NOSPLASH"});
        window.show();

        QStringList entries;
        // Each entry is formatted as "text enabled checked", with the two bools printed as 0 or 1.
        for (QAction* entry : control<QMenu>(window, "accounts1")->actions())
            entries << QString("%1 %2 %3")
                           .arg(entry->text())
                           .arg(entry->isEnabled())
                           .arg(entry->isChecked());
        QCOMPARE(entries, (QStringList{"alpha 0 0", "Tom  Jerry 1 1", "Zed 0 0"}));
        QFile list(dataFolder() + "activeservers.dat");
        QVERIFY(list.open(QIODevice::ReadOnly));
        QCOMPARE(list.readAll(), QByteArray("alpha\r\nTom  Jerry\r\nZed\r\n"));
    }

    // Each trigger flips the stored "advanced" between "yes" and "no" and re-applies the mode.
    // With nocaptions true, advanced mode is icon-only and standard mode puts text under the
    // icons. The button size stays 48x48 after toggling back, not the 91x52 that a first show in
    // standard mode gives.
    void toggleModeFlipsAndStores()
    {
        writeSetting("advanced", "no");
        writeSetting("nocaptions", "true");
        Tfrm_main window({"/NOSPLASH"});
        window.show();
        QAction* toggle = item(window, "togglemode1");

        toggle->trigger();
        QCOMPARE(readSetting("advanced"), QString("yes"));
        QVERIFY(item(window, "templates1")->isVisible());
        QCOMPARE(toggle->text(), QString("Switch to standard mode"));
        QCOMPARE(window.findChild<QLabel*>("statuspanel7")->text(), QString("ADV"));
        QCOMPARE(toolbar(window)->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QCOMPARE(toolbar(window)->buttonSize(), QSize(48, 48));

        toggle->trigger();
        QCOMPARE(readSetting("advanced"), QString("no"));
        QVERIFY(!item(window, "templates1")->isVisible());
        QCOMPARE(toggle->text(), QString("Switch to advanced mode"));
        QCOMPARE(window.findChild<QLabel*>("statuspanel7")->text(), QString("STD"));
        QCOMPARE(toolbar(window)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(toolbar(window)->buttonSize(), QSize(48, 48));
    }

    void savingTheConfigurationTakesEffectAtOnce()
    {
        writeSetting("advanced", "no");
        Tfrm_main window({"/NOSPLASH"});
        window.show();
        QVERIFY(!item(window, "templates1")->isVisible());

        // trigger opens the setup dialog modally and blocks, so this zero-delay shot runs inside
        // the dialog's event loop. It ticks advanced and presses save, and a failed QVERIFY
        // returns from the lambda only. By the time trigger returns, the stored setting and the
        // window must already show advanced mode.
        QTimer::singleShot(0, this, [] {
            auto* setup = qobject_cast<Tfrm_setup*>(QApplication::activeModalWidget());
            QVERIFY(setup);
            setup->findChild<QCheckBox*>("chk_advanced")->setChecked(true);
            setup->findChild<QPushButton*>("btn_save")->click();
        });
        toolbar(window)->setup()->trigger();
        QCOMPARE(readSetting("advanced"), QString("yes"));
        QVERIFY(item(window, "templates1")->isVisible());
        QVERIFY(window.session().config.advanced);
    }
};

QUILLORA_EDITOR_TEST_MAIN(TestMainReadconfig)
#include "tst_main_readconfig.moc"
