/*
 * Starts a local XML-RPC blog server. It reads the command line, picks the starting configuration,
 * opens the blog store and the media store over the same data option, then starts the HTTP server
 * and runs the Qt event loop. Any failure before the loop prints one message on stderr and exits
 * with status 1. The first line on stdout carries the port actually bound, which can differ from
 * the one asked for when 0 is given.
 */
#include "blog_store.h"
#include "media_store.h"
#include "sandbox_config.h"
#include "sandbox_http_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

// Prefixes the message with the program's name and returns the exit status that main passes on, so
// every failed start ends with status 1.
int failStart(const QString& message)
{
    std::fprintf(stderr, "quillora-sandbox: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillora-sandbox"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A local blog server speaking the Blogger XML-RPC interface at /RPC2."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port on 127.0.0.1 (0 picks a free one)."),
                                        QStringLiteral("N"), QStringLiteral("8088"));
    const QCommandLineOption dataOption(QStringLiteral("data"),
                                        QStringLiteral("Keep the blogs in DIR/blogs.json."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption configOption(QStringLiteral("config"),
                                          QStringLiteral("Users and blogs to start with (JSON)."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption controlOption(
        QStringLiteral("test-control"),
        QStringLiteral("Serve /control/ to script answers and list requests."));
    parser.addOptions({portOption, dataOption, configOption, controlOption});
    parser.process(app);

    bool portOk = false;
    // toUInt rejects negative and non-numeric text through portOk. The range check then catches
    // numbers that parse but are too large, e.g. "70000".
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535)
        return failStart(QStringLiteral("--port needs a number from 0 to 65535"));

    QString error;
    // The defaults stand unless --config is given. When loading fails, config is empty and
    // failStart prints whatever load wrote into error.
    std::optional<SandboxConfig> config = SandboxConfig::defaults();
    if (parser.isSet(configOption))
        config = SandboxConfig::load(parser.value(configOption), &error);
    if (!config)
        return failStart(error);

    BlogStore store(*config);
    if (!store.open(parser.value(dataOption), &error))
        return failStart(error);

    // An unset --data gives an empty string here, which makes the media store keep uploads in
    // memory only.
    MediaStore media(parser.value(dataOption));
    SandboxHttpServer server(store, media, parser.isSet(controlOption));
    // A return of 0 means the server could not listen, so a successful bind never reports 0, even
    // when port 0 asked for any free port.
    const quint16 bound = server.start(quint16(port));
    if (bound == 0)
        return failStart(QStringLiteral("cannot listen on 127.0.0.1 port %1").arg(port));

    // Tests and scripts read the port from this first line.
    std::printf("Listening on http://127.0.0.1:%u/RPC2\n", unsigned(bound));
    std::fflush(stdout);
    // Nothing is served until the event loop runs.
    return app.exec();
}
