#pragma once

#include <QString>

// A fault answer: what the server tells a caller whose call it cannot carry out.
struct RpcFault {
    int code = 0;
    QString text;
};

// The fault codes of the XML-RPC interoperability conventions, used for calls
// that are broken rather than refused.
namespace RpcFaultCode {
constexpr int NotWellFormed = -32700;
constexpr int InvalidRequest = -32600;
constexpr int MethodNotFound = -32601;
constexpr int InvalidParams = -32602;
constexpr int InternalError = -32603;
} // namespace RpcFaultCode
