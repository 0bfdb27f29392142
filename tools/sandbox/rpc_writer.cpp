/*
 * Serialises a result or a fault as a UTF-8 methodResponse document. response wraps one value, and
 * writeValue recurses through structs and arrays, indenting each member or item line by indent
 * spaces. scalarText writes scalars in forms that RpcReader reads back. Every piece of text passes
 * through escaped, which drops characters XML 1.0 cannot hold.
 */
#include "rpc_writer.h"

#include <QLocale>

namespace {

const QByteArray prolog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

bool isXmlChar(char32_t c)
{
    // This is the XML 1.0 character range, which leaves out most control characters, surrogates
    // and U+FFFE/U+FFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Escapes markup characters; a carriage return is written as a reference so
// that the reader's line-end normalisation keeps it. Characters XML cannot
// carry at all are left out.
QByteArray escaped(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    // toUcs4 turns surrogate pairs into single code points, so a character above U+FFFF is tested
    // and copied whole.
    for (char32_t c : text.toUcs4()) {
        switch (c) {
        case '&':
            out += u"&amp;";
            break;
        case '<':
            out += u"&lt;";
            break;
        case '>':
            out += u"&gt;";
            break;
        case '\r':
            out += u"&#13;";
            break;
        default:
            if (isXmlChar(c))
                out += QString::fromUcs4(&c, 1);
        }
    }
    return out.toUtf8();
}

QByteArray spaces(int count)
{
    return QByteArray(count, ' ');
}

} // namespace

QByteArray RpcWriter::response(const RpcValue& value)
{
    QByteArray out = prolog;
    out += "<methodResponse>\n  <params>\n    <param>\n      <value>\n      ";
    // An indent of 2 sets the first nesting level of struct members and array items.
    writeValue(&out, value, 2);
    out += "\n      </value>\n    </param>\n  </params>\n</methodResponse>\n";
    return out;
}

QByteArray RpcWriter::fault(const RpcFault& fault)
{
    QByteArray out = prolog;
    out += "<methodResponse>\n  <fault>\n    <value>\n      <struct>\n";
    out += "        <member>\n          <name>faultCode</name>\n          <value><int>";
    out += QByteArray::number(fault.code);
    out += "</int></value>\n        </member>\n";
    out += "        <member>\n          <name>faultString</name>\n          <value><string>";
    out += escaped(fault.text);
    out += "</string></value>\n        </member>\n";
    out += "      </struct>\n    </value>\n  </fault>\n</methodResponse>\n";
    return out;
}

void RpcWriter::writeValue(QByteArray* out, const RpcValue& value, int indent)
{
    switch (value.kind()) {
    case RpcValue::Kind::Struct:
        *out += "<struct>\n";
        for (const RpcValue::Member& member : value.members()) {
            *out += spaces(indent) + "<member><name>" + escaped(member.first) + "</name><value>";
            writeValue(out, member.second, indent + 2);
            *out += "</value></member>\n";
        }
        *out += "</struct>";
        break;
    case RpcValue::Kind::Array:
        *out += "<array><data>\n";
        for (const RpcValue& item : value.items()) {
            *out += spaces(indent) + "<value>";
            writeValue(out, item, indent + 2);
            *out += "</value>\n";
        }
        *out += "</data></array>";
        break;
    default: {
        // kindName gives the element name, so plain text values are written inside an explicit
        // <string> element.
        const QByteArray type = RpcValue::kindName(value.kind()).toLatin1();
        *out += '<' + type + '>' + scalarText(value) + "</" + type + '>';
    }
    }
}

QByteArray RpcWriter::scalarText(const RpcValue& value)
{
    switch (value.kind()) {
    case RpcValue::Kind::Int:
        return QByteArray::number(value.toInt());
    case RpcValue::Kind::Boolean:
        return value.toBool() ? "1" : "0";
    case RpcValue::Kind::Double:
        // The 'f' format with shortest precision writes no exponent and the fewest digits that
        // round-trip, e.g. 0.1 gives "0.1".
        return QByteArray::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    case RpcValue::Kind::DateTime:
        // The compact form, which readScalar tries first.
        return value.toDateTime().toString(QStringLiteral("yyyyMMdd'T'HH:mm:ss")).toLatin1();
    case RpcValue::Kind::Base64:
        // Written as one unbroken base64 line; the reader also accepts broken lines.
        return value.toByteArray().toBase64();
    default:
        return escaped(value.toString());
    }
}
