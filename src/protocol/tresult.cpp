/*
 * Holds one decoded answer as a value or an error; both setters clear first, so an error result
 * carries an empty value and a value result reports no error.
 */
#include "protocol/tresult.h"

#include "platform/general_error.h"
#include "protocol/tarray.h"
#include "protocol/xmlrpc_text.h"

void TResult::SetValue(XmlRpcValue value)
{
    Clear();
    m_value = std::move(value);
}

void TResult::SetError(int code, const QString& text)
{
    Clear();
    m_isError = true;
    m_errorCode = code;
    m_errorText = text;
}

void TResult::Clear()
{
    m_value = XmlRpcValue();
    m_isError = false;
    m_errorCode = 0;
    m_errorText.clear();
}

QString TResult::GetErrorString() const
{
    // Raises when there is no error, which GetUsersBlogs relies on for an answer that is neither
    // an array nor a fault.
    if (!m_isError)
        throw GeneralError("TResult.GetErrorString - Item is not a error string");
    return m_errorText;
}

QString TResult::GetString() const
{
    if (m_value.kind() != ValueKind::String)
        throw GeneralError("TResult.GetString - Item is not a string type");
    // TStruct::GetString, by contrast, returns the parsed text without this extra step.
    return decodeEntities(m_value.toText());
}

bool TResult::GetBoolean() const
{
    if (!IsBoolean())
        throw GeneralError("TResult.GetBoolean - Item is not a boolean type");
    return m_value.toBoolean();
}

qint32 TResult::GetInteger() const
{
    if (!IsInteger())
        throw GeneralError("TResult.GetInteger - Item is not a integer type");
    return m_value.toInteger();
}

const TArray& TResult::GetArray() const
{
    if (!IsArray())
        throw GeneralError("TResult.GetArray - Item is not a array type");
    return m_value.toArray();
}
