/*
 * Builds the Configuration dialog from three stacked pieces: the option boxes, the proxy fields
 * and the button row. It then fills them from the given font and size lists, the settings store
 * and the proxy password store. The proxy captions and edits are gathered in one list so that the
 * "Use proxy server" box can enable or disable them together. Save collects every value through
 * configuration() and writes them one by one, sending the password to its own store, then accepts.
 * Cancel writes nothing.
 */
#include "shell/ql_setup.h"

#include "shell/dialog_frame.h"
#include "shell/proxy_password.h"
#include "shell/settings_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The dialog's own reading of a yes/no setting: only "yes" and "no" count,
// anything else shows the box's default.
bool tickedByYesNo(const QString& stored, bool otherwise)
{
    // Only the exact lower-case words count: "yes" ticks the box, "no" unticks it, and "Yes",
    // "YES" or an absent value shows `otherwise`. readFlag(Flag::UseProxy), by contrast, counts
    // "Yes" as on.
    if (stored == "yes")
        return true;
    if (stored == "no")
        return false;
    return otherwise;
}

QString yesNo(bool ticked)
{
    return ticked ? "yes" : "no";
}

QCheckBox* makeCheckBox(const QString& caption, const QString& name, const QString& hint,
                        QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setToolTip(hint);
    return box;
}

QComboBox* makeDropDown(const QString& name, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    return list;
}
} // namespace

Tfrm_setup::Tfrm_setup(const ListChoice& fonts, const ListChoice& sizes, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("frm_setup");
    setWindowTitle("Configuration");

    // The widgets must exist before load() runs, because load() fills the members that the build
    // steps set.
    const DialogFrame frame(this, "Configuration");
    frame.body()->addWidget(buildOptions());
    frame.body()->addWidget(buildProxyFields());
    frame.body()->addStretch();
    frame.layout()->addWidget(buildButtons());
    // A fixed size constraint makes the dialog take its contents' size and keeps the user from
    // resizing it.
    frame.layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The lists are added here, once; their entries come from the caller and are not read from the
    // store.
    load(fonts, sizes);
}

QWidget* Tfrm_setup::buildOptions()
{
    auto* options = new QWidget(this);
    auto* layout = new QVBoxLayout(options);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new QLabel("Default font", options));
    m_font = makeDropDown("cb_font", options);
    layout->addWidget(m_font);
    layout->addWidget(new QLabel("Default fontsize", options));
    m_size = makeDropDown("cb_size", options);
    layout->addWidget(m_size);

    m_hideServers = makeCheckBox(
        "Only show servers I use in serverlist", "chk_hideservers",
        "If checked you will only see the servers you use to blog to, if a server is unused "
        "(ie. no username/password combo) then the server will not show up in the fast account "
        "change list",
        options);
    m_sounds = makeCheckBox("Use sounds", "chk_sounds",
                            "If checked program will play sounds on events happening", options);
    m_advanced = makeCheckBox("Run in Advanced mode", "chk_advanced",
                              "If checked the program will run in advanced mode, with more "
                              "features for the advanced user",
                              options);
    m_noCaptions =
        makeCheckBox("Do not show toolbar captions in advanced mode", "chk_nocaptions",
                     "When checked captions will not be visible in the advanced mode", options);
    m_useProxy = makeCheckBox("Use proxy server", "chk_useproxy", QString(), options);
    for (QCheckBox* box : {m_hideServers, m_sounds, m_advanced, m_noCaptions, m_useProxy})
        layout->addWidget(box);
    // The toggle only follows later clicks; load() sets the first enabled state itself.
    connect(m_useProxy, &QCheckBox::toggled, this, &Tfrm_setup::enableProxyFields);
    return options;
}

QWidget* Tfrm_setup::buildProxyFields()
{
    auto* fields = new QWidget(this);
    auto* grid = new QGridLayout(fields);
    // The left margin of 24 indents the proxy rows under the "Use proxy server" box.
    grid->setContentsMargins(24, 0, 4, 4);
    m_proxyServer = addProxyField(grid, "Servername", "ed_pserver");
    m_proxyPort = addProxyField(grid, "Port", "ed_pport");
    m_proxyUsername = addProxyField(grid, "Username", "ed_pusername");
    m_proxyPassword = addProxyField(grid, "Password", "ed_ppassword");
    m_proxyPassword->setEchoMode(QLineEdit::Password);
    m_proxyPassword->setStyleSheet("lineedit-password-character: 42");
    return fields;
}

QLineEdit* Tfrm_setup::addProxyField(QGridLayout* grid, const QString& caption, const QString& name)
{
    // Each field goes on a new row below those already in the grid, so the four rows keep the
    // order of the calls.
    const int row = grid->rowCount();
    auto* label = new QLabel(caption, grid->parentWidget());
    auto* edit = new QLineEdit(grid->parentWidget());
    edit->setObjectName(name);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    // Both the caption and the edit are kept, so disabling the proxy greys out the captions as
    // well.
    m_proxyWidgets << label << edit;
    return edit;
}

QWidget* Tfrm_setup::buildButtons()
{
    auto* buttons = new QWidget(this);
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    auto* saveButton = new QPushButton("&Save configuration", buttons);
    saveButton->setObjectName("btn_save");
    // Enter in any field saves.
    saveButton->setDefault(true);
    auto* cancelButton = new QPushButton("&Cancel", buttons);
    cancelButton->setObjectName("btn_cancel");
    layout->addWidget(saveButton);
    layout->addWidget(cancelButton);
    connect(saveButton, &QPushButton::clicked, this, &Tfrm_setup::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}

void Tfrm_setup::load(const ListChoice& fonts, const ListChoice& sizes)
{
    m_font->addItems(fonts.entries);
    // A selected position of -1 leaves the list with no current entry.
    m_font->setCurrentIndex(fonts.selected);
    m_size->addItems(sizes.entries);
    m_size->setCurrentIndex(sizes.selected);
    m_hideServers->setChecked(tickedByYesNo(readSetting("hideservers"), false));
    m_sounds->setChecked(tickedByYesNo(readSetting("sounds"), true));
    // The advanced box ticks only for exactly "yes"; there is no fallback, so anything else,
    // absent included, shows it unticked.
    m_advanced->setChecked(readSetting("advanced") == "yes");
    // nocaptions is stored as "true"/"false", unlike the yes/no settings, and only exactly "true"
    // ticks the box.
    m_noCaptions->setChecked(readSetting("nocaptions") == "true");
    m_useProxy->setChecked(tickedByYesNo(readSetting("useproxy"), false));
    m_proxyServer->setText(readSetting("p_server"));
    m_proxyPort->setText(readSetting("p_port"));
    m_proxyUsername->setText(readSetting("p_username"));
    m_proxyPassword->setText(readProxyPassword());
    // setChecked emits toggled only when the state changes. If useproxy reads as off, the box
    // stays unticked, no signal fires, and without this call the proxy fields would stay enabled.
    enableProxyFields();
}

void Tfrm_setup::enableProxyFields()
{
    for (QWidget* widget : std::as_const(m_proxyWidgets))
        widget->setEnabled(m_useProxy->isChecked());
}

QList<SettingWrite> Tfrm_setup::configuration() const
{
    // The font and size are saved as positions, -1 when nothing is chosen. nocaptions is written
    // as "true"/"false", which is what the NoCaptions exact "true" rule reads. The other boxes are
    // written as "yes"/"no".
    return {
        {"def_font", QString::number(m_font->currentIndex())},
        {"def_size", QString::number(m_size->currentIndex())},
        {"p_server", m_proxyServer->text()},
        {"p_password", m_proxyPassword->text()},
        {"p_port", m_proxyPort->text()},
        {"p_username", m_proxyUsername->text()},
        {"useproxy", yesNo(m_useProxy->isChecked())},
        {"hideservers", yesNo(m_hideServers->isChecked())},
        {"sounds", yesNo(m_sounds->isChecked())},
        {"advanced", yesNo(m_advanced->isChecked())},
        {"nocaptions", m_noCaptions->isChecked() ? "true" : "false"},
    };
}

void Tfrm_setup::save()
{
    const QList<SettingWrite> writes = configuration();
    for (const SettingWrite& write : writes) {
        // The password takes the credential store's path. Every other value is written under its
        // own name.
        if (write.name == "p_password")
            saveProxyPassword(write.value);
        else
            writeSetting(write.name, write.value);
    }
    // Accepted is returned only after every value has been written.
    accept();
}
