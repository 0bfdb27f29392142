/*
 * Drives the program's start-up as a chain of timer steps. runCreationSteps may show the splash.
 * runFirstShownSteps reads the command line, loads the ".POS" files and arms Timer1, Timer2,
 * Timer3 and newdoctimer, plus firsttime on a first run. While `m_startupPhase` is on, configRead
 * and newdoctimer arm startuptimer, which ends the phase and may fetch remote entries. Timer2 and
 * startuptimer re-arm themselves instead of running while any modal dialog is open.
 */
#include "ui/startup_sequence.h"

#include "documents/editor_document.h"
#include "editing/editor_host.h"
#include "platform/prompter.h"
#include "shell/command_line.h"
#include "shell/main_commands.h"
#include "shell/ql_splash.h"
#include "shell/settings_store.h"
#include "ui/main_timers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>

namespace {
// A step that comes due while a modal dialog waits for the user (the Account
// manager the start-up opened, a question) runs once that dialog has closed:
// it would otherwise open its own dialogs over it.
bool postponedBehindDialog(QTimer* timer)
{
    if (!QApplication::activeModalWidget())
        return false;
    // The timer restarts with its set interval, so the step is tried again after that interval
    // until no modal dialog is active.
    timer->start();
    return true;
}
} // namespace

void markFreshInstallation()
{
    const QString firstInstall = flagName(Flag::FirstInstall);
    // Only the presence of the key is checked, not its value.
    if (!holdsSetting(firstInstall))
        writeSetting(firstInstall, QStringLiteral("1"));
}

StartupSequence::StartupSequence(MainCommands& commands, EditorDocument& document,
                                 EditorHost& editing, MainTimers& timers, QStringList arguments,
                                 QObject* parent)
    : QObject(parent)
    , m_commands(commands)
    , m_document(document)
    , m_editing(editing)
    , m_timers(timers)
    , m_arguments(std::move(arguments))
{
    connect(m_timers.firsttime, &QTimer::timeout, this, &StartupSequence::firsttimeTimer);
    connect(m_timers.newdoctimer, &QTimer::timeout, this, &StartupSequence::newdoctimerTimer);
    connect(m_timers.Timer2, &QTimer::timeout, this, &StartupSequence::Timer2Timer);
    connect(m_timers.startuptimer, &QTimer::timeout, this, &StartupSequence::startuptimerTimer);
}

void StartupSequence::runCreationSteps()
{
    // When showsSplash rejects these arguments, neither the start sound nor the splash appears.
    if (!showsSplash(m_arguments))
        return;
    Tfrm_splash splash;
    m_commands.playeventsound(QStringLiteral("startsound"), SoundMode::NoWait);
    splash.start();
    // exec blocks until the splash closes, so window creation waits for it.
    splash.exec();
}

void StartupSequence::runFirstShownSteps()
{
    // The phase is switched on before readconfig runs, so configRead, called at readconfig's end,
    // arms startuptimer.
    m_startupPhase = true;
    const PageArguments page = pageArguments(m_arguments);
    m_address = page.address;
    m_title = page.title;
    // The source text is emptied before any ".POS" file can fill it.
    m_document.setSourceText(QString());
    m_editing.fillFontLists();
    MainTimers::arm(m_timers.Timer1);
    MainTimers::arm(m_timers.Timer2);
    m_commands.readconfig();
    m_commands.dialogParent()->window()->setWindowTitle(QStringLiteral("Quillora"));
    loadPosFiles(m_arguments);
    MainTimers::arm(m_timers.Timer3);
    MainTimers::arm(m_timers.newdoctimer);
    // readconfig has just taken the `1stinstall` copy, so firstRun reflects this start's settings.
    m_firstRunStart = firstRun();
    if (m_firstRunStart) {
        // Ending the phase here keeps newdoctimer from arming startuptimer. The run armed earlier
        // by configRead still fires but, with `m_firstRunStart` set, fetches nothing.
        m_startupPhase = false;
        MainTimers::arm(m_timers.firsttime);
    }
}

void StartupSequence::configRead()
{
    if (m_startupPhase)
        MainTimers::arm(m_timers.startuptimer);
}

void StartupSequence::startEntryFrom(const QStringList& arguments)
{
    loadPosFiles(arguments);
    const PageArguments page = pageArguments(arguments);
    m_address = page.address;
    m_title = page.title;
    applyCommandLinePage();
}

void StartupSequence::loadPosFiles(const QStringList& arguments)
{
    for (const QString& name : posFiles(arguments)) {
        QFile file(name);
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        // error() also reports a file that opened but failed to read; such a file is reported and
        // skipped, and the loop goes on with the next name.
        if (file.error() != QFileDevice::NoError) {
            prompter().message(MessageIcon::Error,
                               QString("Cannot open file \"%1\". %2")
                                   .arg(QDir::toNativeSeparators(name), file.errorString()));
            continue;
        }
        // The bytes are decoded with the local 8-bit encoding. Each file replaces both the source
        // text and the HTML, so with several files the last readable one wins.
        const QString text = QString::fromLocal8Bit(bytes);
        m_document.setSourceText(text);
        m_document.setDocumentHtml(text);
    }
}

void StartupSequence::firsttimeTimer()
{
    // Writing "NO" makes the next start an ordinary one.
    writeSetting(QStringLiteral("1stinstall"), QStringLiteral("NO"));
    // The phase is on only while the welcome is shown, so the welcome sees the start-up phase.
    // Clearing the in-memory flag afterwards makes firstRun() false from here on.
    m_startupPhase = true;
    emit welcomeDue();
    m_firstRunFlag.clear();
    m_startupPhase = false;
    // The Account manager opens only after welcomeDue returns, since its receiver shows the
    // welcome modally.
    m_commands.accountManager();
}

void StartupSequence::newdoctimerTimer()
{
    m_document.newDocument();
    // During the phase each new document arms startuptimer.
    if (m_startupPhase)
        MainTimers::arm(m_timers.startuptimer);
}

void StartupSequence::Timer2Timer()
{
    if (postponedBehindDialog(m_timers.Timer2))
        return;
    // On a first run this step comes due behind the welcome window and the
    // Account manager that follows it; that Account manager already set the
    // account up, or the user cancelled it.
    if (!m_firstRunStart)
        restoreActiveAccount();
    applyCommandLinePage();
}

void StartupSequence::applyCommandLinePage()
{
    // For example "about:blank" or "About:Blank" both upper-case to "ABOUT:BLANK" and are cleared,
    // so no page loads; the title is still applied.
    if (m_address.toUpper() == QLatin1String("ABOUT:BLANK"))
        m_address.clear();
    if (!m_address.isEmpty())
        m_document.loadFromAddress(m_address);
    if (!m_title.isEmpty())
        m_document.setTitleText(m_title);
}

void StartupSequence::restoreActiveAccount()
{
    const QString account = readSetting(QStringLiteral("active_server"));
    // An absent or empty `active_server` setting opens the Account manager instead of selecting an
    // account.
    if (!account.isEmpty()) {
        m_commands.setuserdetails(account);
        m_commands.scanarticles();
    } else {
        m_commands.accountManager();
    }
}

void StartupSequence::startuptimerTimer()
{
    if (postponedBehindDialog(m_timers.startuptimer))
        return;
    // The phase ends here even when no fetch follows.
    m_startupPhase = false;
    // After a first run's Account manager the user has been asked whether to
    // download the posts; the answer stands.
    if (!firstRun() && !m_firstRunStart)
        m_commands.refreshremote();
}
