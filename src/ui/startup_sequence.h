#pragma once

#include <QObject>
#include <QStringList>

class EditorDocument;
class EditorHost;
class MainCommands;
struct MainTimers;

// No installer marks a first run here: a settings store that holds no
// `1stinstall` at all belongs to a fresh installation, which the program's
// entry marks with "1", as an installer would, before the main window reads
// it. A stored value, even an empty one, is left as it is.
void markFreshInstallation();

// The program's start-up: the splash when the main window is created, the
// steps run when it is first shown, and the timed steps that follow (first-run
// welcome, new document, restoring the active account and the page handed
// over on the command line, fetching remote entries).
class StartupSequence : public QObject {
    Q_OBJECT
public:
    // `editing` fills the font lists; `arguments` excludes the program itself.
    StartupSequence(MainCommands& commands, EditorDocument& document, EditorHost& editing,
                    MainTimers& timers, QStringList arguments, QObject* parent = nullptr);

    void runCreationSteps();
    void runFirstShownSteps();

    // Set from the first show until the start-up work is done; the welcome
    // window and the New document command look at it.
    bool startupPhase() const { return m_startupPhase; }
    void setStartupPhase(bool on) { m_startupPhase = on; }

    // Copy of setting `1stinstall` taken by readconfig; "1" on a first run.
    QString firstRunFlag() const { return m_firstRunFlag; }
    void setFirstRunFlag(const QString& flag) { m_firstRunFlag = flag; }
    bool firstRun() const { return m_firstRunFlag == QLatin1String("1"); }

    // The end of readconfig: during the start-up phase it arms startuptimer.
    void configRead();

    // Starts the entry a later start of the program handed over: its ".POS"
    // files, then its page address and title, each applied as this start's own.
    void startEntryFrom(const QStringList& arguments);

    QString commandLineAddress() const { return m_address; }
    QString commandLineTitle() const { return m_title; }

signals:
    // The first run's "What is a blog?" window is due; whoever shows it does
    // so modally, before returning. The Account manager follows it.
    void welcomeDue();

private:
    void loadPosFiles(const QStringList& arguments);
    void applyCommandLinePage();
    void firsttimeTimer();
    void newdoctimerTimer();
    void Timer2Timer();
    void restoreActiveAccount();
    void startuptimerTimer();

    MainCommands& m_commands;
    EditorDocument& m_document;
    EditorHost& m_editing;
    MainTimers& m_timers;
    const QStringList m_arguments;
    bool m_startupPhase = false;
    // This start began as a first run: the first-run step's Account manager
    // takes care of the account, and the held-back steps neither open another
    // one nor fetch posts the user did not ask for.
    bool m_firstRunStart = false;
    QString m_firstRunFlag;
    QString m_address;
    QString m_title;
};
