#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;

// One entry of servers.ini as the accounts menus show it.
struct MenuAccount {
    QString name;
    // A user name and a password are both present.
    bool usable = false;
};

// The two menus that list the accounts: the drop-down of the "Account
// manager" toolbar button (accounts in descending order above a separator and
// "Add / Edit accounts") and the hidden "Accounts" menu of the main menu.
class AccountsMenus : public QObject {
    Q_OBJECT
public:
    AccountsMenus(QMenu* dropDown, QMenu* accountsMenu, QObject* parent = nullptr);

    // Replaces the account entries of both menus. `accounts` in any order;
    // `activeServer` gets the check marks; `hideServers` is the stored
    // setting, "yes" leaving unusable accounts out.
    void rebuild(QList<MenuAccount> accounts, const QString& activeServer,
                 const QString& hideServers);

    // "Add / Edit accounts" of the drop-down.
    QAction* addEditAccounts() const { return m_addEdit; }

    static QString caption(const QString& accountName);

signals:
    // An account entry was clicked; the check mark has moved to it.
    void accountChosen(const QString& accountName);

private:
    QAction* makeEntry(QMenu* menu, const MenuAccount& account, const QString& activeServer,
                       bool hide);
    void choose(QAction* clicked);
    void clear();

    QMenu* m_dropDown;
    QMenu* m_accountsMenu;
    QAction* m_separator;
    QAction* m_addEdit;
    QAction* m_noAccounts = nullptr;
    QList<QAction*> m_entries;
};
