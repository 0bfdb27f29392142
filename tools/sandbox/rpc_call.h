#pragma once

#include "rpc_value.h"

#include <QList>
#include <QString>

// A decoded method call: the method's name and its parameters in order.
struct RpcCall {
    QString methodName;
    QList<RpcValue> params;
};
