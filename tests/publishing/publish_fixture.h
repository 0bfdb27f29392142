#pragma once

#include "publish_test_host.h"
#include "support/sandbox_server.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

// One XML-RPC call as the sandbox received it: the method and the values of
// its parameters as text.
struct RpcCall {
    QString method;
    QStringList params;
};

inline RpcCall parseCall(const QByteArray& body)
{
    RpcCall call;
    QXmlStreamReader xml(body);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == u"methodName")
            call.method = xml.readElementText();
        else if (name == u"string" || name == u"int" || name == u"boolean")
            call.params << xml.readElementText();
    }
    return call;
}

// The XML-RPC calls the sandbox received, oldest first.
inline QList<RpcCall> rpcCalls(SandboxServer& sandbox)
{
    QList<RpcCall> calls;
    for (const SandboxServer::Request& request : sandbox.receivedRequests()) {
        if (request.path == sandbox.rpcPath())
            calls << parseCall(request.body);
    }
    return calls;
}

inline QList<RpcCall> callsOf(SandboxServer& sandbox, const QString& method)
{
    QList<RpcCall> found;
    for (const RpcCall& call : rpcCalls(sandbox)) {
        if (call.method == method)
            found << call;
    }
    return found;
}

// A sandbox whose user "demo" has the single blog "7", "Only blog".
inline QString oneBlogConfig(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("one-blog.json");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(R"({"users": [{"username": "demo", "password": "demo"}],
                      "blogs": [{"blogid": "7", "blogName": "Only blog", "users": ["demo"]}]})");
    }
    return path;
}

inline QByteArray faultAnswer(const QString& text)
{
    return "<?xml version=\"1.0\"?><methodResponse><fault><value><struct>"
           "<member><name>faultCode</name><value><int>500</int></value></member>"
           "<member><name>faultString</name><value><string>" +
           text.toUtf8() + "</string></value></member></struct></value></fault></methodResponse>";
}

inline QByteArray booleanAnswer(bool value)
{
    return QByteArray("<?xml version=\"1.0\"?><methodResponse><params><param><value><boolean>") +
           (value ? "1" : "0") + "</boolean></value></param></params></methodResponse>";
}

inline void pointAt(PublishTestHost& host, const SandboxServer& sandbox)
{
    host.session.details.address = sandbox.host();
    host.session.details.port = QString::number(sandbox.port());
    host.session.details.path = sandbox.rpcPath();
}

// Closes a modal dialog that is still open after the time limit, so a test
// whose dialog waits for a click it never gets fails instead of hanging.
class ModalGuard {
public:
    explicit ModalGuard(int limitMs = 15000)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                m_expired = true;
                dialog->reject();
            }
        });
        m_timer.start(limitMs);
    }
    bool expired() const { return m_expired; }

private:
    QTimer m_timer;
    bool m_expired = false;
};
