#include "protocol/xmlrpc_value.h"

#include "protocol/tarray.h"
#include "protocol/tstruct.h"

XmlRpcValue::XmlRpcValue() = default;
XmlRpcValue::XmlRpcValue(double value) : m_value(value) {}
XmlRpcValue::XmlRpcValue(qint32 value) : m_value(value) {}
XmlRpcValue::XmlRpcValue(QString value) : m_value(std::move(value)) {}
XmlRpcValue::XmlRpcValue(bool value) : m_value(value) {}
XmlRpcValue::XmlRpcValue(LocalDateTime value) : m_value(value) {}
XmlRpcValue::XmlRpcValue(Base64Text value) : m_value(std::move(value)) {}
XmlRpcValue::XmlRpcValue(std::unique_ptr<TStruct> value) : m_value(std::move(value)) {}
XmlRpcValue::XmlRpcValue(std::unique_ptr<TArray> value) : m_value(std::move(value)) {}
XmlRpcValue::XmlRpcValue(XmlRpcValue&&) noexcept = default;
XmlRpcValue& XmlRpcValue::operator=(XmlRpcValue&&) noexcept = default;
XmlRpcValue::~XmlRpcValue() = default;

QDateTime XmlRpcValue::toDate() const
{
    const LocalDateTime& value = std::get<LocalDateTime>(m_value);
    return QDateTime(value.date, value.time);
}

ValueKind XmlRpcValue::kind() const
{
    return static_cast<ValueKind>(m_value.index());
}
