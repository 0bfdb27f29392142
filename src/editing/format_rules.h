#pragma once

#include <QString>

// The markup rules of the formatting and insertion commands, without the
// editor: what each command puts into the document.

// The HTML font size (1-7) closest to a point size: up to 8 is 1, 9-10 is 2,
// 11-12 is 3, 13-14 is 4, 15-18 is 5, 19-24 is 6, above 24 is 7.
int htmlFontSize(int pointSize);

// "<hN>text</hN>" for level N (1-6); empty when there is no text. The text
// is plain text: markup characters in it stay characters.
QString headingHtml(int level, const QString& text);

// "<!-- text -->"; empty when there is no text.
QString commentHtml(const QString& text);

// True when the selected HTML holds the start of a link.
bool holdsLink(const QString& selectedHtml);

// The fields of the "Insert Hyperlink" dialog.
struct LinkFields {
    QString address;
    QString text;
    QString hoover;
    bool newWindow = false;
};

// The anchor element for the fields: href, then target="_blank" for a new
// window, then title when the hoover text is not empty. The fields are plain
// text, escaped as the attribute values and the link text they become.
QString anchorHtml(const LinkFields& link);

// The fields of the "Insert Embedded Object" dialog.
struct EmbedFields {
    enum class Alignment { None, Left, Center, Right };
    QString fileName;
    QString height;
    QString width;
    Alignment alignment = Alignment::None;
    // Upper-cased extension of the file picked last (".SWF"); an ".MP3"
    // gets no height or width.
    QString pickedExtension;
};

// A blank, the embed element and a line break; the fields are escaped as the
// attribute values they become.
QString embedHtml(const EmbedFields& embed);
