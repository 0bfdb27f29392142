#pragma once

#include "protocol/xmlrpc_value.h"

#include <QByteArrayView>
#include <QString>

// Text rules of XML-RPC documents shared by the request builder, the decoder
// and the client set-up.

// "&" first, so that the later replacements are not escaped twice.
QString escapeXmlText(const QString& text);
// "&lt;", "&gt;", "&quot;", "&apos;", and "&amp;" last.
QString decodeEntities(const QString& text);

// True when the text holds nothing but blanks, line breaks and other control characters.
bool isBlankText(QByteArrayView text);

// Conversions that fail with a GeneralError naming the text.
qint32 textToInteger(QByteArrayView text);
qint32 textToInteger(const QString& text);
double textToDouble(QByteArrayView text);
// Fixed positions: year 1-4, month 5-6, day 7-8, hour 10-11, minute 13-14,
// second 16-17; the rest is not looked at.
LocalDateTime textToDateTime(QByteArrayView text);
