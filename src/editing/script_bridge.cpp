/*
 * Makes calls into the editor page's script synchronous. call turns its arguments into a JSON
 * array, spreads them into quillora.<function> in the application world, and runs a local wait
 * until the answer arrives, the render process ends, or TimeLimit passes. Two connections on the
 * page track whether the render process has ended, and each new load clears that flag again.
 */
#include "editing/script_bridge.h"

#include "editing/local_wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineScript>

ScriptBridge::ScriptBridge(QWebEnginePage* page)
    : m_page(page)
    , m_ended(QObject::connect(page, &QWebEnginePage::renderProcessTerminated, page,
                               [this] { m_processEnded = true; }))
    , m_loading(QObject::connect(page, &QWebEnginePage::loadStarted, page,
                                 [this] { m_processEnded = false; }))
{
}

ScriptBridge::~ScriptBridge()
{
    // The connections use the page as their context, not the bridge, so they would outlive it.
    // Disconnecting here keeps their lambdas from writing to a destroyed bridge.
    QObject::disconnect(m_ended);
    QObject::disconnect(m_loading);
}

int ScriptBridge::worldId()
{
    return QWebEngineScript::ApplicationWorld;
}

QVariant ScriptBridge::call(const QString& function, const QVariantList& arguments) const
{
    if (m_processEnded)
        return {};
    const QByteArray json =
        QJsonDocument(QJsonArray::fromVariantList(arguments)).toJson(QJsonDocument::Compact);
    // For example, call("setText", {"a", 2}) runs "window.quillora ? quillora.setText(...["a",2])
    // : null", so a page without quillora answers null.
    const QString script = QStringLiteral("window.quillora ? quillora.%1(...%2) : null")
                               .arg(function, QString::fromUtf8(json));
    QVariant result;
    bool answered = false;
    LocalWait wait(TimeLimit);
    // The answer can come after the wait gave up; by then wait and result are gone.
    QPointer<LocalWait> waiting(&wait);
    m_page->runJavaScript(script, worldId(), [waiting, &result, &answered](const QVariant& value) {
        if (waiting) {
            result = value;
            answered = true;
            waiting->finish();
        }
    });
    // A render process that dies during the wait ends it at once instead of after the whole
    // TimeLimit.
    QObject::connect(m_page, &QWebEnginePage::renderProcessTerminated, &wait, &LocalWait::finish);
    wait.exec();
    if (!answered)
        qWarning("The editor page did not answer %s", qPrintable(function));
    return result;
}
