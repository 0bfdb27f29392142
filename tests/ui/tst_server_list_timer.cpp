#include "editing/editor_test_main.h"
#include "ui/ql_main.h"

#include <QTimer>

class TestServerListTimer : public QObject {
    Q_OBJECT
private slots:
    // "Check for servers" pressed again while the update waits must not put
    // the update off by another interval.
    void armingAgainKeepsTheRunningInterval()
    {
        Tfrm_main window({"/NOSPLASH"});
        QTimer* updatetimer = window.findChild<QTimer*>("updatetimer");
        QVERIFY(updatetimer);
        // Long enough that the update never comes due while the test looks.
        updatetimer->setInterval(60000);
        window.armServerListUpdate();
        QVERIFY(updatetimer->isActive());
        QTRY_VERIFY(updatetimer->remainingTime() < 59800);

        const int remaining = updatetimer->remainingTime();
        window.armServerListUpdate();
        QVERIFY(updatetimer->isActive());
        QVERIFY2(updatetimer->remainingTime() <= remaining,
                 qPrintable(QString::number(updatetimer->remainingTime())));
        updatetimer->stop();
    }
};

QUILLORA_EDITOR_TEST_MAIN(TestServerListTimer)
#include "tst_server_list_timer.moc"
