/*
 * Tests the editing command table and the document text helpers: command names and their reverse
 * lookup, which commands map to a page editing command, stripping one outer paragraph from body
 * markup, and decoding HTML file bytes into text. All are plain functions run without an
 * application object.
 */
#include "editing/document_text.h"
#include "editing/edit_command.h"

#include <QtTest>

class TestEditCommand : public QObject {
    Q_OBJECT
private slots:
    void namesRoundTrip()
    {
        // Covers every value from 0 through FindText by casting the index to the enum.
        for (int i = 0; i <= static_cast<int>(EditCommand::FindText); ++i) {
            const auto command = static_cast<EditCommand>(i);
            const QString name = editCommandName(command);
            QVERIFY2(name.startsWith("DECMD_"), qPrintable(name));
            // Each name must look up the same command again.
            QCOMPARE(editCommandByName(name), std::optional<EditCommand>(command));
        }
        QCOMPARE(editCommandByName("DECMD_NOSUCHTHING"), std::nullopt);
        // Lookup is case-sensitive: the lower-case spelling of a real name finds nothing.
        QCOMPARE(editCommandByName("decmd_bold"), std::nullopt);
    }

    void dialogsHaveNoPageCommand()
    {
        // Commands that open a dialog have no page command and give an empty string.
        QVERIFY(pageCommand(EditCommand::Hyperlink).isEmpty());
        QVERIFY(pageCommand(EditCommand::Image).isEmpty());
        QVERIFY(pageCommand(EditCommand::FindText).isEmpty());
        QCOMPARE(pageCommand(EditCommand::UnorderList), QString("insertUnorderedList"));
    }

    void outerParagraph_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one paragraph") << "<p>text</p>"
                                       << "text";
        QTest::newRow("upper case") << "<P>text</P>"
                                    << "text";
        // Only the first opening and the last closing tag go, so inner paragraph boundaries
        // remain.
        QTest::newRow("only one of each") << "<p>a</p><p>b</p>"
                                          << "a</p><p>b";
        QTest::newRow("white space around") << "\n  <p>a</p>\n"
                                            << "a";
        // An opening tag with attributes is kept, while the closing tag is still removed.
        QTest::newRow("paragraph with attributes stays") << "<p class=\"x\">a</p>"
                                                         << "<p class=\"x\">a";
        QTest::newRow("no paragraph") << "plain <b>text</b>"
                                      << "plain <b>text</b>";
        QTest::newRow("empty") << ""
                               << "";
    }
    void outerParagraph()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(withoutOuterParagraph(body), expected);
    }

    void decodesFiles_data()
    {
        const QString text = QString::fromUtf8("Café – ünïcode ✓");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("utf-8") << text.toUtf8() << text;
        QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << text;
        // Builds UTF-16 behind the FF FE mark by copying each QChar's two bytes in memory order.
        QByteArray utf16("\xFF\xFE");
        for (QChar c : text)
            utf16 += QByteArray(reinterpret_cast<const char*>(&c), 2);
        QTest::newRow("utf-16 with mark") << utf16 << text;
        QTest::newRow("latin-1 without declaration") << QByteArray("<p>Caf\xE9 \xFCn\xEF"
                                                                   "code</p>")
                                                     << QString::fromUtf8("<p>Café ünïcode</p>");
        // Bytes that are not valid UTF-8 are read as Latin-1 even when the file declares utf-8.
        QTest::newRow("latin-1 file that says utf-8")
            << QByteArray("<meta charset=\"utf-8\"><p>Caf\xE9</p>")
            << QString::fromUtf8("<meta charset=\"utf-8\"><p>Café</p>");
    }
    void decodesFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QCOMPARE(decodeHtmlFile(bytes), expected);
    }
};

QTEST_APPLESS_MAIN(TestEditCommand)
#include "tst_edit_command.moc"
