/*
 * Turns an XML-RPC methodCall document into an RpcCall, or into the fault the caller should get
 * instead. It is a recursive descent over one QXmlStreamReader: readCallBody, readParams and
 * readValue lead to readTyped, which hands off to readScalar, readStruct (through readMember) or
 * readArray. All of them move through nextElement and readText. fail keeps only the first problem
 * in m_problem, and every step stops once failed() is true, so one problem never cascades.
 * readCall then picks the fault: bad encoding first, then an XML error, then a conformance
 * problem.
 */
#include "rpc_reader.h"

#include <QStringDecoder>

namespace {

// Deep enough for any real call, shallow enough that the recursive reader
// cannot exhaust the stack.
constexpr int maxNesting = 64;

bool isBlank(QStringView text)
{
    return text.trimmed().isEmpty();
}

// Decodes the whole document only to learn whether the decoder met an invalid UTF-8 sequence.
bool isValidUtf8(const QByteArray& document)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder(document);
    return !decoder.hasError();
}

} // namespace

std::variant<RpcCall, RpcFault> RpcReader::read(const QByteArray& document)
{
    // Each document gets a fresh reader, so no state carries over between calls.
    RpcReader reader(document);
    return reader.readCall();
}

RpcReader::RpcReader(const QByteArray& document)
    : m_document(document)
    , m_xml(document)
{
}

std::variant<RpcCall, RpcFault> RpcReader::readCall()
{
    RpcCall call;
    readCallBody(&call);
    // The rest must still be well formed; a call already found broken is not read on.
    while (!failed() && !m_xml.atEnd())
        m_xml.readNext();
    // The encoding check comes first because a mis-encoded document may also trip the XML reader
    // or the conformance rules, and its encoding is the root problem.
    if (auto fault = encodingFault())
        return *fault;
    if (m_xml.hasError()) {
        return RpcFault{RpcFaultCode::NotWellFormed,
                        QStringLiteral("parse error. not well formed (line %1: %2)")
                            .arg(m_xml.lineNumber())
                            .arg(m_xml.errorString())};
    }
    if (!m_problem.isEmpty()) {
        return RpcFault{RpcFaultCode::InvalidRequest,
                        "server error. invalid xml-rpc. not conforming to spec: " + m_problem};
    }
    return call;
}

// The reader decodes the declared encoding itself; a document that declares
// none, or UTF-8, must really be UTF-8, or its text would be silently mangled.
std::optional<RpcFault> RpcReader::encodingFault()
{
    // An empty value means the XML declaration named no encoding, or there was no declaration at
    // all. Any other named encoding, e.g. ISO-8859-1, skips this check.
    const bool utf8 = m_declaredEncoding.isEmpty() ||
                      m_declaredEncoding.compare(u"utf-8", Qt::CaseInsensitive) == 0;
    if (!utf8 || isValidUtf8(m_document))
        return std::nullopt;
    return RpcFault{RpcFaultCode::NotWellFormed,
                    QStringLiteral("parse error. not well formed (the text is not UTF-8)")};
}

void RpcReader::readCallBody(RpcCall* call)
{
    // Returning here without fail leaves any fault, such as a document with no elements, to the
    // XML reader's own error.
    if (!nextElement())
        return;
    if (m_xml.name() != u"methodCall") {
        fail(QStringLiteral("the document is a <%1>, not a <methodCall>").arg(m_xml.name()));
        return;
    }
    bool haveName = false;
    bool haveParams = false;
    while (nextElement()) {
        // A second <methodName> or <params> falls to the failing branch. The two may come in
        // either order.
        if (m_xml.name() == u"methodName" && !haveName) {
            haveName = true;
            QString name;
            // Trimming makes a name of only white space count as empty.
            if (readText(&name))
                call->methodName = name.trimmed();
        } else if (m_xml.name() == u"params" && !haveParams) {
            haveParams = true;
            readParams(&call->params);
        } else {
            fail(QStringLiteral("unexpected element <%1>").arg(m_xml.name()));
        }
    }
    // These checks also run after an earlier problem, but fail keeps the first message, so they
    // cannot replace it.
    if (!haveName)
        fail(QStringLiteral("no <methodName>"));
    else if (call->methodName.isEmpty())
        fail(QStringLiteral("empty <methodName>"));
}

void RpcReader::readParams(QList<RpcValue>* params)
{
    // An empty <params/> gives an empty list. Each <param> must hold exactly one <value>.
    while (nextElement()) {
        if (m_xml.name() != u"param") {
            fail(QStringLiteral("unexpected element <%1> in <params>").arg(m_xml.name()));
            return;
        }
        if (!nextElement()) {
            fail(QStringLiteral("a <param> without a <value>"));
            return;
        }
        if (m_xml.name() != u"value") {
            fail(QStringLiteral("unexpected element <%1> in <param>").arg(m_xml.name()));
            return;
        }
        // readValue returns after </value>, so the next nextElement looks inside <param>: a start
        // tag is a second child, and false is the end of </param>.
        std::optional<RpcValue> value = readValue(0);
        if (!value)
            return;
        params->append(*value);
        if (nextElement()) {
            fail(QStringLiteral("a <param> with more than one <value>"));
            return;
        }
    }
}

// Positioned on the start of <value>; returns after its end. A value without
// a type element is a string.
std::optional<RpcValue> RpcReader::readValue(int depth)
{
    if (depth > maxNesting) {
        fail(QStringLiteral("values nested too deeply"));
        return std::nullopt;
    }
    QString text;
    std::optional<RpcValue> typed;
    while (!m_xml.atEnd()) {
        switch (m_xml.readNext()) {
        // Text from every character token is collected, including white space around a type
        // element, which is why it is checked for blankness at the end.
        case QXmlStreamReader::Characters:
            text += m_xml.text();
            break;
        case QXmlStreamReader::StartElement:
            if (typed) {
                fail(QStringLiteral("a <value> with more than one type element"));
                return std::nullopt;
            }
            typed = readTyped(depth);
            if (!typed)
                return std::nullopt;
            break;
        case QXmlStreamReader::EndElement:
            // An untyped value keeps its text untrimmed, so "<value> a </value>" gives " a ". A
            // typed child has consumed its own end tag, so this EndElement is </value>.
            if (!typed)
                return RpcValue::fromString(text);
            if (!isBlank(text)) {
                fail(QStringLiteral("a <value> with text beside its type element"));
                return std::nullopt;
            }
            return typed;
        case QXmlStreamReader::DTD:
            fail(QStringLiteral("document type declarations are not accepted"));
            return std::nullopt;
        // The XML reader already holds the error here, so failed() is true and readCall reports it
        // as not well formed.
        case QXmlStreamReader::Invalid:
            return std::nullopt;
        default:
            break;
        }
    }
    return std::nullopt;
}

std::optional<RpcValue> RpcReader::readTyped(int depth)
{
    const QString type = m_xml.name().toString();
    // Structs and arrays are read element by element. Every other type is read as plain text and
    // converted by readScalar.
    if (type == u"struct")
        return readStruct(depth);
    if (type == u"array")
        return readArray(depth);
    QString text;
    if (!readText(&text))
        return std::nullopt;
    return readScalar(type, text);
}

std::optional<RpcValue> RpcReader::readScalar(const QString& type, const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    // Only string keeps its text untrimmed; every other type is converted from the trimmed text.
    if (type == u"string")
        return RpcValue::fromString(text);
    if (type == u"int" || type == u"i4") {
        // toInt rejects numbers outside the 32-bit range, so "2147483648" ends in the "is not a
        // valid int" fault.
        const int number = trimmed.toInt(&ok);
        if (ok)
            return RpcValue::fromInt(number);
    } else if (type == u"boolean") {
        // Only "0" and "1" are accepted; "true" fails.
        if (trimmed == u"0" || trimmed == u"1")
            return RpcValue::fromBool(trimmed == u"1");
    } else if (type == u"double") {
        const double number = trimmed.toDouble(&ok);
        if (ok)
            return RpcValue::fromDouble(number);
    } else if (type == u"dateTime.iso8601") {
        // The compact form is tried first, then the dashed form. Both need exact seconds and no
        // zone suffix.
        QDateTime moment = QDateTime::fromString(trimmed, QStringLiteral("yyyyMMdd'T'HH:mm:ss"));
        if (!moment.isValid())
            moment = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
        if (moment.isValid())
            return RpcValue::fromDateTime(moment);
    } else if (type == u"base64") {
        // Clients break long base64 into lines, as MIME does.
        QByteArray letters = trimmed.toLatin1();
        // Only line breaks, spaces and tabs are removed. AbortOnBase64DecodingErrors makes any
        // other stray character fail the value.
        letters.removeIf([](char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; });
        const auto decoded =
            QByteArray::fromBase64Encoding(letters, QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            return RpcValue::fromBase64(decoded.decoded);
    } else {
        fail(QStringLiteral("unknown value type <%1>").arg(type));
        return std::nullopt;
    }
    // Every known type whose text could not be converted falls through to here. The message quotes
    // at most 40 characters.
    fail(QStringLiteral("\"%1\" is not a valid %2").arg(trimmed.left(40), type));
    return std::nullopt;
}

std::optional<RpcValue> RpcReader::readStruct(int depth)
{
    RpcValue result = RpcValue::makeStruct();
    // An empty struct is valid. Every child must be a <member>.
    while (nextElement()) {
        if (m_xml.name() != u"member") {
            fail(QStringLiteral("unexpected element <%1> in <struct>").arg(m_xml.name()));
            return std::nullopt;
        }
        if (!readMember(&result, depth))
            return std::nullopt;
    }
    // nextElement returns false both at </struct> and on a problem, so failed() tells the two
    // apart.
    if (failed())
        return std::nullopt;
    return result;
}

bool RpcReader::readMember(RpcValue* target, int depth)
{
    std::optional<QString> name;
    std::optional<RpcValue> value;
    while (nextElement()) {
        // Within a member, <name> and <value> may come in either order, but a repeat of either
        // fails. Across a struct, a repeated name is kept twice, because insert appends.
        if (m_xml.name() == u"name" && !name) {
            QString text;
            if (!readText(&text))
                return false;
            name = text;
        } else if (m_xml.name() == u"value" && !value) {
            value = readValue(depth + 1);
            if (!value)
                return false;
        } else {
            return fail(QStringLiteral("unexpected element <%1> in <member>").arg(m_xml.name()));
        }
    }
    if (failed())
        return false;
    if (!name || !value)
        return fail(QStringLiteral("a <member> needs a <name> and a <value>"));
    target->insert(*name, *value);
    return true;
}

std::optional<RpcValue> RpcReader::readArray(int depth)
{
    // An array must open with <data>. After </data>, the next check below must find </array> and
    // no second child.
    if (!nextElement() || m_xml.name() != u"data") {
        fail(QStringLiteral("an <array> needs one <data>"));
        return std::nullopt;
    }
    RpcValue result = RpcValue::makeArray();
    while (nextElement()) {
        if (m_xml.name() != u"value") {
            fail(QStringLiteral("unexpected element <%1> in <data>").arg(m_xml.name()));
            return std::nullopt;
        }
        std::optional<RpcValue> item = readValue(depth + 1);
        if (!item)
            return std::nullopt;
        result.append(*item);
    }
    // failed() tells whether the loop stopped on a problem or at </data>. A true nextElement
    // afterwards would be a second child of <array>.
    if (failed() || nextElement()) {
        fail(QStringLiteral("an <array> needs one <data>"));
        return std::nullopt;
    }
    return result;
}

// Moves to the next child element of the current element: true on its start,
// false at the end of the parent or on a problem. Text between structural
// elements must be white space.
bool RpcReader::nextElement()
{
    if (failed())
        return false;
    while (!m_xml.atEnd()) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::Invalid:
            return false;
        case QXmlStreamReader::Characters:
            if (!isBlank(m_xml.text()))
                return fail(QStringLiteral("unexpected text \"%1\"").arg(m_xml.text().left(40)));
            break;
        case QXmlStreamReader::StartDocument:
            // The StartDocument token is only met on the first call, so this records the declared
            // encoding once, and it stays empty when the document has no declaration.
            m_declaredEncoding = m_xml.documentEncoding().toString();
            break;
        case QXmlStreamReader::DTD:
            return fail(QStringLiteral("document type declarations are not accepted"));
        default:
            break;
        }
    }
    return false;
}

// Reads the text of the current element up to its end; it may hold no elements.
bool RpcReader::readText(QString* text)
{
    // The name is saved before reading on, because name() changes with each token.
    const QString element = m_xml.name().toString();
    while (!m_xml.atEnd()) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::Characters:
            *text += m_xml.text();
            break;
        case QXmlStreamReader::EndElement:
            return true;
        case QXmlStreamReader::StartElement:
            // E.g. "<methodName>a<b/></methodName>" fails here.
            return fail(QStringLiteral("<%1> holds an element").arg(element));
        case QXmlStreamReader::Invalid:
            return false;
        default:
            break;
        }
    }
    return false;
}

bool RpcReader::fail(const QString& reason)
{
    // Later calls only return false, which lets callers write "return fail(...)" without replacing
    // the first reason.
    if (m_problem.isEmpty())
        m_problem = reason;
    return false;
}
