/*
 * Wraps one call's positional parameters and reads them by index, each as a required kind. Each
 * reader throws an invalid-parameters RpcFault that names the method or parameter and what was
 * received. Handlers call these with the positions their method's signature gives.
 */
#include "call_arguments.h"

CallArguments::CallArguments(QString methodName, const QList<RpcValue>& params)
    : m_methodName(std::move(methodName))
    , m_params(params)
{
}

const RpcValue& CallArguments::at(int index, const QString& name) const
{
    if (index >= m_params.size()) {
        // The message counts from one, so index 4 is reported as parameter 5.
        throw RpcFault{RpcFaultCode::InvalidParams,
                       QStringLiteral("server error. wrong number of method parameters: %1 "
                                      "needs %2 as parameter %3")
                           .arg(m_methodName, name)
                           .arg(index + 1)};
    }
    return m_params.at(index);
}

void CallArguments::mistyped(const QString& name, const QString& expected, const RpcValue& value)
{
    // Always throws, so the return after a mistyped call is reached only when the kind is right.
    throw RpcFault{RpcFaultCode::InvalidParams,
                   QStringLiteral("server error. invalid method parameters: %1 must be %2, not %3")
                       .arg(name, expected, RpcValue::kindName(value.kind()))};
}

void CallArguments::require(int index, const QString& name) const
{
    // Checks presence only; a value of any kind passes.
    at(index, name);
}

QString CallArguments::text(int index, const QString& name) const
{
    const RpcValue& value = at(index, name);
    if (value.kind() != RpcValue::Kind::String)
        mistyped(name, QStringLiteral("a string"), value);
    return value.toString();
}

QString CallArguments::id(int index, const QString& name) const
{
    const RpcValue& value = at(index, name);
    // An int becomes its decimal text, so 12 and "12" give the same id.
    if (value.kind() == RpcValue::Kind::Int)
        return QString::number(value.toInt());
    if (value.kind() != RpcValue::Kind::String)
        mistyped(name, QStringLiteral("a string or an int"), value);
    // Surrounding spaces are trimmed, so " 12 " reads as "12".
    return value.toString().trimmed();
}

int CallArguments::number(int index, const QString& name) const
{
    const RpcValue& value = at(index, name);
    if (value.kind() != RpcValue::Kind::Int)
        mistyped(name, QStringLiteral("an int"), value);
    return value.toInt();
}

bool CallArguments::flag(int index, const QString& name) const
{
    const RpcValue& value = at(index, name);
    if (value.kind() != RpcValue::Kind::Boolean)
        mistyped(name, QStringLiteral("a boolean"), value);
    return value.toBool();
}

const RpcValue& CallArguments::member(int index, const QString& name, const QString& memberName,
                                      RpcValue::Kind kind) const
{
    const RpcValue& value = at(index, name);
    if (value.kind() != RpcValue::Kind::Struct)
        mistyped(name, QStringLiteral("a struct"), value);
    // Members are searched in order. The first one with the name decides, even when a later one
    // has the right kind.
    for (const auto& [key, item] : value.members()) {
        if (key != memberName)
            continue;
        if (item.kind() != kind)
            mistyped(name + u'.' + memberName, RpcValue::kindName(kind), item);
        return item;
    }
    throw RpcFault{RpcFaultCode::InvalidParams,
                   QStringLiteral("server error. invalid method parameters: %1 has no member %2")
                       .arg(name, memberName)};
}
