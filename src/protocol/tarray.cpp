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

const TStruct& TArray::GetStruct(int index) const
{
    if (index < 0 || index >= Count())
        throw GeneralError(QString("List index out of bounds (%1)").arg(index));
    const XmlRpcValue& item = m_items[size_t(index)];
    if (item.kind() != ValueKind::Struct)
        throw GeneralError("item is not a struct");
    return item.toStruct();
}

QString TArray::GetText(int index) const
{
    if (index < 0 || index >= Count())
        throw GeneralError(QString("List index out of bounds (%1)").arg(index));
    const XmlRpcValue& item = m_items[size_t(index)];
    if (item.kind() != ValueKind::String)
        throw GeneralError("item is not a string");
    return item.toText();
}

void TArray::releaseItems(std::vector<XmlRpcValue>& target)
{
    std::move(m_items.begin(), m_items.end(), std::back_inserter(target));
    m_items.clear();
}
