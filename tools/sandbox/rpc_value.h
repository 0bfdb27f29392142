#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

// One XML-RPC value: a scalar, or a struct (named members in the order they
// were added) or an array of values.
class RpcValue {
public:
    enum class Kind { String, Int, Boolean, Double, DateTime, Base64, Struct, Array };
    using Member = std::pair<QString, RpcValue>;

    RpcValue();
    static RpcValue fromString(const QString& text);
    static RpcValue fromInt(int number);
    static RpcValue fromBool(bool flag);
    static RpcValue fromDouble(double number);
    // Date and time without a time zone, as the interface carries them.
    static RpcValue fromDateTime(const QDateTime& moment);
    static RpcValue fromBase64(const QByteArray& data);
    static RpcValue makeStruct();
    static RpcValue makeArray();

    Kind kind() const { return m_kind; }
    static QString kindName(Kind kind);

    QString toString() const;
    int toInt() const;
    bool toBool() const;
    double toDouble() const;
    QDateTime toDateTime() const;
    QByteArray toByteArray() const;

    const QList<RpcValue>& items() const { return m_items; }
    void append(const RpcValue& item);

    const QList<Member>& members() const { return m_members; }
    void insert(const QString& name, const RpcValue& value);

private:
    RpcValue(Kind kind, QVariant scalar);

    Kind m_kind;
    QVariant m_scalar;
    QList<RpcValue> m_items;
    QList<Member> m_members;
};
