/*
 * Builds the side panel from its button bar above the article tree and the tree's pop-up menu.
 * Their clicks go either straight to the main window's commands or out through the panel's own
 * signals. scanarticles rebuilds the tree from the account's document folder. Because it lets
 * events run while the records are read, it uses a scan counter to tell whether a newer scan has
 * begun. When it finds no documents, it may offer to fetch them.
 */
#include "documents/article_panel.h"

#include "core/account_details.h"
#include "documents/article_tree.h"
#include "documents/document_folders.h"
#include "documents/tree_buttons.h"
#include "documents/tree_popup_menu.h"
#include "documents/tree_scan.h"
#include "shell/main_commands.h"
#include "shell/ql_oktoscan.h"
#include "shell/session.h"
#include "shell/settings_store.h"

#include <QCoreApplication>
#include <QVBoxLayout>

ArticlePanel::ArticlePanel(MainCommands& commands, Session& session, QWidget* parent)
    : QWidget(parent)
    , m_commands(commands)
    , m_session(session)
    , m_buttons(new TreeButtons(this))
    , m_tree(new ArticleTree(this))
    , m_menu(new TreePopupMenu(this))
{
    setObjectName(QStringLiteral("articlepanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_buttons);
    layout->addWidget(m_tree);

    // With the custom policy the tree reports a click position in viewport coordinates. The lambda
    // maps that position to the screen so the menu opens under the pointer.
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_tree->viewport()->mapToGlobal(at)); });
    connect(m_tree, &ArticleTree::openRequested, this, &ArticlePanel::openFromTreeRequested);
    connect(m_tree, &ArticleTree::deleteKeyPressed, this, &ArticlePanel::deleteUnlessAccountNode);
    connectButtons();
    connectMenu();
}

void ArticlePanel::connectButtons()
{
    connect(m_buttons, &TreeButtons::expandClicked, m_tree, &QTreeView::expandAll);
    connect(m_buttons, &TreeButtons::collapseClicked, m_tree, &QTreeView::collapseAll);
    connect(m_buttons, &TreeButtons::deleteClicked, this, &ArticlePanel::deleteUnlessAccountNode);
    connect(m_buttons, &TreeButtons::propertiesClicked, this,
            &ArticlePanel::postPropertiesRequested);
    connect(m_buttons, &TreeButtons::rescanClicked, this, &ArticlePanel::scanarticles);
    connect(m_buttons, &TreeButtons::refreshRemoteClicked, this,
            [this] { m_commands.refreshremote(); });
}

void ArticlePanel::connectMenu()
{
    connect(m_menu, &TreePopupMenu::deleteTriggered, this, &ArticlePanel::deleteArticleRequested);
    connect(m_menu, &TreePopupMenu::propertiesTriggered, this,
            &ArticlePanel::postPropertiesRequested);
    connect(m_menu, &TreePopupMenu::rescanTriggered, this, &ArticlePanel::scanarticles);
}

void ArticlePanel::deleteUnlessAccountNode()
{
    const QTreeWidgetItem* node = m_tree->focusedNode();
    if (node && node != m_tree->accountNode())
        emit deleteArticleRequested();
}

void ArticlePanel::scanarticles()
{
    // The flag is read once when the scan starts, so a change made while records are read does not
    // alter this scan's question.
    const bool askEnabled = readFlag(Flag::AskScan);
    // Numbers this scan. A later scan raises m_scans, so the comparison after the read shows that
    // this one is stale.
    const int scan = ++m_scans;
    // Cleared at once, so the tree shows no nodes of the previous account while the folder is
    // read.
    m_tree->clear();
    const QString account = m_session.accountName;
    // The window keeps painting while the records are read; the tree is
    // filled in one go afterwards, so a scan started in between cannot pull
    // nodes from under this one.
    const QList<ScannedRecord> records = readScannedRecords(
        documentFolder(accountFolderName(account)), [] { QCoreApplication::processEvents(); });
    // A scan started meanwhile (another account chosen, a rescan) has
    // already shown the newer state.
    if (scan != m_scans)
        return;
    const ArticleListing listing = groupArticles(records, account);
    m_tree->showListing(account, listing);
    m_buttons->setDocumentButtonsVisible(listing.documentCount > 0);
    // Focus lands on the account node, so the Delete button and key do nothing until another node
    // is chosen.
    m_tree->setCurrentItem(m_tree->accountNode());
    // Asked last: its Yes rebuilds the tree again through refreshremote.
    if (listing.documentCount == 0 && askEnabled && isVisible())
        askForDocuments();
}

void ArticlePanel::askForDocuments()
{
    // Only Yes fetches. Any other choice leaves the tree as this scan built it.
    if (Tfrm_oktoscan::ask(m_commands.dialogParent()) == Tfrm_oktoscan::Choice::Yes)
        m_commands.refreshremote();
}
