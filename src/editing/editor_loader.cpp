/*
 * Loads a document into the editor page in two steps and turns the asynchronous load into a
 * blocking call. begin() sets a fresh token and opens navigation, the page gets an empty skeleton
 * or the address with the token as its fragment, and finish() runs a local wait. settle() ends
 * that wait: for an HTML load through the page's documentReady notice, for an address load through
 * loadingChanged, on a failed or stopped load, or when the wait gives up. Only after success is
 * the pending HTML handed to replaceDocument.
 */
#include "editing/editor_loader.h"

#include "editing/editor_page.h"
#include "editing/local_wait.h"
#include "editing/page_notifier.h"
#include "editing/script_bridge.h"

#include <QRegularExpression>
#include <QWebEngineLoadingInfo>
#include <utility>

namespace {

// An empty document in the same rendering mode as html: the document type
// declaration, if html starts with one.
QByteArray skeletonFor(const QString& html)
{
    // Only a doctype at the very start, after optional white space, is kept; without one the
    // skeleton is empty bytes.
    static const QRegularExpression doctype(QStringLiteral(R"(^\s*(<!doctype[^>]*>))"),
                                            QRegularExpression::CaseInsensitiveOption);
    return doctype.match(html).captured(1).toUtf8();
}

} // namespace

EditorLoader::EditorLoader(EditorPage* page, const ScriptBridge& bridge)
    : m_page(page)
    , m_bridge(bridge)
{
    connect(page->notifier(), &PageNotifier::documentReady, this, &EditorLoader::onReady);
    connect(page, &QWebEnginePage::loadingChanged, this, &EditorLoader::onLoadingChanged);
}

void EditorLoader::startHtml(const QString& html, const QUrl& base)
{
    // Blank or white-space-only HTML leaves nothing pending, so the empty skeleton alone becomes
    // the document.
    m_pendingHtml = html.trimmed().isEmpty() ? QString() : html;
    begin(false);
    m_page->setContent(skeletonFor(html), QStringLiteral("text/html;charset=UTF-8"),
                       withToken(base));
}

bool EditorLoader::showHtml(const QString& html, const QUrl& base, std::chrono::milliseconds limit)
{
    startHtml(html, base);
    return finish(limit);
}

bool EditorLoader::showAddress(const QUrl& address)
{
    m_pendingHtml.clear();
    begin(true);
    m_page->load(withToken(address));
    return finish(AddressTimeLimit);
}

void EditorLoader::waitWhileLoading()
{
    if (m_loading)
        finish(ScriptBridge::TimeLimit);
}

void EditorLoader::begin(bool addressLoad)
{
    // The counter makes each token differ from every earlier one, so a late answer carrying an old
    // token fails the checks in onReady and onLoadingChanged.
    m_token = QStringLiteral("quillora-load-%1").arg(++m_loadCount);
    m_loading = true;
    m_addressLoad = addressLoad;
    m_succeeded = false;
    m_page->setNavigationOpen(true);
}

bool EditorLoader::finish(std::chrono::milliseconds limit)
{
    if (m_loading) {
        LocalWait wait(limit);
        connect(this, &EditorLoader::settled, &wait, &LocalWait::finish);
        connect(m_page, &QWebEnginePage::renderProcessTerminated, &wait, &LocalWait::finish);
        // If the load is still running when the wait ends, or exec() returns false, the load
        // counts as failed, and settle() closes navigation again.
        if (!wait.exec() || m_loading)
            settle(false);
    }
    if (!m_succeeded)
        return false;
    if (!m_pendingHtml.isEmpty())
        m_bridge.call(QStringLiteral("replaceDocument"), {std::exchange(m_pendingHtml, {})});
    return true;
}

void EditorLoader::settle(bool succeeded)
{
    m_loading = false;
    m_succeeded = succeeded;
    m_page->setNavigationOpen(false);
    emit settled();
}

void EditorLoader::onReady(const QString& token)
{
    if (m_loading && !m_addressLoad && token == m_token)
        settle(true);
}

// A page from the web is there when it has loaded; a failed load of either
// kind ends the wait as well.
void EditorLoader::onLoadingChanged(const QWebEngineLoadingInfo& info)
{
    if (!m_loading || info.url().fragment() != m_token)
        return;
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        // For an HTML load, a finished skeleton is not enough: only the matching documentReady
        // settles it.
        if (m_addressLoad)
            settle(true);
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        settle(false);
        break;
    case QWebEngineLoadingInfo::LoadStartedStatus:
        break;
    }
}

QUrl EditorLoader::withToken(const QUrl& url) const
{
    QUrl tokened = url;
    tokened.setFragment(m_token);
    return tokened;
}
