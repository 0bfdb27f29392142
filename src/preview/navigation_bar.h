#pragma once

#include <QStyle>
#include <QWidget>

class QHBoxLayout;
class QLineEdit;
class QToolButton;

// The preview's navigation bar: back, forward, refresh and stop, the label
// "Address:", the address line `addressbar` and "&Go".
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit NavigationBar(QWidget* parent = nullptr);

    QToolButton* back() const { return m_back; }
    QToolButton* forward() const { return m_forward; }
    QToolButton* refresh() const { return m_refresh; }
    QToolButton* stop() const { return m_stop; }
    QLineEdit* addressBar() const { return m_address; }

signals:
    // "&Go" or Enter in the address line: the text of the address line.
    void addressEntered(const QString& address);

private:
    QToolButton* addButton(QHBoxLayout* layout, const char* name, QStyle::StandardPixmap picture,
                           const QString& hint);

    QToolButton* m_back;
    QToolButton* m_forward;
    QToolButton* m_refresh;
    QToolButton* m_stop;
    QLineEdit* m_address;
};
