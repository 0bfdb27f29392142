/*
 * Creates the spelling object for the visual editor, sets it to the chosen language and binds
 * Tools › "Spellcheck entry" to its check. It then fills the "Spelling language" submenu with one
 * exclusive, checkable entry per dictionary found. Last, it builds a now-playing helper over the
 * session bus's media players for the editor toolbar's song menu, and lets each `Timer3` timeout
 * poll it.
 */
#include "ui/spell_wiring.h"

#include "editing/editor_context_menu.h"
#include "editing/editor_host.h"
#include "editing/editor_panel.h"
#include "editing/editor_toolbar.h"
#include "editing/html_editor.h"
#include "editing/now_playing.h"
#include "editing/spelling.h"
#include "platform/mpris_players.h"
#include "ui/main_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTimer>

namespace {

// One radio entry per dictionary found; the chosen one is ticked.
void fillLanguageMenu(QMenu* languages, Spelling* spelling)
{
    // The group, parented to the menu, makes the entries exclusive, so ticking one unticks the
    // others.
    auto* group = new QActionGroup(languages);
    for (const QString& language : Spelling::languages()) {
        QAction* choice = languages->addAction(language);
        choice->setCheckable(true);
        // Only the entry equal to the spelling's current language starts ticked; if none matches,
        // none is ticked.
        choice->setChecked(language == spelling->language());
        group->addAction(choice);
        QObject::connect(choice, &QAction::triggered, spelling,
                         [spelling, language] { spelling->setLanguage(language); });
    }
    // With no dictionary at all the submenu is disabled instead of being left empty.
    languages->setEnabled(!group->actions().isEmpty());
}

void connectNowPlaying(EditorHost& host, MainCommands& commands, QTimer* Timer3)
{
    QMenu* songMenu = host.panel()->toolbar()->nowPlayingMenu();
    // Both the player list and the now-playing helper are parented to `host`, so they are
    // destroyed with the editor host.
    auto* players = new MprisPlayers(QDBusConnection::sessionBus(), &host);
    auto* nowPlaying =
        new NowPlaying(*players, *host.editor(), commands, songMenu->findChild<QAction*>("wmp"),
                       songMenu->findChild<QAction*>("winamp"), &host);
    QObject::connect(Timer3, &QTimer::timeout, nowPlaying, &NowPlaying::poll);
}

} // namespace

void connectSpellingAndNowPlaying(MainMenu& menu, EditorHost& host, EditorContextMenu& contextMenu,
                                  MainCommands& commands, QTimer* Timer3)
{
    auto* spelling = new Spelling(*host.editor(), contextMenu);
    // The language is set before the submenu is filled, so the submenu's comparison ticks the
    // stored choice.
    spelling->setLanguage(Spelling::chosenLanguage());
    QObject::connect(menu.action("spellcheckentry1"), &QAction::triggered, spelling,
                     &Spelling::checkEntry);
    fillLanguageMenu(menu.spellingMenu(), spelling);
    connectNowPlaying(host, commands, Timer3);
}
