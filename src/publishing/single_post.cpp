#include "publishing/single_post.h"

#include "core/date_time_text.h"
#include "documents/document_folders.h"
#include "documents/post_categories.h"
#include "documents/storage_id.h"
#include "platform/prompter.h"
#include "protocol/ebloggerexception.h"
#include "protocol/tblogger.h"
#include "publishing/publish_context.h"

#include <QFileInfo>
#include <QTime>

namespace {
const QString InProgress = QStringLiteral("Posting in progress..");
const QString Done = QStringLiteral("Posting done...");
const QString EditNotAccepted =
    QStringLiteral("The server did not accept the changes to this post.");

void successEpilogue(const PublishContext& context)
{
    context.commands.playeventsound(QStringLiteral("successound"), SoundMode::NoWait);
    const QString now = longTimeText(QTime::currentTime());
    context.commands.setStatusPanelText(LastMessagePanel,
                                        QStringLiteral("Last successful post was at ") + now);
    context.document.clearDirty();
}

// The editor never shows a post's categories; its body file keeps them, and
// the edit sends them back so that the post keeps its categories.
QString withStoredCategories(const PublishContext& context, const QString& entry)
{
    const QString& document = context.session.document.currentDocument;
    if (document.isEmpty() || !categoryRun(entry).isEmpty())
        return entry;
    const QString bodyFile = QFileInfo(document).isAbsolute()
                                 ? document
                                 : documentFolder(context.session.details.folderName) + document;
    return withCategoryRun(entry, storedCategoryRun(bodyFile));
}

// Shown whatever stopped a post, because the dialog closes right after
// posting: a status line would never be read and sounds may be off.
void reportFailedPost(const GeneralError& error)
{
    const bool serverFault = dynamic_cast<const EBloggerException*>(&error) != nullptr;
    prompter().message(serverFault ? MessageIcon::None : MessageIcon::Error, error.message());
}
} // namespace

void postNewEntry(const Posting& posting, const TBlog& blog, const QString& entry)
{
    posting.status(InProgress);
    const AccountDetails& account = posting.context.session.details;
    try {
        posting.blogger.NewPost(blog, account.username, account.password, entry, true);
        successEpilogue(posting.context);
    } catch (const GeneralError& error) {
        reportFailedPost(error);
    }
    posting.status(Done);
}

void postEditedEntry(const Posting& posting, const QString& entry)
{
    DocumentState& state = posting.context.session.document;
    state.currentPostId = postIdFromStorageId(state.currentPostId);
    posting.status(InProgress);
    const AccountDetails& account = posting.context.session.details;
    try {
        // An answer of false is a refusal like a fault, and reported the same way.
        if (!posting.blogger.EditPost(state.currentPostId, account.username, account.password,
                                      withStoredCategories(posting.context, entry), true))
            throw GeneralError(EditNotAccepted);
        successEpilogue(posting.context);
    } catch (const GeneralError& error) {
        posting.context.commands.playeventsound(QStringLiteral("errorsound"), SoundMode::NoWait);
        reportFailedPost(error);
    }
    posting.status(Done);
}
