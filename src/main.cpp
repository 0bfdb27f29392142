#include "shell/data_folder.h"
#include "ui/ql_main.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("quillora");
    QApplication::setOrganizationName("ferrovane");
    QApplication::setApplicationDisplayName("Quillora");
    prepareDataFolder();
    Tfrm_main window;
    window.show();
    return app.exec();
}
