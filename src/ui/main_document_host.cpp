/*
 * Adapts Tfrm_main to the host that the document commands use. Each method forwards to one part of
 * the window: the visual editor for dirty state, loading, saving and HTML; the session for the
 * account and the blog client; the article tree for the focused node and counts; and the window
 * itself for the title, panels, sounds and notifications. The host keeps only a reference to the
 * window and no state of its own, so every answer reflects the window as it stands at the call.
 */
#include "ui/main_document_host.h"

#include "documents/article_panel.h"
#include "documents/article_tree.h"
#include "editing/html_editor.h"
#include "protocol/tblogger.h"
#include "shell/notification_popup.h"
#include "ui/ql_main.h"

#include <QPlainTextEdit>
#include <QTreeWidgetItem>
#include <chrono>

namespace {
// How long a document file may take to load into the visual editor.
constexpr std::chrono::seconds DocumentLoadLimit{5};
} // namespace

// The window must outlive the host.
MainDocumentHost::MainDocumentHost(Tfrm_main& window)
    : m_window(window)
{
}

QWidget* MainDocumentHost::dialogParent()
{
    // Dialogs opened by the document commands use the main window as their parent.
    return &m_window;
}

QString MainDocumentHost::activeAccount() const
{
    return m_window.session().accountName;
}

AccountDetails& MainDocumentHost::accountDetails()
{
    // Returns a reference into the session, so changes made through it go straight to the active
    // account's details.
    return m_window.session().details;
}

bool MainDocumentHost::isDirty()
{
    return m_window.editor().isDirty();
}

void MainDocumentHost::clearDirty()
{
    m_window.editor().clearDirty();
}

void MainDocumentHost::newEditorDocument()
{
    m_window.editor().newDocument();
}

void MainDocumentHost::loadDocument(const QString& path)
{
    // Each load is given the fixed 5-second limit.
    m_window.editor().loadFromFile(path, DocumentLoadLimit);
}

QString MainDocumentHost::documentHtml()
{
    return m_window.editor().documentHtml();
}

void MainDocumentHost::setDocumentHtml(const QString& html)
{
    m_window.editor().setDocumentHtml(html);
}

bool MainDocumentHost::saveDocumentToFile(const QString& path)
{
    return m_window.editor().saveToFile(path);
}

QString MainDocumentHost::bodyContent()
{
    return m_window.editor().bodyContent();
}

void MainDocumentHost::setDocumentTitle(const QString& title)
{
    m_window.editor().setDocumentTitle(title);
}

void MainDocumentHost::setSourceText(const QString& text)
{
    // The source view receives the text as plain text, not as HTML.
    m_window.sourceBuffer().setPlainText(text);
}

QString MainDocumentHost::titleText()
{
    return m_window.titleText();
}

void MainDocumentHost::setTitleText(const QString& title)
{
    m_window.setTitleText(title);
}

void MainDocumentHost::showDocumentState(const QString& panel, const QString& caption,
                                         bool editPost)
{
    m_window.showDocumentState(panel, caption, editPost);
}

std::optional<FocusedNode> MainDocumentHost::focusedTreeNode()
{
    const QTreeWidgetItem* node = m_window.articlePanel().tree().focusedNode();
    // With no focused node, there is nothing to report.
    if (!node)
        return std::nullopt;
    // Level and text are always filled. Filename and location are filled only when the node
    // carries a record; otherwise they keep their defaults.
    FocusedNode focused;
    focused.level = ArticleTree::level(node);
    focused.text = node->text(0);
    if (const std::optional<Ttree_records> record = ArticleTree::recordOf(node)) {
        focused.filename = record->filename;
        focused.location = record->location;
    }
    return focused;
}

int MainDocumentHost::treeNodeCount(std::optional<int> level)
{
    return m_window.articlePanel().tree().nodeCount(level);
}

void MainDocumentHost::scanarticles()
{
    m_window.scanarticles();
}

TBlogger* MainDocumentHost::currentClient()
{
    Session& session = m_window.session();
    // Returns null when the session has no client, so callers must check before use.
    return session.hasClient() ? &session.client() : nullptr;
}

void MainDocumentHost::setCurrentClient(std::unique_ptr<TBlogger> client)
{
    // The client is moved into the session, and the host keeps no pointer to it.
    m_window.session().setClient(std::move(client));
}

void MainDocumentHost::playeventsound(const QString& event)
{
    m_window.playeventsound(event, SoundMode::NoWait);
}

void MainDocumentHost::notify(const QString& text)
{
    // The popup is shown relative to the main window.
    NotificationPopup::notify(text, &m_window);
}
