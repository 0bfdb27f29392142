// The blog selection dialog of the live preview (Tfrm_blogview).
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QTimer;
class Session;

// Lists the active account's blogs and makes the chosen one's address the
// current blog address. Ends with OK when a blog was chosen (by itself when
// the account has only one), cancelled otherwise.
class Tfrm_blogview : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_blogview(Session& session, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildButtons();
    void setStatus(const QString& text);
    void Timer1Timer();
    void listBlogs();
    void ViewClick();

    Session& m_session;
    QListWidget* ListBox1;
    QLabel* m_status;
    QTimer* Timer1;
    bool m_shown = false;
};
