/*
 * Checks that the Format menu, the Edit menu's delete entry, the editor toolbar's comment button
 * and the toolbar's font menu each act on the main window's editor. Every test builds a Shown
 * window with "world" selected, triggers one action and then compares either the editor's content
 * or the font list. A ScriptedPrompter is installed in init to answer any question a test expects,
 * and it is verified in cleanup.
 */
#include "support/scripted_prompter.h"

#include "editing/editor_host.h"
#include "editing/editor_panel.h"
#include "editing/editor_test_main.h"
#include "editing/editor_test_support.h"
#include "editing/editor_toolbar.h"
#include "editing/font_lists.h"
#include "editing/html_editor.h"
#include "shell/settings_store.h"
#include "ui/main_menu.h"
#include "ui/quiet_main_window.h"
#include "ui/startup_sequence.h"
#include "ui/window_part.h"

#include <QComboBox>
#include <QMenu>
#include <QSettings>
#include <QToolButton>

namespace {
// The main window shown, with its start-up steps run and "Hello world" in
// the editor, "world" selected.
struct Shown {
    QuietMainWindow window;

    // The "advanced" setting is written before showStarted, so the start-up steps already see it.
    // The toolbar test passes true because it needs the comment button to be visible.
    explicit Shown(bool advanced)
    {
        writeSetting("advanced", advanced ? "yes" : "no");
        window.showStarted();
        editor().setDocumentHtml("<p>Hello world</p>");
        QVERIFY(selectText(editor(), "world"));
    }

    HtmlEditor& editor() { return windowPart<HtmlEditor>(window); }
    EditorToolbar& toolbar() { return *windowPart<EditorHost>(window).panel()->toolbar(); }
};
} // namespace

// The menus, the editor toolbar and the font menu reach the formatting
// commands on the main window's editor.
class TestFormatWiring : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Clearing this organisation's and application's user-scope settings before each test
        // keeps one test's "advanced" value from carrying into the next.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora").clear();
        // install() is called once per test, so expectations never carry over from one test to
        // another.
        m_prompter = &ScriptedPrompter::install();
    }
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    void formatMenuEntryFormatsTheSelection()
    {
        Shown s(false);
        windowPart<MainMenu>(s.window).action("bold1")->trigger();
        // Only the selected word is wrapped, and "Hello " stays plain.
        QCOMPARE(s.editor().bodyContent(), QString("Hello <b>world</b>"));
    }

    void editMenuDeleteAsksFirst()
    {
        Shown s(false);
        // Answering No must leave the selection in place, so the selected text is still "world"
        // after the trigger.
        m_prompter->expectMessage("Are you sure you want to clear this selection?", Answer::No);
        windowPart<MainMenu>(s.window).action("deleteselection1")->trigger();
        QCOMPARE(s.editor().selectedText(), QString("world"));
    }

    void toolbarButtonInsertsAComment()
    {
        Shown s(true);
        QAction* item = s.toolbar().item("commentbutton");
        auto* button = qobject_cast<QToolButton*>(s.toolbar().widgetForAction(item));
        QVERIFY(button && button->isVisible());
        // "to do" is the scripted answer to the input prompt. The prompt's caption is checked
        // separately, after the click.
        m_prompter->expectInput("", QString("to do"));
        button->click();
        QCOMPARE(m_prompter->asked().last().input.caption, QString("Comment"));
        // The comment takes the place of the selected word rather than being added beside it.
        QCOMPARE(s.editor().bodyContent(), QString("Hello <!-- to do -->"));
    }

    void fontMenuItemSelectsTheFont()
    {
        Shown s(false);
        const QList<QAction*> fonts = s.toolbar().fontMenu()->actions();
        QVERIFY(!fonts.isEmpty());
        // Triggering the first font entry must make the font list's combo box show that same name.
        fonts.first()->trigger();
        QCOMPARE(windowPart<EditorHost>(s.window).fontLists()->fontList()->currentText(),
                 fonts.first()->text());
    }

private:
    ScriptedPrompter* m_prompter = nullptr;
};

QUILLORA_EDITOR_TEST_MAIN(TestFormatWiring)
#include "tst_format_wiring.moc"
