// Storing the posts a refresh fetched, against fetching them: the call and
// decode of getRecentPosts from the sandbox blog server, then the store the
// refresh does with them (the recent-posts writer and the refresh writer,
// one batch per blog), timed separately in the same run. The old store,
// where every file is synced on its own, is timed too for comparison.
//
//   build/bench/refresh/bench_refresh [posts] [folder]
//
// posts defaults to 200 and is fetched as blogs of 200, as a refresh asks.
// The store is timed into an empty folder (a first refresh) and again over
// it with later retrieval dates (the next refresh, bodies unchanged).
// The documents go to a scratch folder under folder (default: the temporary
// folder, a real disk, where syncs cost what they cost the user).

#include "core/durable_batch.h"
#include "documents/document_writers.h"
#include "documents/retrieved_post_writer.h"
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

struct Fetched {
    TBlog blog;
    TBlogPostList posts;
};

// The store of one blog as the refresh does it.
void storeBatched(const QString& folder, const Fetched& fetched, const QDateTime& now)
{
    DurableBatch batch;
    const RetrievedPostWriter writer = retrievedPostWriter(batch, folder, "My blog");
    for (int i = 0; i < fetched.posts.Count(); ++i) {
        const TBlogPost& post = fetched.posts.Items(i);
        writer({post.postid, post.content, post.dateCreated, fetched.blog.blogName});
        writeRefreshedPost(
            batch, folder,
            {"My blog", fetched.blog.blogName, post.postid, post.content, post.dateCreated}, now);
    }
    batch.commit();
}

// The same documents with every file synced on its own.
void storeOneByOne(const QString& folder, const Fetched& fetched, const QDateTime& now)
{
    for (int i = 0; i < fetched.posts.Count(); ++i) {
        const TBlogPost& post = fetched.posts.Items(i);
        const PostCopy copy{"My blog", fetched.blog.blogName, post.postid, post.content,
                            post.dateCreated};
        writeRetrievedPost(folder, copy);
        writeRefreshedPost(folder, copy, now);
    }
}

struct Round {
    qint64 fetch = 0;
    qint64 fresh = 0;
    qint64 repeated = 0;
    qint64 oneByOne = 0;
};

template <typename Store>
qint64 timeStore(const std::vector<Fetched>& fetched, const QString& folder, const QDateTime& now,
                 Store store)
{
    QElapsedTimer timer;
    timer.start();
    for (const Fetched& blog : fetched)
        store(folder, blog, now);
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
    QElapsedTimer timer;
    std::vector<Fetched> fetched;
    timer.start();
    for (int b = 0; b < blogs; ++b) {
        const TBlog blog{QStringLiteral("Blog %1").arg(b + 1), QString::number(b + 1), QString()};
        fetched.push_back({blog, client.GetRecentPosts(blog, "demo", "demo", PostsPerBlog,
                                                       [](const RetrievedPost&) {})});
    }
    round.fetch = timer.nsecsElapsed();
    const QDateTime now = QDateTime::currentDateTime();
    const QString folder = emptyFolder(scratch, QStringLiteral("batched"));
    round.fresh = timeStore(fetched, folder, now, storeBatched);
    // The next refresh: the same posts, every record with a later retrieval date.
    round.repeated = timeStore(fetched, folder, now.addSecs(60), storeBatched);
    round.oneByOne =
        timeStore(fetched, emptyFolder(scratch, QStringLiteral("alone")), now, storeOneByOne);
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
