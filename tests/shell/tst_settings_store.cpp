/*
 * Tests the settings store: absent keys read as empty text, values come back exactly as written,
 * and each flag has its own rule for which stored texts turn it on. The flag rules are checked
 * twice, once on the text alone through flagIsOn and once through the store with readFlag, so the
 * two paths must agree row by row. A last table pins the key each flag is stored under.
 */
#include "shell/settings_store.h"

#include <QtTest>

// Lets Flag be a column type for QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Flag)

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void absentValuesReadEmptyAndRemovedValuesAreAbsent()
    {
        // Reading a key that was never written gives an empty text rather than failing.
        QCOMPARE(readSetting("p_server"), QString());
        writeSetting("p_server", "proxy.example");
        QCOMPARE(readSetting("p_server"), QString("proxy.example"));
        // After removal the key reads the same as a key that was never written.
        removeSetting("p_server");
        QCOMPARE(readSetting("p_server"), QString());
    }

    void valuesAreTextAsStored()
    {
        // Neither a leading minus nor an ampersand is parsed or escaped: the text round-trips
        // unchanged.
        writeSetting("def_font", "-1");
        writeSetting("active_server", "Blog & Co");
        QCOMPARE(readSetting("def_font"), QString("-1"));
        QCOMPARE(readSetting("active_server"), QString("Blog & Co"));
    }

    // stored: the text in the store; an empty text in the table means absent.
    void eachFlagHasItsOwnRule_data()
    {
        QTest::addColumn<Flag>("flag");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("on");

        // Keeps each row on one line: name, flag, stored text, expected state.
        auto row = [](const char* name, Flag flag, const QString& stored, bool on) {
            QTest::newRow(name) << flag << stored << on;
        };
        row("1stinstall 1", Flag::FirstInstall, "1", true);
        row("1stinstall NO", Flag::FirstInstall, "NO", false);
        row("1stinstall absent", Flag::FirstInstall, "", false);
        row("advanced yes", Flag::Advanced, "yes", true);
        row("advanced YES is standard", Flag::Advanced, "YES", false);
        row("advanced Yes is standard", Flag::Advanced, "Yes", false);
        row("advanced absent", Flag::Advanced, "", false);
        row("nocaptions true", Flag::NoCaptions, "true", true);
        row("nocaptions TRUE", Flag::NoCaptions, "TRUE", false);
        row("nocaptions absent", Flag::NoCaptions, "", false);
        row("useproxy yes", Flag::UseProxy, "yes", true);
        row("useproxy Yes turns it on", Flag::UseProxy, "Yes", true);
        row("useproxy YES", Flag::UseProxy, "YES", true);
        row("useproxy no", Flag::UseProxy, "no", false);
        row("useproxy absent", Flag::UseProxy, "", false);
        row("hideservers yes", Flag::HideServers, "yes", true);
        row("hideservers Yes", Flag::HideServers, "Yes", false);
        row("hideservers absent", Flag::HideServers, "", false);
        row("sounds yes", Flag::Sounds, "yes", true);
        // Sounds are on unless the text is "no" in any case, so "off" and an absent key both leave
        // them on.
        row("sounds off keeps them on", Flag::Sounds, "off", true);
        row("sounds no", Flag::Sounds, "no", false);
        row("sounds NO", Flag::Sounds, "NO", false);
        row("sounds absent", Flag::Sounds, "", true);
        row("noconnectionask No stops asking", Flag::NoConnectionAsk, "No", false);
        row("noconnectionask no", Flag::NoConnectionAsk, "no", false);
        row("noconnectionask yes", Flag::NoConnectionAsk, "yes", true);
        row("noconnectionask absent", Flag::NoConnectionAsk, "", true);
        row("askscan no", Flag::AskScan, "no", false);
        // AskScan goes off only for exactly lowercase "no"; other cases of "no" still ask.
        row("askscan No still asks", Flag::AskScan, "No", true);
        row("askscan NO still asks", Flag::AskScan, "NO", true);
        row("askscan absent", Flag::AskScan, "", true);
    }
    void eachFlagHasItsOwnRule()
    {
        QFETCH(Flag, flag);
        QFETCH(QString, stored);
        QFETCH(bool, on);
        QCOMPARE(flagIsOn(flag, stored), on);
        // Every row sets the key itself, by removing it or writing it, so what earlier rows left
        // in the store cannot change the result of readFlag.
        if (stored.isEmpty())
            removeSetting(flagName(flag));
        else
            writeSetting(flagName(flag), stored);
        // The stored path must give the same answer as flagIsOn did on the bare text.
        QCOMPARE(readFlag(flag), on);
    }

    void flagsAreStoredUnderTheirNames_data()
    {
        QTest::addColumn<Flag>("flag");
        QTest::addColumn<QString>("name");
        QTest::newRow("first run") << Flag::FirstInstall << "1stinstall";
        QTest::newRow("advanced") << Flag::Advanced << "advanced";
        QTest::newRow("no captions") << Flag::NoCaptions << "nocaptions";
        QTest::newRow("proxy") << Flag::UseProxy << "useproxy";
        QTest::newRow("hide servers") << Flag::HideServers << "hideservers";
        QTest::newRow("sounds") << Flag::Sounds << "sounds";
        QTest::newRow("no connection") << Flag::NoConnectionAsk << "noconnectionask";
        QTest::newRow("no documents") << Flag::AskScan << "askscan";
    }
    void flagsAreStoredUnderTheirNames()
    {
        QFETCH(Flag, flag);
        QFETCH(QString, name);
        // Pins the exact key text of each flag; the rule test only shows that writing under
        // flagName and readFlag agree.
        QCOMPARE(flagName(flag), name);
    }
};

// The store tests show no windows, so a non-GUI application is enough.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
