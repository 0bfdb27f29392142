/*
 * Switches the main window between editing and live preview. toggle chooses by m_previewing.
 * startPreview remembers the side panel, disables the editing buttons and asks for a blog. Only
 * after a blog is chosen does it relabel the Live Preview button and swap the editing area for the
 * preview panel. endPreview reverses all of this. The panel is created lazily in the editing
 * area's splitter. Its back request triggers the Live Preview action, so every switch goes through
 * toggle.
 */
#include "ui/preview_wiring.h"

#include "editing/ql_templates.h"
#include "preview/preview_panel.h"
#include "preview/ql_blogview.h"
#include "shell/session.h"
#include "ui/main_menu.h"
#include "ui/main_toolbar.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QSplitter>
#include <QUrl>

namespace {
const QString previewCaption = QStringLiteral("Live preview");
const QString previewHint = QStringLiteral("Shows how blog looks like on actual server");
} // namespace

PreviewWiring::PreviewWiring(MainMenu& menu, MainToolbar& toolbar, Session& session,
                             Regions regions, QWidget* window)
    : QObject(window)
    , m_toolbar(toolbar)
    , m_session(session)
    , m_regions(regions)
    , m_window(window)
{
    connect(toolbar.livePreview(), &QAction::triggered, this, &PreviewWiring::toggle);
    connect(menu.action("previewblog1"), &QAction::triggered, this, &PreviewWiring::previewBlog);
    connect(menu.action("templates1"), &QAction::triggered, this, &PreviewWiring::openTemplates);
}

void PreviewWiring::toggle()
{
    if (m_previewing)
        endPreview();
    else
        startPreview();
}

// A cancelled or failed choice of blog leaves the window as it was.
void PreviewWiring::startPreview()
{
    // Read before showEditingControls(false) hides the panel, so ending the preview shows it again
    // only if it was visible before.
    m_sidePanelShown = !m_regions.sidePanel->isHidden();
    // Set before the dialog, so previewing() already reports true while the blog choice is open.
    m_previewing = true;
    showEditingControls(false);
    if (!chooseBlog()) {
        m_previewing = false;
        showEditingControls(true);
        return;
    }
    QAction* button = m_toolbar.livePreview();
    // During the preview the button borrows the "New document" icon and offers the way back to
    // editing.
    button->setIcon(m_toolbar.newDocument()->icon());
    button->setText(QStringLiteral("Edit Blog"));
    button->setToolTip(QStringLiteral("Edit your blog"));
    m_regions.editingArea->hide();
    panel()->show();
    // The server name is read after the dialog, which was given the same session.
    panel()->open(m_session.config.activeServerName);
}

void PreviewWiring::endPreview()
{
    m_previewing = false;
    showEditingControls(true);
    QAction* button = m_toolbar.livePreview();
    // The same resource the toolbar loaded at construction, so the button looks as it did before
    // the preview.
    button->setIcon(QIcon(QStringLiteral(":/icons/main/live-preview.svg")));
    button->setText(previewCaption);
    button->setToolTip(previewHint);
    panel()->hide();
    m_regions.editingArea->show();
}

void PreviewWiring::showEditingControls(bool shown)
{
    // During the preview the side panel is always hidden; afterwards it reappears only if
    // m_sidePanelShown recorded it as visible.
    m_regions.sidePanel->setVisible(shown && m_sidePanelShown);
    for (QAction* button : {m_toolbar.accountManager(), m_toolbar.newDocument(),
                            m_toolbar.openDocument(), m_toolbar.saveDocument(), m_toolbar.setup()})
        button->setEnabled(shown);
}

// The window gets its keyboard focus back where it was, as a user who backs
// out of the choice expects to go on typing.
bool PreviewWiring::chooseBlog()
{
    // A QPointer turns null if its widget is destroyed while the dialog runs, and the later
    // setFocus is then skipped.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    Tfrm_blogview dialog(m_session, m_window);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // Re-activates the main window after the modal dialog closes, before focus is restored.
    m_window->activateWindow();
    if (focus)
        focus->setFocus();
    return chosen;
}

void PreviewWiring::previewBlog()
{
    if (chooseBlog())
        QDesktopServices::openUrl(QUrl::fromUserInput(m_session.config.activeServerName));
}

void PreviewWiring::openTemplates()
{
    Tfrm_templates dialog(m_session, m_window);
    dialog.exec();
}

// Made on first use, so that a run without a preview starts no browser.
PreviewPanel* PreviewWiring::panel()
{
    if (m_panel)
        return m_panel;
    // This depends on the editing area's parent being a QSplitter, as the main window builds it;
    // otherwise the cast yields nullptr.
    auto* splitter = qobject_cast<QSplitter*>(m_regions.editingArea->parentWidget());
    m_panel = new PreviewPanel(splitter);
    // For example, with the splitter holding [side panel, editing area], the editing area is at
    // index 1 and the panel goes in at index 2.
    splitter->insertWidget(splitter->indexOf(m_regions.editingArea) + 1, m_panel);
    // The back request triggers the toolbar action rather than calling endPreview directly, so the
    // button state and m_previewing change together through toggle.
    connect(m_panel, &PreviewPanel::backToEditorRequested, m_toolbar.livePreview(),
            &QAction::trigger);
    return m_panel;
}
