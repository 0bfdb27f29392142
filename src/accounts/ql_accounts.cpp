/*
 * Runs the Account manager dialog: a picture panel beside three tab pages for account selection,
 * blog details and FTP details. The selection page's buttons go to EntryCommands, which change
 * servers.ini and the entry list; opening an entry loads its keys and passwords into the detail
 * pages and remembers its name. Finish reads the address, saves the fields into that remembered
 * entry and, once saved, records the active account and its details and closes with accept. An
 * advanced flag decides which tagged groups, buttons and tab pages show.
 */
#include "accounts/ql_accounts.h"

#include "accounts/accounts_picture_panel.h"
#include "accounts/entry_list_model.h"
#include "accounts/find_settings.h"
#include "core/blog_address.h"
#include "core/file_write_error.h"
#include "core/ini_file.h"
#include "accounts/port_field.h"
#include "platform/prompter.h"
#include "shell/mode_switch.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTreeView>

namespace {
QIcon tabPicture(const char* name)
{
    return QIcon(QStringLiteral(":/icons/accounts/") + QLatin1String(name));
}

bool isTaggedAdvanced(const QObject* object)
{
    // A widget without the tag property gives 0 here.
    return object->property(tagProperty).toInt() == advancedTag;
}
} // namespace

Tfrm_accounts::Tfrm_accounts(bool advanced, QWidget* parent)
    : QDialog(parent)
    , m_entries(new EntryListModel(this))
    , m_commands(m_catalogue, *m_entries)
    , m_advanced(advanced)
{
    setObjectName(QStringLiteral("frm_accounts"));
    setWindowTitle(QStringLiteral("Account manager"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    buildWindow();
    connectSelectionPage();
    connectDetailsPages();
    // Sized with every control shown, so that switching modes never resizes.
    setFixedSize(sizeHint().expandedTo(QSize(620, 400)));
    // Order matters: the mode is set after the size is fixed, the list is filled before a row is
    // selected, and no entry counts as opened until one is chosen, which disables both Finish
    // buttons.
    set_modus();
    fillEntries();
    setOpenedEntry(QString());
    updateEnabling();
}

void Tfrm_accounts::buildWindow()
{
    auto* picture = new AccountsPicturePanel(this);
    connect(picture->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);

    // The selection page's list shows the entry model.
    m_selection = buildSelectionPage(m_entries);
    m_details = buildDetailsPage();
    m_ftp = buildFtpPage();
    // Tagging the advanced options group and the whole FTP page lets set_modus and the mode switch
    // hide them in simple mode.
    markAdvanced(m_details.advancedoptions);
    markAdvanced(m_ftp.page);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->setTabPosition(QTabWidget::South);
    m_pages->addTab(m_selection.page, tabPicture("selection.svg"),
                    QStringLiteral("Account selection"));
    m_pages->addTab(m_details.page, tabPicture("details.svg"), QStringLiteral("Blog Details"));
    m_pages->addTab(m_ftp.page, tabPicture("ftp.svg"), QStringLiteral("FTP details"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 8);
    layout->addWidget(picture);
    layout->addWidget(m_pages, 1);
}

void Tfrm_accounts::connectSelectionPage()
{
    const SelectionPage& p = m_selection;
    connect(p.serverlist, &QAbstractItemView::doubleClicked, this,
            &Tfrm_accounts::openSelectedEntry);
    auto* deleteKey =
        new QShortcut(QKeySequence::Delete, p.serverlist, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &Tfrm_accounts::deleteEntry);
    connect(p.selection_next, &QPushButton::clicked, this, &Tfrm_accounts::openSelectedEntry);
    // Nothing selected gives -1, for which signUp does nothing.
    connect(p.signup, &QPushButton::clicked, this, [this] { m_commands.signUp(selectedRow()); });
    connect(p.checkservers, &QPushButton::clicked, this, &Tfrm_accounts::serverListCheckRequested);
    connect(p.addserver, &QPushButton::clicked, this, &Tfrm_accounts::addEntry);
    connect(p.renameserver, &QPushButton::clicked, this, &Tfrm_accounts::renameEntry);
    connect(p.deleteserver, &QPushButton::clicked, this, &Tfrm_accounts::deleteEntry);
}

void Tfrm_accounts::connectDetailsPages()
{
    connect(m_details.toggleadvanced, &QPushButton::clicked, this, &Tfrm_accounts::toggleAdvanced);
    connect(m_details.portnumber, &PortField::left, this, &Tfrm_accounts::portFieldLeft);
    connect(m_details.findsettings, &QPushButton::clicked, this,
            [this] { findSettings(m_details); });
    connect(m_details.titlesupport, &QCheckBox::toggled, this, &Tfrm_accounts::updateEnabling);
    connect(m_ftp.useftp, &QCheckBox::toggled, this, &Tfrm_accounts::updateEnabling);
    for (QPushButton* previous : {m_details.details_previous, m_ftp.ftp_previous})
        connect(previous, &QPushButton::clicked, this, [this] { stepPage(-1); });
    connect(m_details.details_next, &QPushButton::clicked, this, [this] { stepPage(1); });
    for (QPushButton* finish : {m_details.details_finish, m_ftp.ftp_finish})
        connect(finish, &QPushButton::clicked, this, &Tfrm_accounts::finish);
}

void Tfrm_accounts::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each time the dialog is shown the list gets focus, so arrow keys and Delete act on it at
    // once.
    m_selection.serverlist->setFocus();
}

void Tfrm_accounts::set_modus()
{
    // In advanced mode Next leads on to the FTP page; in simple mode Finish takes its place on the
    // details page.
    m_details.details_next->setVisible(m_advanced);
    m_details.details_finish->setVisible(!m_advanced);
    switchMode(this, m_advanced);
    // The mode switch shows tab pages; groups and buttons are shown here.
    const QList<QWidget*> widgets = findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (isTaggedAdvanced(widget) &&
            (qobject_cast<QGroupBox*>(widget) || qobject_cast<QAbstractButton*>(widget)))
            widget->setVisible(m_advanced);
    }
}

void Tfrm_accounts::toggleAdvanced()
{
    m_advanced = !m_advanced;
    set_modus();
}

void Tfrm_accounts::stepPage(int step)
{
    int index = m_pages->currentIndex() + step;
    // Tab pages hidden by the mode are skipped; stepping past either end leaves the current page
    // as it is.
    while (index >= 0 && index < m_pages->count() && !m_pages->isTabVisible(index))
        index += step;
    if (index >= 0 && index < m_pages->count())
        m_pages->setCurrentIndex(index);
}

void Tfrm_accounts::updateEnabling()
{
    const bool titles = m_details.titlesupport->isChecked();
    m_details.titlestart->setEnabled(titles);
    m_details.titleend->setEnabled(titles);
    for (QWidget* governed : std::as_const(m_ftp.governed))
        governed->setEnabled(m_ftp.useftp->isChecked());
}

void Tfrm_accounts::fillEntries()
{
    m_entries->fill(m_catalogue);
    // After a fill the first row is selected, when there is one.
    selectRow(0);
}

int Tfrm_accounts::selectedRow() const
{
    const QModelIndexList rows = m_selection.serverlist->selectionModel()->selectedRows();
    // With several rows selected the first one counts.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void Tfrm_accounts::selectRow(int row)
{
    // A row out of range, such as 0 in an empty list, selects nothing.
    if (row >= 0 && row < m_entries->rowCount())
        m_selection.serverlist->setCurrentIndex(m_entries->index(row, 0));
}

void Tfrm_accounts::openSelectedEntry()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    setOpenedEntry(m_entries->entryAt(row));
    m_pages->setCurrentWidget(m_details.page);
    // Without servers.ini the pages keep what they show, though the entry still counts as opened.
    if (m_catalogue.exists())
        loadEntry(m_openedEntry);
}

// Finish saves the pages into the entry they were loaded from, not into
// whichever row is selected when it is pressed; with no entry loaded there is
// nothing to save.
void Tfrm_accounts::setOpenedEntry(const QString& name)
{
    m_openedEntry = name;
    m_details.details_finish->setEnabled(!name.isEmpty());
    m_ftp.ftp_finish->setEnabled(!name.isEmpty());
}

void Tfrm_accounts::loadEntry(const QString& name)
{
    // Read from disk each time, so the pages show what was saved last.
    const IniFile file = IniFile::load(m_catalogue.path());
    const auto key = [&](const char* keyName) {
        const QString k = QLatin1String(keyName);
        // A key the section lacks gives the catalogue's default for that key.
        return file.value(name, k, ServerCatalogue::keyDefault(k));
    };
    m_details.address->setText(key("address"));
    m_details.rpcpath->setText(key("path"));
    m_details.password->setText(m_catalogue.password(name));
    m_details.portnumber->setText(key("port"));
    m_details.username->setText(key("username"));
    m_ftp.ftp_server->setText(key("ftp_server"));
    m_ftp.ftp_remotedir->setText(key("ftp_remotedir"));
    m_ftp.ftp_username->setText(key("ftp_username"));
    m_ftp.ftp_password->setText(m_catalogue.ftpPassword(name));
    m_ftp.baseurl->setText(key("baseurl"));
    m_details.titlestart->setText(key("titlestart"));
    m_details.titleend->setText(key("titleend"));
    m_details.titlesupport->setChecked(titleSupportNumber(key("titlesupport")));
    // Only the exact words change the box; any other value leaves it as the
    // entry opened before left it.
    const QString useFtp = key("use_ftp");
    if (useFtp == QLatin1String("NO"))
        m_ftp.useftp->setChecked(false);
    else if (useFtp == QLatin1String("YES"))
        m_ftp.useftp->setChecked(true);
}

void Tfrm_accounts::addEntry()
{
    const int row = m_commands.addEntry();
    if (row < 0)
        return;
    selectRow(row);
    // The 80 stays only when servers.ini is missing and loading is skipped; otherwise loading
    // replaces it with the entry's port key or that key's default.
    m_details.portnumber->setText(QStringLiteral("80"));
    openSelectedEntry();
}

void Tfrm_accounts::renameEntry()
{
    if (!m_commands.renameEntry(selectedRow()))
        return;
    // The list was refilled, so the opened name may no longer exist; no entry counts as opened and
    // the first row is selected.
    setOpenedEntry(QString());
    selectRow(0);
}

void Tfrm_accounts::deleteEntry()
{
    const int row = selectedRow();
    // The name is taken before deleting, since afterwards the row belongs to another entry or to
    // none.
    const QString name = m_entries->entryAt(row);
    if (m_commands.deleteEntry(row) && name == m_openedEntry)
        setOpenedEntry(QString());
}

void Tfrm_accounts::portFieldLeft()
{
    // Only text toInt cannot read is refused, so "-5" or "99999" pass here; an empty field is
    // refused too and gets the message.
    if (m_details.portnumber->holdsNumber())
        return;
    prompter().message(
        MessageIcon::Error,
        QStringLiteral("You can only use numbers in the port field!, please correct this"));
    m_details.portnumber->setText(QString());
}

EntryFields Tfrm_accounts::enteredFields() const
{
    EntryFields fields;
    fields.address = m_details.address->text();
    fields.path = m_details.rpcpath->text();
    fields.username = m_details.username->text();
    fields.password = m_details.password->text();
    fields.savePassword = m_details.savepassword->isChecked();
    fields.port = m_details.portnumber->text();
    fields.ftpServer = m_ftp.ftp_server->text();
    fields.ftpRemoteDir = m_ftp.ftp_remotedir->text();
    fields.ftpUsername = m_ftp.ftp_username->text();
    fields.ftpPassword = m_ftp.ftp_password->text();
    fields.baseUrl = m_ftp.baseurl->text();
    fields.titleStart = m_details.titlestart->text();
    fields.titleEnd = m_details.titleend->text();
    fields.titleSupport = m_details.titlesupport->isChecked();
    fields.useFtp = m_ftp.useftp->isChecked();
    return fields;
}

AccountDetails Tfrm_accounts::detailsFrom(const EntryFields& fields) const
{
    AccountDetails details;
    details.address = fields.address;
    details.path = fields.path;
    details.username = fields.username;
    details.password = fields.password;
    details.port = fields.port;
    details.ftpServer = fields.ftpServer;
    details.ftpUsername = fields.ftpUsername;
    details.ftpPassword = fields.ftpPassword;
    details.ftpRemoteDir = fields.ftpRemoteDir;
    details.baseUrl = fields.baseUrl;
    // Stored as the words YES and NO, the only ones loadEntry turns back into the box's state.
    details.useFtp = fields.useFtp ? QStringLiteral("YES") : QStringLiteral("NO");
    details.titleSupport = fields.titleSupport;
    details.titleStart = fields.titleStart;
    details.titleEnd = fields.titleEnd;
    // allowsdelete comes from the entry as saved in servers.ini, not from the pages, and is true
    // only for YES in any letter case.
    details.allowsDelete =
        m_catalogue.readKey(m_openedEntry, QStringLiteral("allowsdelete")).toUpper() ==
        QLatin1String("YES");
    // The folder name follows the opened entry, not the row selected now.
    details.folderName = accountFolderName(m_openedEntry);
    return details;
}

void Tfrm_accounts::finish()
{
    EntryFields fields = enteredFields();
    // Stored in the keys every reader of the catalogue knows.
    const std::optional<BlogAddress> keys =
        readBlogAddress(fields.address, fields.port, fields.path);
    // An address that cannot be read stops before anything is written, and the dialog stays open.
    if (!keys) {
        prompter().message(MessageIcon::Error, unreadableAddressText(fields.address));
        return;
    }
    // The fields take the split-up parts, so servers.ini and the details handed on hold the same
    // values.
    fields.address = keys->address;
    fields.port = keys->port;
    fields.path = keys->path;
    try {
        // A password the keyring refuses is kept for this run by the
        // credential store, which tells the user so itself.
        m_catalogue.saveEntry(m_openedEntry, fields);
    } catch (const FileWriteError& error) {
        // A failed write keeps the dialog open with the entered values.
        prompter().message(MessageIcon::Error, error.message());
        return;
    }
    // These three are set only after a successful save, just before the dialog closes.
    m_saved = true;
    m_activeAccount = m_openedEntry;
    m_accountDetails = detailsFrom(fields);
    accept();
}
