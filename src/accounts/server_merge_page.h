#pragma once

#include "accounts/process_update.h"
#include "accounts/server_catalogue.h"
#include "core/ini_file.h"

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QPushButton;

// The merge page of the server list update: the new services, the user's
// entries and the withdrawn services side by side. Each move and each
// deletion changes servers.ini at once; nothing is undone on closing.
class ServerMergePage : public QWidget {
    Q_OBJECT
public:
    // `services` and `withdrawals` are the downloaded lists the names come from.
    ServerMergePage(const UpdateLists& lists, const IniFile& services, const IniFile& withdrawals,
                    QWidget* parent = nullptr);

    // ">>": the selected new service goes into servers.ini, unless the file
    // holds it already; either way it leaves the new services.
    void moveSelected();
    // Deletes the selected withdrawn service from servers.ini after asking.
    void deleteSelected();
    // Shows why the withdrawn service at that row goes.
    void showReason(int row);

signals:
    // "&Done".
    void done();

private:
    void build(const UpdateLists& lists);

    ServerCatalogue m_catalogue;
    IniFile m_services;
    IniFile m_withdrawals;
    QListWidget* newlist = nullptr;
    QListWidget* existinglist = nullptr;
    QListWidget* deletelist = nullptr;
};
