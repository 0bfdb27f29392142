#pragma once

#include "rpc_fault.h"
#include "rpc_value.h"

#include <QByteArray>

// Writes methodResponse documents in UTF-8, laid out the way common blog
// servers lay them out (white space between a <value> and its type element).
class RpcWriter {
public:
    static QByteArray response(const RpcValue& value);
    static QByteArray fault(const RpcFault& fault);

private:
    static void writeValue(QByteArray* out, const RpcValue& value, int indent);
    static QByteArray scalarText(const RpcValue& value);
};
