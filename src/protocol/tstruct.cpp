/*
 * Keeps members as name and value pairs in arrival order and finds them by a case-insensitive
 * linear scan. Typed getters go through member, which raises when the key is missing, then
 * typedMember, which raises when the kind differs; both messages name the accessor and the key.
 */
#include "protocol/tstruct.h"

#include "platform/general_error.h"

void TStruct::Add(QString name, XmlRpcValue value)
{
    // Duplicates are kept; find returns the first, so a later member of the same name is never
    // read.
    m_members.emplace_back(std::move(name), std::move(value));
}

const XmlRpcValue* TStruct::find(const QString& key) const
{
    for (const auto& [name, value] : m_members) {
        // "BlogId" finds a member named "blogid".
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return &value;
    }
    return nullptr;
}

const XmlRpcValue& TStruct::member(const char* accessor, const QString& key) const
{
    const XmlRpcValue* value = find(key);
    if (!value)
        throw GeneralError(QString("TStruct.%1(%2) - key not found").arg(accessor, key));
    return *value;
}

const XmlRpcValue& TStruct::typedMember(const char* accessor, const QString& key, ValueKind kind,
                                        const char* kindName) const
{
    const XmlRpcValue& value = member(accessor, key);
    if (value.kind() != kind)
        throw GeneralError(
            QString("TStruct.%1(%2) - Item is not a %3").arg(accessor, key, kindName));
    return value;
}

QString TStruct::GetString(const QString& key) const
{
    return typedMember("GetString", key, ValueKind::String, "string").toText();
}

qint32 TStruct::GetInteger(const QString& key) const
{
    return typedMember("GetInteger", key, ValueKind::Integer, "integer").toInteger();
}

QDateTime TStruct::GetDate(const QString& key) const
{
    return typedMember("GetDate", key, ValueKind::Date, "date").toDate();
}

bool TStruct::IsString(const QString& key) const
{
    // A missing key raises instead of giving false; HasKey tests presence.
    return member("IsString", key).kind() == ValueKind::String;
}

bool TStruct::IsInteger(const QString& key) const
{
    return member("IsInteger", key).kind() == ValueKind::Integer;
}

bool TStruct::IsDate(const QString& key) const
{
    return member("IsDate", key).kind() == ValueKind::Date;
}

bool TStruct::HasKey(const QString& key) const
{
    return find(key) != nullptr;
}

void TStruct::releaseValues(std::vector<XmlRpcValue>& target)
{
    // Values are moved out in order and names dropped, leaving the struct empty.
    for (auto& member : m_members)
        target.push_back(std::move(member.second));
    m_members.clear();
}
