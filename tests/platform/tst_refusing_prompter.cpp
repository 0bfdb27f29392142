#include "platform/prompter.h"

#include <QProcess>
#include <QtTest>

// Every test executable starts with a prompter that ends it on any question
// nobody expected. This one runs itself a second time to ask one.
class TestRefusingPrompter : public QObject {
    Q_OBJECT
private slots:
    void anUnexpectedQuestionEndsTheTestWithItsText()
    {
        if (qEnvironmentVariableIsSet("ASK_UNEXPECTED")) {
            prompter().message(MessageIcon::Warning, "Nobody expects this question");
            QFAIL("the question was answered");
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ASK_UNEXPECTED", "1");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        const QString output = child.readAllStandardError() + child.readAllStandardOutput();
        QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0,
                 qPrintable(output));
        QVERIFY2(output.contains(
                     "Unexpected message box nobody answers: \"Nobody expects this question\""),
                 qPrintable(output));
        QVERIFY2(!output.contains("the question was answered"), qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(TestRefusingPrompter)
#include "tst_refusing_prompter.moc"
