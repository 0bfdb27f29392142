// The upload dialog (Tfrm_ftpform).
#pragma once

#include "platform/ftp_transport.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class MainCommands;
class QLabel;
class QProgressBar;
class QTimer;

// What the upload dialog is told while files go out, whatever carries them.
struct UploadReport {
    std::function<void(const QString&)> status;
    std::function<void(int index)> fileStarted;
    std::function<void(int index, qint64 sent, qint64 total)> fileProgress;
};

// Sends the files, telling the report; one text per file, empty when it
// arrived, else why not.
using UploadRun = std::function<QStringList(const UploadReport&)>;

// Shows the upload of the entry's images: a quarter second after it is
// shown (so it is drawn first) it logs in to the FTP server (or runs the
// upload it is given), stores the files one after the other and closes
// itself. The progress bar counts the files and moves with the bytes of
// each; the status line, and the main window's last-message panel, show what
// the uploader reports. It has no buttons and cannot be closed while the
// transfer runs.
class Tfrm_ftpform : public QDialog {
    Q_OBJECT
public:
    // Every step of the progress bar is a thousandth of one file.
    static constexpr int StepsPerFile = 1000;

    Tfrm_ftpform(MainCommands& commands, const FtpServer& server, const QList<FtpUpload>& files,
                 QWidget* parent = nullptr);
    Tfrm_ftpform(MainCommands& commands, int fileCount, UploadRun run, QWidget* parent = nullptr);

    // After the dialog closed: one text per file, empty when it arrived,
    // else why not.
    QStringList errors() const { return m_errors; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void upload();
    void showStatus(const QString& status);
    void showProgress(int index, qint64 sent, qint64 total);

    MainCommands& m_commands;
    const UploadRun m_run;
    QProgressBar* m_progress;
    QLabel* m_status;
    QTimer* m_timer;
    bool m_started = false;
    QStringList m_errors;
};
