#pragma once

#include <QWidget>

class QLabel;

// The dark bar with white bold text at the top of the program's dialogs.
class HeadingBar : public QWidget {
    Q_OBJECT
public:
    explicit HeadingBar(const QString& text, QWidget* parent = nullptr);

    void setTextColor(const QColor& color);
    QColor textColor() const;
    // Shrinks the text, at most down to the plain bold size, until it fits a
    // bar `barWidth` pixels wide; for fixed-size windows narrower than their
    // heading.
    void fitTextWithin(int barWidth);

private:
    QLabel* m_label;
};
