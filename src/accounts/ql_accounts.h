// The Account manager window (Tfrm_accounts).
#pragma once

#include "core/account_details.h"
#include "accounts/account_pages.h"
#include "accounts/entry_commands.h"
#include "accounts/server_catalogue.h"

#include <QDialog>

class EntryListModel;
class QTabWidget;

// The Account manager: the user picks a blog service from servers.ini, enters
// the credentials for it and, in advanced mode, its server details and an FTP
// space for media. Finish saves the entry and makes it the active account;
// the caller then reads activeAccount() and accountDetails().
class Tfrm_accounts : public QDialog {
    Q_OBJECT
public:
    // `advanced` is the main window's mode, which the dialog starts in.
    explicit Tfrm_accounts(bool advanced, QWidget* parent = nullptr);

    bool accountSaved() const { return m_saved; }
    QString activeAccount() const { return m_activeAccount; }
    const AccountDetails& accountDetails() const { return m_accountDetails; }

    // The dialog's own advanced mode, which starts as the main window's.
    bool advancedMode() const { return m_advanced; }
    // Shows the advanced controls exactly in advanced mode.
    void set_modus();

signals:
    // "Check for new servers": the main window's server-list timer should
    // run, so that the update dialog opens on top of this one.
    void serverListCheckRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void connectSelectionPage();
    void connectDetailsPages();
    void fillEntries();
    int selectedRow() const;
    void selectRow(int row);

    void openSelectedEntry();
    void setOpenedEntry(const QString& name);
    void loadEntry(const QString& name);
    void addEntry();
    void renameEntry();
    void deleteEntry();
    void portFieldLeft();
    void toggleAdvanced();
    void stepPage(int step);
    void updateEnabling();
    void finish();
    EntryFields enteredFields() const;
    AccountDetails detailsFrom(const EntryFields& fields) const;

    ServerCatalogue m_catalogue;
    EntryListModel* m_entries;
    EntryCommands m_commands;
    QTabWidget* m_pages = nullptr;
    SelectionPage m_selection;
    DetailsPage m_details;
    FtpPage m_ftp;
    bool m_advanced;
    bool m_saved = false;
    // The entry shown on pages 2 and 3, which Finish saves.
    QString m_openedEntry;
    QString m_activeAccount;
    AccountDetails m_accountDetails;
};
