#pragma once

#include <QLabel>

// The maker's web address as a link: navy, bold, underlined, with a hand
// cursor; a click opens it in the system's browser.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& address, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
