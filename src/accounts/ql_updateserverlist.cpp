/*
 * Checks for and applies updates to the list of blog servers. The constructor records in the
 * settings that the first install is done. The first showing starts a timer that clicks Start. A
 * run downloads the announcement and, when it says YES, the services list and the withdrawal list.
 * Each download is saved as a working copy and each step is logged with a time stamp in the memo.
 * The lists are then compared with the servers.ini entries. When there is work, a merge page is
 * stacked over the memo, and its done signal accepts the dialog. A GeneralError ends the run and
 * shows its message in the status line and the log.
 */
#include "accounts/ql_updateserverlist.h"

#include "accounts/process_update.h"
#include "accounts/server_catalogue.h"
#include "accounts/server_merge_page.h"
#include "accounts/shipped_server_list.h"
#include "accounts/update_announcement.h"
#include "accounts/update_files.h"
#include "core/date_time_text.h"
#include "core/ini_file.h"
#include "platform/general_error.h"
#include "platform/prompter.h"
#include "shell/dialog_frame.h"
#include "shell/settings_store.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(QLatin1String(name));
    return pushButton;
}
} // namespace

Tfrm_updateserverlist::Tfrm_updateserverlist(const QString& location, QWidget* parent)
    : QDialog(parent)
    , m_location(location)
    , pages(new QStackedWidget(this))
    , memo(new QPlainTextEdit(this))
    , statusline(new QLabel(this))
    , startbutton(button(QStringLiteral("&Start"), "startbutton", this))
    , starttimer(new QTimer(this))
{
    setObjectName(QStringLiteral("frm_updateserverlist"));
    setWindowTitle(QStringLiteral("Update Server list"));
    // CustomizeWindowHint turns off the default decorations, so the window gets only a title bar
    // and a close button, with no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The setting is written as soon as the dialog is built, whatever the outcome of the run.
    writeSetting(QStringLiteral("1stinstall"), QStringLiteral("NO"));
    buildWindow();
    starttimer->setObjectName(QStringLiteral("starttimer"));
    starttimer->setInterval(250);
    starttimer->setSingleShot(true);
    // The timer clicks the button instead of calling start directly, so the automatic run takes
    // the same path as a user's click; a click on a disabled button does nothing.
    connect(starttimer, &QTimer::timeout, startbutton, &QPushButton::click);
    connect(startbutton, &QPushButton::clicked, this, &Tfrm_updateserverlist::start);
}

void Tfrm_updateserverlist::buildWindow()
{
    memo->setObjectName(QStringLiteral("memo"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Log lines are not wrapped, and the scroll bar stays in place so the layout does not shift as
    // lines are added.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pages->setObjectName(QStringLiteral("pages"));
    pages->addWidget(memo);
    statusline->setObjectName(QStringLiteral("statusline"));
    statusline->setTextFormat(Qt::PlainText);

    // "&Stop" is shown for the look of the window only: a download cannot be
    // broken off.
    QPushButton* stop = button(QStringLiteral("&Stop"), "stopbutton", this);
    stop->setEnabled(false);
    QPushButton* cancel = button(QStringLiteral("&Cancel"), "cancelbutton", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(statusline, 1);
    buttons->addWidget(startbutton);
    buttons->addWidget(stop);
    buttons->addWidget(cancel);
    const DialogFrame frame(this, QStringLiteral("Check for server list updates"));
    frame.body()->addWidget(pages, 1);
    frame.layout()->addLayout(buttons);
    setFixedSize(760, 340);
}

void Tfrm_updateserverlist::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    starttimer->start();
}

void Tfrm_updateserverlist::start()
{
    // This guard stops a second run while one is in progress, because Start is then disabled. It
    // also stops any run after the merge page has replaced the memo.
    if (pages->currentWidget() != memo || !startbutton->isEnabled())
        return;
    memo->clear();
    startbutton->setEnabled(false);
    try {
        run();
    } catch (const GeneralError& error) {
        statusline->setText(error.message());
        log(error.message());
    }
    // Once compare has switched to the merge page, Start stays disabled for the rest of the
    // dialog's life.
    startbutton->setEnabled(pages->currentWidget() == memo);
}

// Nothing is saved before the announcement has come whole, and the lists are
// saved only when both have come.
void Tfrm_updateserverlist::run()
{
    const QString address = announcementAddress(serverListLocation(m_location));
    const QByteArray text = download(address);
    // The raw text is saved before it is read, so it is kept even if readAnnouncement throws on
    // it.
    saveWorkingCopy(QStringLiteral("$update$.ini"), text);
    const UpdateAnnouncement announcement = readAnnouncement(text, address);
    log(QStringLiteral("Done.."));

    // The answer is compared without regard to case. "no" shows the announcement's message. Any
    // value other than YES or NO ends the run silently.
    const QString update = announcement.update.toUpper();
    if (update == QLatin1String("NO")) {
        prompter().message(MessageIcon::Information, announcement.message);
        return;
    }
    if (update != QLatin1String("YES"))
        return;
    log(QStringLiteral("Gathering information, one moment please."));
    const QByteArray services = download(announcement.path);
    // If the second download throws, neither list has been saved yet.
    const QByteArray withdrawals = download(announcement.deletelist);
    saveWorkingCopy(QStringLiteral("$servers$.ini"), services);
    saveWorkingCopy(QStringLiteral("$deletelist$.ini"), withdrawals);
    log(QStringLiteral("Done.."));
    compare(services, withdrawals);
}

QByteArray Tfrm_updateserverlist::download(const QString& address)
{
    // Each connection stage goes to the status line and, for some stages, to the log.
    return downloadUpdateFile(
        address, [this](HttpStage stage, const QString& text) { connectionStage(stage, text); });
}

void Tfrm_updateserverlist::connectionStage(HttpStage stage, const QString& text)
{
    statusline->setText(text);
    // Every stage updates the status line, but only Connected and Disconnected add a log line.
    if (stage == HttpStage::Connected)
        log(QStringLiteral("Connecting..."));
    else if (stage == HttpStage::Disconnected)
        log(QStringLiteral("Disconnected.."));
}

void Tfrm_updateserverlist::log(const QString& text)
{
    // Each line takes the form of the current date and time text, then " : ", then the text.
    memo->appendPlainText(dateTimeText(QDateTime::currentDateTime()) + QStringLiteral(" : ") +
                          text);
}

void Tfrm_updateserverlist::compare(const QByteArray& services, const QByteArray& withdrawals)
{
    const IniFile serviceList = IniFile::fromBytes(services);
    const IniFile withdrawalList = IniFile::fromBytes(withdrawals);
    // process_update weighs the downloaded service sections against the entries servers.ini holds
    // now and against the withdrawn sections.
    const UpdateLists lists = process_update(serviceList.sections(), ServerCatalogue().entries(),
                                             withdrawalList.sections());
    // With nothing to install or delete, the dialog closes with the rejected result after the
    // warning.
    if (!lists.hasWork()) {
        prompter().message(MessageIcon::Warning,
                           QStringLiteral("No updates that need installing are found"));
        reject();
        return;
    }
    // The merge page is given the parsed lists as well, so it can copy or delete whole sections.
    auto* merge = new ServerMergePage(lists, serviceList, withdrawalList, pages);
    connect(merge, &ServerMergePage::done, this, &QDialog::accept);
    pages->addWidget(merge);
    pages->setCurrentWidget(merge);
}
