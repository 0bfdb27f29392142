// The live preview's panel: its browser on the sandbox blog's pages, the
// navigation bar, and the limits of the preview's web profile.
#include "preview/blog_sandbox.h"
#include "support/scripted_prompter.h"

#include "editing/editor_test_main.h"
#include "preview/navigation_bar.h"
#include "preview/preview_browser.h"
#include "preview/preview_page.h"
#include "preview/preview_panel.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QtTest>

namespace {
// Stands in for the system's programs for the schemes a page must not reach.
class ExternalOpener : public QObject {
    Q_OBJECT
public:
    // Every address handed to open(), in order. The test expects it to stay empty, so any entry
    // means a page reached another program.
    QList<QUrl> opened;
public slots:
    // Registered through QDesktopServices::setUrlHandler by the slot name "open", so it must stay
    // a slot taking one const QUrl&.
    void open(const QUrl& url) { opened << url; }
};

QLineEdit& addressBar(PreviewPanel& panel)
{
    return *panel.navigationBar()->addressBar();
}

QString statusLine(PreviewPanel& panel)
{
    // The panel's status text; waitForPage treats "Done" as a finished load.
    return panel.findChild<QLabel*>("previewbar")->text();
}

// Waits for the page the browser is loading now, or has just loaded.
bool waitForPage(PreviewPanel& panel, const QUrl& url)
{
    // Both conditions must hold at once, so a matching URL whose load has not finished does not
    // count. The wait gives up after 20 seconds.
    const bool loaded = QTest::qWaitFor(
        [&] { return panel.browser()->url() == url && statusLine(panel) == "Done"; }, 20000);
    // On a timeout this logs the expected URL beside the browser's actual URL and status, showing
    // where it stopped.
    if (!loaded)
        qWarning() << "Waited for" << url << "at" << panel.browser()->url() << statusLine(panel);
    return loaded;
}

bool openAndWait(PreviewPanel& panel, const QString& address)
{
    panel.open(address);
    // The typed string becomes the QUrl to compare against, so it must already be in the form the
    // browser reports, with its scheme.
    return waitForPage(panel, QUrl(address));
}
} // namespace

class TestPreviewPanel : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before every test function and every data row, so each one starts with
    // the prompter installed anew.
    void init() { ScriptedPrompter::install(); }

    void opensTheBlogAndShowsItsAddress()
    {
        BlogSandbox sandbox("[" + blogWithPost("7", "Travel", "<p>Tiles everywhere</p>") + "]");
        // If the server fails to start, its error text becomes the failure message instead of a
        // later timeout.
        QVERIFY2(sandbox.server->isRunning(), qPrintable(sandbox.server->errorString()));
        PreviewPanel panel;
        panel.show();
        const QString blog = sandbox.blogAddress("7");

        QVERIFY(openAndWait(panel, blog));
        QCOMPARE(addressBar(panel).text(), blog);
        QCOMPARE(statusLine(panel), QString("Done"));
        // The title is only checked to contain the blog's name.
        QVERIFY(panel.browser()->title().contains("Travel"));
    }

    // The typed text is opened as the user meant it; the bar then shows the
    // address the browser reports.
    void typedAddressIsOpened_data()
    {
        // Both rows run the same body: one submits with Return, the other with the Go button.
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Enter") << true;
        QTest::newRow("Go") << false;
    }

    void typedAddressIsOpened()
    {
        QFETCH(bool, byEnter);
        BlogSandbox sandbox("[" + blogWithPost("7", "Travel") + "]");
        QVERIFY2(sandbox.server->isRunning(), qPrintable(sandbox.server->errorString()));
        PreviewPanel panel;
        panel.show();
        const QString archive = sandbox.blogAddress("7") + "archive.html";
        QString typed = archive;
        typed.remove("http://");

        QLineEdit& bar = addressBar(panel);
        // The bar takes focus first so the key clicks land in it.
        bar.setFocus();
        QTest::keyClicks(&bar, typed);
        if (byEnter)
            QTest::keyClick(&bar, Qt::Key_Return);
        else
            panel.findChild<QPushButton*>("gobutton")->click();
        QVERIFY(waitForPage(panel, QUrl(archive)));
        QCOMPARE(bar.text(), archive);
    }

    void navigationButtonsMoveThroughTheHistory()
    {
        BlogSandbox sandbox("[" + blogWithPost("7", "Travel") + "]");
        QVERIFY2(sandbox.server->isRunning(), qPrintable(sandbox.server->errorString()));
        PreviewPanel panel;
        panel.show();
        const QString blog = sandbox.blogAddress("7");
        const QString archive = blog + "archive.html";
        NavigationBar& bar = *panel.navigationBar();

        QVERIFY(openAndWait(panel, blog));
        // Nothing to go back to: nothing happens, nothing is asked.
        bar.back()->click();
        // The back click above must have left the blog in place, or this load would not start from
        // it.
        QVERIFY(openAndWait(panel, archive));
        bar.back()->click();
        QVERIFY(waitForPage(panel, QUrl(blog)));
        QCOMPARE(addressBar(panel).text(), blog);
        bar.forward()->click();
        QVERIFY(waitForPage(panel, QUrl(archive)));
        bar.refresh()->click();
        QVERIFY(waitForPage(panel, QUrl(archive)));
        // Only the blog and the archive are in the history. Back, forward and refresh move within
        // it without adding entries.
        QCOMPARE(panel.browser()->history()->count(), 2);
    }

    void browsesInAProfileOfItsOwn()
    {
        PreviewPanel panel;
        QWebEngineProfile* profile = panel.browser()->page()->profile();
        QVERIFY(profile != QWebEngineProfile::defaultProfile());
        QVERIFY2(profile->isOffTheRecord(), "nothing of the previewed sites stays on disk");
        QWebEngineSettings* settings = panel.browser()->page()->settings();
        // JavaScript stays on, which the script rows of pageStaysOffNonWebAddresses need, while
        // local content may not read file URLs.
        QVERIFY(settings->testAttribute(QWebEngineSettings::JavascriptEnabled));
        QVERIFY(!settings->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
    }

    // A blog page that leads to a local file or another scheme, by a link the
    // user clicks or by its own script: the preview does not go there and no
    // other program is asked to open the address. The page then goes on to
    // its archive, which shows that it was still there to do so.
    void pageStaysOffNonWebAddresses_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("click");
        // Each link is a fixed 300×100 box at the left edge, with the top offset appended by the
        // caller. The first link covers y 0–100 and the archive link y 200–300, matching the
        // clicks at (50, 50) and (50, 250).
        const QByteArray box = "style=\"position: fixed; left: 0; width: 300px; "
                               "height: 100px; display: block; top: ";
        const QByteArray links = "<a href=\"%1\" " + box + "0\">away</a><a href=\"archive.html\" " +
                                 box + "200px\">archive</a>";
        // The script first tries the refused address, then after 100 ms moves to the archive.
        // Reaching the archive shows the page was still there.
        const QByteArray script = "<script>location.href = '%1'; setTimeout(function () {"
                                  " location.href = 'archive.html'; }, 100);</script>";
        for (const char* address :
             {"file:///etc/hostname", "mailto:ann@example.com", "quillora-test:open"}) {
            // The replacement works on a copy, so the templates stay intact. Three addresses give
            // six rows.
            QTest::addRow("link to %s", address)
                << QByteArray(links).replace("%1", address) << true;
            QTest::addRow("script to %s", address)
                << QByteArray(script).replace("%1", address) << false;
        }
    }

    void pageStaysOffNonWebAddresses()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, click);
        BlogSandbox sandbox("[" + blogWithPost("7", "Travel", body) + "]");
        QVERIFY2(sandbox.server->isRunning(), qPrintable(sandbox.server->errorString()));
        ExternalOpener opener;
        // Routes the three schemes to the opener, so any hand-off to the desktop is recorded
        // instead of starting a program.
        for (const char* scheme : {"file", "mailto", "quillora-test"})
            QDesktopServices::setUrlHandler(scheme, &opener, "open");
        QList<QUrl> visited;
        PreviewPanel panel;
        // A fixed size and waiting for exposure make the clicks land inside the link boxes.
        panel.resize(640, 480);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Records every URL the view reports, so the test can check afterwards that none left
        // http.
        connect(panel.browser(), &QWebEngineView::urlChanged, &panel,
                [&visited](const QUrl& url) { visited << url; });
        const QString blog = sandbox.blogAddress("7");

        panel.open(blog);
        if (click) {
            // The clicks wait for the blog to finish loading. The first hits the refused link, the
            // second the archive link.
            QVERIFY(waitForPage(panel, QUrl(blog)));
            // The mouse events go to the view's focus proxy, the widget that receives input for
            // the page.
            QWidget* surface = panel.browser()->focusProxy();
            QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(50, 50));
            QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(50, 250));
        }
        const bool archived = waitForPage(panel, QUrl(blog + "archive.html"));

        // The handlers are removed before any check, since a failing QVERIFY returns at once and
        // would leave them registered for later tests.
        for (const char* scheme : {"file", "mailto", "quillora-test"})
            QDesktopServices::unsetUrlHandler(scheme);
        QVERIFY(archived);
        QCOMPARE(opener.opened, QList<QUrl>());
        for (const QUrl& url : visited)
            QVERIFY2(url.scheme() == "http", qPrintable(url.toString()));
        // Exactly the blog and the archive: the refused address added no entry.
        QCOMPARE(panel.browser()->history()->count(), 2);
    }
};

QUILLORA_EDITOR_TEST_MAIN(TestPreviewPanel)
#include "tst_preview_panel.moc"
