/*
 * Connects Tools › "Add to FeedDemon". The list file and the program path are looked up anew on
 * each click.
 */
#include "ui/feeddemon_wiring.h"

#include "integration/feeddemon_list.h"
#include "integration/feeddemon_location.h"
#include "ui/main_menu.h"

#include <QAction>
#include <QCoreApplication>

void connectFeedDemonCommand(MainMenu& menu, MainCommands& commands)
{
    QAction* entry = menu.action("addtofeeddemon1");
    QObject::connect(entry, &QAction::triggered, entry, [&commands] {
        addToFeedDemon(commands, feedDemonListFile(),
                       programPathForWine(QCoreApplication::applicationFilePath()));
    });
}
