#pragma once

#include <QList>

class PortField;
class QAbstractItemModel;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QWidget;

// The Account manager's three pages. Each builder makes the page's controls,
// names them (the object name is the member's name) and lays them out; the
// dialog connects them.

struct SelectionPage {
    QWidget* page = nullptr;
    QTreeView* serverlist = nullptr;
    QPushButton* signup = nullptr;
    QPushButton* checkservers = nullptr;
    QPushButton* addserver = nullptr;
    QPushButton* renameserver = nullptr;
    QPushButton* deleteserver = nullptr;
    QPushButton* selection_next = nullptr;
};
SelectionPage buildSelectionPage(QAbstractItemModel* entries);

struct DetailsPage {
    QWidget* page = nullptr;
    QLineEdit* username = nullptr;
    QLineEdit* password = nullptr;
    QCheckBox* savepassword = nullptr;
    QPushButton* toggleadvanced = nullptr;
    QGroupBox* advancedoptions = nullptr;
    QLineEdit* address = nullptr;
    // Fills address, port and path from the blog's web address in "Address".
    QPushButton* findsettings = nullptr;
    QLineEdit* rpcpath = nullptr;
    PortField* portnumber = nullptr;
    QCheckBox* titlesupport = nullptr;
    QLineEdit* titlestart = nullptr;
    QLineEdit* titleend = nullptr;
    QPushButton* details_previous = nullptr;
    QPushButton* details_next = nullptr;
    QPushButton* details_finish = nullptr;
};
DetailsPage buildDetailsPage();

struct FtpPage {
    QWidget* page = nullptr;
    QCheckBox* useftp = nullptr;
    QLineEdit* ftp_server = nullptr;
    QLineEdit* ftp_remotedir = nullptr;
    QLineEdit* ftp_username = nullptr;
    QLineEdit* ftp_password = nullptr;
    QLineEdit* baseurl = nullptr;
    // The five fields and their labels, which the check box enables.
    QList<QWidget*> governed;
    QPushButton* ftp_previous = nullptr;
    QPushButton* ftp_finish = nullptr;
};
FtpPage buildFtpPage();
