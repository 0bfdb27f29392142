#include <QProcess>
#include <QtTest>

// Starts the real program the way a user does, without the switches the test
// runner gives the web engine, and reads what it prints.
class TestProgramStart : public QObject {
    Q_OBJECT
private slots:
    void webEngineStartsWithoutWarnings()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
        // The web engine reports how it set itself up once it has decided how
        // to draw: the point by which any warning about that is out.
        environment.insert("QT_LOGGING_RULES", "qt.webenginecontext.debug=true");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.start(QUILLORA_BINARY_DIR "/quillora", {"/NOSPLASH"});
        QVERIFY(program.waitForStarted());

        QByteArray printed;
        const bool set = QTest::qWaitFor(
            [&] {
                printed += program.readAllStandardError();
                return printed.contains("Init Parameters");
            },
            60000);
        program.kill();
        program.waitForFinished();
        QVERIFY2(set, printed.constData());
        QVERIFY2(!printed.contains("WebEngineContext"), printed.constData());
        QVERIFY2(!printed.contains("Qt WebEngine seems to be initialized"), printed.constData());
    }
};

QTEST_MAIN(TestProgramStart)
#include "tst_program_start.moc"
