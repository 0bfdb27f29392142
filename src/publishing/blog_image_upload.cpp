/*
 * Uploads an entry's local pictures to a blog and points the entry at the addresses the blog
 * returns. uploadImagesToBlog builds the numbered picture list and runs sendAll inside the upload
 * dialog, which shows progress per file. publishDespiteFailures then decides from the collected
 * errors whether to go on. Only after that are unsent pictures dropped and both the editor's entry
 * and the given text rewritten.
 */
#include "publishing/blog_image_upload.h"

#include "platform/general_error.h"
#include "protocol/tblogger.h"
#include "publishing/image_step.h"
#include "publishing/publish_context.h"
#include "publishing/ql_ftpform.h"

#include <QMimeDatabase>

namespace {

QStringList sendAll(const PublishContext& context, TBlogger& blogger, const TBlog& blog,
                    QList<LocalImage>& images, const UploadReport& report)
{
    const AccountDetails& account = context.session.details;
    QStringList errors;
    for (qsizetype i = 0; i < images.size(); ++i) {
        LocalImage& image = images[i];
        report.fileStarted(int(i));
        report.status(QStringLiteral("Sending %1").arg(fileNameOf(image.localPath)));
        try {
            image.webAddress = blogger.NewMediaObject(
                blog, account.username, account.password, image.remoteName,
                pictureMimeType(image.localPath), image.localPath,
                [&](qint64 sent, qint64 total) { report.fileProgress(int(i), sent, total); });
            // Each picture adds exactly one entry, empty on success, so errors stays in step with
            // images by index.
            errors.append(QString());
        } catch (const GeneralError& error) {
            // A failed picture keeps an empty webAddress, and that is what later removes it from
            // the rewrite.
            errors.append(error.message());
        }
    }
    report.status(QStringLiteral("Done."));
    return errors;
}

} // namespace

QString pictureMimeType(const QString& path)
{
    const QMimeDatabase types;
    const QMimeType byContent = types.mimeTypeForFile(path, QMimeDatabase::MatchContent);
    if (byContent.name().startsWith(QStringLiteral("image/")))
        return byContent.name();
    return types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
}

bool uploadImagesToBlog(const PublishContext& context, TBlogger& blogger, const TBlog& blog,
                        QString& entryText)
{
    // Names numbered apart as for FTP, without a folder or web address yet.
    QList<LocalImage> images = localImages(context.document.imageAddresses(), QString(), QString());
    Tfrm_ftpform form(
        context.commands, int(images.size()),
        [&](const UploadReport& report) { return sendAll(context, blogger, blog, images, report); },
        context.commands.dialogParent());
    form.exec();
    if (!publishDespiteFailures(images, form.errors(), QStringLiteral("the blog")))
        return false;
    // Failed pictures keep their local references in the entry, since only pictures with an
    // address are rewritten.
    images.removeIf([](const LocalImage& image) { return image.webAddress.isEmpty(); });
    rewriteEntry(context, images);
    entryText = rewriteReferences(entryText, images);
    return true;
}
