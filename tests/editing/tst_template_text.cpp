// The template editor's text rules and its plain-text source editor.
#include "editing/template_markup.h"
#include "editing/template_source_edit.h"
#include "editing/template_text.h"

#include <QTextCursor>
#include <QtTest>

class TestTemplateText : public QObject {
    Q_OBJECT
private slots:
    void bracketsAreRestored_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("restored");
        // Only &lt; and &gt; become brackets, so template tags and block tags stored in escaped
        // form come back as markup.
        QTest::newRow("template tag") << "&lt;$BlogTitle$&gt;"
                                      << "<$BlogTitle$>";
        QTest::newRow("block tag") << "&lt;Blogger&gt;x&lt;/Blogger&gt;"
                                   << "<Blogger>x</Blogger>";
        // Real brackets and other references pass through untouched.
        QTest::newRow("real brackets") << "<p>a &amp; b</p>"
                                       << "<p>a &amp; b</p>";
        // "&amp;lt;" is an escaped ampersand followed by "lt;", not an escaped bracket, so it
        // stays as it is.
        QTest::newRow("escaped ampersand stays") << "&amp;lt;"
                                                 << "&amp;lt;";
        // The text after the restored bracket is kept as it is.
        QTest::newRow("lt first, then gt") << "&lt;gt;"
                                           << "<gt;";
    }

    void bracketsAreRestored()
    {
        QFETCH(QString, text);
        QFETCH(QString, restored);
        QCOMPARE(restoreTemplateBrackets(text), restored);
    }

    void textToSave_data()
    {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("sent");
        // The loaded template uses CR LF, a tab and a non-breaking space, and the editor shows it
        // with LF line ends.
        const QString crlf = "<html>\r\n<body>\t\u00a0<$BlogItemBody$></body>\r\n</html>";
        // When the edited text equals the loaded one with its line ends made LF, the loaded text
        // is sent unchanged, line ends and all.
        QTest::newRow("unedited, CR LF lines")
            << crlf << "<html>\n<body>\t\u00a0<$BlogItemBody$></body>\n</html>" << crlf;
        // A lone CR survives when nothing was edited.
        QTest::newRow("unedited, lone CR kept") << "a\rb"
                                                << "a\rb"
                                                << "a\rb";
        // After an edit, LF line ends go back to CR LF when the loaded text used CR LF.
        QTest::newRow("edited, CR LF lines") << "a\r\nb"
                                             << "a\nB\nc"
                                             << "a\r\nB\r\nc";
        // If the loaded text used LF, the line ends stay LF.
        QTest::newRow("edited, LF lines") << "a\nb"
                                          << "a\nB"
                                          << "a\nB";
        // An edited text has its escaped template tags written back with real brackets.
        QTest::newRow("edited, escaped tag written back") << "<p>"
                                                          << "<p>&lt;$BlogURL$&gt;"
                                                          << "<p><$BlogURL$>";
    }

    void textToSave()
    {
        QFETCH(QString, loaded);
        QFETCH(QString, edited);
        QFETCH(QString, sent);
        QCOMPARE(templateTextToSave(loaded, edited), sent);
    }

    void missingTemplateCallsAreRecognised_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("missing");
        // Only a missing getTemplate or setTemplate counts as the server lacking template calls,
        // or a fault that names no method but says a method was not found.
        QTest::newRow("get, does not exist")
            << "server error. requested method blogger.getTemplate does not exist." << true;
        QTest::newRow("set, does not exist")
            << "server error. requested method blogger.setTemplate does not exist." << true;
        QTest::newRow("method not found") << "Method not found" << true;
        QTest::newRow("unknown method named") << "Unknown method blogger.getTemplate" << true;
        // A refusal or a login failure is a different fault.
        QTest::newRow("refused") << "Sorry, you are not allowed to edit the templates of this site."
                                 << false;
        QTest::newRow("password") << "Incorrect username or password." << false;
        // A missing call other than the template ones does not count.
        QTest::newRow("other method missing")
            << "server error. requested method blogger.newPost does not exist." << false;
    }

    void missingTemplateCallsAreRecognised()
    {
        QFETCH(QString, fault);
        QFETCH(bool, missing);
        QCOMPARE(lacksTemplateCalls(fault), missing);
    }

    void markupWrapsTheSelection_data()
    {
        QTest::addColumn<int>("markup");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("wrapped");
        // QFETCH reads the column as int, so the row helper stores the enum as int and the test
        // casts it back.
        auto row = [](const char* name, TemplateMarkup markup, const QString& selection,
                      const QString& wrapped) {
            QTest::newRow(name) << int(markup) << selection << wrapped;
        };
        row("bold", TemplateMarkup::Bold, "<$BlogTitle$>", "<b><$BlogTitle$></b>");
        row("italic", TemplateMarkup::Italic, "a", "<i>a</i>");
        row("underline", TemplateMarkup::Underline, "a", "<u>a</u>");
        // Alignment wraps the selection in a div with a text-align style.
        row("left", TemplateMarkup::AlignLeft, "a", "<div style=\"text-align: left;\">a</div>");
        row("centre", TemplateMarkup::AlignCenter, "a",
            "<div style=\"text-align: center;\">a</div>");
        row("right", TemplateMarkup::AlignRight, "a", "<div style=\"text-align: right;\">a</div>");
        // Each line of the selection becomes its own list item, and the list tags sit on lines of
        // their own.
        row("bullets", TemplateMarkup::BulletList, "one\ntwo",
            "<ul>\n<li>one</li>\n<li>two</li>\n</ul>");
        // "%1" is kept as written, so the selection is never used as a format argument.
        row("numbers", TemplateMarkup::NumberList, "%1", "<ol>\n<li>%1</li>\n</ol>");
        // An empty selection still gets both tags.
        row("empty selection", TemplateMarkup::Bold, "", "<b></b>");
    }

    void markupWrapsTheSelection()
    {
        QFETCH(int, markup);
        QFETCH(QString, selection);
        QFETCH(QString, wrapped);
        QCOMPARE(wrapInMarkup(TemplateMarkup(markup), selection), wrapped);
    }

    void linkAndFontQuoteTheirValues()
    {
        // The link address is quoted for an attribute: & becomes &amp; and a double quote becomes
        // &quot;. The wrapped text is not escaped, so a template tag stays markup.
        QCOMPARE(wrapInLink("http://x.example/?a=1&b=\"2\"", "x"),
                 QString("<a href=\"http://x.example/?a=1&amp;b=&quot;2&quot;\">x</a>"));
        QCOMPARE(wrapInFont("Courier New", "<$BlogTitle$>"),
                 QString("<font face=\"Courier New\"><$BlogTitle$></font>"));
    }

    // What the editor shows is the source itself: nothing is reordered,
    // dropped or re-encoded, and only a real change counts as an edit.
    void sourceEditorKeepsTheSource()
    {
        // The source holds what a parser would change: a doctype, a comment, CR LF, a tab, a
        // non-breaking space, a custom tag and a paragraph never closed.
        const QString source = "<!DOCTYPE html>\r\n<html><!-- c --><head>\t<title>a &amp; b"
                               "</title></head>\r\n<body>\u00a0<Blogger><$BlogItemBody$>"
                               "</Blogger><p>never closed\r\n</html>";
        TemplateSourceEdit edit;
        edit.showSource(source);
        QVERIFY(edit.hasSource());
        QVERIFY(!edit.hasEdits());
        // Unedited, the text to save is exactly the loaded source.
        QCOMPARE(templateTextToSave(edit.loadedSource(), edit.sourceText()), source);

        QTextCursor cursor(edit.document());
        cursor.movePosition(QTextCursor::End);
        edit.setTextCursor(cursor);
        // Typing counts as an edit, and the typed LF is saved as CR LF to match the source.
        edit.insertPlainText("\n<!-- added -->");
        QVERIFY(edit.hasEdits());
        QCOMPARE(templateTextToSave(edit.loadedSource(), edit.sourceText()),
                 source + "\r\n<!-- added -->");
    }

    void wrappingReplacesOnlyTheSelection()
    {
        TemplateSourceEdit edit;
        edit.showSource("<h1><$BlogTitle$></h1>\nline one\nline two");
        QTextCursor cursor(edit.document());
        // Positions 4 to 17 select "<$BlogTitle$>", the 13 characters after "<h1>".
        cursor.setPosition(4);
        cursor.setPosition(17, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
        edit.wrapSelection([](const QString& s) { return wrapInMarkup(TemplateMarkup::Bold, s); });
        QCOMPARE(edit.sourceText(), QString("<h1><b><$BlogTitle$></b></h1>\nline one\nline two"));

        // indexOf on the source text gives a cursor position because each line break counts as one
        // position in both.
        cursor.setPosition(edit.sourceText().indexOf("line one"));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
        // Only the two selected lines become list items; the heading before them is untouched.
        edit.wrapSelection(
            [](const QString& s) { return wrapInMarkup(TemplateMarkup::BulletList, s); });
        QCOMPARE(edit.sourceText(), QString("<h1><b><$BlogTitle$></b></h1>\n"
                                            "<ul>\n<li>line one</li>\n<li>line two</li>\n</ul>"));
    }
};

QTEST_MAIN(TestTemplateText)
#include "tst_template_text.moc"
