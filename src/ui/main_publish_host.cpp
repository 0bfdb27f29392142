/*
 * Forwards each PublishHost request to the main window. Account details and document state come
 * from the window's session, body text and the dirty flag from its editor, and panel text goes to
 * its status bar. The caption and the change-button visibility go to the window's own setters.
 */
#include "ui/main_publish_host.h"

#include "editing/html_editor.h"
#include "ui/main_status_bar.h"
#include "ui/ql_main.h"

MainPublishHost::MainPublishHost(Tfrm_main& window)
    : m_window(window)
{
}

MainCommands& MainPublishHost::commands()
{
    // Tfrm_main is itself a MainCommands, so the window reference binds directly.
    return m_window;
}

AccountDetails& MainPublishHost::accountDetails()
{
    return m_window.session().details;
}

DocumentState& MainPublishHost::documentState()
{
    return m_window.session().document;
}

QString MainPublishHost::titleText() const
{
    return m_window.titleText();
}

void MainPublishHost::setTitleText(const QString& title)
{
    m_window.setTitleText(title);
}

QString MainPublishHost::bodyContent()
{
    return m_window.editor().bodyContent();
}

void MainPublishHost::clearDirty()
{
    m_window.editor().clearDirty();
}

void MainPublishHost::setStatusPanelText(int panel, const QString& text)
{
    m_window.mainStatusBar().setPanelText(panel, text);
}

void MainPublishHost::setCaptionLabel(const QString& text)
{
    m_window.setCaptionText(text);
}

void MainPublishHost::setChangeButtonVisible(bool visible)
{
    m_window.setEditPostControlsShown(visible);
}
