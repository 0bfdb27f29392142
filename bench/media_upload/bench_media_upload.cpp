// Uploading a 20 MB picture to the sandbox blog with metaWeblog.newMediaObject:
// the time it takes and the peak memory of the process during the upload,
// against the process's resident memory just before it. The request's
// base64 alone would be 27 MB, so a peak far below that shows the body
// was made while it was sent.
//
//     build/bench/media_upload/bench_media_upload [megabytes]

#include "platform/http_transport.h"
#include "protocol/tblogger.h"
#include "support/sandbox_server.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
qint64 statusKb(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Lets the peak figure start again from the present one.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// A PNG signature and random bytes, written a megabyte at a time so that the
// picture is never in this process's memory.
bool writePicture(const QString& path, int megabytes, QCryptographicHash& hash)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray piece(1024 * 1024, Qt::Uninitialized);
    for (int i = 0; i < megabytes; ++i) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(piece.data()),
                                              piece.size() / 4);
        if (i == 0)
            piece.replace(0, 8, "\x89PNG\r\n\x1a\n");
        hash.addData(piece);
        if (file.write(piece) != piece.size())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int megabytes = argc > 1 ? QByteArray(argv[1]).toInt() : 20;
    SandboxServer sandbox;
    QTemporaryDir folder;
    if (!sandbox.isRunning() || !folder.isValid()) {
        std::fprintf(stderr, "no sandbox: %s\n", qPrintable(sandbox.errorString()));
        return 1;
    }
    const QString path = folder.filePath(QStringLiteral("picture.png"));
    QCryptographicHash sent(QCryptographicHash::Sha256);
    if (!writePicture(path, megabytes, sent)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    TBlogger blogger(sandbox.host(), sandbox.port(), sandbox.rpcPath(), ClientSettings());
    // One small call first, so that curl and the decoder are set up in the idle figure.
    blogger.ListMethods();

    resetPeak();
    const qint64 idleKb = statusKb("VmRSS");
    QElapsedTimer timer;
    timer.start();
    const QString url =
        blogger.NewMediaObject({"", "1", ""}, QStringLiteral("demo"), QStringLiteral("demo"),
                               QStringLiteral("big.png"), QStringLiteral("image/png"), path);
    const qint64 elapsedMs = timer.elapsed();
    const qint64 peakKb = statusKb("VmHWM");

    HttpGetRequest get;
    get.url = url;
    get.totalTimeoutSeconds = 600;
    const bool same = QCryptographicHash::hash(HttpTransport::get(get),
                                               QCryptographicHash::Sha256) == sent.result();
    std::printf("picture %d MB, upload %lld ms; resident before %lld kB, peak during %lld kB "
                "(+%lld kB); served back %s\n",
                megabytes, elapsedMs, idleKb, peakKb, peakKb - idleKb,
                same ? "unchanged" : "CHANGED");
    return same ? 0 : 1;
}
