/*
 * Collects a method name and typed parameters, then renders them in the order added as a
 * method-call document; TCaller empties it after a decoded answer.
 */
#include "protocol/tfunction.h"

#include "protocol/xmlrpc_text.h"

namespace {

QString valueLine(const QString& text)
{
    return "<value><string>" + escapeXmlText(text) + "</string></value>";
}

QString valueLine(qint32 number)
{
    return "<value><int>" + QString::number(number) + "</int></value>";
}

QString valueLine(bool flag)
{
    return flag ? "<value><boolean>1</boolean></value>" : "<value><boolean>0</boolean></value>";
}

} // namespace

TFunction::TFunction(const QString& methodName)
    : m_methodName(methodName)
{
}

void TFunction::AddStringParam(const QString& value)
{
    // Each add appends, so the order of calls is the order on the wire.
    m_params.emplace_back(value);
}

void TFunction::AddIntegerParam(qint32 value)
{
    m_params.emplace_back(value);
}

void TFunction::AddBooleanParam(bool value)
{
    m_params.emplace_back(value);
}

void TFunction::Clear()
{
    m_methodName.clear();
    m_params.clear();
}

QString TFunction::BuildRequestDocument() const
{
    const QString crlf = "\r\n";
    QString document = "<?xml version=\"1.0\"?>" + crlf + "<methodCall>" + crlf;
    document += "   <methodName>" + m_methodName + "</methodName>" + crlf;
    document += "   <params>" + crlf;
    for (const auto& param : m_params) {
        document += "   <param>" + crlf;
        // std::visit picks the valueLine overload of the stored type; only strings go through
        // escapeXmlText.
        document += std::visit([](const auto& value) { return valueLine(value); }, param) + crlf;
        document += "   </param>" + crlf;
    }
    document += "   </params>" + crlf + "</methodCall>" + crlf;
    return document;
}
