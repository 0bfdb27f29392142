#pragma once

#include "protocol/xmlrpc_value.h"

#include <QDateTime>
#include <QString>
#include <utility>
#include <vector>

// The members of a decoded struct, in the order of the answer; duplicate
// names stay. Lookup ignores letter case and finds the first member of a name.
// Accessors fail with a GeneralError naming the accessor, the key and the reason.
class TStruct {
public:
    void Add(QString name, XmlRpcValue value);

    QString GetString(const QString& key) const;
    qint32 GetInteger(const QString& key) const;
    QDateTime GetDate(const QString& key) const;
    bool IsString(const QString& key) const;
    bool IsInteger(const QString& key) const;
    bool IsDate(const QString& key) const;
    bool HasKey(const QString& key) const;
    // Moves every member's value into target, leaving the struct empty.
    void releaseValues(std::vector<XmlRpcValue>& target);

private:
    const XmlRpcValue* find(const QString& key) const;
    const XmlRpcValue& member(const char* accessor, const QString& key) const;
    const XmlRpcValue& typedMember(const char* accessor, const QString& key, ValueKind kind,
                                   const char* kindName) const;

    std::vector<std::pair<QString, XmlRpcValue>> m_members;
};
