/*
 * Checks ProgramHelp: which manual page a help request opens, that opening help replaces the pages
 * in the data folder with the copies in the resources, and when F1 counts as a help request. init
 * builds a fresh parent widget and ProgramHelp for each test and cleanup deletes them both. In
 * every test a UrlRecorder for "file" takes the place of the browser, so opened pages are recorded
 * and no browser starts.
 */
#include "support/scripted_prompter.h"
#include "url_recorder.h"

#include "integration/program_help.h"
#include "shell/data_folder.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {
QUrl page(const QString& name)
{
    return QUrl::fromLocalFile(dataFolder() + "help/" + name);
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Which page of the manual a help request opens, and how the pages reach the
// browser.
class TestProgramHelp : public QObject {
    Q_OBJECT
    QWidget* m_main = nullptr;
    ProgramHelp* m_help = nullptr;

private slots:
    void init()
    {
        ScriptedPrompter::install();
        m_main = new QWidget;
        m_help = new ProgramHelp(m_main);
    }
    void cleanup() { delete m_main; }

    // A single openFullManual switches all later openHelp calls to the manual, so the recorder
    // sees the start page once and then the manual three times; each recorded page must also exist
    // on disk.
    void requestsOpenTheStartPageUntilTheFullManualWasAsked()
    {
        UrlRecorder browser("file");
        m_help->openHelp();
        QCOMPARE(m_help->helpFile(), HelpFile::StartPage);
        m_help->openFullManual();
        m_help->openHelp();
        m_help->openHelp();
        QCOMPARE(m_help->helpFile(), HelpFile::FullManual);
        QCOMPARE(browser.opened, (QList<QUrl>{page("quillora.html"), page("manual.html"),
                                              page("manual.html"), page("manual.html")}));
        for (const QUrl& opened : browser.opened)
            QVERIFY2(QFile::exists(opened.toLocalFile()), qPrintable(opened.toString()));
    }

    // A stale start page is written first, so the comparison passes only if openHelp overwrites it
    // with the resource copy; the picture shows that the pictures folder is refreshed too.
    void theInstalledPagesAreTheShippedOnes()
    {
        UrlRecorder browser("file");
        QVERIFY(QDir().mkpath(dataFolder() + "help"));
        QFile stale(dataFolder() + "help/quillora.html");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("<p>an older manual</p>");
        stale.close();
        m_help->openHelp();
        QCOMPARE(contentsOf(dataFolder() + "help/quillora.html"),
                 contentsOf(":/help/quillora.html"));
        QCOMPARE(contentsOf(dataFolder() + "help/pictures/setup.png"),
                 contentsOf(":/help/pictures/setup.png"));
    }

    // F1 in a dialog owned by the main window opens the start page once; Shift+F1 opens nothing,
    // so the count stays at 1.
    void f1InAnotherWindowIsAHelpRequest()
    {
        UrlRecorder browser("file");
        QDialog dialog(m_main);
        auto* field = new QLineEdit(&dialog);
        (new QVBoxLayout(&dialog))->addWidget(field);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(field, Qt::Key_F1);
        QCOMPARE(browser.opened, QList<QUrl>{page("quillora.html")});
        QTest::keyClick(field, Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(browser.opened.size(), 1);
    }

    // F1 pressed inside the main window itself must open nothing through ProgramHelp.
    void f1InTheMainWindowIsLeftToItsMenu()
    {
        UrlRecorder browser("file");
        auto* field = new QLineEdit(m_main);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        QTest::keyClick(field, Qt::Key_F1);
        QVERIFY(browser.opened.isEmpty());
    }
};

QTEST_MAIN(TestProgramHelp)
#include "tst_program_help.moc"
