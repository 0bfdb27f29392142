/*
 * Checks that every menu entry, toolbar button, context menu entry and shortcut of the editing
 * commands does its own command, with one shared main window for all rows. Each row names a
 * binding as "kind:name" and carries an Expected. prepare loads the row's HTML, selects text,
 * replays its history, focuses the editor and queues the prompter's answer. run then presses the
 * key or triggers the looked-up action while a 10 ms timer records and rejects any modal dialog.
 * The test compares the dialog class, body, clipboard and selection with the row.
 */
#include "support/scripted_prompter.h"

#include "editing/edit_command.h"
#include "editing/editor_context_menu.h"
#include "editing/editor_host.h"
#include "editing/editor_panel.h"
#include "editing/editor_test_main.h"
#include "editing/editor_test_support.h"
#include "editing/editor_toolbar.h"
#include "editing/font_lists.h"
#include "editing/format_rules.h"
#include "editing/html_editor.h"
#include "shell/settings_store.h"
#include "ui/main_menu.h"
#include "ui/quiet_main_window.h"
#include "ui/window_part.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QSettings>
#include <QTimer>
#include <memory>

namespace {
// What a binding is run on and what it must do. Empty texts are not checked.
struct Expected {
    // With the defaults, a row that sets only .body runs on "Hello world" with "world" selected.
    QString html = "<p>Hello world</p>";
    // Selected before the binding runs; empty puts the caret at the end.
    QString selection = "world";
    // Commands run on the editor first, to have something to undo or redo.
    QList<EditCommand> history = {};
    // "yes:<question>" answers the question Yes; "input:<text>" answers an
    // input box; "color:<name>" answers the colour dialog.
    QString prompt = {};
    // Class of the modal dialog that opens (and is closed again).
    QString dialog = {};
    // Compared with bodyContent after .arg(first font's text, listed size), so only the font:first
    // row's %1 and %2 are filled; a body without place markers is returned unchanged.
    QString body = {};
    // Compared with QTRY_COMPARE, so the clipboard may change a little after the command returns.
    QString clipboard = {};
    QString selected = {};
};
} // namespace

// Lets QTest::addColumn<Expected> and QFETCH carry the struct as row data.
Q_DECLARE_METATYPE(Expected)

// Every menu entry, toolbar button, context menu entry and shortcut of the
// editing commands, run with the editor focused in the real main window: each
// runs its own command.
class TestEditingBindings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Clears the stored settings before the window exists, so it starts from defaults plus the
        // one setting written below.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora").clear();
        m_prompter = &ScriptedPrompter::install();
        // Written before the window is made, so the window starts in advanced mode; the
        // editor-area tests show this changes which menu items are visible.
        writeSetting("advanced", "yes");
        m_window = std::make_unique<QuietMainWindow>();
        m_window->showStarted();
    }
    // A new prompter for each row, so expectations left by one row cannot answer another's
    // questions.
    void init() { m_prompter = &ScriptedPrompter::install(); }
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }
    // Destroys the shared window once every row has run.
    void cleanupTestCase() { m_window.reset(); }

    void everyBindingRunsItsOwnCommand_data();
    void everyBindingRunsItsOwnCommand();

    // The scenario that used to empty an entry without a question.
    void selectAllThenCtrlDAsksFirst()
    {
        HtmlEditor& editor = windowPart<HtmlEditor>(*m_window);
        editor.setDocumentHtml("<p>My whole entry</p>");
        focusEditor();
        press("Ctrl+A");
        // The question is answered No, so Ctrl+D must leave both the text and the whole selection
        // as they were.
        m_prompter->expectMessage("Are you sure you want to clear this selection?", Answer::No);
        press("Ctrl+D");
        QCOMPARE(editor.bodyContent(), QString("My whole entry"));
        QCOMPARE(editor.selectedText(), QString("My whole entry"));
    }

    void noTwoActionsShareAKey()
    {
        // Maps each key sequence to the object name of the first action seen holding it; a second
        // holder fails with both names.
        QHash<QKeySequence, QString> owners;
        // findChildren searches recursively, so actions held by menus and toolbars inside the
        // window are included.
        for (const QAction* action : m_window->findChildren<QAction*>()) {
            for (const QKeySequence& key : action->shortcuts()) {
                QVERIFY2(!owners.contains(key),
                         qPrintable(key.toString() + " belongs to " + owners.value(key) + " and " +
                                    action->objectName()));
                owners.insert(key, action->objectName());
            }
        }
        // Also fails if the search found no shortcuts at all, and proves that the
        // remove-formatting shortcut used by the rows below is registered.
        QVERIFY(owners.contains(QKeySequence("Ctrl+Shift+Z")));
    }

private:
    void focusEditor()
    {
        // Activation is asynchronous, so QTRY_VERIFY waits until the widget that receives keys
        // really has focus before a row presses anything.
        m_window->activateWindow();
        windowPart<HtmlEditor>(*m_window).setFocus();
        QTRY_VERIFY(keyTarget(windowPart<HtmlEditor>(*m_window))->hasFocus());
    }

    void press(const QString& keys)
    {
        // Only the first combination of the sequence is sent: "Ctrl+A" gives Qt::Key_A with
        // ControlModifier.
        const QKeyCombination key = QKeySequence(keys)[0];
        QTest::keyClick(keyTarget(windowPart<HtmlEditor>(*m_window)), key.key(),
                        key.keyboardModifiers());
    }

    QAction* firstFont() const
    {
        // value(0) gives nullptr when the font menu has no items.
        return windowPart<EditorHost>(*m_window).panel()->toolbar()->fontMenu()->actions().value(0);
    }
    QString listedSize() const
    {
        // The size list holds points; htmlFontSize turns them into the HTML size that fills %2 in
        // the font:first row, and toInt gives 0 for text that is not a number.
        const QString points =
            windowPart<EditorHost>(*m_window).fontLists()->sizeList()->currentText();
        return QString::number(htmlFontSize(points.toInt()));
    }
    QAction* bindingAction(const QString& kind, const QString& name) const;
    void prepare(const Expected& expected);
    QString run(const QString& binding);

    std::unique_ptr<QuietMainWindow> m_window;
    ScriptedPrompter* m_prompter = nullptr;
};

void TestEditingBindings::everyBindingRunsItsOwnCommand_data()
{
    QTest::addColumn<QString>("binding");
    QTest::addColumn<Expected>("expected");
    // Each row is named by its binding string, so a failure reports the binding that broke.
    const auto row = [](const char* binding, Expected expected) {
        QTest::newRow(binding) << QString(binding) << expected;
    };
    // Must match the editor's question word for word, because the prompter matches the text.
    const QString question = "yes:Are you sure you want to clear this selection?";
    // Bold text, for the remove-formatting rows, which must return it plain.
    const QString quoted = "<p>Hello <b>world</b></p>";
    const QString indented = "<blockquote><p>Hello world</p></blockquote>";

    for (const char* binding : {"menu:bold1", "toolbar:boldbutton"})
        row(binding, {.body = "Hello <b>world</b>"});
    for (const char* binding : {"menu:italics1", "toolbar:italicsbutton"})
        row(binding, {.body = "Hello <i>world</i>"});
    for (const char* binding : {"menu:underline1", "toolbar:underlinebutton"})
        row(binding, {.body = "Hello <u>world</u>"});
    // Only the align-left rows start centred, so a change to left shows in the body.
    const QString centred = "<p style=\"text-align: center;\">Hello world</p>";
    for (const char* binding : {"menu:alignleft1", "align:alignleft"})
        row(binding, {.html = centred, .body = "<p style=\"text-align: left;\">Hello world"});
    for (const char* binding : {"menu:aligncenter1", "align:aligncenter"})
        row(binding, {.body = "<p style=\"text-align: center;\">Hello world"});
    for (const char* binding : {"menu:alignright1", "align:alignright"})
        row(binding, {.body = "<p style=\"text-align: right;\">Hello world"});
    for (const char* binding : {"menu:bulletedlist1", "toolbar:bulletlistbutton"})
        row(binding, {.body = "<ul><li>Hello world</li></ul>"});
    for (const char* binding : {"menu:numberedlist1", "toolbar:numberlistbutton"})
        row(binding, {.body = "<ol><li>Hello world</li></ol>"});
    // Indent is reached through the menu, two shortcuts and an action held directly by the window.
    for (const char* binding :
         {"menu:indenttext1", "key:Ctrl+T", "window:indent", "key:Ctrl+Shift+I"}) {
        row(binding, {.body = "<blockquote style=\"margin: 0 0 0 40px; border: none; "
                              "padding: 0px;\"><p>Hello world</p></blockquote>"});
    }
    for (const char* binding :
         {"menu:unindenttext1", "key:Ctrl+Shift+T", "window:unindent", "key:Ctrl+Shift+U"})
        row(binding, {.html = indented, .body = "Hello world"});
    for (const char* binding : {"menu:removeformatting1", "key:Ctrl+Shift+Z"})
        row(binding, {.html = quoted, .body = "Hello world"});
    for (const char* binding : {"menu:hyperlink1"})
        row(binding, {.dialog = "HyperlinkDialog"});
    for (const char* binding : {"menu:image1", "toolbar:imagebutton"})
        row(binding, {.dialog = "ImageDialog"});
    for (const char* binding : {"menu:copy1", "context:copy2", "key:Ctrl+C"})
        row(binding, {.body = "Hello world", .clipboard = "world"});
    // The cut keeps the space before the selection, which the body shows as a non-breaking space.
    for (const char* binding : {"menu:cut1", "context:cut2", "key:Ctrl+X"})
        row(binding, {.body = "Hello&nbsp;", .clipboard = "world"});
    // prepare puts "pasted" on the clipboard, and pasting replaces the selected "world".
    for (const char* binding : {"menu:paste1", "context:paste2", "key:Ctrl+V"})
        row(binding, {.body = "Hello pasted"});
    for (const char* binding : {"menu:selectall1", "context:selectall2", "key:Ctrl+A"})
        row(binding, {.body = "Hello world", .selected = "Hello world"});
    for (const char* binding : {"menu:deleteselection1", "context:clearselection1", "key:Ctrl+D"})
        row(binding, {.prompt = question, .body = "Hello&nbsp;"});
    // Bold runs first, so undo must bring back the plain text.
    for (const char* binding : {"menu:undo1", "context:undo2", "key:Ctrl+Z"})
        row(binding, {.history = {EditCommand::Bold}, .body = "Hello world"});
    // Bold then undo leaves plain text, so only a working redo restores the bold.
    for (const char* binding : {"menu:redo1", "context:redo2", "key:Ctrl+R"})
        row(binding,
            {.history = {EditCommand::Bold, EditCommand::Undo}, .body = "Hello <b>world</b>"});
    for (const char* binding : {"menu:find1", "key:Ctrl+F"})
        row(binding, {.dialog = "FindDialog"});
    for (const char* binding : {"menu:print1", "key:Ctrl+P"})
        row(binding, {.dialog = "QPrintDialog"});
    row("menu:printpreview1", {.dialog = "QPrintPreviewDialog"});
    for (const char* binding : {"menu:rawhtml1", "toolbar:rawhtmlbutton"})
        row(binding, {.prompt = "input:<i>raw</i>", .body = "Hello <i>raw</i>"});
    for (const char* binding : {"menu:comment1", "toolbar:commentbutton"})
        row(binding, {.prompt = "input:note", .body = "Hello <!-- note -->"});
    row("menu:embeddedobject1", {.dialog = "Tfrm_embed"});
    row("toolbar:linkbutton", {.dialog = "Tfrm_hyperlink"});
    row("toolbar:textcolorbutton",
        {.prompt = "color:#ff0000", .body = "Hello <font color=\"#ff0000\">world</font>"});
    row("toolbar:backgroundcolorbutton",
        {.prompt = "color:#00ff00",
         .body = "Hello <span style=\"background-color: rgb(0, 255, 0);\">world</span>"});
    // Built with newRow directly because the row name is formatted for each level from 1 to 6.
    for (int level = 1; level <= 6; ++level) {
        QTest::newRow(qPrintable(QString("heading:heading%1").arg(level)))
            << QString("heading:heading%1").arg(level)
            << Expected{.body = QString("Hello <h%1>world</h%1>").arg(level)};
    }
    // Finds the size menu's action whose text is "24"; the body must show HTML size 6.
    row("size:24", {.body = "Hello <font size=\"6\">world</font>"});
    // The font of the menu's first item, in the size the size list holds.
    row("font:first", {.body = "Hello <font face=\"%1\" size=\"%2\">world</font>"});
}

void TestEditingBindings::everyBindingRunsItsOwnCommand()
{
    QFETCH(QString, binding);
    QFETCH(Expected, expected);
    // All setup is done before run, so the binding is the last thing to touch the editor.
    prepare(expected);
    const QString opened = run(binding);
    HtmlEditor& editor = windowPart<HtmlEditor>(*m_window);
    // Rows without a dialog expect an empty string; a missing binding returns a message that never
    // matches.
    QCOMPARE(opened, expected.dialog);
    if (!expected.body.isEmpty())
        QCOMPARE(editor.bodyContent(), expected.body.arg(firstFont()->text(), listedSize()));
    if (!expected.clipboard.isEmpty())
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), expected.clipboard);
    if (!expected.selected.isEmpty())
        QCOMPARE(editor.selectedText(), expected.selected);
}

void TestEditingBindings::prepare(const Expected& expected)
{
    HtmlEditor& editor = windowPart<HtmlEditor>(*m_window);
    // Set before every row: paste rows use it, and copy and cut rows can only pass once the
    // clipboard has changed from "pasted" to "world".
    QGuiApplication::clipboard()->setText("pasted");
    editor.setDocumentHtml(expected.html);
    if (expected.selection.isEmpty())
        caretAtEnd(editor);
    else
        QVERIFY(selectText(editor, expected.selection));
    // Runs after the selection, so Bold applies to the selected word; Undo then reverts it for the
    // redo rows.
    for (EditCommand command : expected.history)
        editor.runCommand(command);
    // Focus is given last so key bindings reach the editor with the prepared selection still in
    // place.
    focusEditor();

    // section(':', 1) keeps everything after the first colon: "color:#ff0000" gives "#ff0000".
    const QString answer = expected.prompt.section(':', 1);
    if (expected.prompt.startsWith("yes:"))
        m_prompter->expectMessage(answer, Answer::Yes);
    else if (expected.prompt.startsWith("input:"))
        m_prompter->expectInput("", answer);
    else if (expected.prompt.startsWith("color:"))
        m_prompter->expectColor(QColor(answer));
}

QAction* TestEditingBindings::bindingAction(const QString& kind, const QString& name) const
{
    EditorToolbar& toolbar = *windowPart<EditorHost>(*m_window).panel()->toolbar();
    // Each kind looks in its own place; a kind not listed, or a size with no matching text, ends
    // in nullptr.
    if (kind == "menu")
        return windowPart<MainMenu>(*m_window).action(name);
    if (kind == "toolbar")
        return toolbar.item(name);
    if (kind == "align")
        return toolbar.alignMenu()->findChild<QAction*>(name);
    if (kind == "heading")
        return toolbar.headingMenu()->findChild<QAction*>(name);
    if (kind == "size") {
        for (QAction* action : toolbar.sizeMenu()->actions()) {
            if (action->text() == name)
                return action;
        }
    }
    if (kind == "font")
        return firstFont();
    if (kind == "context")
        return windowPart<HtmlEditor>(*m_window).findChild<EditorContextMenu*>()->entry(name);
    // Only actions held directly by the window, so a deeper action with the same name is not
    // picked.
    if (kind == "window")
        return m_window->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
    return nullptr;
}

// Runs the binding; the class of the modal dialog it opened, which is closed.
QString TestEditingBindings::run(const QString& binding)
{
    // The timer is started before the binding runs because a modal dialog's own event loop would
    // block this function; the timeouts fire inside that loop, record the class name and reject
    // the dialog.
    QString opened;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, [&opened] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // isVisible skips a dialog that is active but no longer shown.
        if (dialog && dialog->isVisible()) {
            opened = dialog->metaObject()->className();
            dialog->reject();
        }
    });
    closer.start();
    // Everything before the first colon is the kind, everything after it the name, so
    // "key:Ctrl+Shift+Z" presses Ctrl+Shift+Z.
    const QString kind = binding.section(':', 0, 0);
    const QString name = binding.section(':', 1);
    if (kind == "key") {
        press(name);
    } else {
        QAction* action = bindingAction(kind, name);
        // The returned text names the binding, so the dialog comparison fails and says which one
        // has no action.
        if (!action)
            return "no binding " + binding;
        action->trigger();
    }
    // A command runs to its end before the page answers the next question.
    windowPart<HtmlEditor>(*m_window).isDirty();
    return opened;
}

// Supplies main for this test class.
QUILLORA_EDITOR_TEST_MAIN(TestEditingBindings)
#include "tst_editing_bindings.moc"
