/*
 * Builds the crosspost dialog and runs one crosspost from it. On the first show it waits for the
 * next event loop pass, then fills the list from the preset list file. If that file is missing, it
 * offers the preset dialog instead. The publish button first drops the unticked rows. It then
 * hands the remaining rows and the held entry to crosspost, with callbacks that highlight the
 * current row and write the status label. It keeps the outcome for outcome(), shows a summary, and
 * accepts only when the run reports completed.
 */
#include "publishing/ql_multiblog.h"

#include "accounts/preset_row_list.h"
#include "accounts/ql_preset.h"
#include "platform/prompter.h"
#include "shell/dialog_frame.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString NoPresetList = QStringLiteral("You have not defined a preset list of servers to "
                                            "post to.  \r\nDo you want to define those now?");
} // namespace

Tfrm_multiblog::Tfrm_multiblog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("frm_multiblog");
    setWindowTitle("Crosspost");
    const DialogFrame frame(this, "Crossposting (post to multiple blogs)");
    bloglist = new PresetRowList({"Blog name"}, this);
    bloglist->setObjectName("bloglist");
    frame.body()->addWidget(bloglist, 1);
    statuslabel = new QLabel(this);
    statuslabel->setObjectName("statuslabel");
    statuslabel->setTextFormat(Qt::PlainText);
    publishbutton = new QPushButton("&Publish", this);
    publishbutton->setObjectName("publishbutton");
    publishbutton->setDefault(true);
    connect(publishbutton, &QPushButton::clicked, this, &Tfrm_multiblog::publishbuttonClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(statuslabel, 1);
    buttons->addWidget(publishbutton);
    frame.layout()->addLayout(buttons);
    setFixedSize(480, 330);
}

void Tfrm_multiblog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show. m_shown limits filling to the first one, because addRows would
    // otherwise append the preset rows again.
    if (m_shown)
        return;
    m_shown = true;
    // Asked once the dialog is drawn, so that the question has it behind.
    QTimer::singleShot(0, this, &Tfrm_multiblog::fillFromPresetList);
}

void Tfrm_multiblog::fillFromPresetList()
{
    const QString path = presetListPath();
    // Without the file the list stays empty. Answering Yes opens the preset dialog, but the list
    // is not refilled afterwards.
    if (!QFile::exists(path)) {
        if (prompter().message(MessageIcon::Warning, NoPresetList, MessageButtons::YesNo) ==
            Answer::Yes)
            showPresetDialog(this);
        return;
    }
    bloglist->addRows(readPresetList(path));
}

QList<PresetRow> Tfrm_multiblog::rows() const
{
    return bloglist->rows();
}

void Tfrm_multiblog::setStatus(const QString& text)
{
    statuslabel->setText(text);
}

void Tfrm_multiblog::publishbuttonClick()
{
    // Unticked rows are removed from the list itself, not just skipped. rows() then returns only
    // the ticked ones, and a second click starts from this reduced list.
    bloglist->removeUnticked();
    if (bloglist->topLevelItemCount() == 0) {
        prompter().message(MessageIcon::Warning,
                           QStringLiteral("You did not select a server(s) to post to, please "
                                          "adjust and try again"));
        return;
    }
    // The row index from crosspost is looked up in bloglist after the removal, which is the same
    // list rows() passes in.
    const CrosspostProgress progress{
        [this](int row) { bloglist->setCurrentItem(bloglist->topLevelItem(row)); },
        [this](const QString& text) { setStatus(text); }};
    const CrosspostRun run = crosspost(rows(), m_entry, progress);
    m_outcome = run.outcome;
    // The Information icon is used only when outcome.allTook() holds. Otherwise the same summary
    // comes with a warning icon.
    prompter().message(run.outcome.allTook() ? MessageIcon::Information : MessageIcon::Warning,
                       crosspostSummary(run.outcome));
    // An incomplete run leaves the dialog open for another try. outcome() still reports that run.
    if (run.completed)
        accept();
}
