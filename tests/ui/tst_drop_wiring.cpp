// Files dropped on the real main window, beside the editor and on it: the
// first file decides, pages and documents replace the entry (after the
// unsaved-entry question), pictures go in at the selection.
#include "support/scripted_prompter.h"

#include "documents/article_panel.h"
#include "documents/article_tree.h"
#include "documents/document_folders.h"
#include "editing/drop_rules.h"
#include "editing/editor_host.h"
#include "editing/editor_test_main.h"
#include "editing/editor_test_support.h"
#include "editing/file_drag.h"
#include "editing/html_editor.h"
#include "editing/local_web_server.h"
#include "ui/quiet_main_window.h"
#include "ui/window_part.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {
// The account whose document folder initTestCase creates, and into which saves in
// dropOntoModifiedEntry are written.
const QString Account = "My blog";
const QString SaveQuestion = "This entry has not been saved, do you want to save it now?";

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // On a failed open, QVERIFY returns from this helper and records the failure for the calling
    // test.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void writePicture(const QString& path)
{
    // A 40 by 30 picture; droppedPictureShows checks the 40-pixel width after loading.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The format is given as PNG explicitly, so files named .jpg and .JPEG also hold PNG data.
    QVERIFY(image.save(path, "PNG"));
}

QByteArray readAllOf(const QString& path)
{
    QFile file(path);
    // An unreadable file gives empty bytes, so the checks that use it fail.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestDropWiring : public QObject {
    Q_OBJECT
private slots:
    // The dropped files are written once into a temporary folder. The single window is given the
    // account directly and shown, then shared by every test.
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        QVERIFY(QDir().mkpath(file("pics dir")));
        writePicture(file("photo.jpg"));
        writePicture(file("Picture.JPEG"));
        writePicture(file("pics dir/a b.png"));
        writeFile(file("page.htm"), "<html><body><p>From the page</p></body></html>");
        writeFile(file("notes.txt"), "Plain notes");
        writeFile(
            file("stored.qlf"),
            "<html><head><title>Stored</title></head><body><p>Stored words</p></body></html>");
        QVERIFY(makeDocumentFolder(accountFolderName(Account)));

        ScriptedPrompter::install();
        m_window = std::make_unique<QuietMainWindow>();
        m_window->session().accountName = Account;
        m_window->session().details.folderName = accountFolderName(Account);
        m_window->showStarted();
    }
    void cleanupTestCase() { m_window.reset(); }

    // An entry the user opened from the tree and gave a title; not modified.
    void init()
    {
        m_prompter = &ScriptedPrompter::install();
        // The caret is moved to the end, so a dropped picture lands after "Before".
        editor().setDocumentHtml("<p>Before</p>");
        caretAtEnd(editor());
        host().setTitleText("Kept title");
        m_window->session().document.currentDocument = "mine.qlf";
        m_window->session().document.postMode = PostMode::EditPost;
    }
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    // Each row runs once with the drop on the tree beside the editor and once on the editor
    // itself.
    void firstFileDecides_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("body");
        // A picture that goes in is expected right after the existing text.
        const QString photo = "Before" + droppedImageElement(file("photo.jpg"));
        for (const QString target : {"window", "editor"}) {
            QTest::addRow("%s: photo.jpg with page.htm", qPrintable(target))
                << target << QStringList{"photo.jpg", "page.htm"} << photo;
            QTest::addRow("%s: page.htm with photo.jpg", qPrintable(target))
                << target << QStringList{"page.htm", "photo.jpg"} << "From the page";
            QTest::addRow("%s: path with a blank", qPrintable(target))
                << target << QStringList{"pics dir/a b.png"}
                << "Before" + droppedImageElement(file("pics dir/a b.png"));
            QTest::addRow("%s: stored document", qPrintable(target))
                << target << QStringList{"stored.qlf"} << "Stored words";
            // The upper-case extension and the .txt file leave the body as it was.
            QTest::addRow("%s: Picture.JPEG", qPrintable(target))
                << target << QStringList{"Picture.JPEG"} << "Before";
            QTest::addRow("%s: unknown extension", qPrintable(target))
                << target << QStringList{"notes.txt"} << "Before";
        }
    }
    // Only the first dropped file counts: a picture goes in at the caret, while a page or stored
    // document replaces the body. In every case the title, the current document and the post mode
    // stay the same.
    void firstFileDecides()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, files);
        QList<QUrl> urls;
        for (const QString& name : files)
            urls << QUrl::fromLocalFile(file(name));

        QVERIFY(dropFiles(dropTarget(target), urls));
        takeDrop();
        // Compares the body with this row's "body" column.
        QTEST(editor().bodyContent(), "body");
        // The entry stays the one the user was writing.
        QCOMPARE(host().titleText(), QString("Kept title"));
        QCOMPARE(m_window->session().document.currentDocument, QString("mine.qlf"));
        QCOMPARE(m_window->session().document.postMode, PostMode::EditPost);
    }

    // The image source is the encoded file URL, so the blank in the path is percent-encoded. The
    // page value confirms the picture really loaded, and the entry becomes dirty.
    void droppedPictureShows()
    {
        const QString picture = file("pics dir/a b.png");
        QVERIFY(dropFile(dropTarget("editor"), picture));
        takeDrop();
        QCOMPARE(editor().imageSources(),
                 QStringList{QString::fromUtf8(QUrl::fromLocalFile(picture).toEncoded())});
        QTRY_COMPARE(pageValue(editor(), "document.images[0].complete && "
                                         "document.images[0].naturalWidth")
                         .toInt(),
                     40);
        QVERIFY(host().isDirty());
    }

    // The dropped page has inline and external scripts, an onload handler, a picture and a frame,
    // all served by the local server. Only the picture is fetched, and the title stays "quiet", so
    // none of the scripts or the handler ran.
    void droppedPageIsData()
    {
        LocalWebServer server;
        server.serve("/pic.png", "image/png", readAllOf(file("photo.jpg")));
        const QString page = file("scripted.html");
        writeFile(page,
                  QString("<html><head><title>quiet</title>"
                          "<script>document.title = 'ran';</script>"
                          "<script src=\"%1\"></script></head>"
                          "<body onload=\"document.title = 'onload ran'\"><p>Page</p>"
                          "<img src=\"%2\"><iframe src=\"%3\"></iframe></body></html>")
                      .arg(server.url("/script.js").toString(), server.url("/pic.png").toString(),
                           server.url("/frame.html").toString())
                      .toUtf8());
        QVERIFY(dropFile(dropTarget("window"), page));
        takeDrop();
        QTRY_VERIFY(server.requested().contains("/pic.png"));
        // Anything else the page asked for would come soon after its picture.
        QTest::qWait(500);
        QCOMPARE(server.requested(), QStringList{"/pic.png"});
        QCOMPARE(pageValue(editor(), "document.title").toString(), QString("quiet"));
        QVERIFY(editor().bodyContent().startsWith("Page</p><img"));
    }

    // Ok in the answer column means no question is expected.
    void dropOntoModifiedEntry_data()
    {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<Answer>("answer"); // Answer::Ok: no question
        QTest::addColumn<QString>("saveAs");
        QTest::addColumn<QString>("body");
        QTest::newRow("page, Cancel keeps the entry") << "page.htm" << Answer::Cancel << ""
                                                      << "Before Typed";
        QTest::newRow("page, No replaces it") << "page.htm" << Answer::No << ""
                                              << "From the page";
        QTest::newRow("document, Yes saves first") << "stored.qlf" << Answer::Yes << "kept"
                                                   << "Stored words";
        QTest::newRow("Yes, save dialog cancelled") << "stored.qlf" << Answer::Yes << ""
                                                    << "Before Typed";
        QTest::newRow("picture asks nothing")
            << "photo.jpg" << Answer::Ok << ""
            << "Before Typed" + droppedImageElement(file("photo.jpg"));
    }
    // Typing makes the entry dirty, so a page or document drop asks first. After Yes the save
    // dialog follows: saving to "kept" writes the typed body before the stored document replaces
    // it, and cancelling the dialog keeps the entry. A picture is inserted without any question.
    void dropOntoModifiedEntry()
    {
        QFETCH(QString, dropped);
        QFETCH(Answer, answer);
        QFETCH(QString, saveAs);
        const QString folder = documentFolder(accountFolderName(Account));
        QVERIFY(editor().insertHtml(" Typed"));
        QVERIFY(host().isDirty());
        if (answer != Answer::Ok)
            m_prompter->expectMessage(SaveQuestion, answer);
        if (answer == Answer::Yes)
            m_prompter->expectSaveFile(saveAs.isEmpty() ? QString() : folder + saveAs);

        QVERIFY(dropFile(dropTarget("editor"), file(dropped)));
        takeDrop();
        QTEST(editor().bodyContent(), "body");
        // A save adds the .qlf extension to the name given in the dialog.
        if (!saveAs.isEmpty())
            QVERIFY(readAllOf(folder + saveAs + ".qlf").contains("Before Typed"));
        QCOMPARE(host().titleText(), QString("Kept title"));
    }

private:
    // Full path of a fixture file inside the temporary folder.
    QString file(const QString& name) const { return m_files.filePath(name); }
    HtmlEditor& editor() { return windowPart<HtmlEditor>(*m_window); }
    EditorHost& host() { return windowPart<EditorHost>(*m_window); }

    // "window": beside the editor, on the article tree, which passes drops on
    // to the window; "editor": the widget of the visual editor under the pointer.
    QWidget* dropTarget(const QString& target)
    {
        // For the editor, the target is the widget that takes its keys and drops.
        if (target == "editor")
            return keyTarget(editor());
        return windowPart<ArticlePanel>(*m_window).tree().viewport();
    }

    // The window takes a drop once the drop itself has ended.
    static void takeDrop() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

    // Declared before the window, so the fixture files outlive it; cleanupTestCase destroys the
    // window earlier anyway.
    QTemporaryDir m_files;
    std::unique_ptr<QuietMainWindow> m_window;
    ScriptedPrompter* m_prompter = nullptr;
};

// Runs the test class through the program's editor test entry point.
QUILLORA_EDITOR_TEST_MAIN(TestDropWiring)
#include "tst_drop_wiring.moc"
