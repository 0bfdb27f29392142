/*
 * Checks the images warning and the upload progress dialog as the user sees them: their captions,
 * texts and buttons, which use-FTP values offer the upload, and how the upload dialog runs a
 * transfer against a local test FTP server. StatusLog records what the dialog writes to the
 * last-message panel, so the order of the connect, send and disconnect texts can be compared.
 * loginTo copies the running test server's address and login into the FtpServer the dialog takes
 * when it is built. The upload tests start the test server before the dialog is built, because the
 * login is handed over at construction.
 */
#include "publishing/ql_ftpform.h"
#include "publishing/ql_images.h"
#include "support/ftp_server.h"
#include "support/recording_commands.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {
// Writes down every text of the main window's last-message panel.
class StatusLog : public RecordingCommands {
public:
    QStringList shown;
    // Records only the last-message panel but still passes every call on to RecordingCommands, so
    // the base record stays complete.
    void setStatusPanelText(int panel, const QString& text) override
    {
        if (panel == LastMessagePanel)
            shown << text;
        RecordingCommands::setStatusPanelText(panel, text);
    }
};

// Builds the login the upload dialog needs from the test server; its user is the one the later
// checks expect as "USER media" and "Logged in as media".
FtpServer loginTo(const TestFtpServer& ftp)
{
    FtpServer server;
    server.address = ftp.address();
    server.user = ftp.user();
    server.password = ftp.password();
    return server;
}
} // namespace

// The images warning and the upload dialog as the user sees them.
class ImageDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void warningLooksAsItShould();
    void uploadOfferFollowsUseFtp_data();
    void uploadOfferFollowsUseFtp();
    void uploadDialogLooksAsItShould();
    void uploadStartsAQuarterSecondAfterShowing();
    void uploadShowsStatusAndBytes();
};

void ImageDialogsTest::warningLooksAsItShould()
{
    Tfrm_images dialog("YES");
    QCOMPARE(dialog.windowTitle(), QString("Warning"));
    auto* message = dialog.findChild<QTextEdit*>("message");
    QVERIFY(message->isReadOnly());
    // The text is compared after splitting on newlines, so the leading empty string stands for the
    // message's opening line break.
    QCOMPARE(message->toPlainText().split('\n'),
             QStringList({"", "One or more images where found in this document.", "",
                          "It is not possible to publish images to this type of blog, you ",
                          "can however upload them to another server.", "",
                          "If you want to upload the  images to a different server then",
                          "select upload images, else  click on Publish as is to publish",
                          "this entry as it is now, or click on Cancel to not publish."}));
    QCOMPARE(message->alignment(), Qt::AlignHCenter);
    // The captions are compared as a list, so their order as findChildren returns them counts as
    // well as their texts.
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    QStringList captions;
    for (const QPushButton* button : buttons)
        captions << button->text();
    QCOMPARE(captions, QStringList({"&Upload images", "&Publish as is", "&Cancel"}));
}

void ImageDialogsTest::uploadOfferFollowsUseFtp_data()
{
    QTest::addColumn<QString>("useFtp");
    QTest::addColumn<bool>("offered");
    // Only the exact upper-case "NO" turns the offer off; lower-case "no" and the empty value
    // leave the upload enabled.
    QTest::newRow("NO") << "NO" << false;
    QTest::newRow("no") << "no" << true;
    QTest::newRow("YES") << "YES" << true;
    QTest::newRow("empty") << "" << true;
}

void ImageDialogsTest::uploadOfferFollowsUseFtp()
{
    QFETCH(QString, useFtp);
    QFETCH(bool, offered);
    Tfrm_images dialog(useFtp);
    QCOMPARE(dialog.findChild<QPushButton*>("btn_upload")->isEnabled(), offered);
    // Publishing as is stays available whatever the value.
    QVERIFY(dialog.findChild<QPushButton*>("btn_publishasis")->isEnabled());
}

void ImageDialogsTest::uploadDialogLooksAsItShould()
{
    RecordingCommands commands;
    // An empty login and no files suffice here, because the transfer only starts after the dialog
    // is shown.
    Tfrm_ftpform dialog(commands, FtpServer(), {});
    QCOMPARE(dialog.windowTitle(), QString("Upload progress"));
    QCOMPARE(dialog.findChild<QLabel*>("heading")->text(), QString("Upload data"));
    QCOMPARE(dialog.findChild<QLabel*>("message")->text(),
             QString("\nFiles are being transferred.\n\nOne moment please"));
    QCOMPARE(dialog.findChild<QLabel*>("statuslabel")->text(), QString("File transfer status"));
    QVERIFY(dialog.findChild<QProgressBar*>("progressbar"));
    // The dialog has no buttons at all, so the user cannot end it while files are being sent.
    QVERIFY(dialog.findChildren<QPushButton*>().isEmpty());
}

void ImageDialogsTest::uploadStartsAQuarterSecondAfterShowing()
{
    TestFtpServer ftp;
    QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
    RecordingCommands commands;
    Tfrm_ftpform dialog(commands, loginTo(ftp), {});
    auto* timer = dialog.findChild<QTimer*>("uploadtimer");
    // A 250 ms single-shot timer that is idle until the dialog opens, so nothing reaches the
    // server before then.
    QCOMPARE(timer->interval(), 250);
    QVERIFY(timer->isSingleShot());
    QVERIFY(!timer->isActive());

    dialog.open();
    QVERIFY(timer->isActive());
    // Right after open the server has received no command yet: the transfer waits for the timer.
    QVERIFY(ftp.commands().isEmpty());
    // Escape waits for the transfer.
    dialog.reject();
    QVERIFY(dialog.isVisible());

    // QTRY_VERIFY runs the event loop until the timer fires, the upload ends and the dialog closes
    // itself; it ends as Accepted even after the reject above.
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(ftp.commands().contains("USER media"));
}

void ImageDialogsTest::uploadShowsStatusAndBytes()
{
    TestFtpServer ftp;
    QVERIFY2(ftp.isRunning(), qPrintable(ftp.errorString()));
    QTemporaryDir local;
    const QString small = local.filePath("small.png");
    const QString large = local.filePath("large.png");
    // One 10-byte file and one of 16 MiB, large enough that its transfer moves the bar between its
    // start and its end; the third entry further down names a file that is never written.
    for (const auto& [path, size] : {std::pair(small, 10), std::pair(large, 16 * 1024 * 1024)}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
    }
    StatusLog commands;
    Tfrm_ftpform dialog(
        commands, loginTo(ftp),
        {{small, "small.png"}, {large, "large.png"}, {local.filePath("none"), "none.png"}});
    auto* progress = dialog.findChild<QProgressBar*>("progressbar");
    auto* status = dialog.findChild<QLabel*>("status");
    QCOMPARE(progress->minimum(), 0);
    // StepsPerFile steps for each file, so three files give a range from 0 to 3 * StepsPerFile.
    QCOMPARE(progress->maximum(), 3 * Tfrm_ftpform::StepsPerFile);
    QCOMPARE(progress->value(), 0);
    QList<int> values;
    connect(progress, &QProgressBar::valueChanged, this, [&](int value) { values << value; });

    // exec blocks until the dialog has gone through all three files and closed itself.
    dialog.exec();

    const int step = Tfrm_ftpform::StepsPerFile;
    // File number k starts at k * StepsPerFile: the second file at one step, the third at two,
    // with the large file's progress in between.
    QVERIFY2(values.contains(step), "the second file starts at its own step");
    QVERIFY2(std::any_of(values.begin(), values.end(),
                         [&](int value) { return value > step && value < 2 * step; }),
             "the large file moves the bar while it goes");
    QVERIFY(values.contains(2 * step));
    // errors() holds three entries for the three files; the one at index 2 is the unreadable
    // file's text, which is also what the panel shows.
    QCOMPARE(dialog.errors().size(), 3);
    const QString unreadable = dialog.errors()[2];
    QVERIFY2(unreadable.startsWith("The file "), qPrintable(unreadable));
    // Each file shows its Sending text and then Sent; the missing file shows its error instead of
    // Sent, and the disconnect text comes last.
    QCOMPARE(commands.shown, QStringList({"Connecting to " + ftp.address(), "Logged in as media",
                                          "Sending small.png", "Sent small.png",
                                          "Sending large.png", "Sent large.png", "Sending none.png",
                                          unreadable, "Disconnected from " + ftp.address()}));
    QCOMPARE(status->text(), "Disconnected from " + ftp.address());
    // The large file arrives whole on the server.
    QCOMPARE(ftp.fileContent("large.png").size(), 16 * 1024 * 1024);
}

QTEST_MAIN(ImageDialogsTest)
#include "tst_image_dialogs.moc"
