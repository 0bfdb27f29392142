#pragma once

#include <QString>

class HeadingBar;
class QVBoxLayout;
class QWidget;

// The frame the program's dialogs share: the product picture down the left
// side and, beside it, a column topped by the heading bar that the dialog
// fills below the heading. Rows that run under the picture as well (buttons,
// a status line) go into the owner's layout after the frame. Without the
// picture the heading simply tops the owner's own column.
class DialogFrame {
public:
    enum class Side { Picture, Plain };

    DialogFrame(QWidget* owner, const QString& heading, Side side = Side::Picture);

    // The owner's layout: its margins, its size constraint, the rows below.
    QVBoxLayout* layout() const { return m_layout; }
    // The column under the heading; the owner's layout itself when plain.
    QVBoxLayout* body() const { return m_body; }
    HeadingBar* heading() const { return m_heading; }

private:
    QVBoxLayout* m_layout;
    HeadingBar* m_heading;
    QVBoxLayout* m_body;
};
