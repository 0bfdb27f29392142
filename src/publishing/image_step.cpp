/*
 * Runs the image step before publishing. It asks where the entry's local images should go and
 * checks the account's FTP values. It then rewrites the entry to the images' web addresses and
 * uploads them in the FTP dialog. If files fail and the user declines, the entry is put back. The
 * HTML and the unsaved mark are captured before rewriteEntry, so restoreEntry can return the entry
 * to exactly that state.
 */
#include "publishing/image_step.h"

#include "platform/prompter.h"
#include "publishing/blog_media_support.h"
#include "publishing/publish_context.h"
#include "publishing/ql_ftpform.h"
#include "publishing/ql_images.h"
#include "shell/client_settings_store.h"

#include <QCoreApplication>
#include <optional>

namespace {

// The message for the first of the account's FTP values that is empty.
std::optional<QString> missingFtpValue(const AccountDetails& details)
{
    // The checks run in this order, so with both the server and the base url empty, only the
    // server message is shown.
    const std::pair<const QString*, const char*> checks[] = {
        {&details.ftpServer, "No ftp server defined, please correct this first."},
        {&details.ftpUsername, "No ftp username defined, please correct this first."},
        {&details.ftpPassword, "No ftp password defined, please correct this first."},
        {&details.ftpRemoteDir, "No ftp directory defined, please correct this first."},
        {&details.baseUrl, "No base url defined, please correct this first."}};
    for (const auto& [value, message] : checks) {
        if (value->isEmpty())
            return QString::fromLatin1(message);
    }
    return std::nullopt;
}

// The account's FTP server with the time limits and the trust of the
// program's other connections.
FtpServer ftpServerOf(const AccountDetails& details)
{
    // The client settings are read again on each call, so the time limits and CA file in force at
    // upload time are used.
    const ClientSettings settings = readClientSettings();
    FtpServer server;
    server.address = details.ftpServer;
    server.user = details.ftpUsername;
    server.password = details.ftpPassword;
    server.connectTimeoutSeconds = settings.connectTimeoutSeconds;
    server.totalTimeoutSeconds = settings.totalTimeoutSeconds;
    server.caFile = settings.caFile;
    return server;
}

QList<FtpUpload> uploadsOf(const QList<LocalImage>& images)
{
    QList<FtpUpload> uploads;
    for (const LocalImage& image : images)
        uploads.append({image.localPath, image.remoteName});
    return uploads;
}

// One line per file that did not arrive, saying why; empty when all did.
QString failuresOf(const QList<LocalImage>& images, const QStringList& errors)
{
    QString failures;
    for (qsizetype i = 0; i < images.size(); ++i) {
        // value(i) gives an empty text past the end of errors, so an image with no entry there
        // counts as arrived; errors[i] is read only when that entry exists.
        if (!errors.value(i).isEmpty())
            failures += images[i].localPath + QStringLiteral(": ") + errors[i] + QLatin1Char('\n');
    }
    return failures;
}

// Puts the entry back as it was before the rewrite, marked as it was.
void restoreEntry(EditorDocument& document, const QString& html, bool dirty)
{
    // Setting the HTML marks the entry as saved, so the unsaved mark is put back only when it was
    // set before.
    document.setDocumentHtml(html);
    if (dirty)
        document.markDirty();
}

} // namespace

void rewriteEntry(const PublishContext& context, const QList<LocalImage>& images)
{
    EditorDocument& document = context.document;
    const QString html = document.documentHtml();
    context.commands.setStatusPanelText(LastMessagePanel,
                                        QStringLiteral("Processing document, one moment please"));
    const QString rewritten = rewriteReferences(
        html, images, [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    document.setSourceText(rewritten);
    // When nothing was rewritten, the editor's HTML and its unsaved mark stay as they are.
    if (rewritten == html)
        return;
    document.setDocumentHtml(rewritten);
    // Setting the HTML counts as saving it, but the rewritten entry is saved
    // nowhere: only a post that goes out may clear the mark, or a failed post
    // would let the next new document discard the entry without a question.
    document.markDirty();
}

bool publishDespiteFailures(const QList<LocalImage>& images, const QStringList& errors,
                            const QString& destination)
{
    const QString failures = failuresOf(images, errors);
    if (failures.isEmpty())
        return true;
    const QString question =
        QStringLiteral("These images did not reach %1:\n\n%2\n"
                       "Publish the entry anyway? It would show them as missing.\n"
                       "No keeps the entry in the editor with its own images.")
            .arg(destination, failures);
    return prompter().message(MessageIcon::Warning, question, MessageButtons::YesNo) == Answer::Yes;
}

bool offerImageUpload(const PublishContext& context, bool* uploadToBlog)
{
    EditorDocument& document = context.document;
    MainCommands& commands = context.commands;
    const QStringList addresses = document.imageAddresses();
    if (addresses.isEmpty())
        return true;
    AccountDetails& details = context.session.details;
    // Without a place for the answer, the blog is never offered, so the UploadToBlog case below
    // only runs with uploadToBlog set.
    const bool blogStores = uploadToBlog && blogStoresPictures(context.session);
    switch (Tfrm_images::ask(details.useFtp, blogStores, commands.dialogParent())) {
    case ImagesChoice::Cancel:
        return false;
    case ImagesChoice::UploadToBlog:
        *uploadToBlog = true;
        return true;
    case ImagesChoice::PublishAsIs:
        return true;
    case ImagesChoice::UploadImages:
        break;
    }
    // Checked only for the FTP choice, since the other answers return above without needing FTP
    // values.
    if (const std::optional<QString> missing = missingFtpValue(details)) {
        commands.playeventsound(QStringLiteral("errorsound"), SoundMode::NoWait);
        prompter().message(MessageIcon::Error, *missing);
        return false;
    }
    const FtpServer server = ftpServerOf(details);
    // The slashes are written back into the account details, so localImages and the later steps
    // see both values ending with "/".
    details.baseUrl = withTrailingSlash(details.baseUrl);
    details.ftpRemoteDir = withTrailingSlash(details.ftpRemoteDir);
    const QList<LocalImage> images = localImages(addresses, details.baseUrl, details.ftpRemoteDir);
    // Captured before the rewrite, so restoreEntry can undo it when the user refuses to publish
    // after failures.
    const QString original = document.documentHtml();
    const bool wasDirty = document.isDirty();
    rewriteEntry(context, images);

    Tfrm_ftpform form(commands, server, uploadsOf(images), commands.dialogParent());
    // exec returns only once the upload run has finished and the dialog has accepted itself.
    form.exec();
    if (publishDespiteFailures(images, form.errors(), QStringLiteral("the FTP server")))
        return true;
    restoreEntry(document, original, wasDirty);
    return false;
}
