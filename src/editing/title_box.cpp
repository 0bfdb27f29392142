/*
 * Single-line title field that removes tags from its text, using striptags, whenever it loses
 * focus.
 */
#include "editing/title_box.h"

#include "documents/ql_global.h"

TitleBox::TitleBox(QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName("title");
    setToolTip("Title of document");
    setFixedWidth(215);
}

void TitleBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    const QString plain = striptags(text());
    if (plain != text())
        setText(plain);
}
