#include "platform/instance_lock.h"
#include "shell/data_folder.h"
#include "ui/ql_main.h"
#include "ui/startup_sequence.h"

#include <QApplication>
#include <QOpenGLContext>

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

} // namespace

int main(int argc, char* argv[])
{
    // The lock records the program's name, so that a lock left by a crashed
    // instance is not mistaken for one held by an unrelated process.
    QCoreApplication::setApplicationName("quillora");
    InstanceLock instance("QuilloraMutex_QL");
    if (!instance.tryAcquire())
        return 0;

    // The editor's web views need shared OpenGL contexts, asked for before
    // the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    drawPagesInSoftwareWithoutSharedContext();
    QApplication::setOrganizationName("ferrovane");
    QApplication::setApplicationDisplayName("Quillora");
    prepareDataFolder();
    markFreshInstallation();
    Tfrm_main window(QApplication::arguments().mid(1));
    window.show();
    return app.exec();
}
