/*
 * Builds the "Publish preset" dialog and runs it. On first showing, a single-shot timer either
 * loads the stored preset list into the row list or starts a scan over the given accounts. The
 * scan runs account by account on the GUI thread, adds each account's rows and reports progress in
 * the status label. A cancel flag, set by Cancel or by closing the dialog, is read between
 * accounts. Save writes the shown rows, ticks included, to the preset list file and then accepts;
 * if the write fails, the dialog stays open.
 */
#include "accounts/ql_preset.h"

#include "accounts/preset_row_list.h"
#include "accounts/preset_scan.h"
#include "accounts/server_catalogue.h"
#include "core/file_write_error.h"
#include "platform/prompter.h"
#include "shell/dialog_frame.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The delay lets the dialog be drawn before the stored list is read or a scan starts, since a scan
// keeps the event loop busy except between accounts.
constexpr int OpenDelayMs = 250;

QPushButton* makeButton(const QString& caption, const char* name, const QString& hint,
                        QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}
} // namespace

Tfrm_preset::Tfrm_preset(const QStringList& accounts, QWidget* parent)
    : QDialog(parent)
    , m_accounts(accounts)
    , opentimer(new QTimer(this))
{
    setObjectName("frm_preset");
    setWindowTitle("Publish preset");
    const DialogFrame frame(this, "Creating preset crosspost list");
    bloglist = new PresetRowList({"Blogname", "Blogname"}, this);
    bloglist->setObjectName("bloglist");
    bloglist->header()->resizeSection(0, 220);
    frame.body()->addWidget(bloglist, 1);
    statuslabel = new QLabel(this);
    statuslabel->setObjectName("statuslabel");
    statuslabel->setTextFormat(Qt::PlainText);
    frame.layout()->addWidget(statuslabel);
    frame.layout()->addWidget(buildButtons());
    resize(560, 400);

    opentimer->setObjectName("opentimer");
    opentimer->setSingleShot(true);
    opentimer->setInterval(OpenDelayMs);
    connect(opentimer, &QTimer::timeout, this, &Tfrm_preset::opentimerTimer);
}

QWidget* Tfrm_preset::buildButtons()
{
    auto* buttons = new QWidget(this);
    scanbutton = makeButton("Start Scan", "scanbutton", "Scan bloglist", buttons);
    cancelbutton = makeButton("&Cancel", "cancelbutton", QString(), buttons);
    // Cancel is only enabled while a scan runs; setScanning switches it on and off.
    cancelbutton->setEnabled(false);
    hidebutton = makeButton("&Hide", "hidebutton", "Hide unchecked entries", buttons);
    savebutton = makeButton("&Save list", "savebutton", "Save preset list", buttons);
    auto* quit = makeButton("&Quit", "quitbutton", "Quits wizard", buttons);
    connect(scanbutton, &QPushButton::clicked, this, &Tfrm_preset::scanbuttonClick);
    // This only sets the flag; the scan loop reads it after handling pending events, so the scan
    // stops before the next account, not in the middle of one.
    connect(cancelbutton, &QPushButton::clicked, this, [this] { m_cancelFlag = true; });
    connect(hidebutton, &QPushButton::clicked, this, &Tfrm_preset::hidebuttonClick);
    connect(savebutton, &QPushButton::clicked, this, &Tfrm_preset::savebuttonClick);
    connect(quit, &QPushButton::clicked, this, &Tfrm_preset::reject);

    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : {scanbutton, cancelbutton, hidebutton})
        layout->addWidget(button);
    layout->addStretch();
    layout->addWidget(savebutton);
    layout->addWidget(quit);
    return buttons;
}

void Tfrm_preset::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent fires again each time the dialog is shown again, and m_shown limits the automatic
    // load or scan to the first showing.
    if (m_shown)
        return;
    m_shown = true;
    opentimer->start();
}

// A scan still running stops at the next account once the dialog is closed.
void Tfrm_preset::reject()
{
    m_cancelFlag = true;
    QDialog::reject();
}

QList<PresetRow> Tfrm_preset::rows() const
{
    return bloglist->rows();
}

void Tfrm_preset::setStatus(const QString& text)
{
    statuslabel->setText(text);
}

void Tfrm_preset::setScanning(bool scanning)
{
    // Save is disabled during a scan, so a list cannot be written while it is still being filled.
    scanbutton->setEnabled(!scanning);
    savebutton->setEnabled(!scanning);
    cancelbutton->setEnabled(scanning);
}

void Tfrm_preset::opentimerTimer()
{
    const QString path = presetListPath();
    // A stored list is shown as it was saved; a scan starts by itself only when no preset file
    // exists yet.
    if (QFile::exists(path))
        bloglist->addRows(readPresetList(path));
    else
        scanbuttonClick();
}

void Tfrm_preset::scanbuttonClick()
{
    // A scan replaces every row, including rows loaded from the stored list and their ticks.
    bloglist->clear();
    setScanning(true);
    m_cancelFlag = false;
    const ServerCatalogue catalogue;
    // scanAccount reports its progress through this callback, which writes to the status label.
    const ScanStatus status = [this](const QString& text) { setStatus(text); };
    try {
        for (const QString& account : m_accounts) {
            // Clicks wait while a blog list is fetched; handling them before
            // the flag is read lets a Cancel pressed during one account's
            // call stop the scan before the next account.
            QApplication::processEvents();
            if (m_cancelFlag) {
                setStatus(QStringLiteral("Scanning action cancelled"));
                break;
            }
            bloglist->addRows(scanAccount(catalogue, account, status));
        }
    } catch (const GeneralError& error) {
        // The scan stops here; only "&Quit" is left to the user.
        cancelbutton->setEnabled(false);
        // Rows from accounts scanned before the error stay in the list.
        prompter().message(MessageIcon::Error, error.message());
        return;
    }
    setScanning(false);
}

void Tfrm_preset::hidebuttonClick()
{
    bloglist->removeUnticked();
    // Nothing enables Hide again, so unticked rows can be removed only once per dialog, even after
    // a rescan.
    hidebutton->setEnabled(false);
}

void Tfrm_preset::savebuttonClick()
{
    try {
        // Only a FileWriteError is caught here; the dialog then stays open with its rows, so the
        // user can try Save again.
        writePresetList(presetListPath(), rows());
    } catch (const FileWriteError& error) {
        prompter().message(MessageIcon::Error, error.message());
        return;
    }
    accept();
}

void showPresetDialog(QWidget* parent)
{
    // exec makes the dialog modal, and its result is not used.
    Tfrm_preset dialog(presetAccounts(ServerCatalogue()), parent);
    dialog.exec();
}
