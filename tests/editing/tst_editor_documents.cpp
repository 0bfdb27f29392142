/*
 * Tests how the editor loads and saves documents from files and web addresses. One shared
 * HtmlEditor, a temporary folder holding a 40×30 red PNG, and a fresh ScriptedPrompter for each
 * test carry the state between tests, so each test sets its own document before it checks
 * anything. A known image width of 40 shows, through the page's own DOM, that an image really
 * loaded. The web tests use a LocalWebServer and its list of requested paths to show which
 * resources a document is allowed to fetch.
 */
#include "editor_test_main.h"
#include "editor_test_support.h"
#include "local_web_server.h"

#include "editing/html_editor.h"
#include "support/scripted_prompter.h"

#include <QBuffer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>

using namespace std::chrono_literals;

namespace {

QByteArray redSquarePng()
{
    // The 40×30 size is what the tests look for: a shown width of 40 proves that this image was
    // loaded and decoded.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// QVERIFY returns only from this helper, so a failed open is recorded as a failure but the calling
// test keeps running.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    // A file that cannot be opened gives an empty array, so comparing against expected contents
    // fails instead of crashing.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Widths of the document's images as shown; 0 for an image that did not load.
QVariantList shownImageWidths(HtmlEditor& editor)
{
    // An image still loading gives -1, while a broken image is complete with a naturalWidth of 0.
    // QTRY_COMPARE on this list therefore waits until every image has either loaded or failed.
    return pageValue(editor, "Array.from(document.images, image => image.complete ? "
                             "image.naturalWidth : -1)")
        .toList();
}

} // namespace

// Documents from files and the web: file round trips, time-outs, local
// images, and what a document may and may not do.
class TestEditorDocuments : public QObject {
    Q_OBJECT
private slots:
    // The editor is built once and reused by every test, so each test must replace the document it
    // inherits. red.png sits in the temporary folder so that relative image sources can resolve to
    // it.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        writeFile(m_folder.filePath("red.png"), redSquarePng());
        m_editor = std::make_unique<HtmlEditor>();
        m_editor->resize(640, 480);
        m_editor->show();
    }
    // A new prompter is installed before each test, so prompts scripted in one test cannot be
    // answered in another.
    void init() { m_prompter = &ScriptedPrompter::install(); }
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    // insertHtml makes the document dirty so the save has unsaved changes to clear. The HTML is
    // captured before saving because the file must hold exactly its UTF-8 bytes, with non-ASCII
    // text and the &nbsp; entity kept as written.
    void fileRoundTripKeepsText()
    {
        const QString path = m_folder.filePath("entry.qlf");
        m_editor->setDocumentHtml(
            QString::fromUtf8("<html><head><title>Café</title></head><body><p>Café – ünïcode "
                              "✓&nbsp;!</p></body></html>"));
        QVERIFY(m_editor->insertHtml("<i>x</i>"));
        QVERIFY(m_editor->isDirty());
        const QString written = m_editor->documentHtml();
        QVERIFY(m_editor->saveToFile(path));
        QVERIFY(!m_editor->isDirty());
        QCOMPARE(readFile(path), written.toUtf8());
        QVERIFY(written.contains(QString::fromUtf8("Café – ünïcode ✓&nbsp;!")));

        // newDocument clears the editor first, so the comparison after loading shows the text came
        // from the file and not from what was left behind.
        m_editor->newDocument();
        QVERIFY(m_editor->loadFromFile(path, 5s));
        QCOMPARE(m_editor->documentHtml(), written);
        QVERIFY(!m_editor->isDirty());
    }

    // The save target lies in folders that do not exist, so the write has to fail.
    void saveToUnwritablePlaceFails()
    {
        m_editor->setDocumentHtml("<p>kept</p>");
        QVERIFY(m_editor->insertHtml("x"));
        QVERIFY(!m_editor->saveToFile(m_folder.filePath("no/such/folder/entry.qlf")));
        QVERIFY2(m_editor->isDirty(), "a failed save leaves the changes unsaved");
    }

    // The document is made dirty first, so the test also shows that a failed load keeps the
    // unsaved state.
    void loadingMissingFileChangesNothing()
    {
        m_editor->setDocumentHtml("<p>stays</p>");
        QVERIFY(m_editor->insertHtml("!"));
        const QString before = m_editor->documentHtml();
        QVERIFY(!m_editor->loadFromFile(m_folder.filePath("missing.qlf"), 5s));
        QCOMPARE(m_editor->documentHtml(), before);
        QVERIFY(m_editor->isDirty());
    }

    // A zero timeout cannot be met. The load is expected to report "Timeout expired.", then leave
    // an empty, clean document rather than the old one.
    void loadTimeOutLeavesEmptyDocument()
    {
        const QString path = m_folder.filePath("slow.qlf");
        writeFile(path, "<p>never in time</p>");
        m_editor->setDocumentHtml("<p>old</p>");
        m_prompter->expectMessage("Timeout expired.", Answer::Ok);
        QVERIFY(!m_editor->loadFromFile(path, 0ms));
        QCOMPARE(m_editor->documentHtml(), QString("<html><head></head><body></body></html>"));
        QVERIFY(!m_editor->isDirty());

        // The abandoned load does not come back later.
        QVERIFY(m_editor->loadFromFile(path, 5s));
        QCOMPARE(m_editor->bodyContent(), QString("never in time"));
    }

    // The file holds single bytes that are not valid UTF-8. The test expects them to be read as é
    // and è rather than as replacement characters.
    void readsFilesInOtherEncodings()
    {
        const QString path = m_folder.filePath("old.htm");
        writeFile(path, "<html><body><p>Caf\xE9 cr\xE8me</p></body></html>");
        QVERIFY(m_editor->loadFromFile(path, 5s));
        QCOMPARE(m_editor->bodyContent(), QString::fromUtf8("Café crème"));
    }

    // The relative src "red.png" must resolve against the loaded file's folder into a file URL,
    // and the image must show at width 40.
    void localImagesShow()
    {
        const QString image = m_folder.filePath("red.png");
        const QString loaded = m_folder.filePath("with-image.qlf");
        writeFile(loaded, "<p>Relative <img src=\"red.png\"> image</p>");
        QVERIFY(m_editor->loadFromFile(loaded, 5s));
        QCOMPARE(m_editor->imageSources(), QStringList{QUrl::fromLocalFile(image).toString()});
        QTRY_COMPARE(shownImageWidths(*m_editor), QVariantList{40});

        // In the second document one image uses a file URL and one a bare local path. imageSources
        // must report both as the same file URL, and both must show.
        m_editor->newDocument();
        m_editor->setDocumentHtml(QString("<p><img src=\"%1\"> and <img src=\"%2\"></p>")
                                      .arg(QUrl::fromLocalFile(image).toString(), image));
        QCOMPARE(m_editor->imageSources(), QStringList({QUrl::fromLocalFile(image).toString(),
                                                        QUrl::fromLocalFile(image).toString()}));
        QTRY_COMPARE(shownImageWidths(*m_editor), QVariantList({40, 40}));
    }

    // Each row runs the same script checks, once through setDocumentHtml and once through
    // loadFromFile.
    void scriptsInDocumentsDoNotRun_data()
    {
        QTest::addColumn<bool>("fromFile");
        QTest::newRow("set as HTML") << false;
        QTest::newRow("loaded from a file") << true;
    }
    void scriptsInDocumentsDoNotRun()
    {
        QFETCH(bool, fromFile);
        // Every way a script could run is present: an inline script, body onload, an img onerror
        // on a missing file, and an iframe srcdoc that writes to its parent. Each would change the
        // title away from "quiet".
        const QString html =
            "<html><head><title>quiet</title>"
            "<script>document.title = 'ran';</script></head>"
            "<body onload=\"document.title = 'onload ran'\">"
            "<p>Text</p><img src=\"missing.png\" onerror=\"document.title = 'onerror ran'\">"
            "<iframe srcdoc=\"<script>parent.document.title = 'frame ran'</script>\"></iframe>"
            "</body></html>";
        if (fromFile) {
            const QString path = m_folder.filePath("scripted.htm");
            writeFile(path, html.toUtf8());
            QVERIFY(m_editor->loadFromFile(path, 5s));
        } else {
            m_editor->setDocumentHtml(html);
        }
        // A width of 0 means the missing image has failed, which is when onerror would have fired.
        // The short wait then gives any late handler a chance before the title is checked.
        QTRY_COMPARE(shownImageWidths(*m_editor), QVariantList{0});
        QTest::qWait(200);
        QCOMPARE(pageValue(*m_editor, "document.title").toString(), QString("quiet"));
        // The script must stay in the saved HTML even though it never ran.
        QVERIFY(m_editor->documentHtml().contains("<script>document.title = 'ran';</script>"));
    }

    // The server serves only the stylesheet and the picture. Every other reference points at a
    // path that must never be requested: a meta refresh, a prefetch, a script, two iframes, an
    // object and an embed that share the %8 address, an autoplay video, and a link ping.
    void documentReachesOnlyItsImagesAndStyles()
    {
        LocalWebServer server;
        server.serve("/picture.png", "image/png", redSquarePng());
        server.serve("/style.css", "text/css", "p { color: green; }");
        // If the iframe loaded this local file, its image would request /leak-from-file.png from
        // the server, and that path would show up in the requested list.
        const QString secret = m_folder.filePath("secret.html");
        writeFile(
            secret,
            QString("<img src=\"%1\">").arg(server.url("/leak-from-file.png").toString()).toUtf8());
        const QString html =
            QString(
                "<html><head><link rel=\"stylesheet\" href=\"%1\">"
                "<meta http-equiv=\"refresh\" content=\"0;url=%2\">"
                "<link rel=\"prefetch\" href=\"%3\"><script src=\"%4\"></script></head><body>"
                "<p>Mine</p><img src=\"%5\"><iframe src=\"%6\"></iframe><iframe "
                "src=\"%7\"></iframe>"
                "<object data=\"%8\"></object><embed src=\"%8\"><video src=\"%9\" autoplay></video>"
                "<a href=\"%2\" ping=\"%3\">link</a></body></html>")
                .arg(server.url("/style.css").toString(), server.url("/refresh.html").toString(),
                     server.url("/prefetch").toString(), server.url("/script.js").toString(),
                     server.url("/picture.png").toString(), server.url("/frame.html").toString(),
                     QUrl::fromLocalFile(secret).toString(), server.url("/object.swf").toString(),
                     server.url("/video.mp4").toString());
        m_editor->setDocumentHtml(html);
        QTRY_VERIFY2(server.requested().contains("/picture.png"),
                     qPrintable(server.requested().join(' ')));
        QTRY_VERIFY(server.requested().contains("/style.css"));
        QTRY_COMPARE(shownImageWidths(*m_editor), QVariantList{40});
        // The fixed wait lets any late, forbidden request reach the server before the set of
        // requested paths is compared.
        QTest::qWait(1000);
        QCOMPARE(QSet<QString>(server.requested().begin(), server.requested().end()),
                 QSet<QString>({"/picture.png", "/style.css"}));
        // The body still starting with "Mine" shows that the zero-second refresh did not navigate
        // away from the document.
        QCOMPARE(m_editor->bodyContent().left(12), QString("Mine</p><img"));
    }

    // /moved redirects to /page.html. The relative "pic.png" must resolve against the final page
    // address, giving /pic.png.
    void loadsPageFromAddress()
    {
        LocalWebServer server;
        server.serve(
            "/page.html", "text/html; charset=utf-8",
            QString::fromUtf8("<html><head><title>Remote</title></head><body><p>From the web ✓</p>"
                              "<img src=\"pic.png\"></body></html>")
                .toUtf8());
        server.serve("/pic.png", "image/png", redSquarePng());
        server.redirect("/moved", "/page.html");

        // The loaded page must be clean at first, and become dirty only after an edit.
        QVERIFY(m_editor->loadFromAddress(server.url("/moved")));
        QCOMPARE(m_editor->bodyContent(),
                 QString::fromUtf8("From the web ✓</p><img src=\"pic.png\">"));
        QCOMPARE(m_editor->imageSources(), QStringList{server.url("/pic.png").toString()});
        QVERIFY(!m_editor->isDirty());
        QTRY_COMPARE(shownImageWidths(*m_editor), QVariantList{40});
        QVERIFY(m_editor->insertHtml("edited "));
        QVERIFY(m_editor->isDirty());
    }

    void failedAddressIsReported()
    {
        // Listening on port 0 picks a free port, and closing it at once leaves an address where
        // connections are refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const QUrl address(QString("http://127.0.0.1:%1/gone.html").arg(closed.serverPort()));
        closed.close();
        // The message names the address in its display form.
        m_prompter->expectMessage("The page " + address.toDisplayString() + " could not be loaded.",
                                  Answer::Ok);
        QVERIFY(!m_editor->loadFromAddress(address));
        // The editor stays usable.
        m_editor->setDocumentHtml("<p>after</p>");
        QCOMPARE(m_editor->bodyContent(), QString("after"));
    }

    // A page whose process ended answers nothing: the file on disk stays.
    void saveWithoutAnAnsweringPageKeepsTheFile()
    {
        const QString path = m_folder.filePath("precious.qlf");
        writeFile(path, "<p>precious</p>");
        // This test uses its own editor, because killing the render process would leave the shared
        // one unusable for later tests.
        HtmlEditor editor;
        editor.show();
        editor.setDocumentHtml("<p>x</p>");
        auto* view = editor.findChild<QWebEngineView*>();
        QVERIFY(view);
        const qint64 pid = view->page()->renderProcessPid();
        // The pid must be a real process other than the test itself, so the SIGKILL cannot end the
        // test run.
        QVERIFY(pid > 0 && pid != QCoreApplication::applicationPid());
        QSignalSpy ended(view->page(), &QWebEnginePage::renderProcessTerminated);
        QVERIFY(::kill(pid_t(pid), SIGKILL) == 0);
        // The save is tried only after the page has reported that its process ended. Otherwise the
        // page might still answer.
        QVERIFY(ended.wait(10000));
        QVERIFY(!editor.saveToFile(path));
        QCOMPARE(readFile(path), QByteArray("<p>precious</p>"));
    }

private:
    // Deleted with all the written files when the test object is destroyed.
    QTemporaryDir m_folder;
    std::unique_ptr<HtmlEditor> m_editor;
    ScriptedPrompter* m_prompter = nullptr;
};

QUILLORA_EDITOR_TEST_MAIN(TestEditorDocuments)
#include "tst_editor_documents.moc"
