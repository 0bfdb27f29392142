// The live preview in the main window against the sandbox blog server: the
// toggle that swaps the editing area for the blog's pages and back, and the
// blog preview in the system's browser.
#include "preview/blog_sandbox.h"
#include "support/scripted_prompter.h"

#include "editing/editor_host.h"
#include "editing/editor_test_main.h"
#include "editing/html_editor.h"
#include "preview/preview_browser.h"
#include "preview/preview_panel.h"
#include "shell/settings_store.h"
#include "ui/quiet_main_window.h"
#include "ui/window_part.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace {
// These are the five actions lookOf checks, in this order. Only the enabled ones end up in
// WindowLook::enabledButtons.
const char* const editingButtons[] = {"accountmanagerbutton", "newdocumentbutton",
                                      "opendocumentbutton", "savedocumentbutton", "setupbutton"};

// Stands in for the system's web browser.
class BrowserRecorder : public QObject {
    Q_OBJECT
public:
    // Every URL handed to open is recorded, in the order it came.
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// What a user sees of the window's regions and buttons.
struct WindowLook {
    bool sidePanel;
    bool editingArea;
    bool previewPanel;
    // Holds only the names from editingButtons that were enabled, in their list order.
    QStringList enabledButtons;
    QString toggleText;
    QString toggleHint;
    // The defaulted comparison lets QCOMPARE compare whole looks at once. toString below prints
    // both looks when they differ.
    bool operator==(const WindowLook&) const = default;
};

// QTest::toString returns a newly allocated C string, which QCOMPARE uses for its failure message.
// All six fields go into one line.
char* toString(const WindowLook& look)
{
    return QTest::toString(
        QStringLiteral("side %1, editing %2, preview %3, enabled [%4], %5 (%6)")
            .arg(look.sidePanel)
            .arg(look.editingArea)
            .arg(look.previewPanel)
            .arg(look.enabledButtons.join(", "), look.toggleText, look.toggleHint));
}

WindowLook lookOf(QuietMainWindow& window)
{
    WindowLook look;
    look.sidePanel = windowPart<QWidget>(window, "sidepanel").isVisible();
    look.editingArea = windowPart<QWidget>(window, "editingarea").isVisible();
    // findChild tolerates a missing preview panel, and a missing panel counts as not visible.
    const auto* preview = window.findChild<PreviewPanel*>("previewpanel");
    look.previewPanel = preview && preview->isVisible();
    for (const char* name : editingButtons) {
        if (windowPart<QAction>(window, name).isEnabled())
            look.enabledButtons << name;
    }
    const QAction& toggle = windowPart<QAction>(window, "livepreviewbutton");
    look.toggleText = toggle.text();
    look.toggleHint = toggle.toolTip();
    return look;
}

// This is the look right after start: side panel and editing area visible, no preview, all five
// buttons enabled, and the toggle offering the preview.
const WindowLook editing{true,
                         true,
                         false,
                         {"accountmanagerbutton", "newdocumentbutton", "opendocumentbutton",
                          "savedocumentbutton", "setupbutton"},
                         "Live Preview",
                         "Shows how blog looks like on actual server"};

// Copies the sandbox session's account name and details into the window's session before the
// window starts.
void useSandbox(QuietMainWindow& window, BlogSandbox& sandbox)
{
    window.session().accountName = sandbox.session.accountName;
    window.session().details = sandbox.session.details;
}

// Acts on the next modal dialog once `ready` says so. It polls without
// waiting in place, so that the dialog's own network calls, which wait in
// local event loops, are never held up underneath it.
void whenReady(std::function<bool(QDialog&)> ready, std::function<void(QDialog&)> act)
{
    // The timer has no parent and deletes itself once it has acted. Each tick checks the active
    // modal widget afresh, so any modal dialog that satisfies ready is the one acted on.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, ready, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || !ready(*dialog))
            return;
        // The timer is stopped and scheduled for deletion before act runs, so a dialog that act
        // leaves open is never acted on twice.
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start();
}

// Presses the button once the blog selection dialog has asked the server and
// told the user what it had to say.
void pressWhenListed(const QString& button, const ScriptedPrompter& prompter, int questions)
{
    whenReady(
        [&prompter, questions](QDialog& dialog) {
            const auto* timer = dialog.findChild<QTimer*>("Timer1");
            const auto* status = dialog.findChild<QLabel*>("status");
            return !timer->isActive() && prompter.asked().size() == questions &&
                   (questions > 0 || status->text().isEmpty());
        },
        [button](QDialog& dialog) { dialog.findChild<QPushButton*>(button)->click(); });
}

// Chooses "Back to editor" in the browser's context menu; false when the menu
// never came up.
bool backToEditorFromMenu(PreviewBrowser& browser)
{
    // The timer is parented to the browser, so it is deleted along with the browser if the menu
    // never comes up.
    auto* poll = new QTimer(&browser);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll->deleteLater();
        poll->stop();
        // The action is looked up before the menu closes. It is triggered only when its caption is
        // exactly "Back to editor".
        QAction* back = menu->findChild<QAction*>("backtoeditor1");
        menu->close();
        if (back && back->text() == "Back to editor")
            back->trigger();
    });
    poll->start();
    // The right click at (20, 20) on the browser's focus proxy is what opens its context menu.
    QTest::mouseClick(browser.focusProxy(), Qt::RightButton, {}, QPoint(20, 20));
    // The timer deletes itself once it has seen the menu.
    return QTest::qWaitFor([poll = QPointer<QTimer>(poll)] { return !poll || !poll->isActive(); });
}
} // namespace

class TestLivePreview : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Both settings are written before each window starts, and a fresh prompter with no
        // expectations is installed.
        writeSetting("noconnectionask", "no");
        writeSetting("askscan", "no");
        ScriptedPrompter::install();
    }

    // One blog is viewed without a click; leaving the preview gives back the
    // entry unchanged and the five buttons.
    void oneBlogIsPreviewedAndLeft_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Edit Blog") << false;
        QTest::newRow("Back to editor") << true;
    }

    void oneBlogIsPreviewedAndLeft()
    {
        QFETCH(bool, byMenu);
        BlogSandbox sandbox("[" + blogWithPost("7", "Travel", "<p>Tiles everywhere</p>") + "]");
        QVERIFY2(sandbox.server->isRunning(), qPrintable(sandbox.server->errorString()));
        QuietMainWindow window;
        useSandbox(window, sandbox);
        window.showStarted();
        HtmlEditor& editor = windowPart<HtmlEditor>(window);
        EditorHost& document = windowPart<EditorHost>(window);
        QVERIFY(editor.insertHtml("<p>Half a thought</p>"));
        document.setTitleText("Draft");
        // The entry's HTML is captured before the preview, so it can be compared once the editor
        // is back.
        const QString entry = editor.documentHtml();
        QCOMPARE(lookOf(window), editing);
        QAction& toggle = windowPart<QAction>(window, "livepreviewbutton");

        toggle.trigger();
        // While previewing, the side panel and editing area are hidden, no editing button is
        // enabled, and the toggle offers the way back.
        const WindowLook previewing{false, false, true, {}, "Edit Blog", "Edit your blog"};
        QCOMPARE(lookOf(window), previewing);
        const QString blog = sandbox.blogAddress("7");
        // The session's active server is set to the chosen blog's address right after the trigger,
        // before the page has loaded.
        QCOMPARE(window.session().config.activeServerName, blog);
        auto& browser = windowPart<PreviewBrowser>(window, "livepreview");
        QTRY_COMPARE_WITH_TIMEOUT(browser.url(), QUrl(blog), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(browser.title().contains("Travel"), 20000);
        QTRY_COMPARE(windowPart<QLineEdit>(window, "addressbar").text(), blog);

        if (byMenu)
            QVERIFY(backToEditorFromMenu(browser));
        else
            toggle.trigger();
        WindowLook back = editing;
        // After leaving, the toggle reads "Live preview" with a lower-case p, not the "Live
        // Preview" it had at start. Everything else matches the start look.
        back.toggleText = "Live preview";
        QCOMPARE(lookOf(window), back);
        QCOMPARE(editor.documentHtml(), entry);
        QCOMPARE(document.titleText(), QString("Draft"));
        QVERIFY(document.isDirty());
    }

    // No blogs to choose, or a server that refuses the list: "&View" ends
    // as cancelled and the window is exactly as it was.
    void failedChoiceLeavesTheWindow_data()
    {
        QTest::addColumn<QByteArray>("blogs");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("button");
        // With the password "wrong", the dialog reports the server's fault once and the script
        // answers Ok. The other two rows expect no question at all.
        QTest::newRow("no blogs") << QByteArray("[]") << "secret"
                                  << ""
                                  << "viewbutton";
        QTest::newRow("fault, View") << QByteArray("[]") << "wrong"
                                     << "Incorrect username or password."
                                     << "viewbutton";
        QTest::newRow("two blogs, Cancel")
            << "[" + blogWithPost("7", "Travel") + "," + blogWithPost("8", "Food") + "]"
            << "secret"
            << ""
            << "cancelbutton";
    }

    void failedChoiceLeavesTheWindow()
    {
        QFETCH(QByteArray, blogs);
        QFETCH(QString, password);
        QFETCH(QString, fault);
        QFETCH(QString, button);
        BlogSandbox sandbox(blogs);
        QVERIFY2(sandbox.server->isRunning(), qPrintable(sandbox.server->errorString()));
        sandbox.session.details.password = password;
        QuietMainWindow window;
        useSandbox(window, sandbox);
        window.showStarted();
        // This prior active server must come through the failed choice unchanged.
        window.session().config.activeServerName = "http://before.example/";
        // The user had put the article panel away: it stays away.
        windowPart<QAction>(window, "showarticlepanel1").trigger();
        // The look is taken after the side panel was hidden, so the test sees the window restored
        // to its own state rather than reset to the start look.
        WindowLook before = lookOf(window);
        QVERIFY(!before.sidePanel);
        auto& prompter = ScriptedPrompter::install();
        if (!fault.isEmpty())
            prompter.expectMessage(fault, Answer::Ok);

        // The press is scheduled before the trigger, because the selection dialog is modal and the
        // trigger only returns once it closes.
        pressWhenListed(button, prompter, fault.isEmpty() ? 0 : 1);
        windowPart<QAction>(window, "livepreviewbutton").trigger();
        QCOMPARE(lookOf(window), before);
        QCOMPARE(window.session().config.activeServerName, QString("http://before.example/"));
        QUILLORA_VERIFY_PROMPTER(prompter);
    }

    void previewBlogOpensTheSystemsBrowser()
    {
        BlogSandbox sandbox("[" + blogWithPost("7", "Travel") + "]");
        QVERIFY2(sandbox.server->isRunning(), qPrintable(sandbox.server->errorString()));
        QuietMainWindow window;
        useSandbox(window, sandbox);
        window.showStarted();
        BrowserRecorder browser;
        // http URLs go to browser.open only between these lines; the handler is removed straight
        // after the trigger.
        QDesktopServices::setUrlHandler("http", &browser, "open");

        windowPart<QAction>(window, "previewblog1").trigger();
        QDesktopServices::unsetUrlHandler("http");
        // Exactly one URL is opened, the blog's own address, and the window keeps its editing
        // look.
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(sandbox.blogAddress("7"))});
        QCOMPARE(lookOf(window), editing);
    }

    void templatesOpenTheTemplateEditor()
    {
        BlogSandbox sandbox("[" + blogWithPost("7", "Travel") + "]");
        QVERIFY2(sandbox.server->isRunning(), qPrintable(sandbox.server->errorString()));
        QuietMainWindow window;
        useSandbox(window, sandbox);
        window.showStarted();
        QString opened;
        // The dialog is ready once its savebutton is enabled. Its object name is recorded, and it
        // is rejected so that the trigger can return.
        whenReady(
            [](QDialog& dialog) {
                return dialog.findChild<QPushButton*>("savebutton")->isEnabled();
            },
            [&opened](QDialog& dialog) {
                opened = dialog.objectName();
                dialog.reject();
            });

        windowPart<QAction>(window, "templates1").trigger();
        QCOMPARE(opened, QString("frm_templates"));
    }
};

QUILLORA_EDITOR_TEST_MAIN(TestLivePreview)
#include "tst_live_preview.moc"
