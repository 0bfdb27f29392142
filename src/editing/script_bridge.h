#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <chrono>

class QWebEnginePage;

// Calls the editor's control code (window.quillora in the isolated script
// world) and waits for the answer, so that every editor operation is
// synchronous for its caller.
class ScriptBridge {
public:
    // Generous: laying out a document of megabytes keeps the page busy for
    // seconds. A page whose process died ends the wait at once.
    static constexpr std::chrono::milliseconds TimeLimit{60000};

    explicit ScriptBridge(QWebEnginePage* page);
    ~ScriptBridge();
    ScriptBridge(const ScriptBridge&) = delete;
    ScriptBridge& operator=(const ScriptBridge&) = delete;

    // The value of quillora.<function>(arguments...), or an invalid variant
    // when the page does not answer in time or its process has ended (until
    // the next load starts a new one).
    QVariant call(const QString& function, const QVariantList& arguments = {}) const;

    // The world the control code runs in, apart from the document's own.
    static int worldId();

private:
    QWebEnginePage* m_page;
    bool m_processEnded = false;
    QMetaObject::Connection m_ended;
    QMetaObject::Connection m_loading;
};
