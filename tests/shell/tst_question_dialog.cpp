/*
 * Tests QuestionDialog, which builds a question window from a Question description: heading,
 * message, optional side picture, a row of answer buttons and an optional don't-ask button.
 * Data-driven slots check the layout, each button's answer value, the dialog result code and the
 * answered signal. The last slot checks that a given fixed size is kept. ScriptedPrompter::install
 * runs once before all slots. sampleQuestion builds the description, and answerNextModal queues a
 * click or an Escape for the next modal window.
 */
#include "shell/heading_bar.h"
#include "shell/question_dialog.h"
#include "shell/side_picture.h"
#include "support/scripted_prompter.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {
// These values differ from the dialog codes 0 and 1, so a mix-up between answer() and exec()'s
// result cannot pass.
enum Answer { Keep = 10, Drop = 20, Later = 30, Never = 40 };

// A question unlike any of the program's own, so that nothing of theirs can
// stand in for what the table says.
Question sampleQuestion(bool dontAsk, bool picture)
{
    // Each button entry gives caption, object name, answer, result code and an optional tooltip.
    // defaultAnswer Drop makes btn_drop the default button, and closedAnswer Later is what the
    // dialog answers when it is closed with Escape.
    Question question{
        .name = "frm_sample",
        .flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
        .heading = "Sample heading",
        .message = "\nFirst line\n\nSecond line",
        .picture = picture,
        .buttons = {{"&Keep", "btn_keep", Keep, QDialog::Accepted, "Keeps it"},
                    {"&Drop", "btn_drop", Drop, QDialog::Rejected},
                    {"&Later", "btn_later", Later, QDialog::Accepted}},
        .defaultAnswer = Drop,
        .closedAnswer = Later,
    };
    // The don't-ask button is optional and only added when requested.
    if (dontAsk)
        question.dontAsk = QuestionButton{"&Never", "btn_never", Never, QDialog::Rejected, "Never"};
    return question;
}

QRect areaIn(const QWidget* window, const QWidget* child)
{
    return QRect(child->mapTo(window, QPoint(0, 0)), child->size());
}

// Clicks the named button of the next modal window, or presses Escape there
// when no name is given.
void answerNextModal(const QString& button)
{
    // The zero-delay timer fires after exec() has started its loop, when the dialog is the active
    // modal widget.
    QTimer::singleShot(0, [button] {
        QWidget* window = QApplication::activeModalWidget();
        QVERIFY(window);
        if (button.isEmpty())
            QTest::keyClick(window, Qt::Key_Escape);
        else
            window->findChild<QPushButton*>(button)->click();
    });
}
} // namespace

class TestQuestionDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ScriptedPrompter::install(); }

    void showsWhatTheTableSays_data();
    void showsWhatTheTableSays();
    void eachButtonGivesItsAnswer_data();
    void eachButtonGivesItsAnswer();
    void aGivenSizeIsKept();
};

void TestQuestionDialog::showsWhatTheTableSays_data()
{
    QTest::addColumn<bool>("dontAsk");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QStringList>("order");
    // order gives the expected left-to-right order; when the don't-ask button is present it comes
    // first.
    QTest::newRow("plain") << false << false << QStringList({"btn_keep", "btn_drop", "btn_later"});
    QTest::newRow("don't ask") << true << false
                               << QStringList({"btn_never", "btn_keep", "btn_drop", "btn_later"});
    QTest::newRow("picture") << true << true
                             << QStringList({"btn_never", "btn_keep", "btn_drop", "btn_later"});
}

void TestQuestionDialog::showsWhatTheTableSays()
{
    QFETCH(bool, dontAsk);
    QFETCH(bool, picture);
    QFETCH(QStringList, order);
    QuestionDialog dialog(sampleQuestion(dontAsk, picture));
    QCOMPARE(dialog.objectName(), QString("frm_sample"));
    QCOMPARE(dialog.windowTitle(), QString("  "));
    QVERIFY(dialog.windowFlags().testFlag(Qt::Tool));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(dialog.findChild<QLabel*>("heading")->text(), QString("Sample heading"));
    QCOMPARE(dialog.heading(), dialog.findChild<HeadingBar*>());
    auto* message = dialog.findChild<QTextEdit*>("message");
    QCOMPARE(message->toPlainText(), QString("\nFirst line\n\nSecond line"));
    QVERIFY(message->isReadOnly());
    QCOMPARE(dialog.findChild<QPushButton*>("btn_never") != nullptr, dontAsk);
    QCOMPARE(dialog.findChild<SidePicture*>() != nullptr, picture);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QStringList captions;
    // Starting at -1 and requiring a strictly greater left edge means neighbouring buttons may not
    // even share a pixel column. A button with right() 89 forces the next one to start at 90 or
    // later.
    int right = -1;
    for (const QString& name : order) {
        auto* button = dialog.findChild<QPushButton*>(name);
        const QRect area = areaIn(&dialog, button);
        QVERIFY2(area.left() > right, qPrintable(name));
        QVERIFY2(dialog.rect().contains(area), qPrintable(name));
        // Only the button that carries defaultAnswer may be the default button.
        QCOMPARE(button->isDefault(), name == "btn_drop");
        right = area.right();
        captions << button->text();
    }
    const QRect messageArea = areaIn(&dialog, message);
    QVERIFY(areaIn(&dialog, dialog.heading()).bottom() < messageArea.top());
    if (dontAsk) {
        // Set apart from the answers on the right, at the left edge.
        auto* never = dialog.findChild<QPushButton*>("btn_never");
        // The don't-ask button must start within 12 pixels of the message's left edge.
        QVERIFY(areaIn(&dialog, never).left() < messageArea.left() + 12);
        QCOMPARE(never->toolTip(), QString("Never"));
        QVERIFY(captions.startsWith("&Never"));
    }
    if (picture) {
        const QRect pictureArea = areaIn(&dialog, dialog.findChild<SidePicture*>());
        // The picture must lie entirely to the left of both the heading and the message.
        QVERIFY(pictureArea.right() < areaIn(&dialog, dialog.heading()).left());
        QVERIFY(pictureArea.right() < messageArea.left());
    }
    QCOMPARE(dialog.findChild<QPushButton*>("btn_keep")->toolTip(), QString("Keeps it"));
    QTRY_COMPARE(dialog.focusWidget(), dialog.findChild<QPushButton*>("btn_drop"));
    // Sized to its contents, once.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
}

void TestQuestionDialog::eachButtonGivesItsAnswer_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("signalled");
    QTest::newRow("keep") << "btn_keep" << int(Keep) << int(QDialog::Accepted) << true;
    QTest::newRow("drop") << "btn_drop" << int(Drop) << int(QDialog::Rejected) << true;
    QTest::newRow("later") << "btn_later" << int(Later) << int(QDialog::Accepted) << true;
    QTest::newRow("never") << "btn_never" << int(Never) << int(QDialog::Rejected) << true;
    // Escape yields closedAnswer, Later, but the result code Rejected, and no answered signal.
    QTest::newRow("escape") << "" << int(Later) << int(QDialog::Rejected) << false;
}

void TestQuestionDialog::eachButtonGivesItsAnswer()
{
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(int, code);
    QFETCH(bool, signalled);
    QuestionDialog dialog(sampleQuestion(true, false));
    QSignalSpy answered(&dialog, &QuestionDialog::answered);
    answerNextModal(button);
    // exec() returns the button's own result code, not its answer value.
    QCOMPARE(dialog.exec(), code);
    QCOMPARE(dialog.answer(), answer);
    QCOMPARE(answered.size(), signalled ? 1 : 0);
    if (signalled)
        QCOMPARE(answered.first().first().toInt(), answer);
}

// A window of a given size keeps it; a heading too wide for it gives up its
// larger letters.
void TestQuestionDialog::aGivenSizeIsKept()
{
    Question question = sampleQuestion(true, false);
    // A heading wider than the given 300 pixels forces the fitting path.
    question.heading = "A heading rather longer than the window is wide";
    question.size = QSize(300, 160);
    QuestionDialog dialog(question);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(300, 160));
    auto* never = dialog.findChild<QPushButton*>("btn_never");
    auto* later = dialog.findChild<QPushButton*>("btn_later");
    QVERIFY(dialog.rect().contains(areaIn(&dialog, never)));
    QVERIFY(dialog.rect().contains(areaIn(&dialog, later)));
    auto* heading = dialog.findChild<QLabel*>("heading");
    QVERIFY(heading->font().bold());
    // The heading must fall back to the application's normal font size for a QLabel, with no
    // enlargement.
    QCOMPARE(heading->font().pointSizeF(), QApplication::font(heading).pointSizeF());
    auto* message = dialog.findChild<QTextEdit*>("message");
    // With a fixed size the message never shows a vertical scroll bar.
    QCOMPARE(message->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

QTEST_MAIN(TestQuestionDialog)
#include "tst_question_dialog.moc"
