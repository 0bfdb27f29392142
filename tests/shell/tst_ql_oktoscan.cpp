/*
 * Tests the no-documents question Tfrm_oktoscan: its texts and flags, a heading whose colour a
 * timer blinks, and the static ask() call, which runs the dialog modally and returns a Choice.
 * init removes the askscan setting before every slot. Because of that, only the don't-ask answer
 * is seen to write the setting, and readFlag(Flag::AskScan) stays true exactly while the setting
 * is empty.
 */
#include "shell/heading_bar.h"
#include "shell/ql_oktoscan.h"
#include "shell/settings_store.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

// Choice must be registered as a metatype before it can be used as a column in the data table.
Q_DECLARE_METATYPE(Tfrm_oktoscan::Choice)

class TestOkToScan : public QObject {
    Q_OBJECT
private slots:
    void init() { removeSetting("askscan"); }

    void showsTheQuestion()
    {
        Tfrm_oktoscan question;
        // The title is two spaces, not an empty string.
        QCOMPARE(question.windowTitle(), QString("  "));
        QVERIFY(question.windowFlags().testFlag(Qt::Tool));
        QVERIFY(!question.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!question.windowFlags().testFlag(Qt::WindowSystemMenuHint));
        QCOMPARE(question.findChild<QLabel*>("heading")->text(),
                 QString("WARNING, could not find any documents"));
        auto* message = question.findChild<QTextEdit*>("message");
        QVERIFY(message->isReadOnly());
        QCOMPARE(message->toPlainText(),
                 QString("\nI was unable to find any local or remote posts!\n\n"
                         "Do you want to download posts from your server now?"));
        // Only the second block, the first line of text after the leading newline, is checked for
        // centring.
        QCOMPARE(message->document()->begin().next().blockFormat().alignment(), Qt::AlignHCenter);

        question.show();
        QVERIFY(QTest::qWaitForWindowExposed(&question));
        auto* yes = question.findChild<QPushButton*>("btn_yes");
        QVERIFY(yes->isDefault());
        QTRY_COMPARE(question.focusWidget(), yes);
        QCOMPARE(question.findChild<QPushButton*>("btn_no")->text(), QString("&No"));
        QCOMPARE(question.findChild<QPushButton*>("btn_dontask")->text(),
                 QString("&Don't ask me again"));
    }

    void headingBlinksWhiteAndGreyEvery350ms()
    {
        Tfrm_oktoscan question;
        auto* heading = question.findChild<HeadingBar*>();
        auto* timer = question.findChild<QTimer*>("blinktimer");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 350);
        QCOMPARE(heading->textColor(), QColor(Qt::white));
        // Waiting for grey and then for white again proves that the timer keeps switching the
        // colour. QTRY retries for up to its default timeout, far longer than 350 ms.
        QTRY_COMPARE(heading->textColor(), QColor(78, 78, 78));
        QTRY_COMPARE(heading->textColor(), QColor(Qt::white));
    }

    void eachButtonGivesItsAnswer_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Tfrm_oktoscan::Choice>("choice");
        QTest::addColumn<QString>("askscan");
        QTest::newRow("yes") << "btn_yes" << Tfrm_oktoscan::Choice::Yes << QString();
        QTest::newRow("no") << "btn_no" << Tfrm_oktoscan::Choice::No << QString();
        QTest::newRow("don't ask")
            << "btn_dontask" << Tfrm_oktoscan::Choice::DontAskAgain << QString("no");
    }
    void eachButtonGivesItsAnswer()
    {
        QFETCH(QString, button);
        QFETCH(Tfrm_oktoscan::Choice, choice);
        QFETCH(QString, askscan);
        // ask() blocks in its own event loop, so the click is queued beforehand with a zero-delay
        // timer. It runs once the dialog has become the active modal widget.
        QTimer::singleShot(0, this, [button] {
            auto* question = qobject_cast<Tfrm_oktoscan*>(QApplication::activeModalWidget());
            QVERIFY(question);
            question->findChild<QPushButton*>(button)->click();
        });
        QCOMPARE(Tfrm_oktoscan::ask(nullptr), choice);
        // Only the don't-ask row stores "no". In the other rows the setting stays absent and reads
        // as an empty string, and the flag stays set.
        QCOMPARE(readSetting("askscan"), askscan);
        QCOMPARE(readFlag(Flag::AskScan), askscan.isEmpty());
    }

    void escapeMeansNo()
    {
        // Escape rejects the dialog, and ask() must report that as No and store nothing.
        QTimer::singleShot(
            0, this, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
        QCOMPARE(Tfrm_oktoscan::ask(nullptr), Tfrm_oktoscan::Choice::No);
        QCOMPARE(readSetting("askscan"), QString());
    }
};

QTEST_MAIN(TestOkToScan)
#include "tst_ql_oktoscan.moc"
