#pragma once

#include "protocol/xmlrpc_value.h"

#include <QString>

class TArray;

// The decoded answer of one call: a value of one kind, or an error with a
// code and a text. Accessors of the wrong kind fail with a GeneralError.
class TResult {
public:
    void SetValue(XmlRpcValue value);
    void SetError(int code, const QString& text);
    // Back to "no value", before an answer is decoded.
    void Clear();

    bool IsError() const { return m_isError; }
    bool IsArray() const { return m_value.kind() == ValueKind::Array; }
    bool IsBoolean() const { return m_value.kind() == ValueKind::Boolean; }
    bool IsInteger() const { return m_value.kind() == ValueKind::Integer; }

    QString GetErrorString() const;
    int ErrorCode() const { return m_errorCode; }
    // The string passed once more through the entity decoder.
    QString GetString() const;
    bool GetBoolean() const;
    qint32 GetInteger() const;
    const TArray& GetArray() const;
    const XmlRpcValue& Value() const { return m_value; }

private:
    XmlRpcValue m_value;
    bool m_isError = false;
    int m_errorCode = 0;
    QString m_errorText;
};
