#include "publishing/single_post.h"

#include "documents/storage_id.h"
#include "platform/prompter.h"
#include "protocol/ebloggerexception.h"
#include "protocol/tblogger.h"
#include "publishing/publish_host.h"

#include <QLocale>
#include <QTime>

namespace {
const QString InProgress = QStringLiteral("Posting in progress..");
const QString Done = QStringLiteral("Posting done...");

void successEpilogue(PublishHost& host)
{
    host.commands().playeventsound(QStringLiteral("successound"), SoundMode::NoWait);
    const QString now = QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
    host.setStatusPanelText(LastMessagePanel, QStringLiteral("Last successful post was at ") + now);
    host.clearDirty();
}
} // namespace

void postNewEntry(const Posting& posting, const TBlog& blog, const QString& entry)
{
    posting.status(InProgress);
    const AccountDetails& account = posting.host.accountDetails();
    try {
        posting.blogger.NewPost(blog, account.username, account.password, entry, true);
        successEpilogue(posting.host);
    } catch (const EBloggerException& fault) {
        prompter().message(MessageIcon::None, fault.message());
    } catch (const GeneralError& error) {
        // The dialog closes right after posting, so the status line would
        // never show this; the user must learn that the post did not go out.
        prompter().message(MessageIcon::Error, error.message());
    }
    posting.status(Done);
}

namespace {
bool editTaken(const Posting& posting, const QString& postId, const QString& entry)
{
    const AccountDetails& account = posting.host.accountDetails();
    try {
        return posting.blogger.EditPost(postId, account.username, account.password, entry, true);
    } catch (const GeneralError&) {
        return false;
    }
}
} // namespace

void postEditedEntry(const Posting& posting, const QString& entry)
{
    DocumentState& state = posting.host.documentState();
    state.currentPostId = postIdFromStorageId(state.currentPostId);
    posting.status(InProgress);
    if (editTaken(posting, state.currentPostId, entry))
        successEpilogue(posting.host);
    else
        posting.host.commands().playeventsound(QStringLiteral("errorsound"), SoundMode::NoWait);
    posting.status(Done);
}
