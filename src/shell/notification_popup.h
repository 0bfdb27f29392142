#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// A small transient window titled "Information" with one text. It shows in
// the lower right corner of its parent (or of the screen), stays a moment,
// fades out and deletes itself.
class NotificationPopup : public QWidget {
    Q_OBJECT
public:
    static constexpr int ShowMilliseconds = 2500;
    static constexpr int FadeMilliseconds = 800;

    // Shows the text in a new pop-up; the pop-up owns its own lifetime.
    static NotificationPopup* notify(const QString& text, QWidget* anchor = nullptr);

    QString text() const;

private:
    NotificationPopup(const QString& text, QWidget* anchor);
    void placeBeside(QWidget* anchor);
    void fadeOut();

    QLabel* m_text;
};
