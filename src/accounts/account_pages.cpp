/*
 * Builds the widgets of the Account manager's selection, details and FTP pages and returns their
 * pointers in plain structs for the dialog to connect. Each builder creates its controls through
 * small helpers that give each one an object name, hands a fresh page widget to DialogFrame for a
 * heading and body layout, fills that body with fields or a list, and ends with a bottom row of
 * buttons. The only state is the struct being filled; advancedGroup writes into the details struct
 * directly.
 */
#include "accounts/account_pages.h"

#include "accounts/entry_list_model.h"
#include "accounts/port_field.h"
#include "shell/dialog_frame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Sets the object name and returns the same pointer with its own type, so creating, naming and
// storing a control fit in one expression.
template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// No button of the dialog is a default button: Enter in a field must not
// start a sign-up, a deletion or Finish.
QPushButton* button(const QString& text, const char* name)
{
    auto* made = named(new QPushButton(text), name);
    // QPushButton's autoDefault would otherwise let a focused button take Enter inside a dialog.
    made->setAutoDefault(false);
    return made;
}

// An icon-only button: its text is empty, so the tooltip is its only label. The picture is a file
// name under the accounts icon resource folder, e.g. "add.svg" gives ":/icons/accounts/add.svg".
QPushButton* pictureButton(const char* picture, const QString& hint, const char* name)
{
    QPushButton* made = button(QString(), name);
    made->setIcon(QIcon(QStringLiteral(":/icons/accounts/") + QLatin1String(picture)));
    made->setIconSize(QSize(20, 20));
    made->setToolTip(hint);
    return made;
}

// A masked field shows a replacement character for each typed one; the style sheet chooses that
// character by its code point.
QLineEdit* field(const char* name, bool masked = false)
{
    auto* made = named(new QLineEdit, name);
    if (masked) {
        made->setEchoMode(QLineEdit::Password);
        made->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    }
    return made;
}

// Setting the buddy ties the label to its control, so a mnemonic in the label's text would move
// focus to that control.
QLabel* caption(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// The DialogFrame object is not kept; the page is filled through the body layout it returns. The
// bottom margin of 8 sits under the button row, and the side margins are zero because each section
// added later sets its own 8-pixel sides.
QVBoxLayout* pageLayout(QWidget* page, const QString& heading)
{
    const DialogFrame frame(page, heading, DialogFrame::Side::Plain);
    frame.layout()->setContentsMargins(0, 0, 0, 8);
    return frame.body();
}

// A row of buttons along the bottom of a page; a null entry is a stretch.
void buttonRow(QVBoxLayout* page, std::initializer_list<QWidget*> buttons)
{
    // The same 8-pixel side margins as the list and grids above, so the buttons line up with them.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 0, 8, 0);
    // Widgets go left to right in list order. In the selection page, {signup, null, four picture
    // buttons, null, next} puts Signup at the left, the picture buttons in the middle and Next at
    // the right.
    for (QWidget* widget : buttons) {
        if (widget)
            row->addWidget(widget);
        else
            row->addStretch();
    }
    page->addLayout(row);
}

// A flat, read-only list of catalogue entries where one whole row at a time can be selected; the
// model is only shown here, not owned or filled.
QTreeView* entryView(QAbstractItemModel* entries)
{
    auto* view = named(new QTreeView, "serverlist");
    view->setModel(entries);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAllColumnsShowFocus(true);
    view->setIconSize(QSize(16, 16));
    QHeaderView* header = view->header();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    // Without this the last column would stretch and override the fixed width given to it below.
    header->setStretchLastSection(false);
    header->resizeSection(EntryListModel::TypeColumn, 60);
    header->resizeSection(EntryListModel::SubscribedColumn, 70);
    header->resizeSection(EntryListModel::ServiceColumn, 230);
    // The minimum width is the three column widths, 360, plus the frame on both sides plus 20;
    // with a one-pixel frame that gives 382, so all three columns stay visible.
    view->setMinimumWidth(60 + 70 + 230 + 2 * view->frameWidth() + 20);
    return view;
}

// Fills the advanced-option members of p itself and also returns the group, so the caller can
// place the group while the struct keeps the controls.
QGroupBox* advancedGroup(DetailsPage& p)
{
    p.advancedoptions =
        named(new QGroupBox(QStringLiteral(" Advanced Options ")), "advancedoptions");
    p.address = field("address");
    p.findsettings = button(QStringLiteral("Find settings"), "findsettings");
    p.findsettings->setToolTip(
        QStringLiteral("Type the blog's web address into Address to find its settings"));
    p.rpcpath = field("rpcpath");
    p.portnumber = named(new PortField, "portnumber");
    // The port starts at 80 until the dialog puts a stored value in it.
    p.portnumber->setText(QStringLiteral("80"));
    p.titlesupport = named(new QCheckBox(QStringLiteral("Supports title tags")), "titlesupport");
    p.titlestart = field("titlestart");
    p.titleend = field("titleend");

    // The grid has four columns: Address spans columns 1–2 with Find settings in 3, RPC Path spans
    // 1–3, the port shares row 2 with the title check box, and row 3 pairs the start and end tags.
    auto* grid = new QGridLayout(p.advancedoptions);
    grid->addWidget(caption(QStringLiteral("Address"), p.address), 0, 0);
    grid->addWidget(p.address, 0, 1, 1, 2);
    grid->addWidget(p.findsettings, 0, 3);
    grid->addWidget(caption(QStringLiteral("RPC Path "), p.rpcpath), 1, 0);
    grid->addWidget(p.rpcpath, 1, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Portnumber"), p.portnumber), 2, 0);
    grid->addWidget(p.portnumber, 2, 1);
    grid->addWidget(p.titlesupport, 2, 2, 1, 2);
    grid->addWidget(caption(QStringLiteral("Start tag"), p.titlestart), 3, 0);
    grid->addWidget(p.titlestart, 3, 1);
    grid->addWidget(caption(QStringLiteral("End tag"), p.titleend), 3, 2);
    grid->addWidget(p.titleend, 3, 3);
    return p.advancedoptions;
}
} // namespace

// The model passed in is only attached to the list view; the page does not fill or change it.
SelectionPage buildSelectionPage(QAbstractItemModel* entries)
{
    SelectionPage p;
    p.page = named(new QWidget, "selectionpage");
    p.serverlist = entryView(entries);
    p.signup = button(QStringLiteral("Signup to selected Blog Service"), "signup");
    p.signup->setToolTip(QStringLiteral("Signup for selected Blog service"));
    p.checkservers = pictureButton(
        "update.svg", QStringLiteral("Check for new or obsolete servers."), "checkservers");
    p.addserver = pictureButton("add.svg", QStringLiteral("Add  new server to list"), "addserver");
    p.renameserver = pictureButton("rename.svg", QStringLiteral("Rename entry"), "renameserver");
    p.deleteserver =
        pictureButton("delete.svg", QStringLiteral("Delete Server from list"), "deleteserver");
    p.selection_next = button(QStringLiteral("&Next page"), "selection_next");

    QVBoxLayout* layout = pageLayout(p.page, QStringLiteral("Account selection"));
    auto* list = new QVBoxLayout;
    list->setContentsMargins(8, 0, 8, 0);
    list->addWidget(p.serverlist);
    layout->addLayout(list);
    buttonRow(layout, {p.signup, nullptr, p.checkservers, p.addserver, p.renameserver,
                       p.deleteserver, nullptr, p.selection_next});
    return p;
}

DetailsPage buildDetailsPage()
{
    DetailsPage p;
    p.page = named(new QWidget, "detailspage");
    p.username = field("username");
    p.password = field("password", true);
    p.savepassword = named(new QCheckBox(QStringLiteral("Save password")), "savepassword");
    // Right-to-left direction puts the check box after its text, so it reads as a label followed
    // by a box beside the password field.
    p.savepassword->setLayoutDirection(Qt::RightToLeft);
    // Saving the password is on until the user clears it.
    p.savepassword->setChecked(true);
    p.toggleadvanced = button(QStringLiteral("Toggle advanced options"), "toggleadvanced");
    p.toggleadvanced->setToolTip(QStringLiteral("Show/hide advanced options"));
    p.details_previous = button(QStringLiteral("&Previous Page"), "details_previous");
    p.details_next = button(QStringLiteral("&Next Page"), "details_next");
    p.details_finish = button(QStringLiteral("&Finish"), "details_finish");

    QVBoxLayout* layout = pageLayout(p.page, QStringLiteral("Blog Details"));
    auto* login = new QGridLayout;
    login->setContentsMargins(8, 0, 8, 0);
    login->addWidget(caption(QStringLiteral("Username"), p.username), 0, 0);
    login->addWidget(p.username, 0, 1);
    login->addWidget(caption(QStringLiteral("Password"), p.password), 1, 0);
    login->addWidget(p.password, 1, 1);
    login->addWidget(p.savepassword, 1, 2);
    // Spans columns 1–2 and aligns left, so the button sits under the fields rather than under
    // their captions.
    login->addWidget(p.toggleadvanced, 2, 1, 1, 2, Qt::AlignLeft);
    layout->addLayout(login);
    auto* group = new QVBoxLayout;
    group->setContentsMargins(8, 0, 8, 0);
    // advancedGroup runs here so that p's advanced members are all set before p is returned.
    group->addWidget(advancedGroup(p));
    layout->addLayout(group);
    // The stretch pushes the button row to the bottom of the page.
    layout->addStretch();
    buttonRow(layout, {nullptr, p.details_previous, p.details_next, p.details_finish});
    return p;
}

FtpPage buildFtpPage()
{
    FtpPage p;
    p.page = named(new QWidget, "ftppage");
    p.useftp = named(new QCheckBox(QStringLiteral("Use ftp for uploading images and other media")),
                     "useftp");
    p.ftp_server = field("ftp_server");
    p.ftp_remotedir = field("ftp_remotedir");
    p.ftp_username = field("ftp_username");
    p.ftp_password = field("ftp_password", true);
    p.baseurl = field("baseurl");
    p.ftp_previous = button(QStringLiteral("&Previous Page"), "ftp_previous");
    p.ftp_finish = button(QStringLiteral("&Finish"), "ftp_finish");

    QVBoxLayout* layout = pageLayout(p.page, QStringLiteral("FTP details"));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(8, 0, 8, 0);
    grid->addWidget(p.useftp, 0, 0, 1, 2);
    // Caption and field pairs in display order; the rows start at 1 because row 0 holds the Use
    // ftp check box.
    const std::pair<const char*, QLineEdit*> fields[] = {{"Servername", p.ftp_server},
                                                         {"Remote directory", p.ftp_remotedir},
                                                         {"Username", p.ftp_username},
                                                         {"Password", p.ftp_password},
                                                         {"Base URL", p.baseurl}};
    int row = 1;
    for (const auto& [text, edit] : fields) {
        QLabel* label = caption(QLatin1String(text), edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        // Each label goes in before its field, so governed ends up with ten widgets in page order
        // for the check box to enable or disable together.
        p.governed << label << edit;
        ++row;
    }
    layout->addLayout(grid);
    layout->addStretch();
    buttonRow(layout, {nullptr, p.ftp_previous, p.ftp_finish});
    return p;
}
