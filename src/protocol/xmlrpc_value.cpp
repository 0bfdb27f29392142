/*
 * Holds one decoded XML-RPC value in a variant whose alternatives follow the order of ValueKind,
 * so kind() is just the variant index. Structs and arrays own their children through unique_ptr.
 * Destruction moves those children into a flat vector and drains it in a loop, so a deeply nested
 * answer is freed without recursion.
 */
#include "protocol/xmlrpc_value.h"

#include "protocol/tarray.h"
#include "protocol/tstruct.h"

XmlRpcValue::XmlRpcValue() = default;
XmlRpcValue::XmlRpcValue(double value)
    : m_value(value)
{
}
XmlRpcValue::XmlRpcValue(qint32 value)
    : m_value(value)
{
}
XmlRpcValue::XmlRpcValue(QString value)
    : m_value(std::move(value))
{
}
XmlRpcValue::XmlRpcValue(bool value)
    : m_value(value)
{
}
XmlRpcValue::XmlRpcValue(LocalDateTime value)
    : m_value(value)
{
}
XmlRpcValue::XmlRpcValue(Base64Text value)
    : m_value(std::move(value))
{
}
XmlRpcValue::XmlRpcValue(std::unique_ptr<TStruct> value)
    : m_value(std::move(value))
{
}
XmlRpcValue::XmlRpcValue(std::unique_ptr<TArray> value)
    : m_value(std::move(value))
{
}
XmlRpcValue::XmlRpcValue(XmlRpcValue&&) noexcept = default;

XmlRpcValue& XmlRpcValue::operator=(XmlRpcValue&& other) noexcept
{
    if (this != &other) {
        // The old value moves into a local first, so its tree is freed by the iterative destructor
        // when the local ends. This also lets a value nested inside this one be assigned to it:
        // the old tree still lives while other's content is moved out.
        XmlRpcValue replaced(std::move(*this));
        m_value = std::move(other.m_value);
    }
    return *this;
}

// Nested values are taken apart level by level on the heap, so the depth of
// an answer never becomes the depth of the call stack.
XmlRpcValue::~XmlRpcValue()
{
    std::vector<XmlRpcValue> pending;
    releaseChildren(pending);
    while (!pending.empty()) {
        // The last item is moved out before pop_back, and its children are pushed onto the same
        // vector. The stack therefore grows with the width of the tree, not its depth. When last
        // ends, its own destructor finds nothing left to release.
        XmlRpcValue last = std::move(pending.back());
        pending.pop_back();
        last.releaseChildren(pending);
    }
}

void XmlRpcValue::releaseChildren(std::vector<XmlRpcValue>& target)
{
    // A null pointer, as after a move, is skipped by the second half of each condition.
    if (auto* structValue = std::get_if<std::unique_ptr<TStruct>>(&m_value);
        structValue && *structValue)
        (*structValue)->releaseValues(target);
    else if (auto* arrayValue = std::get_if<std::unique_ptr<TArray>>(&m_value);
             arrayValue && *arrayValue)
        (*arrayValue)->releaseItems(target);
}

QDateTime XmlRpcValue::toDate() const
{
    const LocalDateTime& value = std::get<LocalDateTime>(m_value);
    return QDateTime(value.date, value.time);
}

ValueKind XmlRpcValue::kind() const
{
    // This is correct only while the variant's alternatives stay in ValueKind's order.
    return static_cast<ValueKind>(m_value.index());
}
