#include "account_manager_fixture.h"
#include "accounts/discovery_documents.h"
#include "accounts/port_field.h"
#include "accounts/endpoint_discovery.h"
#include "protocol/local_http_server.h"
#include "protocol/test_certificates.h"
#include "support/sandbox_server.h"
#include "support/scripted_prompter.h"

#include <QLineEdit>

#include <QtTest>

namespace {
const QString Announced = "The blog at %1 does not announce its settings.";
const QString NoBlogger = "The blog at %1 announces no Blogger interface.";
const QString NotFound = "The blog's settings could not be found: %1";

SandboxServer::Answer pageAnswer(const QString& path, const QByteArray& body)
{
    SandboxServer::Answer answer = SandboxServer::Answer::replacing(body);
    answer.path = path;
    answer.contentType = "text/html; charset=utf-8";
    return answer;
}

QByteArray rsdListing(const QByteArray& apis)
{
    return "<?xml version=\"1.0\"?>\n<rsd version=\"1.0\" "
           "xmlns=\"http://archipelago.phrasewise.com/rsd\"><service><apis>" +
           apis + "</apis></service></rsd>";
}

// A server that answers every request with a redirect to `location`.
LocalHttpServer::Handler redirectingTo(const QByteArray& location)
{
    return [location](const HttpExchange&, QTcpSocket* socket) {
        LocalHttpServer::answer(socket, LocalHttpServer::reply("302 Found", QByteArray(),
                                                               "Location: " + location + "\r\n"));
    };
}
} // namespace

class TestEndpointDiscovery : public QObject {
    Q_OBJECT
private slots:
    void init() { ScriptedPrompter::install(); }

    // The user types only the blog's web address and presses "Find settings".
    void findSettingsFillsTheAdvancedOptions()
    {
        SandboxServer sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        useCatalogue("[My sandbox]\r\nport=80\r\n");
        ScriptedPrompter& prompter = ScriptedPrompter::install();
        prompter.expectMessage(QString("Found the blog's Blogger interface at %1.")
                                   .arg(sandbox.rpcUrl().toDisplayString()),
                               Answer::Ok);
        Tfrm_accounts dialog(AdvancedMode);
        dialog.show();
        openEntry(dialog, "My sandbox");
        control<QLineEdit>(dialog, "username")->setText("demo");
        control<QLineEdit>(dialog, "password")->setText("demo");
        control<QLineEdit>(dialog, "address")->setText(sandbox.blogUrl("1").toString());
        click(dialog, "findsettings");

        QCOMPARE(control<QLineEdit>(dialog, "address")->text(), sandbox.host());
        QCOMPARE(control<PortField>(dialog, "portnumber")->text(), QString::number(sandbox.port()));
        QCOMPARE(control<QLineEdit>(dialog, "rpcpath")->text(), sandbox.rpcPath());
        click(dialog, "details_next");
        click(dialog, "ftp_finish");
        const ServerCatalogue catalogue;
        QCOMPARE(catalogue.readKey("My sandbox", "address"), sandbox.host());
        QCOMPARE(catalogue.readKey("My sandbox", "port"), QString::number(sandbox.port()));
        QCOMPARE(catalogue.readKey("My sandbox", "path"), sandbox.rpcPath());
        QUILLORA_VERIFY_PROMPTER(prompter);
    }

    void findSettingsSaysWhatItCouldNotFind()
    {
        SandboxServer sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        QVERIFY(sandbox.scriptNextAnswer(pageAnswer("/blogs/1/", "<html><head></head></html>")));
        useCatalogue("[My sandbox]\r\naddress=old.example\r\npath=/old\r\nport=80\r\n");
        ScriptedPrompter& prompter = ScriptedPrompter::install();
        const QString typed = " " + sandbox.blogUrl("1").toString() + " ";
        prompter.expectMessage(Announced.arg(sandbox.blogUrl("1").toDisplayString()), Answer::Ok);
        prompter.expectMessage("Type the blog's web address into Address first, for example "
                               "https://blog.example.org/.",
                               Answer::Ok);
        Tfrm_accounts dialog(AdvancedMode);
        dialog.show();
        openEntry(dialog, "My sandbox");
        auto* address = control<QLineEdit>(dialog, "address");
        address->setText(typed);
        click(dialog, "findsettings");
        QCOMPARE(address->text(), typed);
        QCOMPARE(control<QLineEdit>(dialog, "rpcpath")->text(), QString("/old"));
        address->setText("ftp://blog.example.org/");
        click(dialog, "findsettings");
        QUILLORA_VERIFY_PROMPTER(prompter);
    }

    void sandboxBlogAnnouncesItsEndpoint()
    {
        SandboxServer sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        const QUrl blog = sandbox.blogUrl("1");
        const Discovery found = discoverEndpoint(blog);
        QCOMPARE(found.endpoint, std::optional<QUrl>(sandbox.rpcUrl()));
        QCOMPARE(found.report, QString("Found the blog's Blogger interface at %1.")
                                   .arg(sandbox.rpcUrl().toDisplayString()));
        QStringList paths;
        for (const SandboxServer::Request& request : sandbox.receivedRequests())
            paths << QString(request.method) + " " + request.path;
        QCOMPARE(paths, QStringList({"GET /blogs/1/", "GET /blogs/1/rsd.xml"}));
    }

    // The sandbox answers the blog's address without the final "/" with a
    // redirect to the address with it.
    void redirectWithinHttpIsFollowed()
    {
        SandboxServer sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        QUrl blog = sandbox.blogUrl("2");
        blog.setPath("/blogs/2");
        QCOMPARE(discoverEndpoint(blog).endpoint, std::optional<QUrl>(sandbox.rpcUrl()));
    }

    void pagesThatFindNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("report");
        QTest::newRow("no RSD link")
            << "/blogs/1/"
            << QByteArray("<!DOCTYPE html><html><head><title>Blog</title>"
                          "<link rel=\"alternate\" type=\"application/rss+xml\" href=\"feed\">"
                          "</head><body><p>Hello</p></body></html>")
            << Announced;
        QTest::newRow("link only written by a script")
            << "/blogs/1/"
            << QByteArray("<html><head><script>document.write('<link rel=\"EditURI\" "
                          "type=\"application/rsd+xml\" href=\"rsd.xml\">');</script></head>"
                          "<body></body></html>")
            << Announced;
        QTest::newRow("link of another type")
            << "/blogs/1/"
            << QByteArray("<html><head><link rel=\"EditURI\" type=\"text/html\" href=\"rsd.xml\">"
                          "</head></html>")
            << Announced;
        QTest::newRow("RSD without a Blogger entry")
            << "/blogs/1/rsd.xml"
            << rsdListing("<api name=\"MetaWeblog\" blogID=\"1\" apiLink=\"/RPC2\"/>"
                          "<api name=\"Atom\" blogID=\"1\" apiLink=\"/atom\"/>")
            << NoBlogger;
        QTest::newRow("RSD that is no XML")
            << "/blogs/1/rsd.xml" << QByteArray("<html><body>Blogger</body></html") << NoBlogger;
        QTest::newRow("Blogger entry with another scheme")
            << "/blogs/1/rsd.xml"
            << rsdListing("<api name=\"Blogger\" apiLink=\"ftp://127.0.0.1/RPC2\"/>") << NoBlogger;
    }

    void pagesThatFindNothing()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, report);
        SandboxServer sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        QVERIFY(sandbox.scriptNextAnswer(pageAnswer(path, body)));
        const QUrl blog = sandbox.blogUrl("1");
        const Discovery found = discoverEndpoint(blog);
        QVERIFY(!found.endpoint);
        QCOMPARE(found.report, report.arg(blog.toDisplayString()));
    }

    // Broken markup is read as browsers read it, and a relative link is
    // taken from the page's address.
    void relativeLinkInBrokenMarkup()
    {
        SandboxServer sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        QVERIFY(sandbox.scriptNextAnswer(
            pageAnswer("/blogs/1/", "<html><head><title>Blog<link rel='stylesheet EditURI' "
                                    "href='rsd.xml'></title><body><p>unclosed <b>text")));
        QVERIFY(!editUriLink("<title>Blog</title><p>no link</p>"));
        const Discovery found = discoverEndpoint(sandbox.blogUrl("1"));
        QCOMPARE(found.endpoint, std::optional<QUrl>(sandbox.rpcUrl()));
    }

    void pageThatNeverAnswers()
    {
        SandboxServer sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        SandboxServer::Answer silent = SandboxServer::Answer::delayedBy(60000);
        silent.path = "/blogs/1/";
        QVERIFY(sandbox.scriptNextAnswer(silent));
        DiscoveryLimits limits;
        limits.totalTimeoutSeconds = 1;
        const Discovery found = discoverEndpoint(sandbox.blogUrl("1"), limits);
        QVERIFY(!found.endpoint);
        QCOMPARE(found.report,
                 NotFound.arg(QString("The server 127.0.0.1:%1 did not answer within 1 seconds.")
                                  .arg(sandbox.port())));
    }

    void oversizedPage()
    {
        SandboxServer sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        const DiscoveryLimits limits;
        const QByteArray link =
            "<link rel=\"EditURI\" type=\"application/rsd+xml\" href=\"rsd.xml\">";
        QVERIFY(sandbox.scriptNextAnswer(
            pageAnswer("/blogs/1/", "<html><head>" + link + "</head><body>" +
                                        QByteArray(limits.maxPageBytes, 'x') + "</body></html>")));
        const Discovery found = discoverEndpoint(sandbox.blogUrl("1"), limits);
        QVERIFY(!found.endpoint);
        QCOMPARE(
            found.report,
            NotFound.arg(QString("The server 127.0.0.1:%1 sent an answer larger than %2 bytes.")
                             .arg(sandbox.port())
                             .arg(limits.maxPageBytes)));
    }

    void redirectFromHttpToHttpsIsFollowed()
    {
        SandboxServer sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        const TestCertificates certificates;
        const QByteArray rsd = sandbox.blogUrl("1").toEncoded() + "rsd.xml";
        LocalHttpServer secure(
            [rsd](const HttpExchange&, QTcpSocket* socket) {
                LocalHttpServer::answer(
                    socket,
                    LocalHttpServer::reply("200 OK", "<html><head><link rel=\"EditURI\" "
                                                     "type=\"application/rsd+xml\" href=\"" +
                                                         rsd + "\"></head></html>"));
            },
            certificates.server());
        LocalHttpServer plain(
            redirectingTo("https://127.0.0.1:" + QByteArray::number(secure.port()) + "/"));
        DiscoveryLimits limits;
        limits.caFile = certificates.caFile();
        const Discovery found =
            discoverEndpoint(QUrl(QString("http://127.0.0.1:%1/").arg(plain.port())), limits);
        QCOMPARE(found.endpoint, std::optional<QUrl>(sandbox.rpcUrl()));
        QCOMPARE(secure.exchanges().size(), 1);
    }

    void redirectsThatAreRefused_data()
    {
        QTest::addColumn<bool>("fromHttps");
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QString>("reason");
        QTest::newRow("https to http")
            << true << QByteArray("http://127.0.0.1:1/blog/")
            << "%1 redirects from its secure address to the insecure http://127.0.0.1:1/blog/.";
        QTest::newRow("to ftp") << false << QByteArray("ftp://127.0.0.1/blog/")
                                << "%1 redirects to \"ftp://127.0.0.1/blog/\", which is not a web "
                                   "address.";
        QTest::newRow("to a file") << false << QByteArray("file:///etc/passwd")
                                   << "%1 redirects to \"file:///etc/passwd\", which is not a web "
                                      "address.";
    }

    void redirectsThatAreRefused()
    {
        QFETCH(bool, fromHttps);
        QFETCH(QByteArray, location);
        QFETCH(QString, reason);
        const TestCertificates certificates;
        LocalHttpServer server(redirectingTo(location),
                               fromHttps ? certificates.server() : nullptr);
        const QUrl blog(
            QString("%1://127.0.0.1:%2/").arg(fromHttps ? "https" : "http").arg(server.port()));
        DiscoveryLimits limits;
        limits.caFile = certificates.caFile();
        const Discovery found = discoverEndpoint(blog, limits);
        QVERIFY(!found.endpoint);
        QCOMPARE(found.report, NotFound.arg(reason.arg(blog.toDisplayString())));
        QCOMPARE(server.exchanges().size(), 1);
    }
};

QTEST_MAIN(TestEndpointDiscovery)
#include "tst_endpoint_discovery.moc"
