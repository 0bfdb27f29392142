/*
 * Holds the decoded items of an XML-RPC array in a vector and hands them out one by one, checked
 * for range and kind, or all at once.
 */
#include "protocol/tarray.h"

#include "platform/general_error.h"
#include "protocol/tstruct.h"

#include <algorithm>
#include <iterator>

void TArray::Append(XmlRpcValue value)
{
    m_items.push_back(std::move(value));
}

int TArray::Count() const
{
    return int(m_items.size());
}

namespace {
// The item at index, which must be of the kind named.
const XmlRpcValue& itemOfKind(const std::vector<XmlRpcValue>& items, int index, ValueKind kind,
                              const char* kindError)
{
    // Negative indexes and those from Count() up throw: with 3 items, index 3 gives "List index
    // out of bounds (3)".
    if (index < 0 || size_t(index) >= items.size())
        throw GeneralError(QString("List index out of bounds (%1)").arg(index));
    const XmlRpcValue& item = items[size_t(index)];
    if (item.kind() != kind)
        throw GeneralError(kindError);
    return item;
}
} // namespace

const TStruct& TArray::GetStruct(int index) const
{
    // The kind is checked before toStruct is called, so a wrong item throws a GeneralError and
    // toStruct is only ever called on a struct.
    return itemOfKind(m_items, index, ValueKind::Struct, "item is not a struct").toStruct();
}

QString TArray::GetText(int index) const
{
    return itemOfKind(m_items, index, ValueKind::String, "item is not a string").toText();
}

void TArray::releaseItems(std::vector<XmlRpcValue>& target)
{
    // Items go after any already in target and keep their order; clear then leaves this array with
    // a Count() of 0.
    std::move(m_items.begin(), m_items.end(), std::back_inserter(target));
    m_items.clear();
}
