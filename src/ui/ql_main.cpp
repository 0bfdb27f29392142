/*
 * Builds the main window and wires every command to it. The members create the timers, menu,
 * toolbar, status bar and online detector first. buildRegions then lays out the side panel with
 * the article tree and the editing area with its EditorHost. Everything later depends on these
 * widgets: the startup sequence, the wiring helpers and DocumentCommands. m_session holds the
 * account, configuration and client state shared by all of them. Startup runs its creation steps
 * at the end of the constructor and its first-shown steps on the first showEvent. Closing is
 * allowed only after confirmClose accepts the dirty document.
 */
#include "ui/ql_main.h"

#include "accounts/ql_accounts.h"
#include "accounts/server_catalogue.h"
#include "documents/article_panel.h"
#include "documents/document_commands.h"
#include "documents/retrieve_posts_command.h"
#include "platform/prompter.h"
#include "protocol/tblogger.h"
#include "publishing/account_readiness.h"
#include "publishing/change_to_new_post.h"
#include "publishing/publish_command.h"
#include "publishing/publish_context.h"
#include "publishing/remote_refresh.h"
#include "editing/caption_strip.h"
#include "editing/editor_context_menu.h"
#include "editing/editor_host.h"
#include "editing/editor_panel.h"
#include "editing/font_lists.h"
#include "editing/html_editor.h"
#include "shell/INetDetector.h"
#include "shell/confirm_offline.h"
#include "shell/event_sounds.h"
#include "shell/ql_setup.h"
#include "shell/readconfig.h"
#include "ui/accounts_menus.h"
#include "ui/active_account.h"
#include "ui/apply_config.h"
#include "ui/close_question.h"
#include "ui/crosspost_wiring.h"
#include "ui/drop_wiring.h"
#include "ui/feeddemon_wiring.h"
#include "ui/format_wiring.h"
#include "ui/handover_wiring.h"
#include "ui/help_wiring.h"
#include "ui/main_menu.h"
#include "ui/main_status_bar.h"
#include "ui/main_toolbar.h"
#include "ui/preview_wiring.h"
#include "ui/server_list_wiring.h"
#include "ui/spell_wiring.h"
#include "ui/startup_sequence.h"
#include "ui/view_commands.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QCloseEvent>
#include <QFrame>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Initial width in pixels that the splitter gives the side panel.
constexpr int sidePanelWidth = 209;
}

Tfrm_main::Tfrm_main(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent)
    , m_timers(this)
    , m_menu(new MainMenu(menuBar()))
    , m_toolbar(new MainToolbar(this))
    , m_statusBar(new MainStatusBar(this))
    , inetdetect(new TINetDetector(this))
{
    setObjectName("frm_main");
    setWindowTitle("Quillora");
    resize(799, 599);
    // Centres the window in the usable area of its screen; with no screen it stays where it is.
    if (const QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
    // Must come before StartupSequence, because m_editorHost is only created inside buildCentre.
    buildRegions();
    m_startup = new StartupSequence(*this, *m_editorHost, *m_editorHost, m_timers, arguments, this);
    inetdetect->setObjectName("inetdetect");
    inetdetect->setDispatchInterval(500);
    // Once started, Timer1 refreshes the clock and online panels every 100 ms.
    connect(m_timers.Timer1, &QTimer::timeout, this, &Tfrm_main::Timer1Timer);
    connectViewCommands();
    connectCommands();
    connectServerListUpdate(*m_menu, m_timers.updatetimer, m_session, this);
    // The returned editor menu is needed by the spelling wiring next and later by
    // connectDocumentCommands and showDocumentState, so this call must come before them.
    m_editorMenu = connectFormatCommands(*m_menu, *m_editorHost);
    connectSpellingAndNowPlaying(*m_menu, *m_editorHost, *m_editorMenu, *this, m_timers.Timer3);
    connectHelpCommands(*m_menu, *m_startup, this);
    connectFeedDemonCommand(*m_menu, *this);
    // Creates m_documents, which connectFileDrops and HandoverWiring below dereference.
    connectDocumentCommands();
    connectCrosspostCommands(*m_toolbar, *this, m_session, *m_editorHost);
    connectFileDrops(*this, *m_editorHost, *m_documents);
    connectEditor();
    // PreviewWiring is parented to the window, so the unnamed object is deleted with it.
    new PreviewWiring(*m_menu, *m_toolbar, m_session, {m_sidePanel, m_editingArea}, this);
    new HandoverWiring(*this, *m_documents, *m_editorHost, *m_startup);
    // Runs last, once every command and signal is connected.
    m_startup->runCreationSteps();
}

Tfrm_main::~Tfrm_main() = default;

void Tfrm_main::buildRegions()
{
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    setStatusBar(m_statusBar);
    QSplitter* splitter = buildCentre();
    setCentralWidget(splitter);
    // AccountsMenus fills both the toolbar drop-down and the hidden Accounts menu, and reports
    // choices through accountChosen.
    m_accountsMenus =
        new AccountsMenus(m_toolbar->accountsDropDown(), m_menu->accountsMenu(), this);
    // ViewCommands receives the widgets it shows or hides together with the three checkable View
    // actions that reflect their state.
    m_view = new ViewCommands({this, m_statusBar, m_toolbar, splitter, m_sidePanel},
                              {m_menu->action("showstatusbar1"), m_menu->action("showtoolbars1"),
                               m_menu->action("showarticlepanel1")},
                              this);
}

// The side panel on the left (it holds the article tree) and the editing
// area filling the rest, with the splitter between them.
QSplitter* Tfrm_main::buildCentre()
{
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("splitter");
    // Neither side can be dragged down to zero width.
    splitter->setChildrenCollapsible(false);

    auto* sidePanel = new QFrame(splitter);
    sidePanel->setObjectName("sidepanel");
    sidePanel->setFrameShape(QFrame::StyledPanel);
    auto* sideLayout = new QVBoxLayout(sidePanel);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->setSpacing(0);
    m_articles = new ArticlePanel(*this, m_session, sidePanel);
    sideLayout->addWidget(m_articles);
    m_sidePanel = sidePanel;

    m_editingArea = new QWidget(splitter);
    m_editingArea->setObjectName("editingarea");
    auto* editingLayout = new QVBoxLayout(m_editingArea);
    editingLayout->setContentsMargins(0, 0, 0, 0);
    editingLayout->setSpacing(0);
    m_editorHost = new EditorHost(this, m_editingArea);

    splitter->addWidget(sidePanel);
    splitter->addWidget(m_editingArea);
    // Only the editing area grows or shrinks when the window is resized.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    sidePanel->resize(sidePanelWidth, sidePanel->height());
    // With the 799-pixel width set earlier, the sizes are 209 and 590.
    splitter->setSizes({sidePanelWidth, width() - sidePanelWidth});
    return splitter;
}

void Tfrm_main::connectViewCommands()
{
    // Binds a View action to a ViewCommands member function through a member pointer.
    auto bind = [this](const char* name, void (ViewCommands::*command)()) {
        connect(m_menu->action(name), &QAction::triggered, m_view, command);
    };
    bind("showfullscreen1", &ViewCommands::showFullscreen);
    bind("showstatusbar1", &ViewCommands::showStatusbar);
    bind("showtoolbars1", &ViewCommands::showToolbars);
    bind("showarticlepanel1", &ViewCommands::showArticlePanel);
}

void Tfrm_main::connectCommands()
{
    // Exit goes through close(), so closeEvent still asks about unsaved changes.
    connect(m_menu->action("exit1"), &QAction::triggered, this, &QWidget::close);
    connect(m_menu->action("new1"), &QAction::triggered, this, &Tfrm_main::newdocument);
    connect(m_toolbar->newDocument(), &QAction::triggered, this, &Tfrm_main::newdocument);
    connect(m_toolbar->openDocument(), &QAction::triggered, this,
            [this] { openRetrievePostsDialog(*this, m_session); });
    connect(m_accountsMenus, &AccountsMenus::accountChosen, this, &Tfrm_main::switchAccount);
    // The toolbar button, Tools › "Change to another account" and the add/edit entry of the
    // account menus all open the account manager.
    for (QAction* opener : {m_toolbar->accountManager(), m_menu->action("changetoanotheraccount1"),
                            m_accountsMenus->addEditAccounts()})
        connect(opener, &QAction::triggered, this, &Tfrm_main::accountManager);
    connect(m_menu->action("togglemode1"), &QAction::triggered, this, &Tfrm_main::togglemode);
    connect(m_menu->action("setup1"), &QAction::triggered, this, &Tfrm_main::setupCommand);
    connect(m_toolbar->setup(), &QAction::triggered, this, &Tfrm_main::setupCommand);
}

void Tfrm_main::connectDocumentCommands()
{
    m_documents = new DocumentCommands(*this, m_session, *m_editorHost, m_articles->tree(), this);
    DocumentCommands* documents = m_documents;
    // The generic lambda accepts any callable. Connecting with this as context disconnects it when
    // the window is destroyed.
    auto bind = [this](QAction* action, auto command) {
        connect(action, &QAction::triggered, this, command);
    };
    bind(m_menu->action("open1"), [documents] { documents->opendocument(); });
    bind(m_menu->action("save1"), [this] { savedocument(); });
    bind(m_menu->action("saveas1"), [documents] { documents->saveAs(); });
    // A fresh PublishContext of references is built on each trigger.
    bind(m_toolbar->saveDocument(), [this] { saveDocumentCommand(publishContext()); });
    bind(m_toolbar->publishMenu()->findChild<QAction*>("publishstandard"),
         [this] { publish(publishContext(), PublishMode::SingleEntry); });
    bind(m_toolbar->publishMenu()->findChild<QAction*>("publishmultipleentries"),
         [this] { publish(publishContext(), PublishMode::Drafts); });
    // Saves locally, then rescans the article tree.
    bind(m_toolbar->publishMenu()->findChild<QAction*>("savetolocaldrive"), [this] {
        savedocument();
        scanarticles();
    });
    connect(m_articles, &ArticlePanel::openFromTreeRequested, documents,
            &DocumentCommands::openfromtree);
    connect(m_articles, &ArticlePanel::deleteArticleRequested, documents,
            &DocumentCommands::deletearticle);
    connect(m_articles, &ArticlePanel::postPropertiesRequested, documents,
            &DocumentCommands::postProperties);
    // The caption strip's change button and the editor menu entry both turn an edited post into a
    // new post.
    connect(m_editorHost->panel()->captionStrip()->changeButton(), &QToolButton::clicked, this,
            [this] { changeToNewPost(publishContext()); });
    bind(m_editorMenu->entry("changeeditposttonewpost1"),
         [this] { changeToNewPost(publishContext()); });
}

PublishContext Tfrm_main::publishContext()
{
    return {*this, m_session, *m_editorHost};
}

void Tfrm_main::newdocument()
{
    m_documents->newdocument();
}

void Tfrm_main::savedocument()
{
    m_documents->savedocument();
}

bool Tfrm_main::accountReady()
{
    // Readiness is judged from the session's current account name and details.
    return checkAccountReadiness(m_session.accountName, m_session.details, *this);
}

void Tfrm_main::showDocumentState(const QString& panel, const QString& caption, bool editPost)
{
    m_statusBar->setPanelText(MainStatusBar::PostMode, panel);
    CaptionStrip* strip = m_editorHost->panel()->captionStrip();
    strip->caption()->setText(caption);
    strip->changeButton()->setVisible(editPost);
    // The menu entry is enabled exactly when the change button is visible, both following
    // editPost.
    m_editorMenu->entry("changeeditposttonewpost1")->setEnabled(editPost);
}

void Tfrm_main::setStatusPanelText(int panel, const QString& text)
{
    m_statusBar->setPanelText(panel, text);
}

void Tfrm_main::connectEditor()
{
    HtmlEditor* visual = m_editorHost->editor();
    // The editor's dirty reports drive the Modified panel through showDirtyState.
    connect(m_editorHost, &EditorHost::dirtyStateReported, this, &Tfrm_main::showDirtyState);
    connect(m_editorHost, &EditorHost::viewKeyReleased, this, &Tfrm_main::editorViewKey);
    // Triggering the toolbar action routes the editor's request through the same toggle as the
    // button.
    connect(m_editorHost, &EditorHost::livePreviewToggleRequested, m_toolbar->livePreview(),
            &QAction::trigger);
    // The two View actions are checkable, so toggled passes their new checked state straight to
    // the editor.
    connect(m_menu->action("remarksineditor1"), &QAction::toggled, visual,
            &HtmlEditor::setShowComments);
    connect(m_menu->action("returnsineditor1"), &QAction::toggled, visual,
            &HtmlEditor::setShowDetails);
}

void Tfrm_main::showDirtyState(bool dirty)
{
    // "Document Modified" is the widest text that panel is sized for.
    m_statusBar->setPanelText(MainStatusBar::Modified, dirty ? QStringLiteral("Document Modified")
                                                             : QStringLiteral("UnModified"));
}

// Keys released in the visual editor: F8 brings back the full-screen view's
// menu bar, status bar and toolbar; F12 shows or hides the main toolbar.
void Tfrm_main::editorViewKey(int key)
{
    if (key == Qt::Key_F8 && m_view->fullscreen())
        m_view->showFullscreen();
    else if (key == Qt::Key_F12)
        m_view->showToolbars();
}

void Tfrm_main::scanarticles()
{
    m_articles->scanarticles();
}

// The leading :: selects the free function, since the member of the same name would otherwise hide
// it.
void Tfrm_main::refreshremote()
{
    ::refreshremote(*this, m_session);
}

ConfigView Tfrm_main::configView()
{
    // A view of references into the window's widgets and actions, built on each call.
    return {*this,      *m_menu->action("togglemode1"), *m_statusBar,
            *m_toolbar, *m_editorHost->fontLists(),     *m_accountsMenus};
}

void Tfrm_main::readconfig()
{
    // The whole configuration is replaced and applied before startup is told it has been read and
    // receives the first-run flag.
    m_session.config = readRunConfig();
    applyConfig(configView(), m_session.config);
    m_startup->configRead();
    m_startup->setFirstRunFlag(m_session.config.firstInstall);
}

void Tfrm_main::togglemode()
{
    // Flips the mode, shows it, then stores it.
    m_session.config.advanced = !m_session.config.advanced;
    showMode(configView(), m_session.config);
    storeMode(m_session.config.advanced);
}

void Tfrm_main::setupCommand()
{
    const FontLists* lists = m_editorHost->fontLists();
    Tfrm_setup setup(lists->fonts(), lists->sizes(), this);
    // A cancelled setup leaves the current configuration untouched.
    if (setup.exec() == QDialog::Accepted)
        readconfig();
}

// The leading :: selects the free function rather than recursing into this member.
void Tfrm_main::playeventsound(const QString& event, SoundMode mode)
{
    ::playeventsound(event, mode);
}

void Tfrm_main::setuserdetails(const QString& account)
{
    // If the account cannot be loaded, the Account panel shows the no-account text instead.
    if (!loadActiveAccount(m_session, account, ServerCatalogue())) {
        m_statusBar->setPanelText(MainStatusBar::Account, noActiveAccountPanelText());
        return;
    }
    m_statusBar->setPanelText(MainStatusBar::Account, activeAccountPanelText(account));
}

void Tfrm_main::switchAccount(const QString& account)
{
    setuserdetails(account);
    // Runs after setuserdetails, so the client drop, the stored account and the rescan all use the
    // new account.
    adoptActiveAccount();
}

void Tfrm_main::adoptActiveAccount()
{
    // Posts are deleted through the current client: it must never reach the
    // server of the account before, let alone with this one's credentials.
    m_session.dropClient();
    // Stored only after the old client is gone, then the article tree is rescanned for the new
    // account.
    storeActiveAccount(m_session);
    scanarticles();
}

void Tfrm_main::accountManager()
{
    // During the first run the account manager does not open.
    if (m_startup->firstRun())
        return;
    const bool finished = openAccountManager();
    if (finished) {
        m_statusBar->setPanelText(MainStatusBar::Account,
                                  activeAccountPanelText(m_session.accountName));
        adoptActiveAccount();
    }
    // The configuration is re-read whether the dialog was accepted or cancelled.
    readconfig();
    // The download question is asked only after an accepted dialog; Yes fetches the remote
    // documents.
    if (finished &&
        prompter().message(MessageIcon::Information, "Do you want to download your documents?",
                           MessageButtons::YesNo) == Answer::Yes)
        refreshremote();
}

bool Tfrm_main::openAccountManager()
{
    Tfrm_accounts dialog(m_session.config.advanced, this);
    // The dialog lives on the stack, so this connection ends when it is destroyed on return.
    connect(&dialog, &Tfrm_accounts::serverListCheckRequested, this,
            &Tfrm_main::armServerListUpdate);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The session takes the account and its details only when the dialog is accepted.
    m_session.accountName = dialog.activeAccount();
    m_session.details = dialog.accountDetails();
    return true;
}

void Tfrm_main::armServerListUpdate()
{
    // An already armed update timer is left running, not restarted.
    MainTimers::arm(m_timers.updatetimer);
}

bool Tfrm_main::confirmoffline()
{
    return ::confirmoffline(inetdetect->Online(), this);
}

void Tfrm_main::Timer1Timer()
{
    m_statusBar->showTime(QTime::currentTime());
    // The online state is polled on every tick.
    m_statusBar->showOnline(inetdetect->Online());
}

void Tfrm_main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Later shows, for example after the window is hidden and shown again, skip the first-shown
    // steps.
    if (m_shown)
        return;
    m_shown = true;
    m_startup->runFirstShownSteps();
}

void Tfrm_main::closeEvent(QCloseEvent* event)
{
    // When confirmClose returns false, ignoring the event keeps the window open and leaves
    // everything running.
    if (!confirmClose(m_editorHost->isDirty(), [this] { return m_documents->savedocument(); })) {
        event->ignore();
        return;
    }
    // The exit sound is played with SoundMode::Wait before the timer stops and the close is
    // accepted.
    playeventsound("exitsound", SoundMode::Wait);
    m_timers.Timer3->stop();
    event->accept();
}
