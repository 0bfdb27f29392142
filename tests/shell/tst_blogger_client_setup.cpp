/*
 * Tests setUpBloggerClient, which builds a blog client from a host, port text and path together
 * with the proxy settings. One group checks that port texts that do not convert fail with a
 * general outcome and a message naming the bad text. The other group runs a real getUsersBlogs
 * call against a SandboxServer through a ForwardingProxy. It reads the Proxy-Authorization header
 * of the proxy's exchanges to see which proxy password was used.
 */
#include "platform/credential_store.h"
#include "platform/session_credential_store.h"
#include "protocol/blogger_test_support.h"
#include "protocol/forwarding_proxy.h"
#include "shell/blogger_client_setup.h"
#include "shell/settings_store.h"
#include "support/sandbox_server.h"

#include <QtTest>

class TestBloggerClientSetup : public QObject {
    Q_OBJECT
private slots:
    // The proxy password lives in memory here: the program's own store is
    // the keyring, which this test does not start.
    void initTestCase() { installCredentialStore(std::make_unique<SessionCredentialStore>()); }

    void cleanup()
    {
        // Runs after each data row, so no row's proxy settings or keyring password reach the next
        // one.
        for (const char* key : {"useproxy", "p_server", "p_port", "p_username", "p_password"})
            writeSetting(key, "");
        credentialStore().remove("p_password");
    }

    void numbersThatDoNotConvert_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("proxyPort");
        QTest::addColumn<QString>("message");
        QTest::newRow("account port") << "80a"
                                      << ""
                                      << "'80a' is not a valid integer value";
        // An empty account port is not taken as a default; it fails like any other text that is
        // not a number.
        QTest::newRow("empty account port") << ""
                                            << ""
                                            << "'' is not a valid integer value";
        QTest::newRow("proxy port") << "80"
                                    << "proxy"
                                    << "'proxy' is not a valid integer value";
        // Both ports are bad here, and the message names the account port, so that port is checked
        // first.
        QTest::newRow("account port before proxy port") << "80a"
                                                        << "proxy"
                                                        << "'80a' is not a valid integer value";
    }

    void numbersThatDoNotConvert()
    {
        QFETCH(QString, port);
        QFETCH(QString, proxyPort);
        QFETCH(QString, message);
        if (!proxyPort.isEmpty()) {
            writeSetting("useproxy", "yes");
            writeSetting("p_port", proxyPort);
        }
        QCOMPARE(outcomeOf([&] { setUpBloggerClient("127.0.0.1", port, "/RPC2"); }),
                 (CallOutcome{"general", message}));
    }

    void proxyOfTheSettings_data()
    {
        QTest::addColumn<QString>("useproxy");
        QTest::addColumn<QString>("keyringPassword");
        QTest::addColumn<QByteArray>("credentials");
        QTest::newRow("keyring password") << "yes"
                                          << "from keyring" << QByteArray("walker:from keyring");
        // A null keyring value writes nothing to the store, so the password comes from the
        // p_password setting instead.
        QTest::newRow("settings password")
            << "YES" << QString() << QByteArray("walker:from settings");
        QTest::newRow("any letter case") << "Yes"
                                         << "k" << QByteArray("walker:k");
        // Rows without a proxy have a null credentials value, which selects the branch expecting
        // no traffic through the proxy.
        QTest::newRow("proxy off") << "no"
                                   << "k" << QByteArray();
        QTest::newRow("no setting") << ""
                                    << "k" << QByteArray();
    }

    void proxyOfTheSettings()
    {
        QFETCH(QString, useproxy);
        QFETCH(QString, keyringPassword);
        QFETCH(QByteArray, credentials);
        SandboxServer sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        ForwardingProxy proxy;
        writeSetting("useproxy", useproxy);
        writeSetting("p_server", "127.0.0.1");
        writeSetting("p_port", QString::number(proxy.port()));
        writeSetting("p_username", "walker");
        writeSetting("p_password", "from settings");
        // isNull rather than isEmpty, so only the row with a null value skips the keyring.
        if (!keyringPassword.isNull())
            credentialStore().write("p_password", keyringPassword);

        const auto blogger =
            setUpBloggerClient(sandbox.host(), QString::number(sandbox.port()), sandbox.rpcPath());
        // The call must succeed either way; the sandbox's answer lists two blogs.
        QCOMPARE(blogger->GetUsersBlogs("demo", "demo").Count(), 2);
        if (credentials.isNull()) {
            QVERIFY(proxy.exchanges().isEmpty());
        } else {
            // The header is checked on the last exchange. It must hold Basic followed by the
            // base64 of user:password, for example walker:k.
            QCOMPARE(proxy.exchanges().size(), 2);
            QCOMPARE(proxy.exchanges().last().header("Proxy-Authorization"),
                     "Basic " + credentials.toBase64());
        }
    }
};

QTEST_GUILESS_MAIN(TestBloggerClientSetup)
#include "tst_blogger_client_setup.moc"
