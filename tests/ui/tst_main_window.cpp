/*
 * Checks the main window's shell: the intervals and single-shot flags of its named timers, its
 * first shown state, and the decision to close a window whose document has changed. Every timer is
 * expected to be stopped until the window is shown, and some then start. confirmClose is tested on
 * its own through a table of answers. The scripted prompter is installed at the start of each
 * test, given answers in the order the questions come, and checked at the end, so an extra or
 * missing question fails the test.
 */
#include "support/scripted_prompter.h"
#include "ui/close_question.h"
#include "editing/editor_host.h"
#include "editing/editor_test_main.h"
#include "editing/html_editor.h"
#include "ui/ql_main.h"
#include "ui/quiet_main_window.h"
#include "ui/window_part.h"

#include <QPlainTextEdit>
#include <QtTest>

namespace {
// The save question exactly as the window words it; every scripted answer below is tied to this
// text.
const QString kSaveQuestion = "Do you want to save the entry you are currently editting?";
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // firsttime and updatetimer stay stopped after the first show, while every other timer starts.
    // Timer1 and Timer3 repeat every 100 ms, and the others fire once.
    void timersStartDisarmed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("singleShot");
        QTest::addColumn<bool>("armedWhenShown");
        QTest::newRow("Timer1") << "Timer1" << 100 << false << true;
        QTest::newRow("firsttime") << "firsttime" << 250 << true << false;
        QTest::newRow("newdoctimer") << "newdoctimer" << 500 << true << true;
        QTest::newRow("Timer2") << "Timer2" << 1000 << true << true;
        QTest::newRow("startuptimer") << "startuptimer" << 1000 << true << true;
        QTest::newRow("Timer3") << "Timer3" << 100 << false << true;
        QTest::newRow("updatetimer") << "updatetimer" << 600 << true << false;
    }
    void timersStartDisarmed()
    {
        QFETCH(QString, name);
        QFETCH(int, interval);
        QFETCH(bool, singleShot);
        QFETCH(bool, armedWhenShown);
        QuietMainWindow window;
        auto* timer = window.findChild<QTimer*>(name);
        QVERIFY(timer);
        QCOMPARE(timer->interval(), interval);
        QCOMPARE(timer->isSingleShot(), singleShot);
        QVERIFY(!timer->isActive());
        window.show();
        QCOMPARE(timer->isActive(), armedWhenShown);
    }

    // The window opens at 799x599 with a hidden plain-text buffer named txt_editor, which still
    // receives the document's source text.
    void showsItselfWithAHiddenSourceBuffer()
    {
        QuietMainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QString("Quillora"));
        QCOMPARE(window.size(), QSize(799, 599));
        auto* buffer = window.findChild<QPlainTextEdit*>("txt_editor");
        QVERIFY(buffer);
        QVERIFY(!buffer->isVisible());
        // The document's scratch text goes into that buffer.
        windowPart<EditorHost>(window).setSourceText("scratch");
        QCOMPARE(buffer->toPlainText(), QString("scratch"));
    }

    // An unmodified document closes without a question or a save. Yes runs the save once and
    // closes only if it succeeds. No closes without saving. Cancel or closing the box keeps the
    // window open.
    void closeQuestionAnswers_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saves");
        QTest::newRow("not modified") << false << -1 << false << true << false;
        QTest::newRow("Yes, saved") << true << int(Answer::Yes) << true << true << true;
        QTest::newRow("Yes, not saved") << true << int(Answer::Yes) << false << false << true;
        QTest::newRow("No") << true << int(Answer::No) << false << true << false;
        QTest::newRow("Cancel") << true << int(Answer::Cancel) << false << false << false;
        QTest::newRow("box closed") << true << int(Answer::Closed) << false << false << false;
    }
    void closeQuestionAnswers()
    {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(bool, closes);
        QFETCH(bool, saves);
        auto& prompter = ScriptedPrompter::install();
        // An answer of -1 marks the row where no question is scripted, so any question asked there
        // fails the prompter check.
        if (answer >= 0)
            prompter.expectMessage(kSaveQuestion, Answer(answer));
        int saveRuns = 0;
        // The save stub counts its runs and returns the row's result, proving that confirmClose
        // saves at most once and only after Yes.
        const auto save = [&] {
            ++saveRuns;
            return saved;
        };
        QCOMPARE(confirmClose(modified, save), closes);
        QCOMPARE(saveRuns, saves ? 1 : 0);
        // The question must come as a warning with Yes, No and Cancel buttons.
        if (answer >= 0) {
            QCOMPARE(prompter.asked().first().message.icon, MessageIcon::Warning);
            QCOMPARE(prompter.asked().first().message.buttons, MessageButtons::YesNoCancel);
        }
        QUILLORA_VERIFY_PROMPTER(prompter);
    }

    void cancelKeepsTheWindowAndNoClosesIt()
    {
        auto& prompter = ScriptedPrompter::install();
        // The two answers are used in order: the first close gets Cancel and the second gets No.
        prompter.expectMessage(kSaveQuestion, Answer::Cancel);
        prompter.expectMessage(kSaveQuestion, Answer::No);
        QuietMainWindow window;
        window.show();
        // The start-up puts a new empty document in; change that one.
        QTRY_VERIFY(windowPart<QTimer>(window, "newdoctimer").isActive());
        QTRY_VERIFY(!windowPart<QTimer>(window, "newdoctimer").isActive());
        QVERIFY(windowPart<HtmlEditor>(window).insertHtml("<b>changed</b>"));
        QVERIFY(windowPart<EditorHost>(window).isDirty());

        // Under Cancel, close returns false and the window stays visible with Timer3 still
        // running. Under No, it closes, hides the window and stops Timer3.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QVERIFY(windowPart<QTimer>(window, "Timer3").isActive());

        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
        QVERIFY(!windowPart<QTimer>(window, "Timer3").isActive());
        QUILLORA_VERIFY_PROMPTER(prompter);
    }

    void unmodifiedWindowClosesWithoutAQuestion()
    {
        // No answers are scripted, so a clean document has to close without asking anything.
        auto& prompter = ScriptedPrompter::install();
        QuietMainWindow window;
        window.show();
        // The new empty document of the start-up is not modified.
        QTRY_VERIFY(windowPart<QTimer>(window, "newdoctimer").isActive());
        QTRY_VERIFY(!windowPart<QTimer>(window, "newdoctimer").isActive());
        QVERIFY(!windowPart<EditorHost>(window).isDirty());
        QVERIFY(window.close());
        QUILLORA_VERIFY_PROMPTER(prompter);
    }
};

QUILLORA_EDITOR_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
