/*
 * Checks the pure HTML-building rules behind the formatting and insertion commands. Each rule
 * takes plain values and returns markup or a size, with no editor or page involved. Every rule has
 * a data function that lists input rows plus an expected column, and a test function that fetches
 * the inputs and compares the result through QTEST against the column of the same name. The rows
 * pin down escaping, attribute order and exact whitespace, so any change in a rule's output shows
 * up here as a string mismatch.
 */
#include "editing/format_rules.h"

#include <QtTest>

// What the formatting and insertion commands put into the document.
class TestFormatRules : public QObject {
    Q_OBJECT
private slots:
    // Rows sit on each step boundary: 1 to 8 points give size 1, 9 and 10 give 2, 11 and 12 give
    // 3, 13 and 14 give 4, 15 to 18 give 5, 19 to 24 give 6, and 25 and up, to 60 here, give 7.
    // For example, 18 points gives 5 while 19 gives 6.
    void pointSizeToHtmlSize_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("htmlSize");
        const std::pair<int, int> rows[] = {{1, 1},  {8, 1},  {9, 2},  {10, 2}, {11, 3}, {12, 3},
                                            {13, 4}, {14, 4}, {15, 5}, {18, 5}, {19, 6}, {22, 6},
                                            {24, 6}, {25, 7}, {28, 7}, {60, 7}};
        // Each row is named after its point value, such as "9 pt", so a failure names the size
        // that broke.
        for (const auto& [points, size] : rows)
            QTest::addRow("%d pt", points) << points << size;
    }
    void pointSizeToHtmlSize()
    {
        QFETCH(int, points);
        QTEST(htmlFontSize(points), "htmlSize");
    }

    // The level picks the tag and the text is escaped as text, so level 3 with Summer gives
    // <h3>Summer</h3>.
    void headings_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("heading 3") << 3 << "Summer"
                                   << "<h3>Summer</h3>";
        QTest::newRow("heading 1") << 1 << "A"
                                   << "<h1>A</h1>";
        QTest::newRow("heading 6") << 6 << "x y"
                                   << "<h6>x y</h6>";
        QTest::newRow("markup characters stay text") << 3 << "a<b and c>d ok"
                                                     << "<h3>a&lt;b and c&gt;d ok</h3>";
        // The & becomes &amp; while %1 comes through literally, so the text is not used as a
        // format string.
        QTest::newRow("ampersand and placeholder") << 2 << "a & %1"
                                                   << "<h2>a &amp; %1</h2>";
        // Empty text yields an empty string, not an empty heading element.
        QTest::newRow("no text, no heading") << 3 << ""
                                             << "";
    }
    void headings()
    {
        QFETCH(int, level);
        QFETCH(QString, text);
        QTEST(headingHtml(level, text), "html");
    }

    // Comment text gets one space on each side inside the markers; empty text gives an empty
    // string.
    void comments()
    {
        QCOMPARE(commentHtml("note to self"), QString("<!-- note to self -->"));
        QCOMPARE(commentHtml(""), QString());
    }

    // holdsLink looks for an anchor with an href. Tag case does not matter, and the anchor may sit
    // inside other elements. An anchor with only a name, or an empty selection, counts as no link.
    void existingLinks_data()
    {
        QTest::addColumn<QString>("selectedHtml");
        QTest::addColumn<bool>("link");
        QTest::newRow("whole link") << "<a href=\"x.html\">the link</a>" << true;
        QTest::newRow("upper case") << "<A HREF=\"x.html\">x</A>" << true;
        QTest::newRow("link inside") << "see <b><a href=\"x\">x</a></b>" << true;
        QTest::newRow("anchor without href") << "<a name=\"top\">x</a>" << false;
        QTest::newRow("nothing") << "" << false;
    }
    void existingLinks()
    {
        QFETCH(QString, selectedHtml);
        QTEST(holdsLink(selectedHtml), "link");
    }

    void anchors_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("text");
        // The hoover value comes out as the title attribute, as the rows below show.
        QTest::addColumn<QString>("hoover");
        QTest::addColumn<bool>("newWindow");
        QTest::addColumn<QString>("anchor");
        // Attributes come out as href, then target, then title. Target appears only when newWindow
        // is set, and title only when hoover is non-empty.
        QTest::newRow("all fields")
            << "about.html"
            << "my page"
            << "hello" << true
            << "<a href=\"about.html\" target=\"_blank\" title=\"hello\">my page</a>";
        QTest::newRow("href alone") << "http://example.com/"
                                    << "example"
                                    << "" << false << "<a href=\"http://example.com/\">example</a>";
        QTest::newRow("new window, no hoover")
            << "x.html"
            << "x"
            << "" << true << "<a href=\"x.html\" target=\"_blank\">x</a>";
        QTest::newRow("hoover, default window")
            << "x.html"
            << "x"
            << "tip" << false << "<a href=\"x.html\" title=\"tip\">x</a>";
        // Empty text still produces an anchor, unlike headings and comments, which give nothing
        // for empty text.
        QTest::newRow("empty text") << "http://"
                                    << ""
                                    << "" << false << "<a href=\"http://\"></a>";
        QTest::newRow("text escaped as text")
            << "a.html"
            << "a<b and c>d"
            << "" << false << "<a href=\"a.html\">a&lt;b and c&gt;d</a>";
        // Attribute values turn &, " , < and > into entities, so a quote inside href cannot end
        // the attribute early.
        QTest::newRow("values escaped as attributes")
            << "a.html?x=1&y=\"2\""
            << "it"
            << "say \"hi\" <now>" << false
            << "<a href=\"a.html?x=1&amp;y=&quot;2&quot;\" title=\"say &quot;hi&quot; "
               "&lt;now&gt;\">it</a>";
    }
    void anchors()
    {
        QFETCH(QString, address);
        QFETCH(QString, text);
        QFETCH(QString, hoover);
        QFETCH(bool, newWindow);
        QTEST(anchorHtml({address, text, hoover, newWindow}), "anchor");
    }

    // Embed markup is matched exactly. It has a leading blank, two blanks after <embed, align
    // before src, height before width, showcontrols="false" last, and a CRLF line end.
    void embeds_data()
    {
        using Alignment = EmbedFields::Alignment;
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        // The column holds the alignment as an int, and embeds() casts it back to
        // EmbedFields::Alignment.
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("html");
        QTest::newRow("flash, centred")
            << "C:\\media\\clip.swf"
            << "240"
            << "320" << int(Alignment::Center) << ".SWF"
            << " <embed  align=\"center\"  src=\"C:\\media\\clip.swf\" height=\"240\" "
               "width=\"320\" showcontrols=\"false\">\r\n";
        QTest::newRow("no alignment: two blanks before src")
            << "a.avi"
            << ""
            << "" << int(Alignment::None) << ".AVI"
            << " <embed  src=\"a.avi\" showcontrols=\"false\">\r\n";
        QTest::newRow("left, width only")
            << "a.wmv"
            << ""
            << "99" << int(Alignment::Left) << ".WMV"
            << " <embed  align=\"left\"  src=\"a.wmv\" width=\"99\" showcontrols=\"false\">\r\n";
        QTest::newRow("right, height only")
            << "a.swf"
            << "7"
            << "" << int(Alignment::Right) << ".SWF"
            << " <embed  align=\"right\"  src=\"a.swf\" height=\"7\" showcontrols=\"false\">\r\n";
        QTest::newRow("values escaped as attributes")
            << "/m/Tom & \"Jerry\".swf"
            << "1\""
            << "<2>" << int(Alignment::None) << ".SWF"
            << " <embed  src=\"/m/Tom &amp; &quot;Jerry&quot;.swf\" height=\"1&quot;\" "
               "width=\"&lt;2&gt;\" showcontrols=\"false\">\r\n";
        // With .MP3 in picked, height and width are dropped even when typed. The next row shows
        // that the extension of fileName does not matter, since clip.swf loses them too.
        QTest::newRow("mp3 picked: size typed by hand is dropped")
            << "song.mp3"
            << "10"
            << "20" << int(Alignment::None) << ".MP3"
            << " <embed  src=\"song.mp3\" showcontrols=\"false\">\r\n";
        QTest::newRow("mp3 picked, other file typed")
            << "clip.swf"
            << "10"
            << "20" << int(Alignment::None) << ".MP3"
            << " <embed  src=\"clip.swf\" showcontrols=\"false\">\r\n";
    }
    void embeds()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(int, alignment);
        QFETCH(QString, picked);
        const EmbedFields embed{fileName, height, width, EmbedFields::Alignment(alignment), picked};
        QTEST(embedHtml(embed), "html");
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating a QApplication, which these string rules do
// not need.
QTEST_APPLESS_MAIN(TestFormatRules)
#include "tst_format_rules.moc"
