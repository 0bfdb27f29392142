/*
 * Runs a whole single-entry publish with local pictures: the images go to a test FTP server and
 * the entry is posted to a sandbox blog server. The checks cover the posted HTML, the blog's front
 * page, the uploaded bytes, the unsaved-changes mark and the host commands called at the end. A
 * second test lets the upload fail on a missing file and answers No, so nothing is posted.
 * frontPage fetches the sandbox blog page with its own network manager and waits for it in a local
 * event loop.
 */
#include "image_fixture.h"
#include "publish_fixture.h"
#include "publishing/publish_command.h"
#include "shell/settings_store.h"
#include "support/scripted_prompter.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPushButton>
#include <QtTest>

// Publishing an entry with local pictures: uploaded to a real FTP server,
// the entry posted to the sandbox blog with their web addresses.
class ImagePublishTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void publishedEntryShowsTheUploadedPictures_data();
    void publishedEntryShowsTheUploadedPictures();
    void stoppedAfterAFailedUploadPostsNothing();

private:
    // The front page of the sandbox blog "7".
    static QString frontPage(SandboxServer& sandbox);

    ScriptedPrompter* m_prompter = nullptr;
    QTemporaryDir m_dir;
};

void ImagePublishTest::init()
{
    for (const char* setting : {"http_timeout", "http_connect_timeout", "http_cafile"})
        removeSetting(setting);
    m_prompter = &ScriptedPrompter::install();
}

QString ImagePublishTest::frontPage(SandboxServer& sandbox)
{
    QNetworkAccessManager manager;
    // No proxy, so the request goes straight to the local sandbox.
    manager.setProxy(QNetworkProxy::NoProxy);
    const std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(sandbox.blogUrl("7"))));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Blocks in the local loop until the reply has finished, so readAll returns the whole page.
    loop.exec();
    return QString::fromUtf8(reply->readAll());
}

// The editor's mark of unsaved changes goes only with a post that went out.
void ImagePublishTest::publishedEntryShowsTheUploadedPictures_data()
{
    QTest::addColumn<bool>("postRefused");
    QTest::newRow("post goes out") << false;
    QTest::newRow("post refused") << true;
}

void ImagePublishTest::publishedEntryShowsTheUploadedPictures()
{
    QFETCH(bool, postRefused);
    SandboxServer sandbox({oneBlogConfig(m_dir), {}});
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    // The scripted answers are used in order: the first two calls pass unchanged and the third,
    // the post, gets a fault whose text the prompter expects.
    if (postRefused) {
        // The method list and the blog list go through as they are.
        QVERIFY(sandbox.scriptNextAnswer(SandboxServer::Answer::delayedBy(0)));
        QVERIFY(sandbox.scriptNextAnswer(SandboxServer::Answer::delayedBy(0)));
        QVERIFY(sandbox.scriptNextAnswer(
            SandboxServer::Answer::replacing(faultAnswer("You may not post here"))));
        m_prompter->expectMessage("You may not post here", Answer::Ok);
    }
    TestFtpServer ftp;
    QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
    ImageFixture pictures;
    QByteArray sunset;
    // 70000 bytes of binary data; i * 7 % 256 passes through all 256 byte values, since 7 and 256
    // share no factor.
    for (int i = 0; i < 70000; ++i)
        sunset.append(char(i * 7 % 256));
    const QString first = pictures.picture("holiday/sunset.jpg", sunset);
    // Same file name in another folder, so it goes up as sunset-2.jpg.
    const QString second = pictures.picture("holiday/old/sunset.jpg", "older sunset");
    PublishTestHost host;
    pointAt(host, sandbox);
    ImageFixture::useFtpSpace(host, ftp);
    host.document.html = "<p>Evening</p><img src=\"" + ImageFixture::addressOf(first) +
                         "\"><img src=\"" + ImageFixture::addressOf(second) + "\">";
    host.document.images = {ImageFixture::addressOf(first), ImageFixture::addressOf(second)};
    clickInModal("btn_upload");
    // Limits how long a dialog may wait for a click; expired() tells afterwards whether one did.
    ModalGuard guard(30000);

    publish(host.context(), PublishMode::SingleEntry);

    QVERIFY2(!guard.expired(), "a dialog waited for a click");
    QUILLORA_VERIFY_PROMPTER(*m_prompter);
    const QString published = "<p>Evening</p><img src=\"http://pics.example.org/img/sunset.jpg\">"
                              "<img src=\"http://pics.example.org/img/sunset-2.jpg\">";
    const QList<RpcCall> posts = callsOf(sandbox, "blogger.newPost");
    QCOMPARE(posts.size(), 1);
    // Parameter 4 of blogger.newPost is the entry's text, which now holds the web addresses.
    QCOMPARE(posts[0].params.value(4), published);
    // A scripted refusal still lets the sandbox keep the post.
    if (!postRefused)
        QVERIFY(frontPage(sandbox).contains(published));
    QCOMPARE(ftp.fileContent("htdocs/img/sunset.jpg"), sunset);
    QCOMPARE(ftp.fileContent("htdocs/img/sunset-2.jpg"), QByteArray("older sunset"));
    // The unsaved mark stays set only when the post was refused.
    QCOMPARE(host.document.dirty, postRefused);
    // The last three host commands called after publishing.
    QCOMPARE(host.commands.calls.mid(host.commands.calls.size() - 3),
             QStringList({"scanarticles", "refreshremote", "newdocument"}));
}

void ImagePublishTest::stoppedAfterAFailedUploadPostsNothing()
{
    SandboxServer sandbox({oneBlogConfig(m_dir), {}});
    QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
    TestFtpServer ftp;
    QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
    ImageFixture pictures;
    // This file is never written, so its upload fails.
    const QString missing = pictures.folder() + "/gone.png";
    PublishTestHost host;
    pointAt(host, sandbox);
    ImageFixture::useFtpSpace(host, ftp);
    const QString html = "<img src=\"" + ImageFixture::addressOf(missing) + "\">";
    host.document.html = html;
    host.document.images = {ImageFixture::addressOf(missing)};
    // No to the failure question stops publishing.
    m_prompter->expectMessage(QString(), Answer::No);
    clickInModal("btn_upload");
    ModalGuard guard(30000);

    publish(host.context(), PublishMode::SingleEntry);

    QVERIFY(!guard.expired());
    QUILLORA_VERIFY_PROMPTER(*m_prompter);
    QVERIFY(callsOf(sandbox, "blogger.newPost").isEmpty());
    QCOMPARE(host.document.html, html);
    QVERIFY(host.document.dirty);
    // Only the offline confirmation and the account check ran; none of the commands that follow a
    // post.
    QCOMPARE(host.commands.calls, QStringList({"confirmoffline", "accountReady"}));
}

QTEST_MAIN(ImagePublishTest)
#include "tst_image_publish.moc"
