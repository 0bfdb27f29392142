/*
 * Tests readClientSettings, which turns stored setting texts and the credential store's proxy
 * password into a ClientSettings value. Each row writes name=value pairs with store and reads the
 * settings back. It then compares a one-line describe of every field with the defaults, with only
 * the expected fields changed. The rows cover the number texts accepted for the time and size
 * limits, text fields taken as stored, when a proxy is built and which password it gets, and when
 * a bad proxy port makes the read throw GeneralError.
 */
#include "platform/credential_store.h"
#include "platform/general_error.h"
#include "platform/session_credential_store.h"
#include "shell/client_settings_store.h"
#include "shell/settings_store.h"

#include <QtTest>
#include <functional>

namespace {

// Every name a row may write; cleanup removes each one so that no row sees another row's values.
const QStringList storedNames = {"http_connect_timeout",
                                 "http_timeout",
                                 "http_max_answer",
                                 "http_cafile",
                                 "appkey",
                                 "useproxy",
                                 "p_server",
                                 "p_port",
                                 "p_username",
                                 "p_password"};

// Every field on one line, so that a row also shows the fields it must leave alone.
QString describe(const ClientSettings& settings)
{
    QString proxy = "none";
    if (settings.proxy)
        proxy = QString("%1:%2 %3/%4")
                    .arg(settings.proxy->server)
                    .arg(settings.proxy->port)
                    .arg(settings.proxy->user, settings.proxy->password);
    return QString("connect %1, total %2, answer %3, ca '%4', key %5, proxy %6")
        .arg(settings.connectTimeoutSeconds)
        .arg(settings.totalTimeoutSeconds)
        .arg(settings.maxAnswerBytes)
        .arg(settings.caFile, settings.applicationKey, proxy);
}

// Describes the default settings with one change applied, so a row states only the field it
// expects to differ.
QString defaultsWith(const std::function<void(ClientSettings&)>& change)
{
    ClientSettings settings;
    change(settings);
    return describe(settings);
}

// Splits each entry at the first '=', so the value may be empty or hold blanks, for example
// p_port=x gives name p_port and value x.
void store(const QStringList& assignments)
{
    for (const QString& assignment : assignments) {
        const qsizetype split = assignment.indexOf('=');
        writeSetting(assignment.left(split), assignment.mid(split + 1));
    }
}

} // namespace

class TestClientSettingsStore : public QObject {
    Q_OBJECT
private slots:
    // The proxy password lives in memory here: the program's own store is
    // the keyring, which this test does not start.
    void initTestCase() { installCredentialStore(std::make_unique<SessionCredentialStore>()); }

    void cleanup()
    {
        for (const QString& name : storedNames)
            removeSetting(name);
        credentialStore().remove("p_password");
    }

    void valuesOfTheStore_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("expected");
        const QString defaults = describe(ClientSettings());
        QTest::newRow("nothing stored") << QStringList() << defaults;
        // Blank numbers and a blank useproxy leave the defaults, and a bad proxy port does not
        // matter while the proxy is off.
        QTest::newRow("all empty")
            << QStringList({"http_connect_timeout=", "http_timeout=", "http_max_answer=", "appkey=",
                            "useproxy=", "p_port=x"})
            << defaults;
        QTest::newRow("connect limit")
            << QStringList({"http_connect_timeout=5"})
            << defaultsWith([](ClientSettings& s) { s.connectTimeoutSeconds = 5; });
        // Blanks around a number are accepted: ' 45 ' reads as 45.
        QTest::newRow("total limit, blanks around")
            << QStringList({"http_timeout= 45 "})
            << defaultsWith([](ClientSettings& s) { s.totalTimeoutSeconds = 45; });
        // 3000000000 is above the largest 32-bit int, so the answer limit must be read as a wider
        // integer.
        QTest::newRow("answer limit past an int")
            << QStringList({"http_max_answer=3000000000"})
            << defaultsWith([](ClientSettings& s) { s.maxAnswerBytes = 3000000000; });
        // Time limits must be whole positive numbers that fit in a 32-bit int. Zero, negatives,
        // words, fractions, 2147483648 (one past the int maximum) and a trailing unit all fall
        // back to the defaults instead of failing.
        for (const char* bad : {"0", "-3", "ten", "1.5", "2147483648", "5s"}) {
            QTest::addRow("time limits '%s'", bad)
                << QStringList(
                       {QString("http_connect_timeout=") + bad, QString("http_timeout=") + bad})
                << defaults;
        }
        // The answer limit falls back the same way on zero, negatives, a unit, and
        // 9223372036854775808, one past the largest signed 64-bit value.
        for (const char* bad : {"0", "-1", "64MB", "9223372036854775808"})
            QTest::addRow("answer limit '%s'", bad)
                << QStringList({QString("http_max_answer=") + bad}) << defaults;
        // Text settings are kept exactly as stored, leading blank and inner space included, unlike
        // the trimmed numbers.
        QTest::newRow("certificate authorities")
            << QStringList({"http_cafile= /etc/blog ca.pem"})
            << defaultsWith([](ClientSettings& s) { s.caFile = " /etc/blog ca.pem"; });
        QTest::newRow("application key")
            << QStringList({"appkey=ABC123"})
            << defaultsWith([](ClientSettings& s) { s.applicationKey = "ABC123"; });
        QTest::newRow("application key of blanks")
            << QStringList({"appkey= "})
            << defaultsWith([](ClientSettings& s) { s.applicationKey = " "; });
    }

    void valuesOfTheStore()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, expected);
        store(stored);
        QCOMPARE(describe(readClientSettings()), expected);
    }

    void defaultsAreTheProgramOwn()
    {
        // Pins the defaults themselves: 30 seconds to connect, 120 in all, 67108864 bytes (64 MiB)
        // of answer, no CA file, and the built-in application key.
        QCOMPARE(describe(readClientSettings()),
                 QString("connect 30, total 120, answer 67108864, ca '', key "
                         "8A4C0E92B7D1F36A5C08E4B29D7F1A63C5E0B84D, proxy none"));
    }

    void proxyOnlyWhenInUse_data()
    {
        QTest::addColumn<QString>("useproxy");
        QTest::addColumn<QString>("keyringPassword");
        QTest::addColumn<QString>("proxy");
        QTest::newRow("yes, keyring password") << "yes"
                                               << "from keyring"
                                               << "proxy.lan:3128 walker/from keyring";
        QTest::newRow("YES, settings password")
            << "YES" << QString() << "proxy.lan:3128 walker/from settings";
        QTest::newRow("any letter case") << "Yes"
                                         << "k"
                                         << "proxy.lan:3128 walker/k";
        QTest::newRow("no") << "no"
                            << "k"
                            << "none";
        QTest::newRow("not set") << QString() << "k"
                                 << "none";
        // Only 'yes' in any letter case turns the proxy on; other words, and 'yes' with blanks
        // around it, do not.
        QTest::newRow("another word") << "true"
                                      << "k"
                                      << "none";
        QTest::newRow("blanks around yes") << " yes"
                                           << "k"
                                           << "none";
    }

    void proxyOnlyWhenInUse()
    {
        QFETCH(QString, useproxy);
        QFETCH(QString, keyringPassword);
        QFETCH(QString, proxy);
        store(
            {"p_server=proxy.lan", "p_port=3128", "p_username=walker", "p_password=from settings"});
        // A null useproxy leaves the setting unwritten, which differs from writing an empty value.
        if (!useproxy.isNull())
            writeSetting("useproxy", useproxy);
        if (!keyringPassword.isNull())
            credentialStore().write("p_password", keyringPassword);
        // Only the proxy part of the description may differ from the defaults.
        QCOMPARE(describe(readClientSettings()),
                 describe(ClientSettings()).replace("proxy none", "proxy " + proxy));
    }

    void proxyPortThatDoesNotConvert_data()
    {
        QTest::addColumn<QString>("useproxy");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("failure");
        QTest::newRow("in use, a word") << "yes"
                                        << "proxy.lan"
                                        << "proxy"
                                        << "'proxy' is not a valid integer value";
        QTest::newRow("in use, empty") << "yes"
                                       << "proxy.lan"
                                       << ""
                                       << "'' is not a valid integer value";
        // The port is still converted, and fails, when no server is set.
        QTest::newRow("in use, no server either") << "yes"
                                                  << ""
                                                  << "80a"
                                                  << "'80a' is not a valid integer value";
        // With the proxy off the port is never converted, so nothing is thrown and the outcome
        // stays empty.
        QTest::newRow("not in use") << "no"
                                    << "proxy.lan"
                                    << "proxy"
                                    << "";
    }

    void proxyPortThatDoesNotConvert()
    {
        QFETCH(QString, useproxy);
        QFETCH(QString, server);
        QFETCH(QString, port);
        QFETCH(QString, failure);
        store({"useproxy=" + useproxy, "p_server=" + server, "p_port=" + port});
        QString outcome;
        // Only GeneralError is caught. Its message is compared, and an empty outcome means the
        // read did not throw.
        try {
            readClientSettings();
        } catch (const GeneralError& error) {
            outcome = error.message();
        }
        QCOMPARE(outcome, failure);
    }
};

QTEST_GUILESS_MAIN(TestClientSettingsStore)
#include "tst_client_settings_store.moc"
