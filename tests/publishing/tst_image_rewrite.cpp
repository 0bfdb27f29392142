/*
 * Tests the functions that turn an entry's image addresses into upload work and rewrite its HTML.
 * localPathOf and fileNameOf take a file address apart. localImages builds one LocalImage for each
 * distinct local image, with its server name and web address. rewriteReferences then uses those
 * LocalImage values to replace every form of a reference in the HTML. The name tests show that
 * numbering of clashing names takes every image of the entry into account, and the rewrite tests
 * show that each reference is matched whole.
 */
#include "publishing/image_rewrite.h"

#include <QtTest>

// The local images of an entry, their names on the server and web addresses,
// and the rewrite of their references in the HTML.
class ImageRewriteTest : public QObject {
    Q_OBJECT
private slots:
    void localPath_data();
    void localPath();
    void localImagesOfTheEntry();
    void namesOnTheServer_data();
    void namesOnTheServer();
    void rewritesEveryFormOfAReference_data();
    void rewritesEveryFormOfAReference();
    void keepsEachImageItsOwnAddress();
    void rewritesLineByLine();
};

void ImageRewriteTest::localPath_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "file:///home/me/pics/a.png"
                           << "/home/me/pics/a.png"
                           << "a.png";
    QTest::newRow("blank") << "file:///home/me/pics/a%20b.png"
                           << "/home/me/pics/a b.png"
                           << "a b.png";
    // Every escaped segment is decoded as UTF-8.
    QTest::newRow("non-ASCII") << "file:///home/me/%C3%A9t%C3%A9/%E5%9B%BE.png"
                               << QString::fromUtf8("/home/me/été/图.png")
                               << QString::fromUtf8("图.png");
    // Decoded only once: %2520 becomes %20 in the path, not a blank.
    QTest::newRow("escaped percent") << "file:///tmp/100%2520.png"
                                     << "/tmp/100%20.png"
                                     << "100%20.png";
    // Only the lower-case scheme goes.
    QTest::newRow("upper-case scheme") << "FILE:///home/me/a.png"
                                       << "FILE:///home/me/a.png"
                                       << "a.png";
}

void ImageRewriteTest::localPath()
{
    QFETCH(QString, address);
    QFETCH(QString, path);
    QFETCH(QString, fileName);
    QCOMPARE(localPathOf(address), path);
    QCOMPARE(fileNameOf(localPathOf(address)), fileName);
}

void ImageRewriteTest::localImagesOfTheEntry()
{
    const QStringList addresses{"file:///home/me/pics/a.jpg", "http://example.org/web.png",
                                "FILE:///home/me/up.gif", "file:///home/me/pics/b.png",
                                "https://example.org/file/c.png"};

    // Both prefixes get a trailing slash, so the web address is BASE/ plus the file name, and the
    // remote name is the folder plus the file name.
    const QList<LocalImage> images =
        localImages(addresses, withTrailingSlash("BASE"), withTrailingSlash("htdocs/img"));

    QCOMPARE(images.size(), 3);
    QCOMPARE(images[0].address, QString("file:///home/me/pics/a.jpg"));
    QCOMPARE(images[0].localPath, QString("/home/me/pics/a.jpg"));
    QCOMPARE(images[0].webAddress, QString("BASE/a.jpg"));
    QCOMPARE(images[0].remoteName, QString("htdocs/img/a.jpg"));
    // The upper-case address still counts as local, but its path keeps the scheme because
    // localPathOf leaves it alone.
    QCOMPARE(images[1].localPath, QString("FILE:///home/me/up.gif"));
    QCOMPARE(images[1].webAddress, QString("BASE/up.gif"));
    QCOMPARE(images[2].webAddress, QString("BASE/b.png"));
    QCOMPARE(images[2].remoteName, QString("htdocs/img/b.png"));
    // A prefix that already ends in a slash is left as it is.
    QCOMPARE(withTrailingSlash("BASE/"), QString("BASE/"));
    // Without any file address the list is empty.
    QVERIFY(localImages({"http://example.org/a.png"}, "BASE/", "img/").isEmpty());
}

void ImageRewriteTest::namesOnTheServer_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("remoteNames");
    QTest::addColumn<QStringList>("webAddresses");
    QTest::newRow("same name, two folders")
        << QStringList{"/a/pic.png", "/b/pic.png"} << QStringList{"img/pic.png", "img/pic-2.png"}
        << QStringList{"http://site/img/pic.png", "http://site/img/pic-2.png"};
    // A repeated address is uploaded once.
    QTest::newRow("one image twice is one file")
        << QStringList{"/a/pic.png", "/a/pic.png"} << QStringList{"img/pic.png"}
        << QStringList{"http://site/img/pic.png"};
    // A numbered name never takes the name of another image of the entry.
    QTest::newRow("numbered name taken by another image")
        << QStringList{"/a/pic.png", "/b/pic.png", "/c/pic-2.png"}
        << QStringList{"img/pic.png", "img/pic-3.png", "img/pic-2.png"}
        << QStringList{"http://site/img/pic.png", "http://site/img/pic-3.png",
                       "http://site/img/pic-2.png"};
    // Servers on some systems do not tell letter cases apart.
    QTest::newRow("names differing in case")
        << QStringList{"/a/Pic.PNG", "/b/pic.png"} << QStringList{"img/Pic.PNG", "img/pic-2.png"}
        << QStringList{"http://site/img/Pic.PNG", "http://site/img/pic-2.png"};
    // Without an extension the number goes at the end of the name.
    QTest::newRow("no extension") << QStringList{"/a/README", "/b/README"}
                                  << QStringList{"img/README", "img/README-2"}
                                  << QStringList{"http://site/img/README",
                                                 "http://site/img/README-2"};
    // The remote name keeps the blank; only the web address encodes it.
    QTest::newRow("blank in the name")
        << QStringList{"/a/my pic.png"} << QStringList{"img/my pic.png"}
        << QStringList{"http://site/img/my%20pic.png"};
}

void ImageRewriteTest::namesOnTheServer()
{
    QFETCH(QStringList, paths);
    QFETCH(QStringList, remoteNames);
    QFETCH(QStringList, webAddresses);
    QStringList addresses;
    for (const QString& path : paths)
        addresses << QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);

    QStringList remote;
    QStringList web;
    for (const LocalImage& image : localImages(addresses, "http://site/img/", "img/")) {
        remote << image.remoteName;
        web << image.webAddress;
    }

    QCOMPARE(remote, remoteNames);
    QCOMPARE(web, webAddresses);
}

void ImageRewriteTest::rewritesEveryFormOfAReference_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("rewritten");
    // One address with a blank and an ampersand, which the HTML may hold as reported, decoded with
    // & as &amp;, as an encoded path or as a decoded path.
    const QString address = "file:///home/me/a%20b%26c.png";
    QTest::newRow("address as reported") << address << "<img src=\"file:///home/me/a%20b%26c.png\">"
                                         << "<img src=\"W\">";
    QTest::newRow("address unescaped") << address << "<img src=\"file:///home/me/a b&amp;c.png\">"
                                       << "<img src=\"W\">";
    QTest::newRow("path escaped") << address << "<img src=\"/home/me/a%20b%26c.png\">"
                                  << "<img src=\"W\">";
    // A plain & in an attribute is matched too, so the alt text is replaced as well.
    QTest::newRow("path unescaped")
        << address << "<img src=\"/home/me/a b&amp;c.png\" alt=\"/home/me/a b&c.png\">"
        << "<img src=\"W\" alt=\"W\">";
    QTest::newRow("upper-case scheme") << "FILE:///home/me/x.png"
                                       << "<img src=\"FILE:///home/me/x.png\">"
                                       << "<img src=\"W\">";
    // Text that is not a form of the image's address stays, even a similar path without the &c.
    QTest::newRow("other text stays")
        << address << "<p>/home/me/a b.png and file:///home/me/other.png</p>"
        << "<p>/home/me/a b.png and file:///home/me/other.png</p>";
}

void ImageRewriteTest::rewritesEveryFormOfAReference()
{
    QFETCH(QString, address);
    QFETCH(QString, html);
    QFETCH(QString, rewritten);
    // Built by hand, so localPathOf gives the path forms that the rewrite matches.
    LocalImage image{address, localPathOf(address), "img/x", "W"};
    QCOMPARE(rewriteReferences(html, {image}), rewritten);
}

void ImageRewriteTest::keepsEachImageItsOwnAddress()
{
    // One path ends another, and one web address ends like a path.
    const QList<LocalImage> images =
        localImages({"file:///home/me/a.png", "file:///data/home/me/a.png", "file:///img/a.png"},
                    "http://site/img/", "img/");
    // /home/me/a.png is the tail of /data/home/me/a.png, and the first web address ends in
    // /img/a.png like the third path; each reference still gets its own image's address.
    const QString html = "<img src=\"file:///home/me/a.png\"><img src=\"/data/home/me/a.png\">"
                         "<img src=\"file:///img/a.png\">";

    QCOMPARE(rewriteReferences(html, images),
             QString("<img src=\"http://site/img/a.png\"><img src=\"http://site/img/a-2.png\">"
                     "<img src=\"http://site/img/a-3.png\">"));
}

void ImageRewriteTest::rewritesLineByLine()
{
    // The callback runs once for each line: three \n give four lines, and \r\n counts as one
    // break.
    const QList<LocalImage> images = localImages({"file:///p/a.jpg"}, "B/", "d/");
    int lines = 0;
    const QString rewritten =
        rewriteReferences("<p>\n<img src=\"file:///p/a.jpg\">\n</p>\r\n<img src=\"/p/a.jpg\">",
                          images, [&] { ++lines; });
    // Line breaks, \r\n included, are kept as they were.
    QCOMPARE(rewritten, QString("<p>\n<img src=\"B/a.jpg\">\n</p>\r\n<img src=\"B/a.jpg\">"));
    QCOMPARE(lines, 4);
}

QTEST_GUILESS_MAIN(ImageRewriteTest)
#include "tst_image_rewrite.moc"
