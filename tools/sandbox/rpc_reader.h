#pragma once

#include "rpc_call.h"
#include "rpc_fault.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <optional>
#include <variant>

// Reads a methodCall document. A document that is not well-formed XML, not
// UTF-8 when it declares no other encoding, or not a conforming method call
// gives the fault a caller should receive instead.
class RpcReader {
public:
    static std::variant<RpcCall, RpcFault> read(const QByteArray& document);

private:
    explicit RpcReader(const QByteArray& document);

    std::variant<RpcCall, RpcFault> readCall();
    void readCallBody(RpcCall* call);
    void readParams(QList<RpcValue>* params);
    std::optional<RpcValue> readValue(int depth);
    std::optional<RpcValue> readTyped(int depth);
    std::optional<RpcValue> readScalar(const QString& type, const QString& text);
    std::optional<RpcValue> readStruct(int depth);
    std::optional<RpcValue> readArray(int depth);
    bool readMember(RpcValue* target, int depth);
    bool nextElement();
    bool readText(QString* text);
    bool failed() const { return m_xml.hasError() || !m_problem.isEmpty(); }
    bool fail(const QString& reason);
    std::optional<RpcFault> encodingFault();

    const QByteArray m_document;
    QXmlStreamReader m_xml;
    QString m_problem;
    QString m_declaredEncoding;
};
