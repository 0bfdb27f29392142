// Storing the posts a refresh fetched, against fetching them. The refresh is
// run as the program runs it: each blog's getRecentPosts call and decode from
// the sandbox blog server, its posts composed into one batch by the refresh
// writer, and the batch committed on a worker while the next blog is fetched.
// The store's cost is what the whole refresh takes beyond the same calls and
// decodes alone, timed in the same round. The old store, where every file is
// synced on its own (both copies of each post, as the refresh once wrote
// them), is timed too for comparison.
//
//   build/bench/refresh/bench_refresh [posts] [folder]
//
// posts defaults to 200 and is fetched as blogs of 200, as a refresh asks.
// The refresh is timed into an empty folder (a first refresh) and again over
// it with later retrieval dates (the next refresh, bodies unchanged).
// The documents go to a scratch folder under folder (default: the temporary
// folder, a real disk, where syncs cost what they cost the user).

#include "core/background_commits.h"
#include "documents/document_writers.h"
#include "protocol/tblogger.h"
#include "support/bench_support.h"
#include "support/sandbox_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int PostsPerBlog = 200;
constexpr int Rounds = 5;

// About 4 KB of HTML per post, as the decoder benchmark sends.
QString postContent(int blog, int post)
{
    QString content = QStringLiteral("<title>Post %1 of blog %2</title>").arg(post).arg(blog);
    for (int p = 0; p < 20; ++p)
        content += QStringLiteral("<p>Caf\u00e9 notes, part %1: the quick brown fox jumps over "
                                  "<a href=\"http://example.org/?x=1&amp;y=2\">a link</a> and "
                                  "keeps on writing long lines of text that fill a post.</p>\n")
                       .arg(p);
    return content;
}

QByteArray sandboxConfig(int blogs)
{
    QJsonArray blogList;
    for (int b = 0; b < blogs; ++b) {
        QJsonArray posts;
        for (int p = 0; p < PostsPerBlog; ++p)
            posts.append(QJsonObject{{"author", "demo"},
                                     {"dateCreated", "20240301T08:00:00"},
                                     {"content", postContent(b, p)},
                                     {"publish", true}});
        blogList.append(QJsonObject{{"blogid", QString::number(b + 1)},
                                    {"blogName", QStringLiteral("Blog %1").arg(b + 1)},
                                    {"users", QJsonArray{"demo"}},
                                    {"posts", posts}});
    }
    const QJsonObject user{{"username", "demo"}, {"password", "demo"}, {"userid", "1"},
                           {"nickname", "Demo"}, {"firstname", ""},    {"lastname", ""},
                           {"email", ""},        {"url", ""}};
    return QJsonDocument(QJsonObject{{"users", QJsonArray{user}}, {"blogs", blogList}}).toJson();
}

TBlog blogNumber(int b)
{
    return {QStringLiteral("Blog %1").arg(b + 1), QString::number(b + 1), QString()};
}

// The calls and decodes alone; the posts they bring.
std::vector<TBlogPostList> fetchAll(TBlogger& client, int blogs)
{
    std::vector<TBlogPostList> fetched;
    for (int b = 0; b < blogs; ++b)
        fetched.push_back(client.GetRecentPosts(blogNumber(b), "demo", "demo", PostsPerBlog,
                                                [](const RetrievedPost&) {}));
    return fetched;
}

void refresh(TBlogger& client, int blogs, const QString& folder, const QDateTime& now)
{
    BackgroundCommits commits;
    for (int b = 0; b < blogs; ++b) {
        const TBlog blog = blogNumber(b);
        auto batch = std::make_unique<DurableBatch>();
        const TBlogPostList posts =
            client.GetRecentPosts(blog, "demo", "demo", PostsPerBlog, [](const RetrievedPost&) {});
        for (int i = 0; i < posts.Count(); ++i) {
            const TBlogPost& post = posts.Items(i);
            writeRefreshedPost(
                *batch, folder,
                {"My blog", blog.blogName, post.postid, post.content, post.dateCreated}, now);
        }
        commits.commit(std::move(batch));
    }
    commits.wait();
}

// The same documents with every file synced on its own.
void storeOneByOne(const QString& folder, const std::vector<TBlogPostList>& fetched,
                   const QDateTime& now)
{
    for (size_t b = 0; b < fetched.size(); ++b) {
        for (int i = 0; i < fetched[b].Count(); ++i) {
            const TBlogPost& post = fetched[b].Items(i);
            const PostCopy copy{"My blog", blogNumber(int(b)).blogName, post.postid, post.content,
                                post.dateCreated};
            writeRetrievedPost(folder, copy);
            writeRefreshedPost(folder, copy, now);
        }
    }
}

struct Round {
    qint64 fetch = 0;
    qint64 fresh = 0;
    qint64 repeated = 0;
    qint64 oneByOne = 0;
};

template <typename Work> qint64 timed(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

// A folder of its own for each store into an empty folder.
QString emptyFolder(const QString& scratch, const QString& name)
{
    const QString folder = scratch + QLatin1Char('/') + name + QLatin1Char('/');
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

Round oneRound(TBlogger& client, int blogs, const QString& scratch)
{
    Round round;
    std::vector<TBlogPostList> fetched;
    round.fetch = timed([&] { fetched = fetchAll(client, blogs); });
    const QDateTime now = QDateTime::currentDateTime();
    const QString folder = emptyFolder(scratch, QStringLiteral("batched"));
    round.fresh = timed([&] { refresh(client, blogs, folder, now); }) - round.fetch;
    // The next refresh: the same posts, every record with a later retrieval date.
    round.repeated = timed([&] { refresh(client, blogs, folder, now.addSecs(60)); }) - round.fetch;
    const QString alone = emptyFolder(scratch, QStringLiteral("alone"));
    round.oneByOne = timed([&] { storeOneByOne(alone, fetched, now); });
    return round;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int posts = argc > 1 ? std::max(PostsPerBlog, atoi(argv[1])) : PostsPerBlog;
    const int blogs = posts / PostsPerBlog;
    const QString base = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::tempPath();
    QTemporaryDir scratch(base + QStringLiteral("/quillora-bench-XXXXXX"));
    if (!scratch.isValid())
        return 1;
    QFile config(scratch.path() + QStringLiteral("/sandbox.json"));
    if (!config.open(QIODevice::WriteOnly) || config.write(sandboxConfig(blogs)) < 0)
        return 1;
    config.close();

    SandboxServer sandbox({config.fileName(), QString()});
    if (!sandbox.isRunning()) {
        std::fprintf(stderr, "sandbox: %s\n", qPrintable(sandbox.errorString()));
        return 1;
    }
    TBlogger client(sandbox.host(), sandbox.port(), sandbox.rpcPath(), ClientSettings());

    std::vector<qint64> fetch, fresh, repeated, oneByOne;
    for (int r = 0; r < Rounds; ++r) {
        const Round round = oneRound(client, blogs, scratch.path());
        fetch.push_back(round.fetch);
        fresh.push_back(round.fresh);
        repeated.push_back(round.repeated);
        oneByOne.push_back(round.oneByOne);
    }
    const double fetchMs = medianMs(fetch);
    const double freshMs = medianMs(fresh);
    const double repeatedMs = medianMs(repeated);
    std::printf("folder:                             %s\n", qPrintable(scratch.path()));
    std::printf("posts:                              %d (%d blogs of %d)\n", blogs * PostsPerBlog,
                blogs, PostsPerBlog);
    std::printf("call and decode:                    %8.1f ms\n", fetchMs);
    std::printf("store, first refresh:               %8.1f ms  ratio %.2f\n", freshMs,
                freshMs / fetchMs);
    std::printf("store, next refresh (new records):  %8.1f ms  ratio %.2f\n", repeatedMs,
                repeatedMs / fetchMs);
    std::printf("store, each document synced alone:  %8.1f ms  ratio %.2f\n", medianMs(oneByOne),
                medianMs(oneByOne) / fetchMs);
    std::printf("(medians of %d rounds; target ratio <= 0.50)\n", Rounds);
    return std::max(freshMs, repeatedMs) / fetchMs <= 0.5 ? 0 : 2;
}
