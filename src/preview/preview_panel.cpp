/*
 * Stacks the navigation bar, the browser and the status line, and wires them together.
 * connectNavigation turns button clicks and entered addresses into browser actions and loads.
 * connectStatus routes the page's hover, load and refusal reports into showStatus, which also
 * refreshes the address line. m_refused carries a refusal from navigationRefused to the next
 * loadFinished, so that failed load can say why.
 */
#include "preview/preview_panel.h"

#include "preview/navigation_bar.h"
#include "preview/preview_browser.h"
#include "preview/preview_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

PreviewPanel::PreviewPanel(QWidget* parent)
    : QWidget(parent)
    , m_navigation(new NavigationBar(this))
    , m_browser(new PreviewBrowser(this))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("previewpanel"));
    m_status->setObjectName(QStringLiteral("previewbar"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setFrameShape(QFrame::Panel);
    m_status->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_navigation);
    // Stretch factor 1 gives the browser all the height the bar and the status line leave.
    layout->addWidget(m_browser, 1);
    layout->addWidget(m_status);
    connectNavigation();
    connectStatus();
    connect(m_browser, &PreviewBrowser::backToEditorRequested, this,
            &PreviewPanel::backToEditorRequested);
}

void PreviewPanel::open(const QString& address)
{
    m_navigation->addressBar()->setText(address);
    // fromUserInput makes an address without a scheme, such as example.com, into an http address;
    // the page still refuses any scheme that is not a web address.
    m_browser->load(QUrl::fromUserInput(address));
}

// The browser's page actions do nothing when they cannot be done (back with
// no earlier page), which is all a failed button should do.
void PreviewPanel::connectNavigation()
{
    auto bind = [this](QToolButton* button, QWebEnginePage::WebAction action) {
        // With m_browser as the context object, the connection ends when the browser is destroyed.
        connect(button, &QToolButton::clicked, m_browser,
                [this, action] { m_browser->triggerPageAction(action); });
    };
    bind(m_navigation->back(), QWebEnginePage::Back);
    bind(m_navigation->forward(), QWebEnginePage::Forward);
    bind(m_navigation->refresh(), QWebEnginePage::Reload);
    bind(m_navigation->stop(), QWebEnginePage::Stop);
    connect(m_navigation, &NavigationBar::addressEntered, m_browser,
            [this](const QString& address) { m_browser->load(QUrl::fromUserInput(address)); });
}

void PreviewPanel::connectStatus()
{
    PreviewPage* page = m_browser->previewPage();
    connect(page, &QWebEnginePage::linkHovered, this, &PreviewPanel::showStatus);
    connect(page, &QWebEnginePage::loadStarted, this,
            [this] { showStatus(QStringLiteral("Opening page...")); });
    connect(page, &PreviewPage::navigationRefused, this, [this](const QUrl& url) {
        // Kept so that showLoadEnd can show the refusal again; the refused load finishes as failed
        // and would otherwise replace it with the general failure text.
        m_refused = QStringLiteral("The preview opens web pages only: ") + url.toString();
        showStatus(m_refused);
    });
    connect(page, &QWebEnginePage::loadFinished, this, &PreviewPanel::showLoadEnd);
}

// A refused address ends its load as failed: the reason is the refusal.
void PreviewPanel::showLoadEnd(bool ok)
{
    if (ok)
        showStatus(QStringLiteral("Done"));
    else
        showStatus(m_refused.isEmpty() ? QStringLiteral("The page could not be opened")
                                       : m_refused);
    // Cleared after each load ends, so an old refusal never explains a later, unrelated failure.
    m_refused.clear();
}

void PreviewPanel::showStatus(const QString& text)
{
    m_status->setText(text);
    // Every status, a hovered link included, also resets the address line to the browser's
    // address, replacing any text typed there but not yet entered.
    m_navigation->addressBar()->setText(m_browser->url().toString());
}
