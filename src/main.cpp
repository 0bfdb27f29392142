#include "integration/program_version.h"
#include "platform/handover_sender.h"
#include "platform/instance_lock.h"
#include "shell/command_line.h"
#include "shell/data_folder.h"
#include "ui/ql_main.h"
#include "ui/startup_sequence.h"

#include <QApplication>
#include <QDir>
#include <QOpenGLContext>
#include <cstdio>

namespace {

// Without a working OpenGL (a display without GLX, the offscreen platform)
// the shared context could not be made. The web engine is then told to draw
// in software before it starts, rather than finding out and warning.
void drawPagesInSoftwareWithoutSharedContext()
{
    const QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    if (shared && shared->isValid())
        return;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu " + qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"));
}

// The command line as given, read before any application object exists:
// `--version` and the hand-over to a running instance need none.
QStringList givenArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char* argv[])
{
    const QStringList arguments = expandSchemeLinks(givenArguments(argc, argv));
    if (asksForVersion(arguments)) {
        std::printf("Quillora %s\n", qPrintable(programVersion()));
        return 0;
    }
    // The lock records the program's name, so that a lock left by a crashed
    // instance is not mistaken for one held by an unrelated process.
    QCoreApplication::setApplicationName("quillora");
    InstanceLock instance("QuilloraMutex_QL");
    if (!instance.tryAcquire()) {
        // The running instance starts the entry; this start ends silently
        // whether or not it could be reached.
        QCoreApplication handing(argc, argv);
        handOverArguments(instance.socketFileName(),
                          handoverArguments(arguments, QDir::currentPath()));
        return 0;
    }

    // The editor's web views need shared OpenGL contexts, asked for before
    // the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    drawPagesInSoftwareWithoutSharedContext();
    QApplication::setOrganizationName("ferrovane");
    QApplication::setApplicationDisplayName("Quillora");
    prepareDataFolder();
    markFreshInstallation();
    Tfrm_main window(expandSchemeLinks(QApplication::arguments().mid(1)));
    window.show();
    return app.exec();
}
