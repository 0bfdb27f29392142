/*
 * Table test for withTitleLine, which puts a title line into a blog entry. Each row gives an entry
 * and the title box text, along with the entry and title expected after the call. The title markup
 * is passed in as <title> and </title>. The rows pin down three things: when a new line is added
 * in front, ending in CR LF; when an existing line is recognised and kept; and how tags in the
 * title are treated.
 */
#include "publishing/title_line.h"

#include <QtTest>

class TitleLineTest : public QObject {
    Q_OBJECT
private slots:
    void titleLine_data();
    void titleLine();
};

void TitleLineTest::titleLine_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expectedEntry");
    QTest::addColumn<QString>("expectedTitle");

    QTest::newRow("plain title goes first") << "<p>Sun</p>"
                                            << "Holiday"
                                            << "<title>Holiday</title>\r\n<p>Sun</p>"
                                            << "Holiday";
    // For a newly added line the tags are removed, both in the line and in the returned title.
    QTest::newRow("tags leave the title") << "<p>x</p>"
                                          << "My <b>day</b>"
                                          << "<title>My day</title>\r\n<p>x</p>"
                                          << "My day";
    // A whole line holding the wrapped title counts as the title line, whether lines end in LF or
    // CR LF, and then the entry comes back unchanged.
    QTest::newRow("existing line is kept") << "<p>a</p>\n<title>Holiday</title>\n<p>b</p>"
                                           << "Holiday"
                                           << "<p>a</p>\n<title>Holiday</title>\n<p>b</p>"
                                           << "Holiday";
    QTest::newRow("existing line after CR LF") << "<p>a</p>\r\n<title>Holiday</title>"
                                               << "Holiday"
                                               << "<p>a</p>\r\n<title>Holiday</title>"
                                               << "Holiday";
    // Here the markup shares its line with other text, so a new line still goes in front and the
    // old markup stays where it was.
    QTest::newRow("a line that only holds the title markup does not count")
        << "<p>a</p><title>Holiday</title>"
        << "Holiday"
        << "<title>Holiday</title>\r\n<p>a</p><title>Holiday</title>"
        << "Holiday";
    // When an existing line matches, the title keeps its tags, unlike the newly added line in the
    // second row.
    QTest::newRow("existing line keeps tags in the title box")
        << "<title>My <b>day</b></title>\n<p>x</p>"
        << "My <b>day</b>"
        << "<title>My <b>day</b></title>\n<p>x</p>"
        << "My <b>day</b>";
    QTest::newRow("empty title adds no line") << "<p>x</p>"
                                              << ""
                                              << "<p>x</p>"
                                              << "";
    // The title is judged after its tags are removed, so markup with no text counts as empty: no
    // line is added and the returned title is empty too.
    QTest::newRow("title of tags only adds no line") << "<p>x</p>"
                                                     << "<b></b>"
                                                     << "<p>x</p>"
                                                     << "";
    // An empty entry still gets the line, so the result ends with the CR LF and nothing after it.
    QTest::newRow("empty entry gets the line") << ""
                                               << "Only a title"
                                               << "<title>Only a title</title>\r\n"
                                               << "Only a title";
}

void TitleLineTest::titleLine()
{
    QFETCH(QString, entry);
    QFETCH(QString, title);
    const TitledEntry result = withTitleLine(entry, title, "<title>", "</title>");
    QTEST(result.entry, "expectedEntry");
    QTEST(result.title, "expectedTitle");
}

QTEST_GUILESS_MAIN(TitleLineTest)
#include "tst_title_line.moc"
