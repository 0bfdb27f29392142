#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

// The main menu. Every entry carries an object name, so the commands that
// later parts of the program build reach it with action(name); entries whose
// command does not exist yet are present and do nothing.
class MainMenu : public QObject {
    Q_OBJECT
public:
    explicit MainMenu(QMenuBar* bar);

    // The entry with that object name; asserts that it exists.
    QAction* action(const QString& name) const;
    // The hidden "Accounts" menu.
    QMenu* accountsMenu() const { return m_accounts; }
    QMenu* languagesMenu() const { return m_languages; }
    // Tools › "Spelling language".
    QMenu* spellingMenu() const { return m_spelling; }

private:
    struct Entry;
    QMenu* addMenu(const QString& title, const char* name, std::initializer_list<Entry> entries);

    QMenuBar* m_bar;
    QHash<QString, QAction*> m_actions;
    QMenu* m_languages = nullptr;
    QMenu* m_accounts = nullptr;
    QMenu* m_spelling = nullptr;
};
