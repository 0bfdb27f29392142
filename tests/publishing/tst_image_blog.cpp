/*
 * Publishes entries whose pictures are local files against the sandbox blog, pressing the picture
 * dialog's buttons with whenModal or clickInModal and bounding each run with a ModalGuard. The
 * requests the sandbox received are read back to count metaWeblog.newMediaObject uploads, find the
 * MIME type sent per file and the content passed to blogger.newPost; uploaded pictures are fetched
 * over HTTP and compared with the bytes written. Scripted answers make the blog lack the upload
 * method or refuse a picture, and one row stops the sandbox during a large upload.
 */
#include "image_fixture.h"
#include "publish_fixture.h"
#include "platform/http_transport.h"
#include "publishing/blog_image_upload.h"
#include "publishing/publish_command.h"
#include "publishing/ql_ftpform.h"
#include "shell/settings_store.h"
#include "support/scripted_prompter.h"

#include <QProgressBar>
#include <QtTest>

namespace {

// Lengths are given explicitly because the bytes contain zeros, which would otherwise end the
// array early.
const QByteArray pngSignature("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
const QByteArray jpegSignature("\xff\xd8\xff\xe0\0\x10JFIF\0", 11);

// Pads the signature with filler up to size bytes; for size 3000 and the 16-byte signature, bytes
// 16 to 2999 are appended, the first being 16*13%251 = 208. A size not above the signature length
// returns the signature alone.
QByteArray picture(const QByteArray& signature, int size)
{
    QByteArray bytes = signature;
    for (int i = bytes.size(); i < size; ++i)
        bytes.append(char(i * 13 % 251));
    return bytes;
}

// The MIME type sent with the upload of the named file.
QString typeSentFor(SandboxServer& sandbox, const QString& name)
{
    // Takes the first request whose body names the file as a string value and returns the first
    // "type" member's text in that body; empty when no request names the file.
    static const QRegularExpression type("<name>type</name><value><string>([^<]*)</string>");
    for (const SandboxServer::Request& request : sandbox.receivedRequests()) {
        const QString body = QString::fromUtf8(request.body);
        if (body.contains("<string>" + name + "</string>"))
            return type.match(body).captured(1);
    }
    return QString();
}

QByteArray served(const QString& url)
{
    HttpGetRequest get;
    get.url = url;
    return HttpTransport::get(get);
}

} // namespace

// Publishing an entry whose pictures go to the blog itself, which answers
// with the addresses it serves them at.
class ImageBlogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void mimeTypeComesFromTheContent();
    void picturesGoToTheBlogAndThePostShowsThem();
    void blogWithoutTheMethodOffersFtpAndAsIsOnce();
    void failedUploadAsksAndStopKeepsTheEntry_data();
    void failedUploadAsksAndStopKeepsTheEntry();

private:
    // An entry showing the two pictures, the second a JPEG named ".png".
    void writeEntry(PublishTestHost& host, int jpegSize = 5000);

    ScriptedPrompter* m_prompter = nullptr;
    QTemporaryDir m_dir;
    ImageFixture m_pictures;
    QByteArray m_png;
    QByteArray m_jpeg;
    QString m_html;
};

void ImageBlogTest::init()
{
    // Cleared before each test so no stored timeout or CA file from an earlier run affects the
    // HTTP calls.
    for (const char* setting : {"http_timeout", "http_connect_timeout", "http_cafile"})
        removeSetting(setting);
    m_prompter = &ScriptedPrompter::install();
}

// Both pictures are named map.png in different folders, so the upload must give the second another
// name; the tests expect map-2.png.
void ImageBlogTest::writeEntry(PublishTestHost& host, int jpegSize)
{
    m_png = picture(pngSignature, 3000);
    m_jpeg = picture(jpegSignature, jpegSize);
    const QString png = m_pictures.picture("trip/map.png", m_png);
    const QString jpeg = m_pictures.picture("trip/old/map.png", m_jpeg);
    host.document.images = {ImageFixture::addressOf(png), ImageFixture::addressOf(jpeg)};
    m_html = "<p>Route</p><img src=\"" + host.document.images[0] + "\"><img src=\"" +
             host.document.images[1] + "\">";
    host.document.html = m_html;
}

void ImageBlogTest::mimeTypeComesFromTheContent()
{
    // Names contradict content: a known signature wins over the extension, and a file without one
    // falls back to its extension, so plain.gif gives image/gif.
    const QString jpeg = m_pictures.picture("misnamed.png", picture(jpegSignature, 100));
    const QString png = m_pictures.picture("misnamed.jpg", picture(pngSignature, 100));
    const QString unknown = m_pictures.picture("plain.gif", "not a picture at all");
    QCOMPARE(pictureMimeType(jpeg), QString("image/jpeg"));
    QCOMPARE(pictureMimeType(png), QString("image/png"));
    QCOMPARE(pictureMimeType(unknown), QString("image/gif"));
}

void ImageBlogTest::picturesGoToTheBlogAndThePostShowsThem()
{
    SandboxServer sandbox({oneBlogConfig(m_dir), {}});
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    PublishTestHost host;
    pointAt(host, sandbox);
    writeEntry(host);
    // The click is armed before publish because publish runs the dialog modally and only returns
    // once it closes.
    clickInModal("btn_uploadblog");
    ModalGuard guard(30000);

    publish(host.context(), PublishMode::SingleEntry);

    QVERIFY2(!guard.expired(), "a dialog waited for a click");
    QUILLORA_VERIFY_PROMPTER(*m_prompter);
    const QList<RpcCall> uploads = callsOf(sandbox, "metaWeblog.newMediaObject");
    QCOMPARE(uploads.size(), 2);
    QCOMPARE(typeSentFor(sandbox, "map.png"), QString("image/png"));
    QCOMPARE(typeSentFor(sandbox, "map-2.png"), QString("image/jpeg"));
    // Uploads are served under media/ followed by the blog id, 7 here, and the post's img sources
    // must be replaced by those addresses.
    const QString base = sandbox.baseUrl().toString() + "media/7/";
    const QString published =
        "<p>Route</p><img src=\"" + base + "map.png\"><img src=\"" + base + "map-2.png\">";
    const QList<RpcCall> posts = callsOf(sandbox, "blogger.newPost");
    QCOMPARE(posts.size(), 1);
    // The fifth parsed value of the newPost call is the content.
    QCOMPARE(posts[0].params.value(4), published);
    QCOMPARE(served(base + "map.png"), m_png);
    QCOMPARE(served(base + "map-2.png"), m_jpeg);
    // A successful publish clears the document's dirty flag.
    QVERIFY(!host.document.dirty);
}

void ImageBlogTest::blogWithoutTheMethodOffersFtpAndAsIsOnce()
{
    SandboxServer sandbox({oneBlogConfig(m_dir), {}});
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    // The fault replaces the answer to the method listing, so the blog appears to lack the upload
    // method.
    QVERIFY(sandbox.scriptNextAnswer(SandboxServer::Answer::replacing(
        faultAnswer("server error. requested method system.listMethods does not exist."))));
    PublishTestHost host;
    pointAt(host, sandbox);
    QStringList offered;
    // Two publishes with one host: each offers FTP and as-is but never blog upload, while the
    // method list is asked only once, so its result is kept between publishes.
    for (int run = 0; run < 2; ++run) {
        writeEntry(host);
        whenModal([&offered](QDialog& dialog) {
            for (const char* name : {"btn_uploadblog", "btn_upload", "btn_publishasis"}) {
                if (dialog.findChild<QPushButton*>(name))
                    offered << name;
            }
            // Publishing as is sends the post with its local addresses and uploads nothing.
            dialog.findChild<QPushButton*>("btn_publishasis")->click();
        });
        ModalGuard guard(30000);
        publish(host.context(), PublishMode::SingleEntry);
        QVERIFY2(!guard.expired(), "a dialog waited for a click");
    }
    QCOMPARE(offered,
             QStringList({"btn_upload", "btn_publishasis", "btn_upload", "btn_publishasis"}));
    QCOMPARE(callsOf(sandbox, "system.listMethods").size(), 1);
    QVERIFY(callsOf(sandbox, "metaWeblog.newMediaObject").isEmpty());
    QCOMPARE(callsOf(sandbox, "blogger.newPost").size(), 2);
}

void ImageBlogTest::failedUploadAsksAndStopKeepsTheEntry_data()
{
    QTest::addColumn<bool>("serverDies");
    QTest::newRow("wrong password") << false;
    QTest::newRow("server dies mid-upload") << true;
}

void ImageBlogTest::failedUploadAsksAndStopKeepsTheEntry()
{
    QFETCH(bool, serverDies);
    SandboxServer sandbox({oneBlogConfig(m_dir), {}});
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    PublishTestHost host;
    pointAt(host, sandbox);
    // The method list and the blog list go through; the password then no
    // longer holds for the first picture, refused as a real blog refuses it.
    QVERIFY(sandbox.scriptNextAnswer(SandboxServer::Answer::delayedBy(0)));
    QVERIFY(sandbox.scriptNextAnswer(SandboxServer::Answer::delayedBy(0)));
    if (!serverDies) {
        QVERIFY(sandbox.scriptNextAnswer(
            SandboxServer::Answer::replacing(faultAnswer("Incorrect username or password."))));
    }
    // The second picture is 12 MiB (12582912 bytes) so its upload lasts long enough for the watch
    // to stop the sandbox midway.
    writeEntry(host, serverDies ? 12 * 1024 * 1024 : 5000);
    host.document.dirty = true;
    // Answering No to the failure question stops the publish; its text is checked afterwards.
    m_prompter->expectMessage(QString(), Answer::No);
    whenModal([&](QDialog& images) {
        images.findChild<QPushButton*>("btn_uploadblog")->click();
        if (!serverDies)
            return;
        // Stops the sandbox once part of the second, big picture is on its way.
        auto* watch = new QTimer;
        watch->setInterval(5);
        QObject::connect(watch, &QTimer::timeout, [watch, &sandbox] {
            auto* form = QApplication::activeModalWidget();
            auto* bar = form ? form->findChild<QProgressBar*>("progressbar") : nullptr;
            // Waits until the FTP form's progress bar passes StepsPerFile, that is until the first
            // file is done and the second is under way.
            if (!bar || form->objectName() != "frm_ftpform" ||
                bar->value() <= Tfrm_ftpform::StepsPerFile)
                return;
            watch->stop();
            watch->deleteLater();
            sandbox.stop();
        });
        watch->start();
    });
    ModalGuard guard(60000);

    publish(host.context(), PublishMode::SingleEntry);

    QVERIFY2(!guard.expired(), "a dialog waited for a click");
    QUILLORA_VERIFY_PROMPTER(*m_prompter);
    // The question must name the failed file and, when the blog refused it, quote the fault text;
    // no post may then have been sent.
    const QString question = m_prompter->asked().value(0).message.text;
    QVERIFY2(question.contains("did not reach the blog") && question.contains("map.png: "),
             qPrintable(question));
    if (!serverDies) {
        QVERIFY(question.contains("Incorrect username or password."));
        QVERIFY(callsOf(sandbox, "blogger.newPost").isEmpty());
    }
    // Stopping leaves the HTML with its local addresses and the document still dirty.
    QCOMPARE(host.document.html, m_html);
    QVERIFY(host.document.dirty);
}

QTEST_MAIN(ImageBlogTest)
#include "tst_image_blog.moc"
