/*
 * Runs the image step on a real editor page inside a window: the addresses the editor reports for
 * local pictures, the rewrite of the references in its HTML after an upload to a test FTP server,
 * and a stopped upload that leaves the HTML and the unsaved-changes mark as they were. One Editor
 * is built and shown once for the whole test case and reused by each test. init clears the HTTP
 * timeout setting and installs a new scripted prompter before each test.
 */
#include "editing/editor_host.h"
#include "editing/editor_test_main.h"
#include "image_fixture.h"
#include "publish_fixture.h"
#include "publishing/image_step.h"
#include "shell/settings_store.h"
#include "support/scripted_prompter.h"

#include <QVBoxLayout>

// The image step on the real editor: the addresses it reports for local
// pictures (encoded, blanks and non-ASCII names included), the rewrite of
// the references as its HTML holds them, and its mark of unsaved changes.
class ImageEditorTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void rewritesTheEditorsReferences();
    void stoppedUploadGivesTheEntryBack();

private:
    // An editing area in a window, as the main window gives it.
    struct Editor {
        QWidget window;
        QWidget* area = new QWidget(&window);
        EditorHost* host;

        // The window's layout holds the area, and the area gets an empty layout of its own before
        // EditorHost is built on both.
        Editor()
        {
            (new QVBoxLayout(&window))->addWidget(area);
            new QVBoxLayout(area);
            host = new EditorHost(&window, area);
            window.resize(640, 480);
        }
    };

    // Held in a unique_ptr so the one shown window lives across all tests of the case.
    std::unique_ptr<Editor> m_editor;
    ScriptedPrompter* m_prompter = nullptr;
};

// The page answers once its window is shown.
void ImageEditorTest::initTestCase()
{
    m_editor = std::make_unique<Editor>();
    m_editor->window.show();
}

void ImageEditorTest::init()
{
    removeSetting("http_timeout");
    m_prompter = &ScriptedPrompter::install();
}

void ImageEditorTest::rewritesTheEditorsReferences()
{
    TestFtpServer ftp;
    QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
    ImageFixture pictures;
    const QString blank = pictures.picture("my pics/a b.png", "blank in the name");
    const QString accented = pictures.picture(QString::fromUtf8("été.png"), "accented name");
    Editor& editor = *m_editor;
    PublishTestHost host;
    ImageFixture::useFtpSpace(host, ftp);
    // The first picture goes in as a plain path and the second as its file address, so both forms
    // are read back.
    editor.host->setDocumentHtml("<p>Two pictures</p><img src=\"" + blank + "\"><img src=\"" +
                                 ImageFixture::addressOf(accented) + "\">");
    // Both come back as file addresses, with blanks encoded as %20.
    const QStringList addresses = editor.host->imageAddresses();
    QCOMPARE(addresses,
             QStringList({ImageFixture::addressOf(blank), ImageFixture::addressOf(accented)}));
    QVERIFY2(addresses[0].contains("my%20pics/a%20b.png"), qPrintable(addresses[0]));
    QVERIFY(!editor.host->isDirty());
    // Arranges a click on the warning's upload button when the step shows it.
    clickInModal("btn_upload");

    // The step gets the host's commands and session together with the live editor, so the rewrite
    // lands in the page itself.
    QVERIFY(offerImageUpload({host.commands, host.session, *editor.host}));

    const QString html = editor.host->documentHtml();
    // The web addresses keep the encoding, a blank as %20 and é as %C3%A9, while the files on the
    // server keep their plain names.
    QVERIFY2(html.contains("<img src=\"http://pics.example.org/img/a%20b.png\">"
                           "<img src=\"http://pics.example.org/img/%C3%A9t%C3%A9.png\">"),
             qPrintable(html));
    QVERIFY2(!html.contains(pictures.folder()) && !html.contains("file:"), qPrintable(html));
    // The rewrite marks the entry as changed.
    QVERIFY(editor.host->isDirty());
    QCOMPARE(ftp.fileContent("htdocs/img/a b.png"), QByteArray("blank in the name"));
    QCOMPARE(ftp.fileContent(QString::fromUtf8("htdocs/img/été.png")), QByteArray("accented name"));
    QUILLORA_VERIFY_PROMPTER(*m_prompter);
}

void ImageEditorTest::stoppedUploadGivesTheEntryBack()
{
    TestFtpServer ftp;
    QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
    ImageFixture pictures;
    Editor& editor = *m_editor;
    PublishTestHost host;
    ImageFixture::useFtpSpace(host, ftp);
    // A wrong password makes the login fail, so the question about the files that did not arrive
    // comes up and is answered No.
    host.session.details.ftpPassword = "wrong";
    const QString present = pictures.picture("here.png", "here");
    editor.host->setDocumentHtml("<p>Kept</p><img src=\"" + present + "\">");
    const QString before = editor.host->documentHtml();
    // Marked dirty beforehand, so the check afterwards shows the stopped step kept the mark.
    editor.host->markDirty();
    m_prompter->expectMessage(QString(), Answer::No);
    clickInModal("btn_upload");

    QVERIFY(!offerImageUpload({host.commands, host.session, *editor.host}));

    QCOMPARE(editor.host->documentHtml(), before);
    QVERIFY(editor.host->isDirty());
    QVERIFY(ftp.files().isEmpty());
    QUILLORA_VERIFY_PROMPTER(*m_prompter);
}

QUILLORA_EDITOR_TEST_MAIN(ImageEditorTest)
#include "tst_image_editor.moc"
