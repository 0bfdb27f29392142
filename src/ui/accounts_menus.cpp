/*
 * Keeps the account entries of the drop-down and the accounts menu in step. rebuild clears the old
 * entries, sorts the accounts and makes two checkable actions per account: one appended to the
 * accounts menu, and one with an icon inserted at the top of the drop-down. Each action is
 * parented to its menu and listed in m_entries, which clear uses to take them out at the next
 * rebuild. Clicking any entry leaves only that action checked and emits accountChosen with the
 * account name stored on it.
 */
#include "ui/accounts_menus.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

namespace {
// This is the property that holds the full account name on each action, because the caption may
// have lost characters.
const char accountProperty[] = "accountName";

QIcon accountIcon(bool usable)
{
    return QIcon(usable ? QStringLiteral(":/icons/main/account-usable.svg")
                        : QStringLiteral(":/icons/main/account-unusable.svg"));
}
} // namespace

// The separator and "Add / Edit accounts" are appended once, here. Account entries are later
// inserted before them.
AccountsMenus::AccountsMenus(QMenu* dropDown, QMenu* accountsMenu, QObject* parent)
    : QObject(parent)
    , m_dropDown(dropDown)
    , m_accountsMenu(accountsMenu)
    , m_separator(dropDown->addSeparator())
    , m_addEdit(dropDown->addAction(QStringLiteral("Add / Edit accounts")))
{
    m_addEdit->setObjectName("addeditaccounts");
}

// For example, "R&D" becomes "RD". The name stored on the action keeps the "&".
QString AccountsMenus::caption(const QString& accountName)
{
    // Without "&" no letter of the name turns into a shortcut.
    return QString(accountName).remove(QLatin1Char('&'));
}

void AccountsMenus::rebuild(QList<MenuAccount> accounts, const QString& activeServer,
                            const QString& hideServers)
{
    clear();
    // Names are sorted case-insensitively in ascending order; names that compare equal keep their
    // input order.
    std::stable_sort(accounts.begin(), accounts.end(), [](const auto& a, const auto& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    const bool hide = hideServers == QLatin1String("yes");
    bool anyUsable = false;
    for (const MenuAccount& account : accounts) {
        m_accountsMenu->addAction(makeEntry(m_accountsMenu, account, activeServer, hide));
        QAction* entry = makeEntry(m_dropDown, account, activeServer, hide);
        entry->setIcon(accountIcon(account.usable));
        // Each entry is inserted before the current first action, which reverses the sorted order.
        // Sorted A, B, C shows as C, B, A above the separator. On an empty menu, value(0) yields
        // null, and insertAction then appends.
        m_dropDown->insertAction(m_dropDown->actions().value(0), entry);
        anyUsable = anyUsable || account.usable;
    }
    // When there are no usable accounts, including when the list is empty, the message line is
    // appended after "Add / Edit accounts".
    if (!anyUsable) {
        m_noAccounts = m_dropDown->addAction(
            QStringLiteral("No Active accounts found, please use account manager to create one."));
        m_noAccounts->setObjectName("noactiveaccounts");
    }
}

QAction* AccountsMenus::makeEntry(QMenu* menu, const MenuAccount& account,
                                  const QString& activeServer, bool hide)
{
    auto* entry = new QAction(caption(account.name), menu);
    entry->setProperty(accountProperty, account.name);
    entry->setCheckable(true);
    // The check mark goes only to an exact, case-sensitive match of the full name.
    entry->setChecked(account.name == activeServer);
    entry->setEnabled(account.usable);
    // Unusable entries are always disabled; they are hidden only when the setting is "yes".
    entry->setVisible(account.usable || !hide);
    connect(entry, &QAction::triggered, this, [this, entry] { choose(entry); });
    m_entries.append(entry);
    return entry;
}

void AccountsMenus::choose(QAction* clicked)
{
    for (QAction* entry : std::as_const(m_entries))
        entry->setChecked(entry == clicked);
    emit accountChosen(clicked->property(accountProperty).toString());
}

void AccountsMenus::clear()
{
    // The message line joins m_entries so that the loop removes and frees it. Resetting the
    // pointer means a rebuild with usable accounts leaves none behind.
    if (m_noAccounts)
        m_entries.append(std::exchange(m_noAccounts, nullptr));
    // A rebuild can run inside the click of an entry: the entries leave the
    // menus now and are freed once that click is over.
    for (QAction* entry : std::as_const(m_entries)) {
        m_dropDown->removeAction(entry);
        m_accountsMenu->removeAction(entry);
        entry->deleteLater();
    }
    m_entries.clear();
}
