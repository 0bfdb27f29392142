/*
 * Adds spelling entries to the editor's context menu in two steps. The event filter swallows the
 * editor's first context-menu event and sends a copy from a zero-delay timer, with m_reposting
 * letting the copy through. By then the page can answer the spellTarget query that menuOpening
 * makes when the menu is about to show. menuOpening removes the previous entries, then inserts the
 * suggestions, "Add to dictionary", "Ignore all" and a separator above the menu's first action.
 * Entries appear only when an engine is set and the page reports a word.
 */
#include "editing/spell_menu_entries.h"

#include "editing/html_editor.h"
#include "editing/spell_underline.h"
#include "platform/spell_engine.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>

SpellMenuEntries::SpellMenuEntries(QMenu& menu, HtmlEditor& editor, SpellUnderline& underline)
    : QObject(&menu)
    , m_menu(menu)
    , m_editor(editor)
    , m_underline(underline)
{
    connect(&menu, &QMenu::aboutToShow, this, &SpellMenuEntries::menuOpening);
    editor.installEventFilter(this);
}

bool SpellMenuEntries::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_editor || event->type() != QEvent::ContextMenu || m_reposting)
        return QObject::eventFilter(watched, event);
    const auto* asked = static_cast<QContextMenuEvent*>(event);
    // Only the reason and the positions are captured, since the original event no longer exists
    // when the timer fires.
    QTimer::singleShot(0, this,
                       [this, reason = asked->reason(), position = asked->pos(),
                        globalPosition = asked->globalPos()] {
                           QContextMenuEvent again(reason, position, globalPosition);
                           m_reposting = true;
                           QCoreApplication::sendEvent(&m_editor, &again);
                           m_reposting = false;
                       });
    return true;
}

QAction* SpellMenuEntries::addEntry(QAction* before, const char* name, const QString& caption)
{
    auto* action = new QAction(caption, &m_menu);
    action->setObjectName(QString::fromLatin1(name));
    m_menu.insertAction(before, action);
    m_entries << action;
    return action;
}

// The entries of the last opening go first: an entry's own click is over
// by the time the menu opens again.
void SpellMenuEntries::menuOpening()
{
    qDeleteAll(m_entries);
    m_entries.clear();
    // Without an engine the page is not queried at all, and the menu keeps only its own actions.
    const QString word =
        m_engine ? m_editor.control(QStringLiteral("spellTarget")).toString() : QString();
    if (word.isEmpty())
        return;
    // The first action is taken before anything is inserted, so all entries go above the menu's
    // own items in the order they are added. On an empty menu value(0) is null, and insertAction
    // then appends.
    QAction* first = m_menu.actions().value(0);
    // For example, ten suggestions from the engine are cut to the first six.
    const QStringList suggestions = m_engine->suggestions(word).mid(0, MostSuggestions);
    for (const QString& suggestion : suggestions) {
        connect(addEntry(first, "spellsuggestion", suggestion), &QAction::triggered, this,
                [this, suggestion] {
                    m_editor.control(QStringLiteral("spellReplaceTarget"), {suggestion});
                });
    }
    if (suggestions.isEmpty())
        addEntry(first, "spellnosuggestion", QStringLiteral("(no suggestions)"))->setEnabled(false);
    // The engine is captured by value, so a later setEngine does not change which engine these
    // entries act on.
    SpellEngine* engine = m_engine;
    connect(addEntry(first, "spelladd", QStringLiteral("Add to dictionary")), &QAction::triggered,
            this, [this, engine, word] {
                engine->addToPersonalList(word);
                m_underline.accept(word);
            });
    connect(addEntry(first, "spellignore", QStringLiteral("Ignore all")), &QAction::triggered, this,
            [this, engine, word] {
                engine->ignore(word);
                m_underline.accept(word);
            });
    m_entries << m_menu.insertSeparator(first);
}
