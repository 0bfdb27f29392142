#pragma once

#include "protocol/xmlrpc_value.h"

#include <vector>

// The items of a decoded array, in the order of the answer.
class TArray {
public:
    void Append(XmlRpcValue value);

    int Count() const;
    // The item at index (from 0); a GeneralError when it is not a struct.
    const TStruct& GetStruct(int index) const;
    // The text of the item at index; a GeneralError when it is not a string.
    QString GetText(int index) const;
    // Moves every item into target, leaving the array empty.
    void releaseItems(std::vector<XmlRpcValue>& target);

private:
    std::vector<XmlRpcValue> m_items;
};
