// The main window (Tfrm_main).
#pragma once

#include "shell/main_commands.h"
#include "shell/session.h"
#include "ui/main_timers.h"

#include <QMainWindow>
#include <QStringList>

class AccountsMenus;
class DocumentCommands;
class EditorContextMenu;
struct PublishContext;
class ArticlePanel;
struct ConfigView;
class EditorHost;
class MainMenu;
class MainStatusBar;
class MainToolbar;
class QSplitter;
class StartupSequence;
class TINetDetector;
class ViewCommands;

// The program's only top-level window. It owns the run-time state and
// carries out the shared commands; its regions are built by the classes it
// holds (menu, toolbar, status bar, accounts menus, view commands).
class Tfrm_main : public QMainWindow, public MainCommands {
    Q_OBJECT
public:
    // `arguments` is the command line without the program itself.
    explicit Tfrm_main(const QStringList& arguments, QWidget* parent = nullptr);
    ~Tfrm_main() override;

    QWidget* dialogParent() override { return this; }
    void scanarticles() override;
    void refreshremote() override;
    void newdocument() override;
    void savedocument() override;
    void setuserdetails(const QString& account) override;
    void accountManager() override;
    bool confirmoffline() override;
    bool accountReady() override;
    void playeventsound(const QString& event, SoundMode mode) override;
    void showDocumentState(const QString& panel, const QString& caption, bool editPost) override;
    void setStatusPanelText(int panel, const QString& text) override;

    void readconfig() override;
    // The active account, the document state and the run-time copies of the
    // settings; the Account manager's Finish sets the active account.
    Session& session() { return m_session; }
    // Arms the server-list timer (`updatetimer`) unless it runs already; the
    // update dialog then opens on top of the Account manager.
    void armServerListUpdate();

protected:
    // Opens the Account manager modally. True when it closed with Finish,
    // having made its entry the active account.
    virtual bool openAccountManager();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildRegions();
    QSplitter* buildCentre();
    void connectViewCommands();
    void connectCommands();
    void connectDocumentCommands();
    PublishContext publishContext();
    ConfigView configView();
    void togglemode();
    void setupCommand();
    void connectEditor();
    void Timer1Timer();
    void showDirtyState(bool dirty);
    void editorViewKey(int key);
    void switchAccount(const QString& account);
    // After the active account changed: the settings, the tree and the
    // current client follow it.
    void adoptActiveAccount();

    MainTimers m_timers;
    MainMenu* m_menu;
    MainToolbar* m_toolbar;
    MainStatusBar* m_statusBar;
    QWidget* m_sidePanel = nullptr;
    ArticlePanel* m_articles = nullptr;
    QWidget* m_editingArea = nullptr;
    EditorHost* m_editorHost = nullptr;
    AccountsMenus* m_accountsMenus = nullptr;
    ViewCommands* m_view = nullptr;
    TINetDetector* inetdetect;
    StartupSequence* m_startup = nullptr;
    Session m_session;
    DocumentCommands* m_documents = nullptr;
    EditorContextMenu* m_editorMenu = nullptr;
    bool m_shown = false;
};
