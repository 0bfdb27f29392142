#pragma once

#include <QByteArray>
#include <QString>

// The text of an HTML file: its byte order mark's encoding when it has one,
// else UTF-8 when the bytes are valid UTF-8, else the encoding its meta tag
// names, else Latin-1. Files the program writes are UTF-8; older or foreign
// files in an 8-bit code page still read without loss.
QString decodeHtmlFile(const QByteArray& bytes);

// Body HTML as posted: surrounding white space trimmed, then one leading "<P>"
// and one trailing "</P>" removed, each compared without regard to case.
QString withoutOuterParagraph(const QString& bodyHtml);
