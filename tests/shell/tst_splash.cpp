/*
 * Tests the splash dialog twice: once shown to check its size, frame, cursor, centring and that a
 * picture is drawn, and once run with start() and exec() to check it closes itself, accepted, no
 * sooner than its hold time plus a hundred progress steps.
 */
#include "shell/ql_splash.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QtTest>

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    void isABorderlessCentredPictureWithAnHourglass()
    {
        Tfrm_splash splash;
        splash.show();
        // Geometry and grabbing are only meaningful once the window system has exposed the window.
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QCOMPARE(splash.size(), QSize(597, 304));
        QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(splash.cursor().shape(), Qt::WaitCursor);
        QCOMPARE(splash.frameGeometry().center(),
                 QGuiApplication::primaryScreen()->availableGeometry().center());

        // The picture is drawn, not a blank window.
        const QImage image = splash.grab().toImage();
        QCOMPARE(image.size(), QSize(597, 304));
        QSet<QRgb> colours;
        // Samples every seventh pixel of the middle row, 86 samples across 597 pixels; a flat fill
        // would give one colour, a picture far more than ten.
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, image.height() / 2));
        QVERIFY2(colours.size() > 10, "the splash shows no picture");
    }

    void closesItselfAfterItsHoldAndProgress()
    {
        Tfrm_splash splash;
        splash.start();
        QElapsedTimer clock;
        clock.start();
        // exec() runs the modal loop until the splash closes itself, and the result must be
        // Accepted.
        QCOMPARE(splash.exec(), int(QDialog::Accepted));
        // Three seconds of picture, then a hundred short progress steps.
        QVERIFY2(clock.elapsed() >= Tfrm_splash::kHoldMs + 100 * Tfrm_splash::kStepMs,
                 qPrintable(QString::number(clock.elapsed())));
        // The dialog hides itself when it finishes.
        QVERIFY(!splash.isVisible());
    }
};

// A GUI application is needed because the tests show windows.
QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
