// The Update Server list dialog (Tfrm_updateserverlist).
#pragma once

#include "platform/http_transport.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;

// Brings the catalogue of blog services up to date: downloads the
// announcement from the server-list location and, when it announces an
// update, the services list and the withdrawal list; then shows the merge
// page, where the user copies new services into servers.ini and deletes
// withdrawn ones. A run starts by itself shortly after the dialog is shown.
class Tfrm_updateserverlist : public QDialog {
    Q_OBJECT
public:
    // `location` is the folder address of `serverlistpath`; empty for the
    // update shipped with the program.
    explicit Tfrm_updateserverlist(const QString& location, QWidget* parent = nullptr);

    QString location() const { return m_location; }
    // "&Start": one run, from the announcement's download to the compare step.
    void start();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void run();
    QByteArray download(const QString& address);
    void connectionStage(HttpStage stage, const QString& text);
    void log(const QString& text);
    void compare(const QByteArray& services, const QByteArray& withdrawals);

    QString m_location;
    QStackedWidget* pages;
    QPlainTextEdit* memo;
    QLabel* statusline;
    QPushButton* startbutton;
    QTimer* starttimer;
    bool m_shown = false;
};
