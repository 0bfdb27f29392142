/*
 * Tests FormatCommands, which applies headings, font sizes, fonts, colours, links, raw HTML,
 * comments, embedded objects and deletion to the selection in a real HtmlEditor. The FontLists,
 * the editor and the commands object are built once and shared, so each test sets its own document
 * and selection first. Questions to the user go through the ScriptedPrompter, which answers with
 * values scripted beforehand and records what it was asked. Dialogs are filled in by callbacks
 * given to whenModal. Many tests also check that a cancelled or empty answer leaves the document
 * unchanged and clean.
 */
#include "editor_test_main.h"
#include "editor_test_support.h"

#include "editing/editor_context_menu.h"
#include "editing/font_lists.h"
#include "editing/format_commands.h"
#include "editing/html_editor.h"
#include "editing/hyperlink_dialog.h"
#include "editing/ql_embed.h"
#include "editing/ql_hyperlink.h"
#include "publishing/modal_driver.h"
#include "support/scripted_prompter.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

namespace {
QLineEdit* field(QDialog& dialog, const char* name)
{
    // Returns null if the dialog has no line edit with that object name.
    return dialog.findChild<QLineEdit*>(name);
}
} // namespace

// The formatting and insertion commands on a real editor running offscreen.
class TestFormatCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The owner widget parents the FontLists. The menus are local and are destroyed once
        // filling ends, so only the lists' own combo boxes and entries are used afterwards.
        m_owner = std::make_unique<QWidget>();
        m_lists = new FontLists(m_owner.get());
        QMenu fontMenu;
        QMenu sizeMenu;
        m_lists->fill(&fontMenu, &sizeMenu);
        m_editor = std::make_unique<HtmlEditor>();
        m_editor->resize(640, 480);
        m_editor->show();
        // FormatCommands holds references to the editor and the lists. Because members are
        // destroyed in reverse order, m_commands goes before m_editor and m_owner.
        m_commands = std::make_unique<FormatCommands>(*m_editor, *m_lists);
    }
    void init() { m_prompter = &ScriptedPrompter::install(); }
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    void headingReplacesTheSelectedText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("heading");
        QTest::newRow("plain") << "<p>It was Summer</p>"
                               << "Summer"
                               << "<h3>Summer</h3>";
        QTest::newRow("formatting dropped") << "<p>It was <b>Sum</b>mer</p>"
                                            << "Summer"
                                            << "<h3>Summer</h3>";
        // Entities in the source become literal characters in the selected text, and must be
        // escaped again inside the heading.
        QTest::newRow("markup characters stay text") << "<p>It was a&lt;b and c&gt;d ok</p>"
                                                     << "a<b and c>d ok"
                                                     << "<h3>a&lt;b and c&gt;d ok</h3>";
    }
    void headingReplacesTheSelectedText()
    {
        QFETCH(QString, html);
        QFETCH(QString, selected);
        QFETCH(QString, heading);
        m_editor->setDocumentHtml(html);
        QVERIFY(selectText(*m_editor, selected));
        m_commands->heading(3);
        // Only the end of the body is fixed. The text before the heading, with tags stripped, must
        // be exactly "It was ".
        const QString body = m_editor->bodyContent();
        // The editor may leave an emptied element where the selection began.
        QVERIFY2(body.endsWith(heading), qPrintable(body));
        QString before = body.chopped(heading.size());
        QCOMPARE(before.remove(QRegularExpression("<[^>]*>")), QString("It was "));
    }

    void headingWithoutSelectionDoesNothing()
    {
        m_editor->setDocumentHtml("<p>It was Summer</p>");
        // With only a caret and no selection, heading must change nothing and leave the document
        // clean.
        caretAtEnd(*m_editor);
        m_commands->heading(3);
        QCOMPARE(m_editor->bodyContent(), QString("It was Summer"));
        QVERIFY(!m_editor->isDirty());
    }

    // Point sizes map to HTML font sizes, for example 8 to 1, 24 to 6 and 28 to 7, and the size
    // list must show the chosen points.
    void sizeChoiceAppliesTheHtmlSize_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("htmlSize");
        QTest::newRow("8") << "8"
                           << "1";
        QTest::newRow("24") << "24"
                            << "6";
        QTest::newRow("28") << "28"
                            << "7";
    }
    void sizeChoiceAppliesTheHtmlSize()
    {
        QFETCH(QString, points);
        QFETCH(QString, htmlSize);
        m_editor->setDocumentHtml("<p>Hello world</p>");
        QVERIFY(selectText(*m_editor, "world"));
        m_commands->chooseSize(points);
        QCOMPARE(m_editor->bodyContent(),
                 QString("Hello <font size=\"%1\">world</font>").arg(htmlSize));
        QCOMPARE(m_lists->sizeList()->currentText(), points);
    }

    void fontChoiceAppliesFontAndListedSize()
    {
        // A family the page can take as a CSS font name.
        const QStringList families =
            QFontDatabase::families().filter(QRegularExpression("^[A-Za-z][A-Za-z ]*$"));
        if (families.isEmpty())
            QSKIP("no plainly named fonts installed");
        const QString family = families.first();
        // With size 10 selected, choosing a font must also apply that size as HTML size 2.
        m_lists->selectSize(m_lists->sizeList()->findText("10"));
        m_editor->setDocumentHtml("<p>Hello world</p>");
        QVERIFY(selectText(*m_editor, "world"));
        m_commands->chooseFont(family);
        const QString body = m_editor->bodyContent();
        QVERIFY2(body.contains(QString("face=\"%1\"").arg(family)), qPrintable(body));
        QVERIFY2(body.contains("size=\"2\""), qPrintable(body));
        QCOMPARE(m_lists->fontList()->currentText(), family);
        QCOMPARE(m_lists->sizeList()->currentText(), QString("10"));
    }

    void colourChoice_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("attribute");
        QTest::newRow("text") << int(EditCommand::SetForeColor) << "color";
        QTest::newRow("background") << int(EditCommand::SetBackColor) << "background-color";
    }
    void colourChoice()
    {
        QFETCH(int, kind);
        QFETCH(QString, attribute);
        const auto command = EditCommand(kind);
        m_editor->setDocumentHtml("<p>Hello world</p>");
        QVERIFY(selectText(*m_editor, "world"));
        // A cancelled colour dialog (nullopt) must leave the document unchanged and clean.
        m_prompter->expectColor(std::nullopt);
        m_commands->chooseColor(command);
        QCOMPARE(m_editor->bodyContent(), QString("Hello world"));
        QVERIFY(!m_editor->isDirty());

        const QColor chosen =
            kind == int(EditCommand::SetForeColor) ? QColor(200, 0, 0) : QColor(0, 0, 200);
        m_prompter->expectColor(chosen);
        m_commands->chooseColor(command);
        const QString body = m_editor->bodyContent();
        QVERIFY2(body.contains(attribute) && body.contains("world"), qPrintable(body));
        // The colour may be written either as rgb(r, g, b) or as a hex name, so both forms are
        // accepted.
        QVERIFY2(body.contains(QString("rgb(%1, %2, %3)")
                                   .arg(chosen.red())
                                   .arg(chosen.green())
                                   .arg(chosen.blue())) ||
                     body.contains(chosen.name()),
                 qPrintable(body));
        // The dialog of this kind starts from its last choice next time.
        m_prompter->expectColor(std::nullopt);
        m_commands->chooseColor(command);
        QCOMPARE(m_prompter->asked().last().initialColor, chosen);
    }

    void colourDialogsRememberTheirOwnColour()
    {
        m_editor->setDocumentHtml("<p>Hello world</p>");
        QVERIFY(selectText(*m_editor, "world"));
        // A fresh FormatCommands, so no colour remembered from earlier tests affects the starting
        // colours.
        FormatCommands commands(*m_editor, *m_lists);
        m_prompter->expectColor(QColor(Qt::red));
        commands.chooseColor(EditCommand::SetForeColor);
        m_prompter->expectColor(std::nullopt);
        commands.chooseColor(EditCommand::SetBackColor);
        // The background dialog starts from black even though red was just chosen for text: each
        // kind remembers its own colour.
        QCOMPARE(m_prompter->asked().last().initialColor, QColor(Qt::black));
        m_prompter->expectColor(std::nullopt);
        commands.chooseColor(EditCommand::SetForeColor);
        QCOMPARE(m_prompter->asked().last().initialColor, QColor(Qt::red));
    }

    void insertLinkBuildsTheAnchor_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("hoover");
        QTest::addColumn<bool>("newWindow");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all fields")
            << "about.html"
            << "hello" << true
            << "Hello <a href=\"about.html\" target=\"_blank\" title=\"hello\">world</a>";
        QTest::newRow("href alone")
            << "http://example.com/"
            << "" << false << "Hello <a href=\"http://example.com/\">world</a>";
        // The ampersand and quotes must be escaped as &amp; and &quot; so they stay inside their
        // attributes.
        QTest::newRow("quotes stay in their attribute")
            << "x.html?a=1&b=\"2\""
            << "say \"hi\"" << false
            << "Hello <a href=\"x.html?a=1&amp;b=&quot;2&quot;\" title=\"say &quot;hi&quot;\">"
               "world</a>";
    }
    void insertLinkBuildsTheAnchor()
    {
        QFETCH(QString, address);
        QFETCH(QString, hoover);
        QFETCH(bool, newWindow);
        m_editor->setDocumentHtml("<p>Hello world</p>");
        QVERIFY(selectText(*m_editor, "world"));
        QStringList offered;
        // The callback runs on the dialog that insertLink opens. It records the offered defaults,
        // then fills in the fields and presses OK.
        whenModal([&](QDialog& dialog) {
            QVERIFY(qobject_cast<Tfrm_hyperlink*>(&dialog));
            offered << field(dialog, "address")->text() << field(dialog, "desc_text")->text()
                    << field(dialog, "hoover")->text()
                    << dialog.findChild<QComboBox*>("browsercombo")->currentText();
            field(dialog, "address")->setText(address);
            field(dialog, "hoover")->setText(hoover);
            dialog.findChild<QComboBox*>("browsercombo")
                ->setCurrentText(newWindow ? "New Browser Window" : "Default Browser Window");
            dialog.findChild<QPushButton*>("btn_ok")->click();
        });
        m_commands->insertLink();
        QCOMPARE(offered, QStringList({"http://", "world", "", "Default Browser Window"}));
        QTEST(m_editor->bodyContent(), "expected");
    }

    void insertLinkCancelledChangesNothing()
    {
        m_editor->setDocumentHtml("<p>Hello world</p>");
        QVERIFY(selectText(*m_editor, "world"));
        whenModal([](QDialog& dialog) {
            field(dialog, "address")->setText("about.html");
            dialog.findChild<QPushButton*>("btn_cancel")->click();
        });
        m_commands->insertLink();
        QCOMPARE(m_editor->bodyContent(), QString("Hello world"));
        QVERIFY(!m_editor->isDirty());
    }

    // When the selection is a whole existing link, a HyperlinkDialog with a "url" field opens
    // instead of the link-insertion dialog, and only the href changes.
    void insertLinkOnAWholeLinkEditsIt()
    {
        m_editor->setDocumentHtml("<p>See <a href=\"old.html\">the link</a> here</p>");
        QVERIFY(selectText(*m_editor, "the link"));
        QString opened;
        whenModal([&](QDialog& dialog) {
            opened = dialog.metaObject()->className();
            field(dialog, "url")->setText("new.html");
            dialog.accept();
        });
        m_commands->insertLink();
        QCOMPARE(opened, QString(HyperlinkDialog::staticMetaObject.className()));
        QCOMPARE(m_editor->bodyContent(), QString("See <a href=\"new.html\">the link</a> here"));
    }

    // For both raw HTML and comments, a cancel (empty optional) and an empty answer must each
    // leave the text unchanged. A comment is wrapped with spaces, as "<!-- note -->".
    void inputBoxes_data()
    {
        QTest::addColumn<bool>("comment");
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("raw html") << false << std::optional<QString>("<b>bold</b>")
                                  << "Hello <b>bold</b>";
        QTest::newRow("raw html cancelled") << false << std::optional<QString>() << "Hello world";
        QTest::newRow("raw html empty") << false << std::optional<QString>("") << "Hello world";
        QTest::newRow("comment") << true << std::optional<QString>("note") << "Hello <!-- note -->";
        QTest::newRow("comment cancelled") << true << std::optional<QString>() << "Hello world";
        QTest::newRow("comment empty") << true << std::optional<QString>("") << "Hello world";
    }
    void inputBoxes()
    {
        QFETCH(bool, comment);
        QFETCH(std::optional<QString>, answer);
        m_editor->setDocumentHtml("<p>Hello world</p>");
        QVERIFY(selectText(*m_editor, "world"));
        m_prompter->expectInput("", answer);
        if (comment)
            m_commands->insertComment();
        else
            m_commands->insertRawHtml();
        // The prompt is checked too: its caption depends on the command, and it starts empty.
        const InputRequest asked = m_prompter->asked().last().input;
        QCOMPARE(asked.caption, QString(comment ? "Comment" : "Html code"));
        QCOMPARE(asked.initial, QString());
        QTEST(m_editor->bodyContent(), "expected");
    }

    void embeddedObjectIsInsertedWithAReminder()
    {
        m_editor->setDocumentHtml("<p>Hello world</p>");
        QVERIFY(selectText(*m_editor, "world"));
        whenModal([](QDialog& dialog) {
            QVERIFY(qobject_cast<Tfrm_embed*>(&dialog));
            field(dialog, "fname")->setText("movie.swf");
            field(dialog, "w")->setText("320");
            dialog.findChild<QComboBox*>("alignbox")->setCurrentText("Left");
            dialog.findChild<QPushButton*>("btn_ok")->click();
        });
        // After OK, a warning must remind the user to upload the embedded file. The embed replaces
        // the selection, and the alignment "Left" is written as align="left".
        m_prompter->expectMessage("Make sure you upload the file you have embedded to your server.",
                                  Answer::Ok);
        m_commands->insertEmbeddedObject();
        QCOMPARE(m_prompter->asked().last().message.icon, MessageIcon::Warning);
        QCOMPARE(m_editor->bodyContent(),
                 QString("Hello  <embed align=\"left\" src=\"movie.swf\" width=\"320\" "
                         "showcontrols=\"false\">\n"));

        // Cancelling the dialog must insert nothing.
        m_editor->setDocumentHtml("<p>Hello world</p>");
        whenModal([](QDialog& dialog) {
            field(dialog, "fname")->setText("movie.swf");
            dialog.findChild<QPushButton*>("btn_cancel")->click();
        });
        m_commands->insertEmbeddedObject();
        QCOMPARE(m_editor->bodyContent(), QString("Hello world"));
    }

    void deleteSelectionAsksFirst()
    {
        const QString question = "Are you sure you want to clear this selection?";
        m_editor->setDocumentHtml("<p>Hello world</p>");
        QVERIFY(selectText(*m_editor, "world"));
        // Answering No must keep both the text and the selection. Only Yes deletes.
        m_prompter->expectMessage(question, Answer::No);
        m_commands->deleteSelection();
        QCOMPARE(m_prompter->asked().last().message.icon, MessageIcon::Warning);
        QCOMPARE(m_prompter->asked().last().message.buttons, MessageButtons::YesNo);
        QCOMPARE(m_editor->bodyContent(), QString("Hello world"));
        QCOMPARE(m_editor->selectedText(), QString("world"));

        m_prompter->expectMessage(question, Answer::Yes);
        m_commands->deleteSelection();
        QVERIFY(!m_editor->bodyContent().contains("world"));
    }

    void rightClickOpensTheContextMenu()
    {
        // The menu's entries are fixed, and the change-edit-post entry starts disabled.
        auto* menu = new EditorContextMenu(*m_editor, *m_commands);
        QStringList captions;
        for (QAction* action : menu->actions())
            captions << (action->isSeparator() ? "-" : action->text());
        QCOMPARE(captions,
                 QStringList({"Copy", "Cut", "Paste", "-", "Select all", "Clear selection", "-",
                              "Undo", "Redo", "-", "Change edit post to new post"}));
        QVERIFY(!menu->entry("changeeditposttonewpost1")->isEnabled());

        // A mouse context-menu event sent to the editor must bring up this menu.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20),
                                m_editor->mapToGlobal(QPoint(20, 20)));
        QCoreApplication::sendEvent(m_editor.get(), &click);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();

        m_editor->setDocumentHtml("<p>Hello world</p>");
        QVERIFY(selectText(*m_editor, "world"));
        m_prompter->expectMessage("Are you sure you want to clear this selection?", Answer::No);
        // The clear-selection entry asks the same question as deleteSelection, so answering No
        // must keep the selection.
        menu->entry("clearselection1")->trigger();
        QCOMPARE(m_editor->selectedText(), QString("world"));
        delete menu;
    }

private:
    std::unique_ptr<QWidget> m_owner;
    // Its parent m_owner owns it, so it is not deleted here.
    FontLists* m_lists = nullptr;
    std::unique_ptr<HtmlEditor> m_editor;
    std::unique_ptr<FormatCommands> m_commands;
    ScriptedPrompter* m_prompter = nullptr;
};

QUILLORA_EDITOR_TEST_MAIN(TestFormatCommands)
#include "tst_format_commands.moc"
