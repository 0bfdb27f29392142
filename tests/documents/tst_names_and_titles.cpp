/*
 * Data-driven tests fix the behaviour of the text helpers used for stored posts: how a post id
 * maps to a storage name and back, how markup is stripped, how the content and snippet titles are
 * cut, and how text is cut to a number of user-perceived characters. Each check has a _data slot
 * that fills a table of rows and a slot with the same stem that fetches one row and compares it,
 * so adding a case takes one more newRow line.
 */
#include "documents/ql_global.h"
#include "documents/storage_id.h"

#include <QtTest>

class TestNamesAndTitles : public QObject {
    Q_OBJECT
private slots:
    void storageIds_data()
    {
        QTest::addColumn<QString>("postId");
        QTest::addColumn<QString>("storage"); // "-" when the post has none
        // Each colon becomes _$_, so 123:456 is stored as 123_$_456, and storageIds maps the
        // result back and expects the original id.
        QTest::newRow("colon") << "123:456"
                               << "123_$_456";
        QTest::newRow("several colons") << "tag:blog:1"
                                        << "tag_$_blog_$_1";
        QTest::newRow("plain number") << "42"
                                      << "42";
        // Only colons are rewritten and inner dots pass through, while the rows below expect a
        // slash or backslash, a bare . or .., an empty id or an embedded NUL to give no storage
        // name.
        QTest::newRow("dot inside") << "a..b"
                                    << "a..b";
        QTest::newRow("backslash path") << "..\\x"
                                        << "-";
        QTest::newRow("slash path") << "a/b"
                                    << "-";
        QTest::newRow("dot") << "."
                             << "-";
        QTest::newRow("dot dot") << ".."
                                 << "-";
        QTest::newRow("empty") << ""
                               << "-";
        QTest::newRow("NUL") << QString("a") + QChar(0) + "b"
                             << "-";
        // The length limit sits exactly between these two rows: 251 characters are kept as they
        // are, and 252 give no storage name.
        QTest::newRow("too long for a file name") << QString(252, 'x') << "-";
        QTest::newRow("longest that fits") << QString(251, 'x') << QString(251, 'x');
    }

    void storageIds()
    {
        QFETCH(QString, postId);
        QFETCH(QString, storage);
        const std::optional<QString> id = storageId(postId);
        // value_or lets one column carry both outcomes, with - standing for a rejected id, and the
        // round trip below runs only for accepted ones.
        QCOMPARE(id.value_or("-"), storage);
        if (id)
            QCOMPARE(postIdFromStorageId(*id), postId);
    }

    void striptagsRemovesMarkup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bold") << "<b>Hello</b> world"
                              << "Hello world";
        // A lone > is dropped by itself, so both spaces stay and a > b becomes a, two spaces, b; a
        // lone < instead drops everything after it.
        QTest::newRow("lone greater-than") << "a > b"
                                           << "a  b";
        QTest::newRow("lone less-than drops the rest") << "x < y"
                                                       << "x ";
        QTest::newRow("entities and line breaks stay") << "&amp; <i>x</i>\r\ny"
                                                       << "&amp; x\r\ny";
        QTest::newRow("nothing left") << "<p></p>"
                                      << "";
    }

    void striptagsRemovesMarkup()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(striptags(text), expected);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("content_title");
        QTest::addColumn<QString>("snippet_title");
        // This text is long enough to show both cuts: after the markup is gone, the content title
        // keeps its first 24 characters and the snippet title keeps its first 45.
        const QString plain = "The quick brown fox jumps over the lazy dog and keeps on running";
        // The content title ends at the closing title tag, while the snippet title drops all
        // markup and joins the title and the paragraph with no space, giving HolidaySun.
        QTest::newRow("title element then paragraph") << "<title>Holiday</title><p>Sun</p>"
                                                      << "Holiday"
                                                      << "HolidaySun";
        QTest::newRow("no title markup")
            << "<p>" + plain + "</p>" << plain.left(24) << plain.left(45);
        QTest::newRow("text before the title stays") << "intro <title>T</title> rest"
                                                     << "intro T"
                                                     << "intro T rest";
        QTest::newRow("every title start removed") << "<title>a<title>b</title>c"
                                                   << "ab"
                                                   << "abc";
        // Without a closing title tag the content title is the text unchanged, tag included, while
        // the snippet title still loses the tag.
        QTest::newRow("title opened, never closed") << "<title>Open\r\nend"
                                                    << "<title>Open\r\nend"
                                                    << "Open\r\nend";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        const QString emoji =
            QString::fromUtf8("\xF0\x9F\x98\x80"); // outside the BMP: two UTF-16 units
        const QString accented = QString::fromUtf8("e\xCC\x81"); // e and a combining acute accent
        // The limits count characters, not UTF-16 units: the emoji takes two units but is the 24th
        // character and is kept whole, and 21 b's then fill the snippet up to 45.
        QTest::newRow("emoji on the 24th character")
            << QString(23, 'a') + emoji + QString(30, 'b') << QString(23, 'a') + emoji
            << QString(23, 'a') + emoji + QString(21, 'b');
        // The combining accent stays with its e: 44 a's plus e and its mark make 45 characters,
        // and the content title stops after 24 a's.
        QTest::newRow("accented letter on the 45th character")
            << QString(44, 'a') + accented + "z" << QString(24, 'a') << QString(44, 'a') + accented;
        // Fifty emoji are 100 UTF-16 units, and the cuts still give exactly 24 and 45 of them.
        QTest::newRow("only emoji")
            << emoji.repeated(50) << emoji.repeated(24) << emoji.repeated(45);
    }

    void firstCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        const QString coder = QString::fromUtf8("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB");
        const QString flag = QString::fromUtf8("\xF0\x9F\x87\xB5\xF0\x9F\x87\xB9");
        QTest::newRow("plain") << "abcdef" << 3 << "abc";
        QTest::newRow("shorter than the count") << "ab" << 5 << "ab";
        QTest::newRow("none") << "abc" << 0 << "";
        // A character here is a grapheme cluster, so several code points joined into one symbol
        // count as one and are never split.
        QTest::newRow("joined emoji is one character") << "a" + coder + "b" << 2 << "a" + coder;
        QTest::newRow("flag is one character") << flag + flag << 1 << flag;
        // CR followed by LF counts as a single character, so two characters of this text end after
        // the LF.
        QTest::newRow("carriage return and line feed are one character")
            << "a\r\nb" << 2 << "a\r\n";
        // A character longer than the first look at the text holds.
        const QString stacked = "e" + QString(200, QChar(0x0301));
        QTest::newRow("long combining run") << "ab" + stacked + "cd" << 3 << "ab" + stacked;
        QTest::newRow("long combining run at the end") << "ab" + stacked << 5 << "ab" + stacked;
        // Only the first 45 of the 5000 characters come back.
        QTest::newRow("long text") << QString(5000, 'x') << 45 << QString(45, 'x');
    }

    void firstCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, expected);
        // The leading :: is needed because the slot of the same name would otherwise hide the free
        // function.
        QCOMPARE(::firstCharacters(text, count), expected);
    }

    void titles()
    {
        QFETCH(QString, content);
        QFETCH(QString, content_title);
        QFETCH(QString, snippet_title);
        QCOMPARE(contenttitle(content), content_title);
        QCOMPARE(snippettitle(content), snippet_title);
    }
};

// No widgets are involved, so a main without a GUI application object is enough.
QTEST_GUILESS_MAIN(TestNamesAndTitles)
#include "tst_names_and_titles.moc"
