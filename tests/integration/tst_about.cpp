/*
 * Checks the about box and the version text. The version must equal the project version padded to
 * three parts, followed by the build number. The dialog's read-only, centred text must hold seven
 * lines in a fixed order, ending with the maker's address from the setting or a default. The
 * dialog must be fixed-size and centred on its parent, and its link and close button must work.
 * Before each test, init installs the scripted prompter, clears stored settings and shows a fresh
 * 800 by 600 parent widget; cleanup deletes that widget.
 */
#include "support/scripted_prompter.h"
#include "url_recorder.h"

#include "integration/about_text.h"
#include "integration/program_version.h"
#include "integration/ql_about.h"
#include "shell/settings_store.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTextEdit>
#include <QtTest>

namespace {
// The build's version as CMake has it, padded to major, minor and release.
QString expectedVersion()
{
    QStringList numbers = QString(PROJECT_VERSION_TEXT).split('.');
    // Only short versions are padded, so a version that already has four parts would come out with
    // five numbers and fail the pattern check below.
    while (numbers.size() < 3)
        numbers << "0";
    return numbers.join('.') + '.' + BUILD_NUMBER_TEXT;
}
} // namespace

// The about box.
class TestAbout : public QObject {
    Q_OBJECT
    QWidget* m_main = nullptr;

private slots:
    void init()
    {
        ScriptedPrompter::install();
        // Clearing the user-scope settings keeps a maker address stored by an earlier run out of
        // the row that expects none.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora").clear();
        m_main = new QWidget;
        m_main->resize(800, 600);
        m_main->show();
    }
    void cleanup() { delete m_main; }

    void versionIsTheBuildsFourNumbers()
    {
        QCOMPARE(programVersion(), expectedVersion());
        // Besides matching the expected text, the version must be exactly four dot-separated runs
        // of digits, so a suffix or an empty build number fails.
        QVERIFY(
            QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(programVersion()).hasMatch());
    }

    void showsTheLinesInOrder_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("address");
        // A null stored value means the setting is never written, so the dialog has to fall back
        // to the default address.
        QTest::newRow("maker's address absent") << QString() << "https://quillora.org/";
        QTest::newRow("maker's address set") << "https://maker.example/"
                                             << "https://maker.example/";
    }
    void showsTheLinesInOrder()
    {
        QFETCH(QString, stored);
        QFETCH(QString, address);
        // isNull rather than isEmpty separates "not written" from a written value.
        if (!stored.isNull())
            writeSetting("makerurl", stored);
        Tfrm_about about(m_main);
        const QStringList lines = about.lines()->toPlainText().split('\n');
        // The seven lines are a blank line, the name and version, a blank line, a line naming the
        // organization, two blank lines and the information line.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines.at(0), QString());
        QCOMPARE(lines.at(1), "Quillora " + expectedVersion());
        QCOMPARE(lines.at(2), QString());
        QVERIFY(lines.at(3).contains("ferrovane"));
        QCOMPARE(lines.at(4), QString());
        QCOMPARE(lines.at(5), QString());
        QCOMPARE(lines.at(6), "For more information goto " + address);
        QVERIFY(about.lines()->isReadOnly());
        QCOMPARE(about.lines()->alignment(), Qt::AlignHCenter);
        QCOMPARE(about.findChild<QLabel*>("weblink")->text(), address);
        // aboutLines must return exactly the lines the dialog shows.
        QCOMPARE(aboutLines(), lines);
    }

    void isAFixedDialogCentredOnTheMainWindow()
    {
        Tfrm_about about(m_main);
        QCOMPARE(about.windowTitle(), QString("About"));
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(about.minimumSize(), about.maximumSize());
        // Centred to the pixel that halving an odd size allows.
        QVERIFY(
            (about.frameGeometry().center() - m_main->frameGeometry().center()).manhattanLength() <=
            1);
        QStringList labels;
        for (const QLabel* label : about.findChildren<QLabel*>())
            labels << label->text();
        QVERIFY(labels.contains("For more information, please visit"));
    }

    void closeClosesAndTheLinkOpensTheAddress()
    {
        UrlRecorder browser("https");
        Tfrm_about about(m_main);
        // The zero-delay timer fires only once exec has started its event loop, so the clicks run
        // while the dialog is modal; without it, exec would block before anything clicked.
        QTimer::singleShot(0, &about, [&about] {
            QTest::mouseClick(about.findChild<QLabel*>("weblink"), Qt::LeftButton);
            QCOMPARE(about.closeButton()->text(), QString("&Close"));
            QTest::mouseClick(about.closeButton(), Qt::LeftButton);
        });
        about.exec();
        QVERIFY(!about.isVisible());
        // The link opens the default address once, because init cleared any stored address.
        QCOMPARE(browser.opened, QList<QUrl>{QUrl("https://quillora.org/")});
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
