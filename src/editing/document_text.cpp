/*
 * Turns HTML file bytes into text and trims the paragraph wrapper off body HTML, both by plain
 * byte and string checks rather than by parsing.
 */
#include "editing/document_text.h"

#include <QStringDecoder>

QString decodeHtmlFile(const QByteArray& bytes)
{
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);
        return decoder(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    const auto declared = QStringConverter::encodingForHtml(bytes);
    // Invalid UTF-8 whose meta tag names UTF-8 would decode wrongly again, so that case falls
    // through to Latin-1, which maps every byte to a character.
    if (declared && *declared != QStringConverter::Utf8) {
        QStringDecoder decoder(*declared);
        return decoder(bytes);
    }
    return QString::fromLatin1(bytes);
}

QString withoutOuterParagraph(const QString& bodyHtml)
{
    QString html = bodyHtml.trimmed();
    if (html.startsWith(QLatin1String("<p>"), Qt::CaseInsensitive))
        html.remove(0, 3);
    if (html.endsWith(QLatin1String("</p>"), Qt::CaseInsensitive))
        html.chop(4);
    return html;
}
