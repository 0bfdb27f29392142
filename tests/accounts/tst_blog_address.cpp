#include "account_manager_fixture.h"
#include "accounts/port_field.h"
#include "core/blog_address.h"
#include "platform/general_error.h"
#include "protocol/tblogger.h"
#include "protocol/tcaller.h"
#include "shell/blogger_client_setup.h"
#include "support/sandbox_server.h"
#include "support/scripted_prompter.h"

#include <QLineEdit>
#include <QtTest>

namespace {
// The address the Blogger client posts to for these keys.
QString endpointUrlOf(const BlogAddress& keys)
{
    TCaller caller;
    caller.host = keys.address;
    caller.port = keys.port.toInt();
    caller.path = keys.path;
    return caller.EndpointUrl();
}

const QByteArray Entry = "[Home blog]\r\naddress=old.example\r\npath=/old\r\nport=80\r\n"
                         "username=ann\r\n";
} // namespace

class TestBlogAddress : public QObject {
    Q_OBJECT
private slots:
    void init() { ScriptedPrompter::install(); }

    void formsGiveTheStoredKeysAndTheUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("storedAddress");
        QTest::addColumn<QString>("storedPort");
        QTest::addColumn<QString>("storedPath");
        QTest::addColumn<QString>("url");
        const QString endpoint = "/xmlrpc.php";
        QTest::newRow("bare host") << "blog.example.org"
                                   << "80" << endpoint << "blog.example.org"
                                   << "80" << endpoint << "http://blog.example.org/xmlrpc.php";
        QTest::newRow("host with port")
            << "blog.example.org:8090"
            << "80" << endpoint << "blog.example.org"
            << "8090" << endpoint << "http://blog.example.org:8090/xmlrpc.php";
        QTest::newRow("blanks around") << " blog.example.org "
                                       << "80" << endpoint << "blog.example.org"
                                       << "80" << endpoint << "http://blog.example.org/xmlrpc.php";
        QTest::newRow("http") << "http://blog.example.org"
                              << "80" << endpoint << "blog.example.org"
                              << "80" << endpoint << "http://blog.example.org/xmlrpc.php";
        QTest::newRow("http, trailing slash, blanks")
            << "  http://blog.example.org/ "
            << "80" << endpoint << "blog.example.org"
            << "80" << endpoint << "http://blog.example.org/xmlrpc.php";
        QTest::newRow("http keeps a changed port")
            << "http://blog.example.org"
            << "8080" << endpoint << "blog.example.org"
            << "8080" << endpoint << "http://blog.example.org:8080/xmlrpc.php";
        QTest::newRow("https") << "https://blog.example.org"
                               << "80" << endpoint << "https://blog.example.org"
                               << "443" << endpoint << "https://blog.example.org/xmlrpc.php";
        QTest::newRow("https, trailing slash")
            << "https://blog.example.org/"
            << "80" << endpoint << "https://blog.example.org"
            << "443" << endpoint << "https://blog.example.org/xmlrpc.php";
        QTest::newRow("https with port")
            << "HTTPS://Blog.Example.org:8443/"
            << "80" << endpoint << "https://blog.example.org"
            << "8443" << endpoint << "https://blog.example.org:8443/xmlrpc.php";
        QTest::newRow("pasted endpoint")
            << "https://blog.example.org/xmlrpc.php"
            << "80"
            << ""
            << "https://blog.example.org"
            << "443" << endpoint << "https://blog.example.org/xmlrpc.php";
        QTest::newRow("pasted endpoint over the path field") << "http://127.0.0.1:8088/RPC2"
                                                             << "80" << endpoint << "127.0.0.1"
                                                             << "8088"
                                                             << "/RPC2"
                                                             << "http://127.0.0.1:8088/RPC2";
        QTest::newRow("host with a path but no scheme")
            << "blog.example.org/blog/xmlrpc.php"
            << "80" << endpoint << "blog.example.org"
            << "80"
            << "/blog/xmlrpc.php"
            << "http://blog.example.org/blog/xmlrpc.php";
        QTest::newRow("IPv6 host with port")
            << "[::1]:8090"
            << "80" << endpoint << "[::1]"
            << "8090" << endpoint << "http://[::1]:8090/xmlrpc.php";
        QTest::newRow("older secure entry")
            << "https://blog.example.org"
            << "8443" << endpoint << "https://blog.example.org"
            << "8443" << endpoint << "https://blog.example.org:8443/xmlrpc.php";
        QTest::newRow("older entry on 443")
            << "blog.example.org"
            << "443" << endpoint << "blog.example.org"
            << "443" << endpoint << "https://blog.example.org/xmlrpc.php";
        QTest::newRow("empty: no address yet") << ""
                                               << "80" << endpoint << ""
                                               << "80" << endpoint << "http:///xmlrpc.php";
    }

    void formsGiveTheStoredKeysAndTheUrl()
    {
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(QString, path);
        QFETCH(QString, storedAddress);
        QFETCH(QString, storedPort);
        QFETCH(QString, storedPath);
        QFETCH(QString, url);
        const std::optional<BlogAddress> keys = readBlogAddress(address, port, path);
        QVERIFY(keys);
        QCOMPARE(keys->address, storedAddress);
        QCOMPARE(keys->port, storedPort);
        QCOMPARE(keys->path, storedPath);
        QCOMPARE(endpointUrlOf(*keys), url);
        // Stored keys read back the same.
        QCOMPARE(readBlogAddress(keys->address, keys->port, keys->path), keys);
    }

    void addressesThatAreNoWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("blanks only") << "   ";
        QTest::newRow("ftp") << "ftp://blog.example.org";
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("mailto") << "mailto:ann@blog.example.org";
        QTest::newRow("script") << "javascript:alert(1)";
        QTest::newRow("credentials") << "https://ann:secret@blog.example.org/";
        QTest::newRow("blank in host") << "blog example.org";
    }

    void addressesThatAreNoWebAddresses()
    {
        QFETCH(QString, address);
        QVERIFY(!webAddress(address));
        if (!address.trimmed().isEmpty()) {
            QVERIFY(!readBlogAddress(address, "80", "/xmlrpc.php"));
            try {
                setUpBloggerClient(address, "80", "/xmlrpc.php");
                QFAIL("the client was set up");
            } catch (const GeneralError& error) {
                QCOMPARE(error.message(), unreadableAddressText(address));
            }
        }
    }

    // The client set up for an address as users write it reaches the server.
    void writtenAddressesReachTheServer_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("http address") << "http://%1:%2/";
        QTest::newRow("pasted endpoint") << " http://%1:%2/RPC2 ";
        QTest::newRow("host with port") << "%1:%2";
    }

    void writtenAddressesReachTheServer()
    {
        QFETCH(QString, form);
        SandboxServer sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        const QString address = form.arg(sandbox.host()).arg(sandbox.port());
        const auto client = setUpBloggerClient(address, "80", sandbox.rpcPath());
        QCOMPARE(client->GetUsersBlogs("demo", "demo").Count(), 2);
    }

    void finishStoresTheReadKeys()
    {
        useCatalogue(Entry);
        Tfrm_accounts dialog(AdvancedMode);
        dialog.show();
        openEntry(dialog, "Home blog");
        dialog.findChild<QLineEdit*>("address")->setText(" https://blog.example.org/xmlrpc.php ");
        click(dialog, "details_next");
        click(dialog, "ftp_finish");

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const ServerCatalogue catalogue;
        QCOMPARE(catalogue.readKey("Home blog", "address"), QString("https://blog.example.org"));
        QCOMPARE(catalogue.readKey("Home blog", "port"), QString("443"));
        QCOMPARE(catalogue.readKey("Home blog", "path"), QString("/xmlrpc.php"));
        QCOMPARE(dialog.accountDetails().address, QString("https://blog.example.org"));
        QCOMPARE(dialog.accountDetails().port, QString("443"));
        QCOMPARE(dialog.accountDetails().path, QString("/xmlrpc.php"));
    }

    void finishRefusesAnAddressOfAnotherScheme()
    {
        useCatalogue(Entry);
        ScriptedPrompter& prompter = ScriptedPrompter::install();
        prompter.expectMessage(unreadableAddressText("ftp://blog.example.org"), Answer::Ok);
        Tfrm_accounts dialog(StandardMode);
        dialog.show();
        openEntry(dialog, "Home blog");
        dialog.findChild<QLineEdit*>("address")->setText("ftp://blog.example.org");
        click(dialog, "details_finish");

        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.accountSaved());
        QCOMPARE(ServerCatalogue().readKey("Home blog", "address"), QString("old.example"));
        QUILLORA_VERIFY_PROMPTER(prompter);
    }
};

QTEST_MAIN(TestBlogAddress)
#include "tst_blog_address.moc"
