#include "platform/qt_prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// The real message boxes, answered by a click once they show.
class TestQtPrompter : public QObject {
    Q_OBJECT
private slots:
    // Fault texts and blog names reach message boxes as they came from the
    // server: markup in them is shown as text, never drawn.
    void messageTextIsShownAsWritten()
    {
        // Short enough that the box does not wrap it.
        const QString text = R"(Fault: <b>x</b><img src="p.png">)";
        Qt::TextFormat format = Qt::AutoText;
        QString shownText;
        int shownWidth = 0;
        int literalWidth = -1;
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            answer.stop();
            format = box->textFormat();
            if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) {
                shownText = label->text();
                shownWidth = label->sizeHint().width();
                literalWidth = label->fontMetrics().horizontalAdvance(text);
            }
            box->button(QMessageBox::Ok)->click();
        });
        answer.start();

        QtPrompter prompter;
        QCOMPARE(prompter.message(MessageIcon::Error, text), Answer::Ok);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shownText, text);
        QVERIFY2(shownWidth >= literalWidth,
                 qPrintable(QStringLiteral("%1 < %2").arg(shownWidth).arg(literalWidth)));
    }
};

QTEST_MAIN(TestQtPrompter)
#include "tst_qt_prompter.moc"
