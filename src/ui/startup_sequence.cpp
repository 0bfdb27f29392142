#include "ui/startup_sequence.h"

#include "platform/prompter.h"
#include "shell/command_line.h"
#include "shell/ql_splash.h"
#include "shell/settings_store.h"
#include "ui/main_timers.h"
#include "ui/startup_host.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>

namespace {
// A step that comes due while a modal dialog waits for the user (the Account
// manager the start-up opened, a question) runs once that dialog has closed:
// it would otherwise open its own dialogs over it.
bool postponedBehindDialog(QTimer* timer)
{
    if (!QApplication::activeModalWidget())
        return false;
    timer->start();
    return true;
}
} // namespace

StartupSequence::StartupSequence(StartupHost& host, MainTimers& timers, QStringList arguments,
                                 QObject* parent)
    : QObject(parent)
    , m_host(host)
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
    if (!showsSplash(m_arguments))
        return;
    Tfrm_splash splash;
    m_host.playeventsound(QStringLiteral("startsound"), SoundMode::NoWait);
    splash.start();
    splash.exec();
}

void StartupSequence::runFirstShownSteps()
{
    m_startupPhase = true;
    const PageArguments page = pageArguments(m_arguments);
    m_address = page.address;
    m_title = page.title;
    m_host.sourceBuffer().clear();
    m_host.fillFontLists();
    MainTimers::arm(m_timers.Timer1);
    MainTimers::arm(m_timers.Timer2);
    m_host.readconfig();
    m_host.dialogParent()->window()->setWindowTitle(QStringLiteral("Quillora"));
    loadPosFiles();
    MainTimers::arm(m_timers.Timer3);
    MainTimers::arm(m_timers.newdoctimer);
    if (firstRun()) {
        m_startupPhase = false;
        MainTimers::arm(m_timers.firsttime);
    }
}

void StartupSequence::configRead()
{
    if (m_startupPhase)
        MainTimers::arm(m_timers.startuptimer);
}

void StartupSequence::loadPosFiles()
{
    for (const QString& name : posFiles(m_arguments)) {
        QFile file(name);
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            prompter().message(MessageIcon::Error, QString("Cannot open file \"%1\". %2")
                                                       .arg(QDir::toNativeSeparators(name),
                                                            file.errorString()));
            continue;
        }
        const QString text = QString::fromLocal8Bit(bytes);
        m_host.sourceBuffer().setPlainText(text);
        m_host.setDocumentHtml(text);
    }
}

void StartupSequence::firsttimeTimer()
{
    writeSetting(QStringLiteral("1stinstall"), QStringLiteral("NO"));
    m_startupPhase = true;
    m_host.showWelcome();
    m_firstRunFlag.clear();
    m_startupPhase = false;
    m_host.accountManager();
}

void StartupSequence::newdoctimerTimer()
{
    m_host.newEmptyDocument();
    if (m_startupPhase)
        MainTimers::arm(m_timers.startuptimer);
}

void StartupSequence::Timer2Timer()
{
    if (postponedBehindDialog(m_timers.Timer2))
        return;
    const QString account = readSetting(QStringLiteral("active_server"));
    if (!account.isEmpty()) {
        m_host.setuserdetails(account);
        m_host.scanarticles();
    } else {
        m_host.accountManager();
    }
    if (m_address.toUpper() == QLatin1String("ABOUT:BLANK"))
        m_address.clear();
    if (!m_address.isEmpty())
        m_host.loadDocumentAddress(m_address);
    if (!m_title.isEmpty())
        m_host.setTitleText(m_title);
}

void StartupSequence::startuptimerTimer()
{
    if (postponedBehindDialog(m_timers.startuptimer))
        return;
    m_startupPhase = false;
    if (!firstRun())
        m_host.refreshremote();
}
