#include "publishing/remote_refresh.h"

#include "core/account_details.h"
#include "core/background_commits.h"
#include "documents/command_errors.h"
#include "documents/document_folders.h"
#include "documents/document_writers.h"
#include "platform/general_error.h"
#include "protocol/tblogger.h"
#include "publishing/ql_progr.h"
#include "shell/main_commands.h"
#include "shell/session.h"
#include "shell/settings_store.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
constexpr int RecentPostCount = 200;

// The window may have been closed by its own button meanwhile.
void log(const QPointer<Tql_progress>& progress, const QString& text)
{
    if (progress)
        progress->log(text);
}

void status(const QPointer<Tql_progress>& progress, const QString& text)
{
    if (progress)
        progress->setStatus(text);
}

// The account a run works for, taken when it starts: the user may switch
// accounts while the run lets events through, and the posts must still go
// to the account they came from.
struct RunAccount {
    QString name;
    QString folder;
    QString username;
    QString password;
};

void retrieveBlog(TBlogger& client, const TBlog& blog, const RunAccount& account,
                  const QPointer<Tql_progress>& progress, BackgroundCommits& commits)
{
    // A blog that fails is left out without a word; the next one follows.
    try {
        auto batch = std::make_unique<DurableBatch>();
        // Each post's refreshed copy below replaces, in the same batch, the
        // copy a recent-posts writer would store: composing that one is
        // spared.
        const TBlogPostList posts = client.GetRecentPosts(
            blog, account.username, account.password, RecentPostCount, [](const RetrievedPost&) {});
        for (int i = 0; i < posts.Count(); ++i) {
            const TBlogPost& post = posts.Items(i);
            status(progress, QStringLiteral("Retrieving item #%1").arg(i));
            writeRefreshedPost(
                *batch, account.folder,
                {account.name, blog.blogName, post.postid, post.content, post.dateCreated});
            status(progress, QStringLiteral("Saving file #%1").arg(i));
            // A blog of many posts must not hold the window until it is done.
            QCoreApplication::processEvents();
        }
        // The blog's posts reach the disk together, with one sync, while the
        // next blog is fetched.
        commits.commit(std::move(batch));
    } catch (const GeneralError&) {
    }
}
} // namespace

void refreshremote(MainCommands& commands, Session& session)
{
    if (!commands.accountReady())
        return;
    const AccountDetails details = session.details;
    const QString folderName = accountFolderName(session.accountName);
    const RunAccount account{session.accountName, documentFolder(folderName), details.username,
                             details.password};
    makeDocumentFolder(folderName);

    QPointer<Tql_progress> progress = new Tql_progress(commands.dialogParent());
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->show();
    status(progress, QStringLiteral("Logging on to server"));
    log(progress, QStringLiteral(": Logging on to server"));

    std::shared_ptr<TBlogger> client;
    TBlogList blogs;
    try {
        if (readFlag(Flag::UseProxy))
            log(progress, QStringLiteral(": Using proxy"));
        client = session.makeClient();
        log(progress, QStringLiteral(": Inspecting blogs on server"));
        blogs = client->GetUsersBlogs(details.username, details.password);
    } catch (const GeneralError& error) {
        // The window stays open, showing how far the refresh came and why it stopped.
        if (progress)
            progress->showFailure(error.message());
        reportCommandError(error);
        return;
    }
    status(progress, QStringLiteral("Retrieving data"));
    BackgroundCommits commits;
    for (const TBlog& blog : blogs) {
        QCoreApplication::processEvents();
        status(progress, QStringLiteral("Retrieving data from ") + blog.blogName);
        log(progress, QStringLiteral(": Retrieving data from ") + blog.blogName);
        retrieveBlog(*client, blog, account, progress, commits);
    }
    // The tree shows what is on disk; the window sees the posts in place.
    commits.wait();
    QCoreApplication::processEvents();
    log(progress, QStringLiteral(": Scanning files"));
    commands.scanarticles();
    log(progress, QStringLiteral(": Done"));
    if (progress)
        progress->close();
}
