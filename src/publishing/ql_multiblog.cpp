#include "publishing/ql_multiblog.h"

#include "accounts/ql_preset.h"
#include "platform/prompter.h"
#include "shell/dialog_frame.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
enum Column { BlogNameColumn, ServerColumn, BlogIdColumn, AccountColumn, PathColumn, Columns };

const QString NoPresetList = QStringLiteral("You have not defined a preset list of servers to "
                                            "post to.  \r\nDo you want to define those now?");
} // namespace

Tfrm_multiblog::Tfrm_multiblog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("frm_multiblog");
    setWindowTitle("Crosspost");
    const DialogFrame frame(this, "Crossposting (post to multiple blogs)");
    frame.body()->addWidget(buildList(), 1);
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

QTreeWidget* Tfrm_multiblog::buildList()
{
    bloglist = new QTreeWidget(this);
    bloglist->setObjectName("bloglist");
    bloglist->setColumnCount(Columns);
    bloglist->setHeaderLabels({"Blog name", "Server", "Blog id", "Account", "Path"});
    for (int hidden : {ServerColumn, BlogIdColumn, AccountColumn, PathColumn})
        bloglist->setColumnHidden(hidden, true);
    bloglist->setRootIsDecorated(false);
    bloglist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return bloglist;
}

void Tfrm_multiblog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Asked once the dialog is drawn, so that the question has it behind.
    QTimer::singleShot(0, this, &Tfrm_multiblog::fillFromPresetList);
}

void Tfrm_multiblog::fillFromPresetList()
{
    const QString path = presetListPath();
    if (!QFile::exists(path)) {
        if (prompter().message(MessageIcon::Warning, NoPresetList, MessageButtons::YesNo) ==
            Answer::Yes)
            showPresetDialog(this);
        return;
    }
    for (const PresetRow& row : readPresetList(path)) {
        auto* item = new QTreeWidgetItem(bloglist);
        item->setText(BlogNameColumn, row.blogName);
        item->setText(ServerColumn, row.serverAddress);
        item->setText(BlogIdColumn, row.blogId);
        item->setText(AccountColumn, row.accountName);
        item->setText(PathColumn, row.path);
        item->setCheckState(BlogNameColumn, row.ticked ? Qt::Checked : Qt::Unchecked);
    }
}

QList<PresetRow> Tfrm_multiblog::rows() const
{
    QList<PresetRow> rows;
    for (int i = 0; i < bloglist->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = bloglist->topLevelItem(i);
        rows.append({item->text(BlogNameColumn), item->text(ServerColumn), item->text(BlogIdColumn),
                     item->text(AccountColumn), item->checkState(BlogNameColumn) == Qt::Checked,
                     item->text(PathColumn)});
    }
    return rows;
}

void Tfrm_multiblog::removeUnticked()
{
    for (int i = bloglist->topLevelItemCount() - 1; i >= 0; --i) {
        if (bloglist->topLevelItem(i)->checkState(BlogNameColumn) != Qt::Checked)
            delete bloglist->takeTopLevelItem(i);
    }
}

void Tfrm_multiblog::setStatus(const QString& text)
{
    statuslabel->setText(text);
}

void Tfrm_multiblog::publishbuttonClick()
{
    removeUnticked();
    if (bloglist->topLevelItemCount() == 0) {
        prompter().message(MessageIcon::Warning,
                           QStringLiteral("You did not select a server(s) to post to, please "
                                          "adjust and try again"));
        return;
    }
    const CrosspostProgress progress{
        [this](int row) { bloglist->setCurrentItem(bloglist->topLevelItem(row)); },
        [this](const QString& text) { setStatus(text); }};
    const CrosspostRun run = crosspost(rows(), m_entry, progress);
    m_outcome = run.outcome;
    prompter().message(run.outcome.allTook() ? MessageIcon::Information : MessageIcon::Warning,
                       crosspostSummary(run.outcome));
    if (run.completed)
        accept();
}
