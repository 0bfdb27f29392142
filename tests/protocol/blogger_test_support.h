/*
 * Helpers for protocol tests that build XML-RPC text and check how calls end. outcomeOf runs a
 * call and reduces its ending to a kind and a message; operator== and toString let QCOMPARE
 * compare two outcomes and print them on mismatch. paramsOf flattens a request document into typed
 * parameters. methodResponse, member, structOf and arrayOf nest inside one another to build a
 * reply body.
 */
#pragma once

#include "platform/general_error.h"
#include "protocol/ebloggerexception.h"

#include <QByteArray>
#include <QStringList>
#include <QXmlStreamReader>
#include <functional>

// How a call ended: "blogger" for EBloggerException, "general" for any other
// GeneralError, "none" when it returned.
struct CallOutcome {
    QString kind;
    QString message;
};

// Catch order decides the kind: an EBloggerException is reported as "blogger" even if it is also a
// GeneralError. Any other exception type is not caught here and passes to the caller.
inline CallOutcome outcomeOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const EBloggerException& error) {
        return {"blogger", error.message()};
    } catch (const GeneralError& error) {
        return {"general", error.message()};
    }
    return {"none", QString()};
}

inline bool operator==(const CallOutcome& a, const CallOutcome& b)
{
    return a.kind == b.kind && a.message == b.message;
}

// Qt Test calls this to print a failed comparison and frees the text with delete[], which matches
// qstrdup's allocation.
inline char* toString(const CallOutcome& outcome)
{
    return qstrdup(qPrintable(outcome.kind + ": " + outcome.message));
}

// The parameters of a method-call document as "kind:text", in order.
inline QStringList paramsOf(const QByteArray& document)
{
    // Wrapper elements are skipped. Any other start element becomes one entry, so
    // <string>hi</string> gives "string:hi".
    static const QStringList frame = {"methodCall", "methodName", "params", "param", "value"};
    QStringList params;
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && !frame.contains(reader.name()))
            params << reader.name().toString() + ":" + reader.readElementText();
    }
    return params;
}

inline QByteArray methodResponse(const QByteArray& value)
{
    return "<?xml version=\"1.0\"?>\n<methodResponse><params><param><value>" + value +
           "</value></param></params></methodResponse>\n";
}

inline QByteArray member(const QByteArray& name, const QByteArray& value)
{
    return "<member><name>" + name + "</name><value>" + value + "</value></member>";
}

inline QByteArray structOf(const QByteArray& members)
{
    return "<struct>" + members + "</struct>";
}

inline QByteArray arrayOf(const QList<QByteArray>& items)
{
    QByteArray array = "<array><data>";
    for (const QByteArray& item : items)
        array += "<value>" + item + "</value>";
    return array + "</data></array>";
}
