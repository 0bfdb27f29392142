/*
 * Drives one real HtmlEditor, shown offscreen, through loading and reading back markup, the dirty
 * flag, selections, insertion and the named editing commands. The editor is built once in
 * initTestCase and shared by every test function, so each test first loads its own document with
 * setDocumentHtml instead of relying on earlier state. Keys go to keyTarget and their effects
 * reach the document later, which is why those checks use QTRY_ to poll. A scripted prompter is
 * installed before each test function and verified after it.
 */
#include "editor_test_main.h"
#include "editor_test_support.h"

#include "editing/html_editor.h"
#include "support/scripted_prompter.h"

#include <QAction>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

// Document operations, dirty state, selection and the editing commands of a
// real editor running offscreen.
class TestHtmlEditor : public QObject {
    Q_OBJECT
private slots:
    // Built and shown once for the whole run; a shown widget is needed for focus and key events to
    // reach it.
    void initTestCase()
    {
        m_editor = std::make_unique<HtmlEditor>();
        m_editor->resize(640, 480);
        m_editor->show();
    }
    // init runs before each test function and keeps a pointer to the installed prompter, which
    // cleanup then verifies.
    void init() { m_prompter = &ScriptedPrompter::install(); }
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    // Uses its own editor rather than the shared one, so nothing left by earlier tests can leak
    // in. A fresh editor holds the minimal document, has empty body content and has a clear dirty
    // flag.
    void newEditorHoldsEmptyCleanDocument()
    {
        HtmlEditor editor;
        QCOMPARE(editor.documentHtml(), QString("<html><head></head><body></body></html>"));
        QCOMPARE(editor.bodyContent(), QString());
        QVERIFY(!editor.isDirty());
    }

    // Loading normalises the markup. Fragments gain html, head and body. A raw U+00A0 and &nbsp;
    // both come back as &nbsp;. A doctype and a comment before html each end with a newline. Empty
    // or blank input yields the empty document.
    void documentRoundTrip_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        const QString plain =
            "<html><head><title>T</title></head><body><p>Hi <b>there</b></p></body></html>";
        QTest::newRow("unchanged") << plain << plain;
        QTest::newRow("fragment gets its document")
            << "<p>Hi</p>"
            << "<html><head></head><body><p>Hi</p></body></html>";
        QTest::newRow("non-breaking space as entity")
            << QString::fromUtf8("<p>a\u00A0b&nbsp;c</p>")
            << "<html><head></head><body><p>a&nbsp;b&nbsp;c</p></body></html>";
        QTest::newRow("non-ascii text")
            << QString::fromUtf8("<p>Café – ünïcode ✓</p>")
            << QString::fromUtf8("<html><head></head><body><p>Café – ünïcode ✓</p></body></html>");
        QTest::newRow("doctype and comment kept")
            << "<!DOCTYPE html><!-- top --><html><body><!-- in --><p>x</p></body></html>"
            << "<!DOCTYPE html>\n<!-- top -->\n<html><head></head><body><!-- in "
               "--><p>x</p></body></html>";
        QTest::newRow("empty") << ""
                               << "<html><head></head><body></body></html>";
        QTest::newRow("blank") << " \r\n\t "
                               << "<html><head></head><body></body></html>";
    }
    void documentRoundTrip()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        m_editor->setDocumentHtml(html);
        QCOMPARE(m_editor->documentHtml(), expected);
        // Loading never counts as a user change, whatever the input was.
        QVERIFY(!m_editor->isDirty());
    }

    // Past the 2 MB a page takes as a data: address; a comment keeps the
    // layout work small.
    void documentOfMegabytes()
    {
        // Three million U+2713 characters, at three bytes each in UTF-8, make about 9 MB of
        // markup, which must come back unchanged.
        const QString html = "<html><head><title>big</title></head><body><!--" +
                             QString(3 * 1000 * 1000, QChar(0x2713)) +
                             "--><p>end</p></body></html>";
        m_editor->setDocumentHtml(html);
        QCOMPARE(m_editor->documentHtml(), html);
        QVERIFY(!m_editor->isDirty());
    }

    // Traces what moves the dirty flag. Loading, setting the title, clearDirty and newDocument
    // leave it clear, while typing, a command and insertHtml set it.
    void dirtyStateFollowsTheUser()
    {
        // displayChanged fires on loading too, even though the document stays clean.
        QSignalSpy changed(m_editor.get(), &HtmlEditor::displayChanged);
        m_editor->setDocumentHtml("<p>Hello</p>");
        QVERIFY(!m_editor->isDirty());
        QVERIFY(changed.count() > 0);

        m_editor->setDocumentTitle("A title");
        QVERIFY2(!m_editor->isDirty(), "setting the title is not a change by the user");

        // The caret goes to the end so the typed x lands right after Hello.
        caretAtEnd(*m_editor);
        changed.clear();
        QTest::keyClicks(keyTarget(*m_editor), "x");
        // Typed keys reach the page asynchronously, so QTRY_VERIFY polls until the x appears or
        // the wait times out.
        QTRY_VERIFY(m_editor->bodyContent().contains("Hellox"));
        QVERIFY(m_editor->isDirty());
        QTRY_VERIFY(changed.count() > 0);

        m_editor->clearDirty();
        QVERIFY(!m_editor->isDirty());
        QVERIFY(selectText(*m_editor, "Hello"));
        m_editor->runCommand(EditCommand::Bold);
        QVERIFY(m_editor->isDirty());

        // newDocument clears the flag, and insertHtml into the new document sets it again.
        m_editor->newDocument();
        QVERIFY(!m_editor->isDirty());
        QVERIFY(m_editor->insertHtml("<i>new</i>"));
        QVERIFY(m_editor->isDirty());
        m_editor->setDocumentHtml("<p>again</p>");
        QVERIFY(!m_editor->isDirty());
    }

    // bodyContent leaves out the head, lowers tag case, and drops the opening tag of the first
    // paragraph and the closing tag of the last. So <p>One</p><p>Two</p> gives One</p><p>Two,
    // keeping only the inner </p><p>.
    void bodyContent_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one paragraph") << "<P>One</P>"
                                       << "One";
        QTest::newRow("two paragraphs") << "<p>One</p><p>Two</p>"
                                        << "One</p><p>Two";
        QTest::newRow("no paragraph") << "<b>bold</b> text"
                                      << "<b>bold</b> text";
        QTest::newRow("head stays out")
            << "<html><head><title>x</title></head><body><p>b</p></body></html>"
            << "b";
    }
    void bodyContent()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        m_editor->setDocumentHtml(html);
        QCOMPARE(m_editor->bodyContent(), expected);
    }

    // setDocumentTitle escapes the &. It replaces an existing title in place or, when head has
    // none, puts the title first in head, ahead of the meta element, which it keeps.
    void documentTitle_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        QTest::newRow("replaced") << "<html><head><meta name=\"a\" "
                                     "content=\"b\"><title>Old</title></head><body></body></html>"
                                  << "<html><head><meta name=\"a\" content=\"b\"><title>New &amp; "
                                     "better</title></head><body></body></html>";
        QTest::newRow("inserted first in head")
            << "<html><head><meta name=\"a\" content=\"b\"></head><body>x</body></html>"
            << "<html><head><title>New &amp; better</title><meta name=\"a\" "
               "content=\"b\"></head><body>x</body></html>";
    }
    void documentTitle()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        m_editor->setDocumentHtml(html);
        m_editor->setDocumentTitle("New & better");
        QCOMPARE(m_editor->documentHtml(), expected);
    }

    // Inserting over a text selection replaces it and leaves the selection empty. The next
    // insertion then lands at the caret after the link and outside the anchor, so the ! follows
    // </a>.
    void insertReplacesTextSelection()
    {
        m_editor->setDocumentHtml("<p>Hello Summer days</p>");
        QVERIFY(selectText(*m_editor, "Summer"));
        QVERIFY(m_editor->insertHtml("<a href=\"about.html\" title=\"hello\">my page</a>"));
        QCOMPARE(m_editor->bodyContent(),
                 QString("Hello <a href=\"about.html\" title=\"hello\">my page</a> days"));
        QCOMPARE(m_editor->selectedText(), QString());
        QVERIFY(m_editor->insertHtml("!"));
        QCOMPARE(m_editor->bodyContent(),
                 QString("Hello <a href=\"about.html\" title=\"hello\">my page</a>! days"));
    }

    void insertAtCaretKeepsComments()
    {
        m_editor->setDocumentHtml("<p>Text</p>");
        // Selecting x and collapsing to its start leaves the caret between Te and xt, so the
        // insertion replaces nothing.
        QVERIFY(selectText(*m_editor, "x"));
        pageValue(*m_editor, "getSelection().collapseToStart(); true");
        // The comment node survives both insertion and serialisation.
        QVERIFY(m_editor->insertHtml("<!-- note -->"));
        QCOMPARE(m_editor->bodyContent(), QString("Te<!-- note -->xt"));
    }

    // Whatever the fragment holds arrives as it is, where the caret is.
    void insertKeepsFragmentAsGiven_data()
    {
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QString>("expected");
        // The blank before <embed stays as text, the two blanks inside the tag become one, the
        // line feed after the tag stays, and the attributes keep their values and order.
        QTest::newRow("embedded object")
            << " <embed  src=\"/media/clip.swf\" height=\"240\" showcontrols=\"false\">\n"
            << "<b>Te <embed src=\"/media/clip.swf\" height=\"240\" "
               "showcontrols=\"false\">\nxt</b>";
        QTest::newRow("image") << "<img src=\"/p/x.png\" border=\"0\">"
                               << "<b>Te<img src=\"/p/x.png\" border=\"0\">xt</b>";
        // The script element is inserted but not run, so document.title still reads t afterwards.
        QTest::newRow("script stays inert text of the document")
            << "<script>document.title='ran'</script>"
            << "<b>Te<script>document.title='ran'</script>xt</b>";
    }
    void insertKeepsFragmentAsGiven()
    {
        QFETCH(QString, fragment);
        // The title t gives the script row something visible to change if the script ever ran.
        m_editor->setDocumentHtml("<title>t</title><p><b>Text</b></p>");
        QVERIFY(selectText(*m_editor, "x"));
        pageValue(*m_editor, "getSelection().collapseToStart(); true");
        QVERIFY(m_editor->insertHtml(fragment));
        QTEST(m_editor->bodyContent(), "expected");
        QCOMPARE(pageValue(*m_editor, "document.title").toString(), QString("t"));
        // Undo removes the whole insertion in one step, and redo restores the same markup.
        m_editor->runCommand(EditCommand::Undo);
        QCOMPARE(m_editor->bodyContent(), QString("<b>Text</b>"));
        m_editor->runCommand(EditCommand::Redo);
        QTEST(m_editor->bodyContent(), "expected");
    }

    // With an image as the selection, insertHtml returns false and changes nothing: the markup,
    // the clear dirty flag and the image selection all stay. selectedText is empty because an
    // image has no text, while selectedHtml gives the image tag.
    void insertRefusedWhileImageSelected()
    {
        m_editor->setDocumentHtml("<p>Before <img src=\"a.png\"> after</p>");
        QVERIFY(selectElement(*m_editor, "img"));
        const QString before = m_editor->documentHtml();
        QVERIFY(!m_editor->insertHtml("<b>replacement</b>"));
        QCOMPARE(m_editor->documentHtml(), before);
        QVERIFY(!m_editor->isDirty());
        QCOMPARE(m_editor->selectedText(), QString());
        QCOMPARE(m_editor->selectedHtml(), QString("<img src=\"a.png\">"));
    }

    // selectedHtml widens to the whole element when the selection covers all of a link's or a
    // paragraph's text. Otherwise it carries only the tags the selection crosses, as with lo
    // <b>wor</b>.
    void selection_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selectedHtml");
        QTest::newRow("plain text") << "<p>Hello world</p>"
                                    << "lo wo"
                                    << "lo wo"
                                    << "lo wo";
        QTest::newRow("inside bold") << "<p>Hello <b>world</b></p>"
                                     << "wor"
                                     << "wor"
                                     << "wor";
        QTest::newRow("into bold") << "<p>Hello <b>world</b></p>"
                                   << "lo wor"
                                   << "lo wor"
                                   << "lo <b>wor</b>";
        QTest::newRow("whole link with its tags")
            << "<p>See <a href=\"x.html\">the link</a> here</p>"
            << "the link"
            << "the link"
            << "<a href=\"x.html\">the link</a>";
        QTest::newRow("whole paragraph") << "<p>first</p><p>second</p>"
                                         << "second"
                                         << "second"
                                         << "<p>second</p>";
    }
    void selection()
    {
        QFETCH(QString, html);
        QFETCH(QString, needle);
        m_editor->setDocumentHtml(html);
        QVERIFY(selectText(*m_editor, needle));
        QTEST(m_editor->selectedText(), "text");
        QTEST(m_editor->selectedHtml(), "selectedHtml");
    }

    void imageSourcesInDocumentOrder()
    {
        m_editor->setDocumentHtml(
            "<p><img src=\"/pictures/one.png\"> <img src=\"http://127.0.0.1:9/two.gif\"></p>"
            "<div><img src=\"/pictures/my%20three.jpg\" border=\"0\"></div>");
        QCOMPARE(m_editor->imageSources(),
                 QStringList({"file:///pictures/one.png", "http://127.0.0.1:9/two.gif",
                              "file:///pictures/my%20three.jpg"}));
        m_editor->newDocument();
        QCOMPARE(m_editor->imageSources(), QStringList());
    }

    // Each row loads markup, selects the needle, runs the command named by the string with the
    // argument, and compares bodyContent.
    void commands_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        const QString hello = "<p>Hello world</p>";
        QTest::newRow("bold") << hello << "world"
                              << "DECMD_BOLD"
                              << ""
                              << "Hello <b>world</b>";
        QTest::newRow("bold again removes it") << "<p>Hello <b>world</b></p>"
                                               << "world"
                                               << "DECMD_BOLD"
                                               << ""
                                               << "Hello world";
        QTest::newRow("italic") << hello << "world"
                                << "DECMD_ITALIC"
                                << ""
                                << "Hello <i>world</i>";
        QTest::newRow("underline") << hello << "world"
                                   << "DECMD_UNDERLINE"
                                   << ""
                                   << "Hello <u>world</u>";
        // Alignment is set as a style on the paragraph. bodyContent then keeps this styled opening
        // p and drops only the closing tag.
        QTest::newRow("center") << hello << "world"
                                << "DECMD_JUSTIFYCENTER"
                                << ""
                                << "<p style=\"text-align: center;\">Hello world";
        QTest::newRow("right") << hello << "world"
                               << "DECMD_JUSTIFYRIGHT"
                               << ""
                               << "<p style=\"text-align: right;\">Hello world";
        // An existing align attribute stays, and left alignment is added beside it as a style.
        QTest::newRow("left") << "<p align=\"right\">Hello world</p>"
                              << "world"
                              << "DECMD_JUSTIFYLEFT"
                              << ""
                              << "<p align=\"right\" style=\"text-align: left;\">Hello world";
        QTest::newRow("bulleted list") << hello << "world"
                                       << "DECMD_UNORDERLIST"
                                       << ""
                                       << "<ul><li>Hello world</li></ul>";
        QTest::newRow("numbered list") << hello << "world"
                                       << "DECMD_ORDERLIST"
                                       << ""
                                       << "<ol><li>Hello world</li></ol>";
        QTest::newRow("list undone") << "<ul><li>Hello world</li></ul>"
                                     << "world"
                                     << "DECMD_UNORDERLIST"
                                     << ""
                                     << "Hello world";
        QTest::newRow("indent")
            << hello << "world"
            << "DECMD_INDENT"
            << ""
            << "<blockquote style=\"margin: 0 0 0 40px; border: none; padding: 0px;\">"
               "<p>Hello world</p></blockquote>";
        QTest::newRow("outdent") << "<blockquote style=\"margin: 0 0 0 40px; border: none; "
                                    "padding: 0px;\"><p>Hello world</p></blockquote>"
                                 << "world"
                                 << "DECMD_OUTDENT"
                                 << ""
                                 << "Hello world";
        // Removing the format from world, which sits inside the bold, splits the bold so that only
        // Hello and the space keep it.
        QTest::newRow("remove format") << "<p><b><i>Hello</i> world</b></p>"
                                       << "world"
                                       << "DECMD_REMOVEFORMAT"
                                       << ""
                                       << "<b><i>Hello</i> </b>world";
        // Text colour becomes a font color attribute holding the hex value. Background colour
        // becomes a span style in rgb form, so #00ff00 gives rgb(0, 255, 0).
        QTest::newRow("text colour") << hello << "world"
                                     << "DECMD_SETFORECOLOR"
                                     << "#ff0000"
                                     << "Hello <font color=\"#ff0000\">world</font>";
        QTest::newRow("background colour")
            << hello << "world"
            << "DECMD_SETBACKCOLOR"
            << "#00ff00"
            << "Hello <span style=\"background-color: rgb(0, 255, 0);\">world</span>";
        QTest::newRow("font name") << hello << "world"
                                   << "DECMD_SETFONTNAME"
                                   << "Verdana"
                                   << "Hello <font face=\"Verdana\">world</font>";
        QTest::newRow("font size") << hello << "world"
                                   << "DECMD_SETFONTSIZE"
                                   << "6"
                                   << "Hello <font size=\"6\">world</font>";
        // With the leading space selected, both delete and cut leave just Hello.
        QTest::newRow("delete") << hello << " world"
                                << "DECMD_DELETE"
                                << ""
                                << "Hello";
        QTest::newRow("cut") << hello << " world"
                             << "DECMD_CUT"
                             << ""
                             << "Hello";
    }
    void commands()
    {
        QFETCH(QString, html);
        QFETCH(QString, needle);
        QFETCH(QString, command);
        QFETCH(QString, argument);
        m_editor->setDocumentHtml(html);
        QVERIFY(selectText(*m_editor, needle));
        // editCommandByName maps the string to an EditCommand. The QVERIFY fails the row for an
        // unknown name before the result is dereferenced.
        const auto known = editCommandByName(command);
        QVERIFY(known);
        m_editor->runCommand(*known, argument);
        QTEST(m_editor->bodyContent(), "expected");
        QVERIFY(m_editor->isDirty());
    }

    // Each command has nothing to act on here: nothing has been undone, loading leaves no history,
    // and delete has only a caret. Both the text and the clear dirty flag must survive.
    void unavailableCommandsDoNothing_data()
    {
        QTest::addColumn<EditCommand>("command");
        QTest::newRow("redo with nothing undone") << EditCommand::Redo;
        QTest::newRow("undo of a fresh document") << EditCommand::Undo;
        QTest::newRow("delete without a selection") << EditCommand::Delete;
    }
    void unavailableCommandsDoNothing()
    {
        QFETCH(EditCommand, command);
        m_editor->setDocumentHtml("<p>Hello world</p>");
        caretAtEnd(*m_editor);
        m_editor->runCommand(command);
        QCOMPARE(m_editor->bodyContent(), QString("Hello world"));
        QVERIFY(!m_editor->isDirty());
    }

    // Bold and italic form two undo steps, which undo in reverse order and redo in the original
    // order.
    void undoAndRedoRestore()
    {
        m_editor->setDocumentHtml("<p>Hello world</p>");
        QVERIFY(selectText(*m_editor, "world"));
        m_editor->runCommand(EditCommand::Bold);
        QVERIFY(selectText(*m_editor, "Hello"));
        m_editor->runCommand(EditCommand::Italic);
        QCOMPARE(m_editor->bodyContent(), QString("<i>Hello</i> <b>world</b>"));
        m_editor->runCommand(EditCommand::Undo);
        QCOMPARE(m_editor->bodyContent(), QString("Hello <b>world</b>"));
        m_editor->runCommand(EditCommand::Undo);
        QCOMPARE(m_editor->bodyContent(), QString("Hello world"));
        m_editor->runCommand(EditCommand::Redo);
        QCOMPARE(m_editor->bodyContent(), QString("Hello <b>world</b>"));
        m_editor->runCommand(EditCommand::Redo);
        QCOMPARE(m_editor->bodyContent(), QString("<i>Hello</i> <b>world</b>"));
    }

    // Typing, an insertion and more typing make three separate undo steps, whether undone from the
    // keyboard or by command.
    void undoCoversTypingAndInsertions()
    {
        m_editor->setDocumentHtml("<p>Hello</p>");
        caretAtEnd(*m_editor);
        QTest::keyClicks(keyTarget(*m_editor), " world");
        QTRY_COMPARE(m_editor->bodyContent(), QString("Hello world"));
        QVERIFY(selectText(*m_editor, "wor"));
        // Collapsing to the end of wor puts the caret between wor and ld.
        pageValue(*m_editor, "getSelection().collapseToEnd(); true");
        QVERIFY(m_editor->insertHtml("<b>X</b>"));
        // Typing right after an inline element goes on inside it, as the page
        // does it everywhere.
        QTest::keyClicks(keyTarget(*m_editor), "yz");
        QTRY_COMPARE(m_editor->bodyContent(), QString("Hello wor<b>Xyz</b>ld"));

        // Ctrl+Z in the editor itself goes through the same history.
        QTest::keyClick(keyTarget(*m_editor), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(m_editor->bodyContent(), QString("Hello wor<b>X</b>ld"));
        m_editor->runCommand(EditCommand::Undo);
        QCOMPARE(m_editor->bodyContent(), QString("Hello world"));
        // The whole typed " world" goes in one step, back to the loaded Hello.
        m_editor->runCommand(EditCommand::Undo);
        QCOMPARE(m_editor->bodyContent(), QString("Hello"));
        // The loaded document is the bottom of the history, so this further undo changes nothing.
        m_editor->runCommand(EditCommand::Undo);
        QCOMPARE(m_editor->bodyContent(), QString("Hello"));
        // Two redos restore the typing and then the insertion, and Ctrl+Y afterwards restores yz.
        m_editor->runCommand(EditCommand::Redo);
        m_editor->runCommand(EditCommand::Redo);
        QCOMPARE(m_editor->bodyContent(), QString("Hello wor<b>X</b>ld"));
        QTest::keyClick(keyTarget(*m_editor), Qt::Key_Y, Qt::ControlModifier);
        QTRY_COMPARE(m_editor->bodyContent(), QString("Hello wor<b>Xyz</b>ld"));
    }

    // Copy leaves the document clean, and paste keeps the bold of the copied text, giving two bold
    // words side by side.
    void clipboardCommands()
    {
        m_editor->setDocumentHtml("<p>Hello <b>world</b></p>");
        QVERIFY(selectText(*m_editor, "world"));
        m_editor->runCommand(EditCommand::Copy);
        QVERIFY(!m_editor->isDirty());
        caretAtEnd(*m_editor);
        m_editor->runCommand(EditCommand::Paste);
        QCOMPARE(m_editor->bodyContent(), QString("Hello <b>world</b><b>world</b>"));

        m_editor->setDocumentHtml("<p>one two</p>");
        QVERIFY(selectText(*m_editor, "one "));
        m_editor->runCommand(EditCommand::Cut);
        QCOMPARE(m_editor->bodyContent(), QString("two"));
        caretAtEnd(*m_editor);
        // The pasted text ends in a space at the end of the line, which is stored as &nbsp;, as a
        // typed trailing space is.
        m_editor->runCommand(EditCommand::Paste);
        QCOMPARE(m_editor->bodyContent(), QString("twoone&nbsp;"));
    }

    void selectAllThenDelete()
    {
        m_editor->setDocumentHtml("<p>Hello</p><p>world</p>");
        m_editor->runCommand(EditCommand::SelectAll);
        // selectedText joins the two paragraphs with a blank line between them.
        QCOMPARE(m_editor->selectedText(), QString("Hello\n\nworld"));
        m_editor->runCommand(EditCommand::Delete);
        QCOMPARE(m_editor->selectedText(), QString());
        QVERIFY(!m_editor->bodyContent().contains("Hello"));
        QVERIFY(!m_editor->bodyContent().contains("world"));
    }

    // Enter inside a paragraph adds a <br> rather than starting a new paragraph.
    void enterInsertsLineBreak()
    {
        m_editor->setDocumentHtml("<p>ab</p>");
        QVERIFY(selectText(*m_editor, "b"));
        pageValue(*m_editor, "getSelection().collapseToStart(); true");
        QTest::keyClick(keyTarget(*m_editor), Qt::Key_Return);
        QTRY_COMPARE(m_editor->bodyContent(), QString("a<br>b"));
    }

    // Enter in a list goes on with the list: a new item, or out of the list
    // from an empty item.
    void enterInAList_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("enters");
        QTest::addColumn<QString>("expected");
        QTest::newRow("new bullet")
            << "<ul><li>one</li></ul>" << 1 << "<ul><li>one</li><li>two</li></ul>";
        QTest::newRow("new number")
            << "<ol><li>one</li></ol>" << 1 << "<ol><li>one</li><li>two</li></ol>";
        QTest::newRow("empty item leaves the list")
            << "<ul><li>one</li></ul>" << 2 << "<ul><li>one</li></ul><p>two</p>";
        QTest::newRow("empty inner item goes up a level")
            << "<ul><li>one<ul><li>inner</li></ul></li></ul>" << 2
            << "<ul><li>one</li><ul><li>inner</li></ul><li>two</li></ul>";
    }
    // After the given number of Enter presses at the end of the list, two is typed wherever the
    // caret ended up.
    void enterInAList()
    {
        QFETCH(QString, html);
        QFETCH(int, enters);
        m_editor->setDocumentHtml(html);
        caretAtEnd(*m_editor);
        for (int i = 0; i < enters; ++i)
            QTest::keyClick(keyTarget(*m_editor), Qt::Key_Return);
        QTest::keyClicks(keyTarget(*m_editor), "two");
        QFETCH(QString, expected);
        // The markup is read from document.body.innerHTML rather than bodyContent, so each list
        // and paragraph keeps all its tags.
        QTRY_COMPARE(pageValue(*m_editor, "document.body.innerHTML").toString(), expected);
    }

    // Typed spaces reach the document as plain spaces wherever one shows the
    // same; the non-breaking ones the document came with stay.
    void typedSpaces_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("typing");
        QTest::addColumn<QString>("expected");
        // A Ctrl+B press before and after the words makes only those words bold, and the text
        // typed afterwards stays plain.
        QTest::newRow("after bold text")
            << "" << QStringList{"^B", "Bold words", "^B", " and plain again."}
            << "<b>Bold words</b> and plain again.";
        QTest::newRow("at the end of the line")
            << "<p>Hello</p>" << QStringList{" "} << "Hello&nbsp;";
        // Of two typed spaces, the first is stored as &nbsp; and the second as a plain space,
        // since two plain spaces would show as one.
        QTest::newRow("two in a row") << "<p>a</p>" << QStringList{"  b"} << "a&nbsp; b";
        QTest::newRow("loaded ones stay") << "<p>a&nbsp;b</p>" << QStringList{" c"} << "a&nbsp;b c";
        QTest::newRow("loaded one right before typing")
            << "<p>a&nbsp;</p>" << QStringList{"b c"} << "a&nbsp;b c";
        QTest::newRow("loaded one after a typed one")
            << "<p>a&nbsp;</p>" << QStringList{" b"} << "a&nbsp; b";
        // Unlike the end-of-line row, a space typed before the image stays a plain space.
        QTest::newRow("before an image")
            << "<p>x<img src=\"a.png\"></p>" << QStringList{" "} << "x <img src=\"a.png\">";
    }
    void typedSpaces()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, typing);
        m_editor->setDocumentHtml(html);
        caretAtEnd(*m_editor);
        for (const QString& keys : typing) {
            // ^B is a marker, not text: it sends Ctrl+B instead of typing those characters.
            if (keys == "^B")
                QTest::keyClick(keyTarget(*m_editor), Qt::Key_B, Qt::ControlModifier);
            else
                QTest::keyClicks(keyTarget(*m_editor), keys);
        }
        QFETCH(QString, expected);
        QTRY_COMPARE(m_editor->bodyContent(), expected);
    }

    // The page takes the keys of its own editing commands (on X11 Ctrl+D
    // deletes, Ctrl+Shift+Z redoes); a key that an action of the window
    // answers to runs that action instead, and the page does nothing.
    void windowShortcutsComeBeforeThePage_data()
    {
        QTest::addColumn<QKeySequence>("key");
        // Each standard key expands into every binding the platform gives it, one row per key
        // sequence, named by the action and the key text.
        const std::pair<const char*, QKeySequence::StandardKey> claimed[] = {
            {"select all", QKeySequence::SelectAll},
            {"delete", QKeySequence::Delete},
            {"undo", QKeySequence::Undo},
            {"redo", QKeySequence::Redo},
            {"cut", QKeySequence::Cut},
            {"paste", QKeySequence::Paste}};
        for (const auto& [name, standard] : claimed) {
            for (const QKeySequence& key : QKeySequence::keyBindings(standard))
                QTest::addRow("%s %s", name, qPrintable(key.toString())) << key;
        }
    }
    void windowShortcutsComeBeforeThePage()
    {
        QFETCH(QKeySequence, key);
        // Something to undo and something to redo, "world" selected.
        m_editor->setDocumentHtml("<p>Hello world</p>");
        QVERIFY(selectText(*m_editor, "world"));
        // Bold, italic and then undo leave world bold with the italic step waiting to be redone,
        // so both undo and redo would change the markup if the page reacted.
        for (EditCommand command : {EditCommand::Bold, EditCommand::Italic, EditCommand::Undo})
            m_editor->runCommand(command);
        // Shortcuts fire only in the active window with focus, so the test waits for both before
        // sending the key.
        QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
        m_editor->setFocus();
        QTRY_VERIFY(keyTarget(*m_editor)->hasFocus());
        QAction action(m_editor.get());
        action.setShortcut(key);
        m_editor->addAction(&action);
        QSignalSpy triggered(&action, &QAction::triggered);
        // Only the first key of the sequence is sent, together with its modifiers.
        QTest::keyClick(keyTarget(*m_editor), key[0].key(), key[0].keyboardModifiers());
        // The action fires exactly once, and the page leaves the selection and the markup as they
        // were.
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(m_editor->selectedText(), QString("world"));
        QCOMPARE(m_editor->bodyContent(), QString("Hello <b>world</b>"));
    }

    void keyUpAndDisplayEvents()
    {
        m_editor->setDocumentHtml("<p>Hello world</p>");
        QSignalSpy keys(m_editor.get(), &HtmlEditor::keyUp);
        // Releasing F8 with Shift held emits keyUp carrying F8 and the Shift modifier.
        QTest::keyRelease(keyTarget(*m_editor), Qt::Key_F8, Qt::ShiftModifier);
        // Then the shift key itself comes up.
        QCOMPARE(keys.count(), 2);
        QCOMPARE(keys.at(0).at(0).toInt(), int(Qt::Key_F8));
        QCOMPARE(keys.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
        QCOMPARE(keys.at(1).at(0).toInt(), int(Qt::Key_Shift));
        // A click is a press plus a release and adds one keyUp, for F12 with no modifiers.
        QTest::keyClick(keyTarget(*m_editor), Qt::Key_F12);
        QCOMPARE(keys.count(), 3);
        QCOMPARE(keys.at(2).at(0).toInt(), int(Qt::Key_F12));
        QCOMPARE(keys.at(2).at(1).value<Qt::KeyboardModifiers>(), Qt::NoModifier);

        // Changing only the selection, with no edit, also emits displayChanged.
        QSignalSpy changed(m_editor.get(), &HtmlEditor::displayChanged);
        QVERIFY(selectText(*m_editor, "world"));
        QTRY_VERIFY(changed.count() > 0);
    }

private:
    // Shared by all test functions and kept until the test object is destroyed.
    std::unique_ptr<HtmlEditor> m_editor;
    // Points at the prompter that init installed; it is not owned here.
    ScriptedPrompter* m_prompter = nullptr;
};

QUILLORA_EDITOR_TEST_MAIN(TestHtmlEditor)
#include "tst_html_editor.moc"
