#include "image_fixture.h"
#include "publish_fixture.h"
#include "protocol/test_certificates.h"
#include "publishing/image_step.h"
#include "publishing/ql_ftpform.h"
#include "shell/settings_store.h"
#include "support/scripted_prompter.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

// The image step before publishing, run against a real FTP server on
// 127.0.0.1: the warning, the checks of the account's FTP values, the
// rewrite of the entry and the upload.
class ImageStepTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void entryWithoutImagesGoesOn();
    void warningChoices_data();
    void warningChoices();
    void missingFtpValues_data();
    void missingFtpValues();
    void uploadsAndRewritesTheEntry_data();
    void uploadsAndRewritesTheEntry();
    void sameNameInTwoFolders();
    void onlyWebImagesLogInAndSendNothing();
    void filesThatDidNotArrive_data();
    void filesThatDidNotArrive();

private:
    ScriptedPrompter* m_prompter = nullptr;
};

void ImageStepTest::init()
{
    for (const char* setting : {"http_timeout", "http_connect_timeout", "http_cafile"})
        removeSetting(setting);
    m_prompter = &ScriptedPrompter::install();
}

void ImageStepTest::cleanup()
{
    QUILLORA_VERIFY_PROMPTER(*m_prompter);
}

void ImageStepTest::entryWithoutImagesGoesOn()
{
    PublishTestHost host;
    host.document.html = "<p>Words only</p>";
    // No image means no warning, so no dialog is left waiting.
    ModalGuard guard;

    QVERIFY(offerImageUpload(host.context()));

    QVERIFY(!guard.expired());
    QCOMPARE(host.document.html, QString("<p>Words only</p>"));
}

void ImageStepTest::warningChoices_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("publish as is") << "btn_publishasis" << true;
    QTest::newRow("cancel") << "btn_cancel" << false;
    // An empty button name closes the warning without any button, which ends like Cancel.
    QTest::newRow("close box") << QString() << false;
}

void ImageStepTest::warningChoices()
{
    QFETCH(QString, button);
    QFETCH(bool, goesOn);
    PublishTestHost host;
    const QString html = "<img src=\"file:///home/me/a.png\">";
    host.document.html = html;
    host.document.images = {"file:///home/me/a.png"};
    clickInModal(button);

    QCOMPARE(offerImageUpload(host.context()), goesOn);

    QCOMPARE(host.document.html, html);
    // Whatever the choice, the step leaves the entry's text and its unsaved mark untouched.
    QVERIFY(host.document.dirty);
}

void ImageStepTest::missingFtpValues_data()
{
    QTest::addColumn<int>("emptied");
    QTest::addColumn<QString>("message");
    // Emptying one value also empties those after it: the first one counts.
    QTest::newRow("server") << 0 << "No ftp server defined, please correct this first.";
    QTest::newRow("user name") << 1 << "No ftp username defined, please correct this first.";
    QTest::newRow("password") << 2 << "No ftp password defined, please correct this first.";
    QTest::newRow("folder") << 3 << "No ftp directory defined, please correct this first.";
    QTest::newRow("base address") << 4 << "No base url defined, please correct this first.";
}

void ImageStepTest::missingFtpValues()
{
    QFETCH(int, emptied);
    QFETCH(QString, message);
    PublishTestHost host;
    AccountDetails& details = host.session.details;
    details.useFtp = "YES";
    QString* values[] = {&details.ftpServer, &details.ftpUsername, &details.ftpPassword,
                         &details.ftpRemoteDir, &details.baseUrl};
    // Values before index emptied are set and the rest are empty. With emptied 2, the server and
    // user are set and the password, folder and base address are empty, so the password message is
    // shown.
    for (int i = 0; i < 5; ++i)
        *values[i] = i < emptied ? "set" : "";
    const QString html = "<img src=\"file:///home/me/a.png\">";
    host.document.html = html;
    host.document.images = {"file:///home/me/a.png"};
    m_prompter->expectMessage(message, Answer::Ok);
    clickInModal("btn_upload");
    ModalGuard guard;

    QVERIFY(!offerImageUpload(host.context()));

    QVERIFY(!guard.expired());
    // The failed check shows an error icon and plays the error sound.
    QCOMPARE(m_prompter->asked().last().message.icon, MessageIcon::Error);
    QCOMPARE(host.commands.sounds(), QStringList{"sound errorsound"});
    QCOMPARE(host.document.html, html);
}

void ImageStepTest::uploadsAndRewritesTheEntry_data()
{
    QTest::addColumn<bool>("tls");
    QTest::newRow("plain FTP") << false;
    QTest::newRow("FTP with TLS") << true;
}

void ImageStepTest::uploadsAndRewritesTheEntry()
{
    QFETCH(bool, tls);
    TestCertificates certificates;
    TestFtpServer ftp(tls ? TestFtpServer::Options{certificates.serverCertificateFile(),
                                                   certificates.serverKeyFile(), true}
                          : TestFtpServer::Options{});
    QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
    // The client is pointed at the test CA through http_cafile in both rows.
    writeSetting("http_cafile", certificates.caFile());
    ImageFixture pictures;
    // Binary bytes with CR, LF and NUL check that the transfer changes nothing; the lengths are
    // given because the literals hold a NUL.
    const QByteArray aBytes("\x89PNG\r\n\x1a\n\0a-picture", 18);
    const QByteArray bBytes("GIF89a\r\n\0b", 10);
    const QString a = pictures.picture("pics/a.jpg", aBytes);
    const QString b = pictures.picture("pics/b.png", bBytes);
    PublishTestHost host;
    ImageFixture::useFtpSpace(host, ftp);
    // a appears twice, once as a file address and once as a path, b appears as a path, and the web
    // picture is left alone.
    host.document.html = "<p><img src=\"" + ImageFixture::addressOf(a) + "\">\n<img src=\"" + b +
                         "\"><img src=\"http://example.org/web.png\"></p>\n<img src=\"" + a + "\">";
    host.document.images = {ImageFixture::addressOf(a), ImageFixture::addressOf(b),
                            "http://example.org/web.png", ImageFixture::addressOf(a)};
    // Starts clean, so the unsaved mark afterwards comes from the rewrite.
    host.document.dirty = false;
    QString panelWhileShown;
    QString caption;
    int progressMaximum = -1;
    // The inner whenModal is set up while the warning is open, so it catches the upload dialog
    // opened by the click and reads its caption, the panel text and the bar's maximum while that
    // dialog is shown.
    whenModal([&](QDialog& warning) {
        whenModal([&](QDialog& upload) {
            caption = upload.windowTitle();
            panelWhileShown = host.commands.panels.value(LastMessagePanel);
            progressMaximum = upload.findChild<QProgressBar*>("progressbar")->maximum();
        });
        warning.findChild<QPushButton*>("btn_upload")->click();
    });

    QVERIFY(offerImageUpload(host.context()));

    const QString rewritten = "<p><img src=\"http://pics.example.org/img/a.jpg\">\n"
                              "<img src=\"http://pics.example.org/img/b.png\">"
                              "<img src=\"http://example.org/web.png\"></p>\n"
                              "<img src=\"http://pics.example.org/img/a.jpg\">";
    QCOMPARE(host.document.html, rewritten);
    QCOMPARE(host.document.sourceText, rewritten);
    // Rewritten, the entry is not what was saved.
    QVERIFY(host.document.dirty);
    QCOMPARE(ftp.files(), QStringList({"htdocs/img/a.jpg", "htdocs/img/b.png"}));
    QCOMPARE(ftp.fileContent("htdocs/img/a.jpg"), aBytes);
    QCOMPARE(ftp.fileContent("htdocs/img/b.png"), bBytes);
    // PROT P, the protected data channel, is sent only with TLS.
    QCOMPARE(ftp.commands().contains("PROT P"), tls);
    QCOMPARE(caption, QString("Upload progress"));
    QCOMPARE(panelWhileShown, QString("Processing document, one moment please"));
    // Two distinct files, so twice StepsPerFile, although a is listed twice.
    QCOMPARE(progressMaximum, 2 * Tfrm_ftpform::StepsPerFile);
    QCOMPARE(host.commands.panels.value(LastMessagePanel), "Disconnected from " + ftp.address());
    // The "/" added stays with the account's values in memory.
    QCOMPARE(host.session.details.baseUrl, QString("http://pics.example.org/img/"));
    QCOMPARE(host.session.details.ftpRemoteDir, QString("htdocs/img/"));
}

void ImageStepTest::sameNameInTwoFolders()
{
    TestFtpServer ftp;
    QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
    ImageFixture pictures;
    const QString first = pictures.picture("2023/photo.jpg", "first photo");
    const QString second = pictures.picture("2024/photo.jpg", "second photo");
    PublishTestHost host;
    ImageFixture::useFtpSpace(host, ftp);
    // Both are given as plain paths; the second photo.jpg becomes photo-2.jpg.
    host.document.html = "<img src=\"" + first + "\"><img src=\"" + second + "\">";
    host.document.images = {ImageFixture::addressOf(first), ImageFixture::addressOf(second)};
    clickInModal("btn_upload");

    QVERIFY(offerImageUpload(host.context()));

    QCOMPARE(host.document.html, QString("<img src=\"http://pics.example.org/img/photo.jpg\">"
                                         "<img src=\"http://pics.example.org/img/photo-2.jpg\">"));
    QCOMPARE(ftp.fileContent("htdocs/img/photo.jpg"), QByteArray("first photo"));
    QCOMPARE(ftp.fileContent("htdocs/img/photo-2.jpg"), QByteArray("second photo"));
}

void ImageStepTest::onlyWebImagesLogInAndSendNothing()
{
    TestFtpServer ftp;
    QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
    PublishTestHost host;
    ImageFixture::useFtpSpace(host, ftp);
    const QString html = "<img src=\"http://example.org/file/a.png\">";
    host.document.html = html;
    host.document.images = {"http://example.org/file/a.png"};
    host.document.dirty = false;
    clickInModal("btn_upload");

    QVERIFY(offerImageUpload(host.context()));

    QCOMPARE(host.document.html, html);
    QVERIFY(!host.document.dirty);
    const QStringList commands = ftp.commands();
    // The login takes place even when no image is local, but no STOR is sent.
    QVERIFY2(commands.contains("USER media") && commands.contains("PASS"),
             qPrintable(commands.join(", ")));
    QVERIFY(commands.filter("STOR").isEmpty());
    QVERIFY(ftp.files().isEmpty());
}

void ImageStepTest::filesThatDidNotArrive_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("reasons");
    QTest::addColumn<QStringList>("arrived");
    // %1 stands for the FTP address and %2 for the pictures folder; both are filled in when
    // comparing.
    QTest::newRow("refused login, published anyway")
        << "login" << Answer::Yes
        << QStringList{"%2/pics/a.jpg: The FTP server %1 refused the login of media.",
                       "%2/pics/b.png: The FTP server %1 refused the login of media."}
        << QStringList();
    QTest::newRow("missing local file, stopped")
        << "missing" << Answer::No
        << QStringList{"%2/pics/a.jpg: The file %2/pics/a.jpg cannot be read"}
        << QStringList{"htdocs/img/b.png"};
    // A stall at the store with a 2-second timeout: a reports the timeout, and b, never tried,
    // reports Not sent with the same reason.
    QTest::newRow("server stops answering, stopped")
        << "stall" << Answer::No
        << QStringList{"%2/pics/a.jpg: The FTP server %1 did not answer within 2 seconds.",
                       "%2/pics/b.png: Not sent: The FTP server %1 did not answer within 2 "
                       "seconds."}
        << QStringList();
    // Only the lower-case scheme is taken off, so no such file is found.
    QTest::newRow("upper-case FILE:// address, stopped")
        << "upper" << Answer::No
        << QStringList{"FILE://%2/pics/a.jpg: The file FILE://%2/pics/a.jpg cannot be read"}
        << QStringList{"htdocs/img/b.png"};
}

void ImageStepTest::filesThatDidNotArrive()
{
    QFETCH(QString, fault);
    QFETCH(Answer, answer);
    QFETCH(QStringList, reasons);
    QFETCH(QStringList, arrived);
    TestFtpServer ftp(
        {.stall = fault == "stall" ? TestFtpServer::Stall::AtStore : TestFtpServer::Stall::Never});
    QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
    // The 2 in http_timeout is the wait that the expected text names.
    if (fault == "stall")
        writeSetting("http_timeout", "2");
    ImageFixture pictures;
    const QString a = pictures.picture("pics/a.jpg", "a");
    const QString b = pictures.picture("pics/b.png", "b");
    PublishTestHost host;
    ImageFixture::useFtpSpace(host, ftp);
    if (fault == "login")
        host.session.details.ftpPassword = "wrong";
    if (fault == "missing")
        QFile::remove(a);
    // Only a carries the fault; b stays a plain path and arrives in the missing and upper rows.
    const QString aAddress = fault == "upper" ? "FILE://" + a : ImageFixture::addressOf(a);
    const QString html = "<img src=\"" + aAddress + "\"><img src=\"" + b + "\">";
    host.document.html = html;
    host.document.images = {aAddress, ImageFixture::addressOf(b)};
    m_prompter->expectMessage(QString(), answer);
    clickInModal("btn_upload");

    QCOMPARE(offerImageUpload(host.context()), answer == Answer::Yes);

    const MessageRequest question = m_prompter->asked().last().message;
    // Failures always ask Yes or No: Yes publishes with the rewritten references, No stops with
    // the HTML untouched.
    QCOMPARE(question.buttons, MessageButtons::YesNo);
    for (const QString& reason : reasons) {
        const QString line =
            QString(reason).replace("%1", ftp.address()).replace("%2", pictures.folder());
        QVERIFY2(question.text.contains(line), qPrintable(question.text));
    }
    // Each reason is one "name: " entry, so the count of those equals the number of failed files.
    QCOMPARE(question.text.count(".jpg: ") + question.text.count(".png: "), reasons.size());
    const QString rewritten = "<img src=\"http://pics.example.org/img/a.jpg\">"
                              "<img src=\"http://pics.example.org/img/b.png\">";
    // Yes rewrites both references, even those whose files did not arrive.
    QCOMPARE(host.document.html, answer == Answer::Yes ? rewritten : html);
    QVERIFY(host.document.dirty);
    // Only b arrives when just a fails locally; nothing arrives after a refused login or a stall.
    QCOMPARE(ftp.files(), arrived);
}

QTEST_MAIN(ImageStepTest)
#include "tst_image_step.moc"
