/*
 * Tests of the visual editor inside the real main window, each building its own Shown window. init
 * clears the stored settings and installs a new scripted prompter, and cleanup checks it. Shown
 * writes the advanced setting, shows the window with its start-up steps, and sends keys to
 * whichever widget inside the editor has focus. The tests then check the status bar's modified
 * panel, the visibility of the menu bar and toolbar, the editor's markers, indentation and the
 * live preview action's signal.
 */
#include "publishing/modal_driver.h"
#include "support/scripted_prompter.h"

#include "editing/editor_host.h"
#include "editing/editor_panel.h"
#include "editing/editor_test_main.h"
#include "editing/editor_test_support.h"
#include "editing/html_editor.h"
#include "shell/settings_store.h"
#include "ui/main_menu.h"
#include "ui/main_status_bar.h"
#include "ui/main_toolbar.h"
#include "ui/ql_main.h"
#include "ui/quiet_main_window.h"
#include "ui/startup_sequence.h"
#include "ui/window_part.h"

#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
// The main window shown, with its start-up steps run.
struct Shown {
    // Built before the constructor body runs, so the advanced setting is written after the window
    // exists but before showStarted.
    QuietMainWindow window;

    explicit Shown(bool advanced = false)
    {
        writeSetting("advanced", advanced ? "yes" : "no");
        window.showStarted();
    }

    HtmlEditor& editor() { return windowPart<HtmlEditor>(window); }
    QString modifiedPanel()
    {
        return windowPart<MainStatusBar>(window).panelText(MainStatusBar::Modified);
    }
    bool menuBar() { return window.menuBar()->isVisible(); }
    bool toolbar() { return windowPart<MainToolbar>(window).isVisible(); }
    QAction* item(const char* name) { return windowPart<MainMenu>(window).action(name); }

    // Gives the visual editor the keyboard focus; a caret put into the page
    // before would be lost.
    void focusEditor()
    {
        editor().setFocus();
        QTRY_VERIFY(editor().isAncestorOf(QApplication::focusWidget()));
        // Gives the focus change time to settle before the caller places a caret or types.
        QTest::qWait(100);
    }

    // The key pressed and released in the visual editor.
    void keyInEditor(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Refocuses only when focus has left the editor, so a caret placed since the last focus is
        // kept.
        if (!editor().isAncestorOf(QApplication::focusWidget()))
            focusEditor();
        // Sent to the focused widget inside the editor, which is the one that takes typing.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};
} // namespace

class TestEditorArea : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora").clear();
        m_prompter = &ScriptedPrompter::install();
    }
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    void modifiedIndicatorFollowsTheDirtyState()
    {
        Shown s;
        QVERIFY(!windowPart<EditorHost>(s.window).isDirty());
        // A click puts the caret into the fresh, empty document.
        QTest::mouseClick(keyTarget(s.editor()), Qt::LeftButton, {}, QPoint(40, 20));
        s.keyInEditor(Qt::Key_A);
        QTRY_COMPARE(s.modifiedPanel(), QString("Document Modified"));
        QVERIFY(windowPart<EditorHost>(s.window).isDirty());

        QTemporaryDir dir;
        // Saving alone does not update the panel: it still reads "Document Modified" until the
        // next key, here a Left arrow that edits nothing, shows "UnModified".
        QVERIFY(s.editor().saveToFile(dir.filePath("entry.qlf")));
        QCOMPARE(s.modifiedPanel(), QString("Document Modified"));
        s.keyInEditor(Qt::Key_Left);
        QTRY_COMPARE(s.modifiedPanel(), QString("UnModified"));
    }

    void f8InTheEditorEndsTheFullScreenView()
    {
        Shown s(true);
        // Full screen hides the menu bar, so the F8 that follows can only be handled by the
        // editor.
        s.item("showfullscreen1")->trigger();
        QVERIFY(!s.menuBar());
        s.keyInEditor(Qt::Key_F8);
        QTRY_VERIFY(s.menuBar());
        QVERIFY(s.toolbar());
        QVERIFY(windowPart<MainStatusBar>(s.window).isVisible());
        // With the menu bar there, the menu's shortcut takes F8: one press,
        // one change.
        s.keyInEditor(Qt::Key_F8);
        // A fixed wait rather than QTRY, so a second handling of the same press would have time to
        // toggle the bars back before the check.
        QTest::qWait(100);
        QVERIFY(!s.menuBar());
        QVERIFY(!s.toolbar());
    }

    void f12InTheEditorTogglesTheToolbarOnce_data()
    {
        QTest::addColumn<bool>("advanced");
        // Advanced mode shows the showtoolbars1 item, so its shortcut competes with the editor's
        // own F12.
        QTest::newRow("standard: no menu shortcut") << false;
        QTest::newRow("advanced: menu shortcut") << true;
    }
    void f12InTheEditorTogglesTheToolbarOnce()
    {
        QFETCH(bool, advanced);
        Shown s(advanced);
        QCOMPARE(s.item("showtoolbars1")->isVisible(), advanced);
        s.keyInEditor(Qt::Key_F12);
        QTRY_VERIFY(!s.toolbar());
        // Rechecks after a wait so a second toggle from another handler of the same press would be
        // caught.
        QTest::qWait(100);
        QVERIFY(!s.toolbar());
        QVERIFY(!s.item("showtoolbars1")->isChecked());
        // Hiding the toolbar leaves the editor panel visible.
        QVERIFY(windowPart<EditorHost>(s.window).panel()->isVisible());
        s.keyInEditor(Qt::Key_F12);
        QTRY_VERIFY(s.toolbar());
        QVERIFY(s.item("showtoolbars1")->isChecked());
    }

    void f8InTheEditorOutsideTheFullScreenViewDoesNothing()
    {
        Shown s(false);
        s.keyInEditor(Qt::Key_F8);
        QTest::qWait(100);
        QVERIFY(s.menuBar());
        QVERIFY(s.toolbar());
    }

    void viewOptionsSetTheEditorsMarkers()
    {
        Shown s;
        // The two options are independent: turning comments off again leaves details shown.
        QAction* remarks = s.item("remarksineditor1");
        QAction* returns = s.item("returnsineditor1");
        remarks->trigger();
        QVERIFY(remarks->isChecked());
        QVERIFY(s.editor().showsComments());
        QVERIFY(!s.editor().showsDetails());
        returns->trigger();
        QVERIFY(s.editor().showsDetails());
        remarks->trigger();
        QVERIFY(!s.editor().showsComments());
        QVERIFY(s.editor().showsDetails());
    }

    void indentKeys()
    {
        Shown s;
        s.editor().setDocumentHtml("<p>line</p>");
        s.focusEditor();
        // Placed after focusEditor, since giving focus loses a caret put into the page before.
        caretAtEnd(s.editor());
        s.keyInEditor(Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(s.editor().bodyContent().contains("blockquote", Qt::CaseInsensitive));
        s.keyInEditor(Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(!s.editor().bodyContent().contains("blockquote", Qt::CaseInsensitive));
    }

    void switchTabsRunsTheLivePreviewButtonEverySecondPress()
    {
        Shown s;
        // Counts the live preview action's triggered signal for each Ctrl+Tab.
        QSignalSpy preview(windowPart<MainToolbar>(s.window).livePreview(), &QAction::triggered);
        s.keyInEditor(Qt::Key_Tab, Qt::ControlModifier);
        // The first Ctrl+Tab does not emit triggered; after its blog choice is cancelled, the
        // second emits it once and the third adds nothing.
        QCOMPARE(preview.count(), 0);
        // The preview starts with the choice of a blog; the user backs out.
        clickInModal("cancelbutton");
        s.keyInEditor(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(preview.count(), 1);
        s.keyInEditor(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(preview.count(), 1);
    }

private:
    ScriptedPrompter* m_prompter = nullptr;
};

// Supplies main for this test class.
QUILLORA_EDITOR_TEST_MAIN(TestEditorArea)
#include "tst_editor_area.moc"
