/*
 * Builds and reads RpcValue. A scalar holds its data in a QVariant tagged with a Kind. A struct or
 * array holds an empty QVariant and keeps its children in m_members or m_items. The to...
 * accessors convert the QVariant the way QVariant does and never check the kind, so toInt on a
 * struct gives 0.
 */
#include "rpc_value.h"

// A default value is an empty string.
RpcValue::RpcValue()
    : RpcValue(Kind::String, QString())
{
}

RpcValue::RpcValue(Kind kind, QVariant scalar)
    : m_kind(kind)
    , m_scalar(std::move(scalar))
{
}

RpcValue RpcValue::fromString(const QString& text)
{
    return RpcValue(Kind::String, text);
}
RpcValue RpcValue::fromInt(int number)
{
    return RpcValue(Kind::Int, number);
}
RpcValue RpcValue::fromBool(bool flag)
{
    return RpcValue(Kind::Boolean, flag);
}
RpcValue RpcValue::fromDouble(double number)
{
    return RpcValue(Kind::Double, number);
}
RpcValue RpcValue::fromBase64(const QByteArray& data)
{
    return RpcValue(Kind::Base64, data);
}
RpcValue RpcValue::makeStruct()
{
    return RpcValue(Kind::Struct, QVariant());
}
RpcValue RpcValue::makeArray()
{
    return RpcValue(Kind::Array, QVariant());
}

RpcValue RpcValue::fromDateTime(const QDateTime& moment)
{
    return RpcValue(Kind::DateTime, moment);
}

// These names match the element names readScalar accepts and writeValue writes; the reader's "i4"
// alias is never produced. The final return covers enum values outside the listed ones.
QString RpcValue::kindName(Kind kind)
{
    switch (kind) {
    case Kind::String:
        return QStringLiteral("string");
    case Kind::Int:
        return QStringLiteral("int");
    case Kind::Boolean:
        return QStringLiteral("boolean");
    case Kind::Double:
        return QStringLiteral("double");
    case Kind::DateTime:
        return QStringLiteral("dateTime.iso8601");
    case Kind::Base64:
        return QStringLiteral("base64");
    case Kind::Struct:
        return QStringLiteral("struct");
    case Kind::Array:
        return QStringLiteral("array");
    }
    return QString();
}

QString RpcValue::toString() const
{
    return m_scalar.toString();
}
int RpcValue::toInt() const
{
    return m_scalar.toInt();
}
bool RpcValue::toBool() const
{
    return m_scalar.toBool();
}
double RpcValue::toDouble() const
{
    return m_scalar.toDouble();
}
QDateTime RpcValue::toDateTime() const
{
    return m_scalar.toDateTime();
}
QByteArray RpcValue::toByteArray() const
{
    return m_scalar.toByteArray();
}

void RpcValue::append(const RpcValue& item)
{
    m_items.append(item);
}

// Appends without looking for an existing name, so inserting "a" twice keeps both members, in
// order.
void RpcValue::insert(const QString& name, const RpcValue& value)
{
    m_members.append({name, value});
}
