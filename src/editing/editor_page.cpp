#include "editing/editor_page.h"

#include "editing/editor_request_filter.h"
#include "editing/page_notifier.h"
#include "editing/script_bridge.h"

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {

QString resourceText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Missing editor resource %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

QString jsonString(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

EditorPage::EditorPage(QObject* parent)
    : QWebEnginePage(parent)
    , m_notifier(new PageNotifier(this))
{
    applySafeSettings();
    applyDefaultFont();
    setUrlRequestInterceptor(new EditorRequestFilter(this));
    auto* channel = new QWebChannel(this);
    channel->registerObject(QStringLiteral("host"), m_notifier);
    setWebChannel(channel, ScriptBridge::worldId());
    installControlScript();
}

void EditorPage::applySafeSettings()
{
    QWebEngineSettings* s = settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // Only the control code can script, and it needs the clipboard for copy,
    // cut and paste.
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
    s->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);
    // A document from a file (or set as HTML, which gets a file address) shows
    // its local and its remote images. It can do nothing else with either:
    // it has no scripts, and the request filter lets only images, style
    // sheets and fonts through.
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
}

void EditorPage::applyDefaultFont()
{
    // Times New Roman, or the font the system puts in its place: the page
    // itself would fall back to a sans-serif face where it is missing.
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    settings()->setFontFamily(QWebEngineSettings::StandardFont, QFontInfo(font).family());
    settings()->setFontSize(QWebEngineSettings::DefaultFontSize, 16);
}

void EditorPage::installControlScript()
{
    // The control code is several files sharing one strict function scope.
    QString code =
        resourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js")) +
        QStringLiteral("\n(function () {\n'use strict';\nconst QUILLORA_MARKER_CSS = %1;\n")
            .arg(jsonString(resourceText(QStringLiteral(":/editor/markers.css"))));
    for (const char* file :
         {"selection.js", "markers.js", "history.js", "spaces.js", "editor.js", "spell.js"})
        code += resourceText(QStringLiteral(":/editor/") + QLatin1String(file)) + QLatin1Char('\n');
    code += QStringLiteral("})();\n");

    QWebEngineScript script;
    script.setName(QStringLiteral("quillora-editor"));
    script.setWorldId(ScriptBridge::worldId());
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(code);
    scripts().insert(script);
}

bool EditorPage::acceptNavigationRequest(const QUrl&, NavigationType, bool isMainFrame)
{
    return isMainFrame && m_navigationOpen;
}
