/*
 * Checks the no-connection question window built by Tfrm_noconnection. The first slot looks at the
 * window before it is shown: its flags, fixed heading, read-only centred message and the don't-ask
 * tooltip. The second shows the window over an owner and checks that it keeps a fixed size centred
 * on that owner, that the three buttons run left to right inside it, and that the texts fit. Each
 * slot builds its own window, so the slots share no state.
 */
#include "shell/ql_noconnection.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

class TestNoConnection : public QObject {
    Q_OBJECT
private slots:
    void showsTheQuestion()
    {
        Tfrm_noconnection question;
        QVERIFY(question.windowFlags().testFlag(Qt::Tool));
        QVERIFY(question.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(question.findChild<QLabel*>("heading")->text(),
                 QString("Warning!, No internet connection found"));
        auto* message = question.findChild<QTextEdit*>("message");
        QVERIFY(message->isReadOnly());
        QCOMPARE(message->toPlainText(),
                 QString("\nI cannot find a internet connection\n\n"
                         "Do you want to perform the requested action anyway?"));
        // Every text block must be centred, including the empty first block that the leading
        // newline makes, not only the first visible line.
        for (auto block = message->document()->begin(); block.isValid(); block = block.next())
            QCOMPARE(block.blockFormat().alignment(), Qt::AlignHCenter);
        QCOMPARE(question.findChild<QPushButton*>("btn_dontask")->toolTip(),
                 QString("Don't ask me again and assume that the standard answer to this "
                         "question is always yes."));
    }

    // The window has a fixed size, so everything in it has to fit.
    void buttonsAndTextFitTheWindowInOrder()
    {
        QWidget owner;
        // The owner is given a known geometry so that its centre can serve as the reference for
        // where the dialog opens.
        owner.setGeometry(200, 150, 700, 500);
        owner.show();
        Tfrm_noconnection question(&owner);
        question.show();
        // Geometry and focus are only settled once the window has been exposed, so the checks
        // below must wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(&question));
        QCOMPARE(question.size(), QSize(313, 167));
        // Odd sizes put the two centres up to a pixel apart.
        const QPoint offset = question.geometry().center() - owner.geometry().center();
        QVERIFY(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1);

        QStringList texts;
        // Holds the previous button's right edge. QRect::right() is the last pixel column, so a
        // button at x 10 with width 80 gives 89, and the next button must start at 89 or later.
        int right = 0;
        for (const char* name : {"btn_dontask", "btn_no", "btn_yes"}) {
            auto* button = question.findChild<QPushButton*>(name);
            // mapTo gives the button's top-left corner in the dialog's own coordinates, so a
            // button placed outside the window is caught even when it sits inside nested layouts.
            const QRect area(button->mapTo(&question, QPoint(0, 0)), button->size());
            QVERIFY2(area.left() >= right, name);
            QVERIFY2(question.rect().contains(area), name);
            // A button narrower than its size hint would clip its caption.
            QVERIFY2(button->width() >= button->sizeHint().width(), name);
            right = area.right();
            texts << button->text();
        }
        QCOMPARE(texts, QStringList({"&Don't ask me again", "&No", "&Yes"}));
        auto* yes = question.findChild<QPushButton*>("btn_yes");
        QVERIFY(yes->isDefault());
        // Focus arrives through queued events after the window is shown, so the check is retried
        // until it holds.
        QTRY_COMPARE(question.focusWidget(), yes);

        auto* heading = question.findChild<QLabel*>("heading");
        QVERIFY(heading->sizeHint().width() <= heading->width());
        QVERIFY(heading->font().bold());
        // Long lines may wrap in a wide font, but nothing is cut off.
        auto* message = question.findChild<QTextEdit*>("message");
        // The laid-out document height is compared with the visible viewport, so no wrapped line
        // may fall below what can be seen.
        QVERIFY(message->document()->size().height() <= message->viewport()->height());
    }
};

QTEST_MAIN(TestNoConnection)
#include "tst_ql_noconnection.moc"
