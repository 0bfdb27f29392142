#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>

class EditorPage;
class QWebEngineLoadingInfo;
class ScriptBridge;

// Puts documents into the editor's page and waits until they are there. The
// page first gets an empty document at the right address, then the control
// code parses the HTML into it: far faster than handing the page the text as
// a data: address, and without that address's 2 MB limit. Each load carries a
// token in its address fragment (never sent anywhere), so that the answer of
// an abandoned load is not taken for the current one.
class EditorLoader : public QObject {
    Q_OBJECT
public:
    // A page fetched from the web can take long; this only guards against a
    // load that never ends.
    static constexpr std::chrono::milliseconds AddressTimeLimit{120000};

    EditorLoader(EditorPage* page, const ScriptBridge& bridge);

    // Starts making html the document, its relative addresses resolved
    // against base, without waiting.
    void startHtml(const QString& html, const QUrl& base);
    // Makes html the document; false when it is not there within limit.
    bool showHtml(const QString& html, const QUrl& base, std::chrono::milliseconds limit);
    // Fetches the page at address and makes it the document.
    bool showAddress(const QUrl& address);
    // Returns once no load is running any more.
    void waitWhileLoading();

signals:
    void settled();

private:
    void begin(bool addressLoad);
    bool finish(std::chrono::milliseconds limit);
    void settle(bool succeeded);
    void onReady(const QString& token);
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    QUrl withToken(const QUrl& url) const;

    EditorPage* m_page;
    const ScriptBridge& m_bridge;
    QString m_token;
    int m_loadCount = 0;
    bool m_loading = false;
    bool m_addressLoad = false;
    bool m_succeeded = false;
    // The HTML to parse into the empty document once it is there.
    QString m_pendingHtml;
};
