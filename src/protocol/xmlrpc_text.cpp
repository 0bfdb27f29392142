/*
 * Converts the text of XML-RPC elements: it escapes and decodes entities in string content, and
 * parses integers, doubles and dates strictly. Each parser throws a GeneralError with the quoted
 * text when the whole input is not a valid value. The two number parsers share one path: trimmed
 * strips blank bytes from both ends, withoutPlus drops one leading plus, and parseWhole requires
 * std::from_chars to consume every byte that is left.
 */
#include "protocol/xmlrpc_text.h"

#include "platform/general_error.h"

#include <charconv>

namespace {

QByteArrayView trimmed(QByteArrayView text)
{
    // Any byte at or below the space counts as blank, so tabs, line breaks and control characters
    // go too. The quint8 cast stops UTF-8 bytes above 127 from reading as negative chars and being
    // stripped.
    while (!text.isEmpty() && quint8(text.front()) <= ' ')
        text = text.sliced(1);
    while (!text.isEmpty() && quint8(text.back()) <= ' ')
        text.chop(1);
    return text;
}

// from_chars takes no "+"; XML-RPC numbers may carry one.
QByteArrayView withoutPlus(QByteArrayView text)
{
    // "+-5" keeps its plus, so from_chars fails on it instead of reading -5. A lone "+" is kept as
    // well and fails.
    return text.startsWith('+') && text.size() > 1 && text[1] != '-' ? text.sliced(1) : text;
}

template <typename Number> bool parseWhole(QByteArrayView text, Number& number)
{
    const QByteArrayView digits = withoutPlus(trimmed(text));
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    // Requiring stop == end rejects trailing text, so "12abc" fails. A value out of range fails
    // through the error code: "3000000000" is not a qint32. Example: " +42\n" trims to "+42",
    // loses the plus and gives 42.
    return !digits.isEmpty() && error == std::errc() && stop == end;
}

int digitsAt(QByteArrayView text, qsizetype position, qsizetype count)
{
    int number = 0;
    for (qsizetype i = position; i < position + count; ++i) {
        // Any non-digit makes the whole field -1, which QDate or QTime then reject as invalid.
        if (text[i] < '0' || text[i] > '9')
            return -1;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

QString quoted(QByteArrayView text)
{
    return "'" + QString::fromUtf8(text) + "'";
}

} // namespace

QString escapeXmlText(const QString& text)
{
    QString escaped = text;
    escaped.replace('&', "&amp;");
    escaped.replace('<', "&lt;");
    escaped.replace('>', "&gt;");
    escaped.replace('"', "&quot;");
    escaped.replace('\'', "&apos;");
    return escaped;
}

QString decodeEntities(const QString& text)
{
    QString decoded = text;
    decoded.replace("&lt;", "<");
    decoded.replace("&gt;", ">");
    decoded.replace("&quot;", "\"");
    decoded.replace("&apos;", "'");
    // "&amp;" goes last so that "&amp;lt;" ends as the literal text "&lt;" rather than as "<".
    decoded.replace("&amp;", "&");
    return decoded;
}

bool isBlankText(QByteArrayView text)
{
    return trimmed(text).isEmpty();
}

qint32 textToInteger(QByteArrayView text)
{
    qint32 number = 0;
    if (!parseWhole(text, number))
        throw GeneralError(quoted(text) + " is not a valid integer value");
    return number;
}

qint32 textToInteger(const QString& text)
{
    // The UTF-8 temporary lives until the end of the full expression, which outlasts the call that
    // reads the view.
    return textToInteger(QByteArrayView(text.toUtf8()));
}

double textToDouble(QByteArrayView text)
{
    double number = 0;
    if (!parseWhole(text, number))
        throw GeneralError(quoted(text) + " is not a valid floating point value");
    return number;
}

LocalDateTime textToDateTime(QByteArrayView text)
{
    // At least 17 bytes are needed, because the seconds field takes indexes 15 and 16. The
    // separator bytes at 8, 11 and 14 are never checked.
    if (text.size() >= 17) {
        const QDate date(digitsAt(text, 0, 4), digitsAt(text, 4, 2), digitsAt(text, 6, 2));
        const QTime time(digitsAt(text, 9, 2), digitsAt(text, 12, 2), digitsAt(text, 15, 2));
        if (date.isValid() && time.isValid())
            return LocalDateTime{date, time};
    }
    throw GeneralError(quoted(text) + " is not a valid date and time");
}
