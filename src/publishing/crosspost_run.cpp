/*
 * Posts one entry to the blogs named by a list of preset rows. crosspost walks the rows in order
 * and gives each one a RowPosting. RowPosting reads the account from the server catalogue, gets a
 * password, fetches the blog list once and posts to every blog whose name matches. All results
 * land in one shared CrosspostOutcome as took, refused or notTried lines, each named by
 * crosspostTarget. A blog list that fails stops the run, and every later row is marked as not
 * tried.
 */
#include "publishing/crosspost_run.h"

#include "accounts/server_catalogue.h"
#include "platform/prompter.h"
#include "protocol/ebloggerexception.h"
#include "protocol/tblogger.h"
#include "publishing/title_line.h"
#include "shell/blogger_client_setup.h"

namespace {
// Appended after the target, so a line reads "Blog (account): the blog list could not be fetched:
// " followed by the reason.
const QString ListFailed = QStringLiteral(": the blog list could not be fetched: ");
const QString NoSuchBlog = QStringLiteral(": the account has no blog of this name any more");

QString passwordFor(const AccountDetails& account)
{
    if (!account.password.isEmpty())
        return account.password;
    // Asked for each row and never stored: the user chose not to keep it.
    const InputRequest request{QStringLiteral("Please enter password"), QString(), QString(), true};
    // Cancelling the prompt gives an empty password, which is sent as it is.
    return prompter().input(request).value_or(QString());
}

// The entry as this account's blogs get it: accounts that keep the title
// inside the content get the title line single publishing gives them, or the
// post would reach them without a title.
QString entryFor(const AccountDetails& account, const CrosspostEntry& entry)
{
    if (!account.titleSupport)
        return entry.text;
    // Only the entry text of withTitleLine's result is used.
    return withTitleLine(entry.text, entry.title, account.titleStart, account.titleEnd).entry;
}

// Matched exactly, case included: a preset row names its blog as the server
// did when the list was made.
QList<TBlog> blogsNamed(const TBlogList& blogs, const QString& name)
{
    QList<TBlog> named;
    for (const TBlog& blog : blogs) {
        // Several blogs of the same name all match, and each of them gets the entry.
        if (blog.blogName == name)
            named.append(blog);
    }
    return named;
}

class RowPosting {
public:
    // The target text is built once here, so every outcome line of this row names the blog the
    // same way.
    RowPosting(const PresetRow& row, const CrosspostProgress& progress, CrosspostOutcome& outcome)
        : m_row(row)
        , m_progress(progress)
        , m_outcome(outcome)
        , m_target(crosspostTarget(row.blogName, row.accountName))
    {
    }

    // False when the row's blog list could not be fetched.
    bool post(const CrosspostEntry& entry)
    {
        // An account missing from the catalogue is not reported here; its empty details go on to
        // the client set-up.
        const AccountDetails account =
            ServerCatalogue().accountDetails(m_row.accountName).value_or(AccountDetails());
        const QString password = passwordFor(account);
        std::unique_ptr<TBlogger> blogger;
        TBlogList blogs;
        try {
            blogger = setUpBloggerClient(account.address, account.port, account.path);
            m_progress.status(QStringLiteral("Retrieving User information.."));
            m_progress.status(QStringLiteral("Retrieving Blog information from ") +
                              account.address);
            blogs = blogger->GetUsersBlogs(account.username, password);
        } catch (const GeneralError& error) {
            prompter().message(MessageIcon::Error, error.message());
            // Only this row is recorded here; crosspost adds the rows that follow it.
            m_outcome.notTried << m_target + ListFailed + error.message();
            return false;
        }
        m_progress.status(QStringLiteral("Parsing Blog information.."));
        const QList<TBlog> named = blogsNamed(blogs, m_row.blogName);
        m_progress.status(QString());
        // A row with no matching blog still returns true, so the run goes on to the next row.
        if (named.isEmpty())
            m_outcome.notTried << m_target + NoSuchBlog;
        const QString text = entryFor(account, entry);
        for (const TBlog& blog : named)
            postTo(*blogger, blog, account.username, password, text);
        return true;
    }

private:
    void postTo(TBlogger& blogger, const TBlog& blog, const QString& username,
                const QString& password, const QString& text)
    {
        m_progress.status(QStringLiteral("Posting in progress.."));
        m_progress.status(QStringLiteral("posting to ") + blog.blogName);
        try {
            blogger.NewPost(blog, username, password, text, true);
            m_outcome.took << m_target;
        } catch (const EBloggerException& fault) {
            prompter().message(MessageIcon::None, fault.message());
            m_outcome.refused << m_target + QStringLiteral(": ") + fault.message();
        } catch (const GeneralError& error) {
            m_progress.status(error.message());
            m_outcome.refused << m_target + QStringLiteral(": ") + error.message();
        }
    }

    // These are references into crosspost's arguments and locals; RowPosting lives only as a
    // temporary inside crosspost's loop.
    const PresetRow& m_row;
    const CrosspostProgress& m_progress;
    CrosspostOutcome& m_outcome;
    const QString m_target;
};
} // namespace

CrosspostRun crosspost(const QList<PresetRow>& rows, const CrosspostEntry& entry,
                       const CrosspostProgress& progress)
{
    CrosspostRun run;
    for (int i = 0; i < rows.size(); ++i) {
        progress.rowStarted(i);
        if (RowPosting(rows[i], progress, run.outcome).post(entry))
            continue;
        run.completed = false;
        // Example: with rows A, B and C, if B's list fails, notTried gets B's reason and then C.
        // A's results stay as they were.
        for (const PresetRow& untried : rows.mid(i + 1))
            run.outcome.notTried << crosspostTarget(untried.blogName, untried.accountName);
        break;
    }
    return run;
}
