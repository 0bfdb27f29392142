/*
 * Checks the decision functions for dropped files without the editor: which use a path's extension
 * gives, which path is taken from a list of dropped URLs, and the image element written for a
 * picture. No application object is created, since none of these touch widgets.
 */
#include "editing/drop_rules.h"

#include <QtTest>

// Lets DroppedFileUse be a test column and be compared by QTEST.
Q_DECLARE_METATYPE(DroppedFileUse)

// What a file dropped on the window does, decided without the editor.
class TestDropRules : public QObject {
    Q_OBJECT
private slots:
    void extensionDecides_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<DroppedFileUse>("use");
        const auto load = DroppedFileUse::LoadDocument;
        const auto image = DroppedFileUse::InsertImage;
        const auto ignore = DroppedFileUse::Ignore;
        // htm and html match in any letter case, and the qlf row loads too.
        QTest::newRow("page.htm") << "/home/me/page.htm" << load;
        QTest::newRow("PAGE.HTML") << "/home/me/PAGE.HTML" << load;
        QTest::newRow("mixed case Html") << "/home/me/page.Html" << load;
        QTest::newRow("body file") << "/data/posts/blog/1234.qlf" << load;
        QTest::newRow("two dots") << "/home/me/archive.tar.htm" << load;
        QTest::newRow("photo.jpg") << "/home/me/photo.jpg" << image;
        QTest::newRow("upper-case GIF") << "/home/me/ANIM.GIF" << image;
        QTest::newRow("png with blank") << "/home/me/pics/a b.png" << image;
        // Unlike upper-case GIF, the four-letter JPEG spelling is expected to be ignored.
        QTest::newRow("Picture.JPEG") << "/home/me/Picture.JPEG" << ignore;
        QTest::newRow("notes.txt") << "/home/me/notes.txt" << ignore;
        QTest::newRow("bitmap") << "/home/me/shot.bmp" << ignore;
        QTest::newRow("no extension") << "/home/me/png" << ignore;
        // Only the file's own name counts: a dot in a folder name gives no extension, and in the
        // next row only the last extension, .bak, is looked at.
        QTest::newRow("dotted folder") << "/home/me/pics.png/readme" << ignore;
        QTest::newRow("extension inside the name") << "/home/me/page.htm.bak" << ignore;
        // An empty path is ignored rather than treated as a file.
        QTest::newRow("nothing dropped") << "" << ignore;
    }
    void extensionDecides()
    {
        QFETCH(QString, path);
        QTEST(droppedFileUse(path), "use");
    }

    void firstFileOnly_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("path");
        QTest::newRow("photo before page") << QList<QUrl>{QUrl::fromLocalFile("/home/me/photo.jpg"),
                                                          QUrl::fromLocalFile("/home/me/page.htm")}
                                           << "/home/me/photo.jpg";
        // The percent-encoded blank comes back as a real space in the local path.
        QTest::newRow("blank in the name")
            << QList<QUrl>{QUrl("file:///home/me/pics/a%20b.png")} << "/home/me/pics/a b.png";
        // Only the first URL is considered: when it is not a local file the result is empty, even
        // though a local file follows.
        QTest::newRow("web address first")
            << QList<QUrl>{QUrl("http://example.org/a.png"), QUrl::fromLocalFile("/home/me/b.png")}
            << "";
        QTest::newRow("nothing") << QList<QUrl>{} << "";
    }
    void firstFileOnly()
    {
        QFETCH(QList<QUrl>, urls);
        QTEST(firstDroppedPath(urls), "path");
    }

    void imageElement_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("element");
        // The src is the plain path, not a file URL, and every row expects border="0" after it.
        QTest::newRow("plain") << "/home/me/photo.jpg"
                               << "<img src=\"/home/me/photo.jpg\" border=\"0\">";
        QTest::newRow("blank kept") << "/home/me/pics/a b.png"
                                    << "<img src=\"/home/me/pics/a b.png\" border=\"0\">";
        // Double quotes, ampersands and angle brackets are written as entities so the attribute
        // value cannot be cut short.
        QTest::newRow("quote cannot end the value")
            << "/tmp/say \"hi\".gif"
            << "<img src=\"/tmp/say &quot;hi&quot;.gif\" border=\"0\">";
        QTest::newRow("ampersand and angle brackets")
            << "/tmp/R&D <1>.png"
            << "<img src=\"/tmp/R&amp;D &lt;1&gt;.png\" border=\"0\">";
        // Percent placeholders in a name come out literally, not replaced by other text.
        QTest::newRow("placeholder stays text") << "/tmp/%1 %2.png"
                                                << "<img src=\"/tmp/%1 %2.png\" border=\"0\">";
    }
    void imageElement()
    {
        QFETCH(QString, path);
        QTEST(droppedImageElement(path), "element");
    }
};

QTEST_APPLESS_MAIN(TestDropRules)
#include "tst_drop_rules.moc"
