/*
 * Checks the "What is a blog?" window, Tfrm_tooltip, in its FirstRun and Short forms: the text
 * line by line, the button label and hint, the title, the window flags and centring, closing by
 * the button, and the maker link read from the settings. init wipes the program's native settings,
 * so a "makerurl" stored by an earlier run cannot leak in, and shows an 800×600 parent for the
 * window to centre on. The expected texts keep their trailing and doubled spaces because lines are
 * compared exactly.
 */
#include "support/scripted_prompter.h"
#include "url_recorder.h"

#include "integration/maker_address.h"
#include "integration/ql_tooltip.h"
#include "integration/welcome_text.h"
#include "shell/settings_store.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

using Form = Tfrm_tooltip::Form;

namespace {
// Eight lines shared by both forms, spaces and all.
const QStringList introduction = {
    "A blog is basically a journal/diary that is available on the web. The activity ",
    "of  updating a blog is \"blogging\" and someone who keeps a blog is a ",
    "\"blogger.\" ",
    "Blogs are typically updated daily using software that allows people with ",
    "little or  no technical background to update and maintain the blog. Postings ",
    "on a ",
    "blog are almost always arranged in chronological order with the most recent ",
    "additions featured most prominently. ",
};
// Four lines that appear only in the first-run form.
const QStringList accountSetup = {
    "After you close this window you will be presented with an account setup ",
    "window.  Select the blog site you would like to use by selecting the signup ",
    "to select Blog Service at the bottom of the window.  If you already have an ",
    "account, select the site you are signed up with and click next page.",
};
} // namespace

// The "What is a blog?" window in its two forms.
class TestWelcomeWindow : public QObject {
    Q_OBJECT
    QWidget* m_main = nullptr;

private slots:
    void init()
    {
        ScriptedPrompter::install();
        // Clearing the ferrovane/quillora user settings makes the "absent" row of the link test
        // really find no stored address.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora").clear();
        m_main = new QWidget;
        m_main->resize(800, 600);
        m_main->show();
    }
    void cleanup() { delete m_main; }

    void eachFormShowsItsTextAndButton_data()
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("hint");
        // First run: blank, 8 introduction lines, blank, 4 setup lines, blank, "Happy blogging."
        // gives 1+8+1+4+1+1 = 16 lines; the empty hint means the button carries no tooltip.
        QTest::newRow("first run") << Form::FirstRun
                                   << QStringList{""} + introduction + QStringList{""} +
                                          accountSetup + QStringList{"", "Happy blogging."}
                                   << "&Continue"
                                   << "";
        // Short form: three blanks, 8 introduction lines, blank and "Happy Blogging" (capital B,
        // no full stop) gives 13 lines.
        QTest::newRow("short") << Form::Short
                               << QStringList{"", "", ""} + introduction +
                                      QStringList{"", "Happy Blogging"}
                               << "&Close"
                               << "Close window";
    }
    void eachFormShowsItsTextAndButton()
    {
        QFETCH(Form, form);
        QFETCH(QStringList, lines);
        QFETCH(QString, button);
        QFETCH(QString, hint);
        Tfrm_tooltip window(form, m_main);
        // Splitting the plain text on newlines compares line by line, so a missing trailing space
        // or a merged line fails.
        QCOMPARE(window.introduction()->toPlainText().split('\n'), lines);
        QCOMPARE(window.closeButton()->text(), button);
        QCOMPARE(window.closeButton()->toolTip(), hint);
        QCOMPARE(window.windowTitle(), QString("What is a blog?"));
    }

    void firstRunFormHasSixteenLines() { QCOMPARE(welcomeLines().size(), 16); }

    void theShortFormNeverMentionsTheAccountSetup()
    {
        const QString text = shortWelcomeLines().join('\n');
        QVERIFY(!text.contains("After"));
        QVERIFY(!text.contains("account"));
    }

    void isAToolWindowOnTopWithoutTitleBarButtons()
    {
        Tfrm_tooltip window(Form::Short, m_main);
        const Qt::WindowFlags flags = window.windowFlags();
        // Masking with WindowType_Mask isolates the window type, so the extra hint bits do not
        // disturb the comparison with Qt::Tool.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowSystemMenuHint)));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Different minimum and maximum sizes mean the window can still be resized.
        QVERIFY(window.minimumSize() != window.maximumSize());
        // Centred to the pixel that halving an odd size allows.
        QVERIFY((window.frameGeometry().center() - m_main->frameGeometry().center())
                    .manhattanLength() <= 1);
    }

    void theButtonClosesTheWindow_data()
    {
        QTest::addColumn<Form>("form");
        QTest::newRow("continue") << Form::FirstRun;
        QTest::newRow("close") << Form::Short;
    }
    void theButtonClosesTheWindow()
    {
        QFETCH(Form, form);
        Tfrm_tooltip window(form, m_main);
        // exec() runs its own event loop and does not return until the window closes, so the click
        // is queued with a zero timer and delivered from inside that loop.
        QTimer::singleShot(0, &window,
                           [&window] { QTest::mouseClick(window.closeButton(), Qt::LeftButton); });
        window.exec();
        QVERIFY(!window.isVisible());
    }

    void theLinkOpensTheMakersAddress_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("address");
        // "absent" stores nothing and expects the default address; "set" expects the stored
        // address to be shown and opened as it is.
        QTest::newRow("absent") << QString() << "https://quillora.org/";
        QTest::newRow("set") << "https://blog.example/about"
                             << "https://blog.example/about";
    }
    void theLinkOpensTheMakersAddress()
    {
        QFETCH(QString, stored);
        QFETCH(QString, address);
        // A null QString marks the row that stores nothing.
        if (!stored.isNull())
            writeSetting("makerurl", stored);
        UrlRecorder browser("https");
        Tfrm_tooltip window(Form::FirstRun, m_main);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* link = window.findChild<QLabel*>("weblink");
        QCOMPARE(link->text(), address);
        QVERIFY(link->font().bold() && link->font().underline());
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::darkBlue));
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(link, Qt::LeftButton);
        // The recorder for "https" receives the click's address, so no browser is started.
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(address)});
    }
};

QTEST_MAIN(TestWelcomeWindow)
#include "tst_welcome_window.moc"
