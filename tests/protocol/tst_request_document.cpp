/*
 * Checks the exact XML-RPC request text TFunction::BuildRequestDocument produces: CRLF line ends,
 * three-space indents on the frame lines, escaping of string parameters, the int and boolean
 * forms, and the order of parameters. It also checks how TCaller::EndpointUrl builds the URL from
 * host, port and path, and when it chooses https or leaves the port out.
 */
#include "protocol/tcaller.h"
#include "protocol/tfunction.h"

#include <QtTest>

class TestRequestDocument : public QObject {
    Q_OBJECT
private slots:
    void documentIsExactToTheByte()
    {
        TFunction function("blogger.newPost");
        function.AddStringParam("abc");
        // The <, & and ' characters become entities; valueLines covers " and >.
        function.AddStringParam("a<b & 'c'");
        function.AddBooleanParam(true);
        QCOMPARE(function.BuildRequestDocument(),
                 QString("<?xml version=\"1.0\"?>\r\n"
                         "<methodCall>\r\n"
                         "   <methodName>blogger.newPost</methodName>\r\n"
                         "   <params>\r\n"
                         "   <param>\r\n"
                         "<value><string>abc</string></value>\r\n"
                         "   </param>\r\n"
                         "   <param>\r\n"
                         "<value><string>a&lt;b &amp; &apos;c&apos;</string></value>\r\n"
                         "   </param>\r\n"
                         "   <param>\r\n"
                         "<value><boolean>1</boolean></value>\r\n"
                         "   </param>\r\n"
                         "   </params>\r\n"
                         "</methodCall>\r\n"));
    }

    void valueLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // Escaping does not recognise entities already present: the & of "&lt;" is escaped again.
        QTest::newRow("already escaped text is escaped again")
            << "&lt; \"q\" >"
            << "<value><string>&amp;lt; &quot;q&quot; &gt;</string></value>";
        // Line breaks inside a value are kept as they are, not turned into entities.
        QTest::newRow("line breaks go unchanged")
            << "one\r\ntwo\nthree"
            << "<value><string>one\r\ntwo\nthree</string></value>";
        QTest::newRow("empty text") << ""
                                    << "<value><string></string></value>";
    }

    void valueLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        TFunction function("m");
        function.AddStringParam(line);
        // The value line must sit alone between the param lines.
        QVERIFY2(function.BuildRequestDocument().contains("   <param>\r\n" + expected +
                                                          "\r\n   </param>"),
                 qPrintable(function.BuildRequestDocument()));
    }

    void numbersAndFalseInTheirOrder()
    {
        TFunction function("blogger.getRecentPosts");
        // Negative and largest 32-bit integers are written in plain decimal.
        function.AddIntegerParam(-200);
        function.AddBooleanParam(false);
        function.AddIntegerParam(2147483647);
        const QString document = function.BuildRequestDocument();
        const qsizetype first = document.indexOf("<value><int>-200</int></value>\r\n");
        const qsizetype second = document.indexOf("<value><boolean>0</boolean></value>\r\n");
        const qsizetype third = document.indexOf("<value><int>2147483647</int></value>\r\n");
        // first > 0 also rules out indexOf returning -1 for a missing line.
        QVERIFY(first > 0 && first < second && second < third);
    }

    void noParametersStillHaveTheParamsLines()
    {
        // Even with no parameters, the params opening and closing lines are written.
        QCOMPARE(TFunction("system.listMethods").BuildRequestDocument(),
                 QString("<?xml version=\"1.0\"?>\r\n<methodCall>\r\n"
                         "   <methodName>system.listMethods</methodName>\r\n"
                         "   <params>\r\n   </params>\r\n</methodCall>\r\n"));
    }

    void endpointUrl_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("url");
        // Port 80 is left out of an http URL, and port 443 turns the URL into https without a
        // port. An https address with port 80 also drops the port. An upper-case scheme is written
        // in lower case, and any other port is kept.
        QTest::newRow("port 80") << "HOST" << 80 << "http://HOST/api/xmlrpc";
        QTest::newRow("port 8080") << "HOST" << 8080 << "http://HOST:8080/api/xmlrpc";
        QTest::newRow("port 443 is secure") << "HOST" << 443 << "https://HOST/api/xmlrpc";
        QTest::newRow("secure address, untouched port")
            << "https://HOST" << 80 << "https://HOST/api/xmlrpc";
        QTest::newRow("secure address, own port")
            << "HTTPS://HOST" << 8443 << "https://HOST:8443/api/xmlrpc";
    }

    void endpointUrl()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, url);
        TCaller caller;
        caller.host = host;
        caller.port = port;
        caller.path = "/api/xmlrpc";
        QCOMPARE(caller.EndpointUrl(), url);
    }
};

QTEST_GUILESS_MAIN(TestRequestDocument)
#include "tst_request_document.moc"
