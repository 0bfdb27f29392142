/*
 * Builds the upload dialog and runs an upload inside it. The server constructor wraps an FTP
 * transfer into an UploadRun, while the other constructor takes any run. A single-shot timer
 * starts the run after the first show, passing an UploadReport whose callbacks move the progress
 * bar and the status texts. When the run returns, its per-file texts are kept for errors() and the
 * dialog accepts itself.
 */
#include "publishing/ql_ftpform.h"

#include "shell/dialog_frame.h"
#include "shell/main_commands.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* transferMessage(QWidget* parent)
{
    auto* message =
        new QLabel(QStringLiteral("\nFiles are being transferred.\n\nOne moment please"), parent);
    message->setObjectName(QStringLiteral("message"));
    message->setAlignment(Qt::AlignCenter);
    QFont large = message->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    message->setFont(large);
    return message;
}

QStringList uploadByFtp(const FtpServer& server, const QList<FtpUpload>& files,
                        const UploadReport& report)
{
    // The transport as receiver: its signals reach the report on this thread.
    FtpTransport transport;
    QObject::connect(&transport, &FtpTransport::statusChanged, &transport, report.status);
    QObject::connect(&transport, &FtpTransport::fileStarted, &transport, report.fileStarted);
    QObject::connect(&transport, &FtpTransport::fileProgress, &transport, report.fileProgress);
    return transport.upload(server, files);
}

} // namespace

Tfrm_ftpform::Tfrm_ftpform(MainCommands& commands, const FtpServer& server,
                           const QList<FtpUpload>& files, QWidget* parent)
    : Tfrm_ftpform(
          commands, int(files.size()),
          [server, files](const UploadReport& report) {
              return uploadByFtp(server, files, report);
          },
          parent)
{
}

Tfrm_ftpform::Tfrm_ftpform(MainCommands& commands, int fileCount, UploadRun run, QWidget* parent)
    : QDialog(parent)
    , m_commands(commands)
    , m_run(std::move(run))
    , m_progress(new QProgressBar(this))
    , m_status(new QLabel(this))
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("frm_ftpform"));
    setWindowTitle(QStringLiteral("Upload progress"));
    m_progress->setObjectName(QStringLiteral("progressbar"));
    // With no files, the bar still gets one file's steps, since a 0..0 range makes QProgressBar
    // show a busy indicator. Three files give a range of 0..3000.
    m_progress->setRange(0, qMax(fileCount, 1) * StepsPerFile);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_status->setObjectName(QStringLiteral("status"));
    // Plain text, so a status reported by the server is never read as markup.
    m_status->setTextFormat(Qt::PlainText);
    m_timer->setObjectName(QStringLiteral("uploadtimer"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(250);
    connect(m_timer, &QTimer::timeout, this, &Tfrm_ftpform::upload);

    const DialogFrame frame(this, QStringLiteral("Upload data"));
    frame.body()->addWidget(transferMessage(this), 1);
    auto* label = new QLabel(QStringLiteral("File transfer status"), this);
    label->setObjectName(QStringLiteral("statuslabel"));
    frame.body()->addWidget(label);
    frame.body()->addWidget(m_progress);
    frame.body()->addWidget(m_status);
    setFixedSize(460, 260);
}

// Escape and the close box wait for the transfer, which has time limits and
// closes the dialog when it ends.
void Tfrm_ftpform::reject() {}

void Tfrm_ftpform::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show starts the timer, so showing the dialog again never starts a second
    // upload.
    if (!m_started) {
        m_started = true;
        m_timer->start();
    }
}

void Tfrm_ftpform::upload()
{
    const UploadReport report{
        [this](const QString& status) { showStatus(status); },
        [this](int index) { m_progress->setValue(index * StepsPerFile); },
        [this](int index, qint64 sent, qint64 total) { showProgress(index, sent, total); }};
    // The run returns only when every file is handled; meanwhile the report's callbacks update the
    // bar and the labels.
    m_errors = m_run(report);
    accept();
}

void Tfrm_ftpform::showStatus(const QString& status)
{
    m_status->setText(status);
    m_commands.setStatusPanelText(LastMessagePanel, status);
}

void Tfrm_ftpform::showProgress(int index, qint64 sent, qint64 total)
{
    // Each file's share of its thousand steps: file 1 with 300 of 1200 bytes sent gives 250, so
    // the bar shows 1250. A total of zero counts as the whole file.
    const qint64 share = total > 0 ? sent * StepsPerFile / total : StepsPerFile;
    m_progress->setValue(index * StepsPerFile + int(share));
}
