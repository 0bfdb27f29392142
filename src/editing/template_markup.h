#pragma once

#include <QString>

// What the template editor's toolbar buttons put around the selected text.
// The template is edited as source text, so each button writes the tags
// themselves and leaves every other character as it was.
enum class TemplateMarkup {
    Bold,
    Italic,
    Underline,
    AlignLeft,
    AlignCenter,
    AlignRight,
    BulletList,
    NumberList,
};

// `selection` wrapped in the tags of `markup`. A list makes one item of each
// line of the selection.
QString wrapInMarkup(TemplateMarkup markup, const QString& selection);
// `selection` made a link to `address`.
QString wrapInLink(const QString& address, const QString& selection);
// `selection` set in the font named `family`.
QString wrapInFont(const QString& family, const QString& selection);
