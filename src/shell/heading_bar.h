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

private:
    QLabel* m_label;
};
