#pragma once

#include "rpc_fault.h"
#include "rpc_value.h"

#include <QList>
#include <QString>

// Reads a call's parameters by position and type. A missing or mistyped
// parameter throws the RpcFault the caller is to receive.
class CallArguments {
public:
    CallArguments(QString methodName, const QList<RpcValue>& params);

    // Present, of any type.
    void require(int index, const QString& name) const;
    QString text(int index, const QString& name) const;
    // An id sent as a string or as an int; held as text.
    QString id(int index, const QString& name) const;
    int number(int index, const QString& name) const;
    bool flag(int index, const QString& name) const;
    // A struct's member of the given kind.
    const RpcValue& member(int index, const QString& name, const QString& memberName,
                           RpcValue::Kind kind) const;

private:
    const RpcValue& at(int index, const QString& name) const;
    [[noreturn]] static void mistyped(const QString& name, const QString& expected,
                                      const RpcValue& value);

    QString m_methodName;
    QList<RpcValue> m_params;
};
