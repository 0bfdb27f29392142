/*
 * Posts draft body files one by one through the posting's blogger. Each file is read as UTF-8, and
 * the progress bar and status line move as the run goes. Refusals from the server are absorbed per
 * draft in postDraft, while a file that cannot be opened escapes as a GeneralError.
 */
#include "publishing/drafts_run.h"

#include "platform/general_error.h"
#include "protocol/tblogger.h"
#include "publishing/publish_context.h"

#include <QCoreApplication>
#include <QFile>
#include <QProgressBar>

namespace {
QString readBody(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw GeneralError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    return QString::fromUtf8(file.readAll());
}

void postDraft(const Posting& posting, const TBlog& blog, const QString& text)
{
    const AccountDetails& account = posting.context.session.details;
    try {
        posting.blogger.NewPost(blog, account.username, account.password, text, true);
    } catch (const GeneralError&) {
        posting.context.commands.playeventsound(QStringLiteral("errorsound"), SoundMode::NoWait);
    }
}
} // namespace

void postDrafts(const Posting& posting, const TBlog& blog, const QStringList& bodyFiles,
                QProgressBar& progress, const bool& cancelled)
{
    // With an empty list, last is -1 and the loop does not run, so only "Posting done..." is
    // shown.
    const int last = int(bodyFiles.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const QString text = readBody(bodyFiles.at(i));
        progress.setValue(i);
        if (cancelled)
            break;
        posting.status(QStringLiteral("Posting #%1 of %2 is in progress..").arg(i).arg(last));
        postDraft(posting, blog, text);
        // Lets pending interface events run before the next draft, including whatever sets
        // `cancelled`, which is checked on the next pass.
        QCoreApplication::processEvents();
    }
    posting.status(QStringLiteral("Posting done..."));
}
