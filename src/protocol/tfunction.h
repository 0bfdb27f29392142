#pragma once

#include <QString>
#include <variant>
#include <vector>

// One remote method call under construction: the method name and its
// parameters, sent in the order in which they were added.
class TFunction {
public:
    explicit TFunction(const QString& methodName = QString());

    void SetMethodName(const QString& methodName) { m_methodName = methodName; }
    QString MethodName() const { return m_methodName; }
    void AddStringParam(const QString& value);
    void AddIntegerParam(qint32 value);
    void AddBooleanParam(bool value);
    // Forgets the name and the parameters.
    void Clear();

    // The method-call document, every line ending in CR LF.
    QString BuildRequestDocument() const;

private:
    QString m_methodName;
    std::vector<std::variant<QString, qint32, bool>> m_params;
};
