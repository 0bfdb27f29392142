/*
 * Runs the dialog that lists an account's blogs and the recent posts of the chosen blog, then
 * deletes ticked posts on the server or downloads them as drafts. A single-shot timer, started on
 * the first show, fetches the blogs. Choosing a blog stores its address as the active server and
 * refills the post list, writing each fetched post's copy into the account's document folder
 * through one batch. Loops that let events run compare m_fill with the value they started under,
 * and stop when another blog was chosen meanwhile. The client made in Timer1Timer serves every
 * later call.
 */
#include "documents/ql_getposts.h"

#include "core/account_details.h"
#include "core/durable_batch.h"
#include "documents/command_errors.h"
#include "documents/document_folders.h"
#include "documents/document_writers.h"
#include "documents/ql_global.h"
#include "documents/retrieved_post_writer.h"
#include "platform/general_error.h"
#include "platform/prompter.h"
#include "protocol/tblogger.h"
#include "shell/blogger_client_setup.h"
#include "shell/dialog_frame.h"
#include "shell/main_commands.h"
#include "shell/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int ContentRole = Qt::UserRole;
// How many posts GetRecentPosts is asked for per blog.
constexpr int RecentPostCount = 100;

// A snippet shorter than two characters, as for an empty post or one holding only tags, shows as
// "No title found". downloadRow passes this row text on as the draft's title.
QString rowTitle(const QString& content)
{
    const QString snippet = snippettitle(content);
    return snippet.size() < 2 ? QStringLiteral("No title found") : snippet;
}

QToolButton* tickButton(const char* name, const QString& text, const QString& hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFixedSize(24, 24);
    return button;
}
} // namespace

Tfrm_getposts::Tfrm_getposts(MainCommands& commands, Session& session, QWidget* parent)
    : QDialog(parent)
    , m_commands(commands)
    , m_session(session)
    , m_status(new QLabel(this))
    , Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("frm_getposts"));
    setWindowTitle(QStringLiteral("Retrieve previous posts"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const DialogFrame frame(this, QStringLiteral("Retrieve posts from server"));
    frame.body()->addWidget(buildLists(), 1);
    frame.body()->addWidget(buildButtons());

    m_status->setObjectName(QStringLiteral("status"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setFrameShape(QFrame::Panel);
    m_status->setFrameShadow(QFrame::Sunken);
    frame.layout()->addWidget(m_status);
    setFixedSize(640, 440);

    // Single-shot, and started only on the first show, so the blogs are fetched once, half a
    // second after the dialog appears.
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &Tfrm_getposts::Timer1Timer);
}

Tfrm_getposts::~Tfrm_getposts() = default;

QWidget* Tfrm_getposts::buildLists()
{
    auto* lists = new QWidget(this);
    auto* layout = new QVBoxLayout(lists);
    layout->setContentsMargins(0, 0, 0, 0);

    ListBox1 = new QListWidget(lists);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFixedHeight(80);
    // Any change of the current row refills the post list, including the one made by setCurrentRow
    // in Timer1Timer.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &Tfrm_getposts::ListBox1Click);

    ListView1 = new QTreeWidget(lists);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHeaderLabels(
        {QStringLiteral("TextSnippet"), QStringLiteral("Date"), QStringLiteral("ID")});
    ListView1->setRootIsDecorated(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->header()->resizeSection(SnippetColumn, 280);
    ListView1->header()->resizeSection(DateColumn, 90);
    ListView1->installEventFilter(this);

    layout->addWidget(ListBox1);
    layout->addWidget(ListView1, 1);
    return lists;
}

QWidget* Tfrm_getposts::buildButtons()
{
    auto* buttons = new QWidget(this);
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    QToolButton* all = tickButton("SpeedButton1", QStringLiteral("+"),
                                  QStringLiteral("Select all entries"), buttons);
    QToolButton* none = tickButton("SpeedButton2", QStringLiteral("-"),
                                   QStringLiteral("De-select all entries"), buttons);
    auto* remove = new QPushButton(QStringLiteral("Delete selected posts"), buttons);
    remove->setObjectName(QStringLiteral("SpeedButton4"));
    auto* download = new QPushButton(QStringLiteral("Download selected"), buttons);
    download->setObjectName(QStringLiteral("SpeedButton3"));
    layout->addWidget(all);
    layout->addWidget(none);
    layout->addStretch();
    layout->addWidget(remove);
    layout->addWidget(download);
    connect(all, &QToolButton::clicked, this, [this] { tickAll(true); });
    connect(none, &QToolButton::clicked, this, [this] { tickAll(false); });
    connect(remove, &QPushButton::clicked, this, &Tfrm_getposts::SpeedButton4Click);
    connect(download, &QPushButton::clicked, this, &Tfrm_getposts::SpeedButton3Click);
    return buttons;
}

void Tfrm_getposts::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        Timer1->start();
    }
}

bool Tfrm_getposts::eventFilter(QObject* watched, QEvent* event)
{
    // The event is consumed, so the tree does not act on the key as well.
    if (watched == ListView1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        SpeedButton4Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrm_getposts::setStatus(const QString& text)
{
    m_status->setText(text);
}

void Tfrm_getposts::Timer1Timer()
{
    const QString account = m_session.accountName;
    const AccountDetails& details = m_session.details;
    try {
        // On a failure here or in the blog fetch, the error is reported, no blog gets selected and
        // the status line keeps its last message.
        m_client = setUpBloggerClient(details.address, details.port, details.path);
        setStatus(QStringLiteral("Retrieving Blog information from ") + account);
        const TBlogList blogs = m_client->GetUsersBlogs(details.username, details.password);
        setStatus(QStringLiteral("Parsing Blog information from ") + account);
        for (const TBlog& blog : blogs) {
            auto* item = new QListWidgetItem(blog.blogName, ListBox1);
            // The whole TBlog is stored on the row so ListBox1Click can hand it to GetRecentPosts.
            item->setData(Qt::UserRole, QVariant::fromValue(blog));
        }
    } catch (const GeneralError& error) {
        reportCommandError(error);
        return;
    }
    setStatus(QString());
    // Selecting the first row fires currentRowChanged, which loads that blog's posts at once.
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

void Tfrm_getposts::ListBox1Click()
{
    const QListWidgetItem* item = ListBox1->currentItem();
    if (!item)
        return;
    const TBlog blog = item->data(Qt::UserRole).value<TBlog>();
    // The blog's address becomes the session's active server before the fetch, whether or not the
    // fetch succeeds.
    m_session.config.activeServerName = blog.url;
    // Taking a new token here makes any earlier fill, still waiting inside a processEvents call,
    // stop at its next check.
    const int fill = ++m_fill;
    ListView1->clear();
    setStatus(QStringLiteral("Retrieving previous posts.."));
    try {
        fillPosts(blog, fill);
    } catch (const GeneralError&) {
        // A failed fetch only plays the error sound. The list stays as far as it was filled, and
        // the finished status below is still shown.
        m_commands.playeventsound(QStringLiteral("errorsound"), SoundMode::NoWait);
    }
    // A newer fill started while this one let events run now owns the status line and the
    // selection.
    if (fill != m_fill)
        return;
    setStatus(QStringLiteral("Retrieval of messages finished.."));
    if (ListView1->topLevelItemCount() > 0)
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
}

void Tfrm_getposts::fillPosts(const TBlog& blog, int fill)
{
    const QString account = m_session.accountName;
    const QString folderName = accountFolderName(account);
    // A folder that cannot be made throws, and ListBox1Click answers that with the error sound.
    if (!makeDocumentFolder(folderName))
        throw GeneralError(QStringLiteral("Cannot create the folder ") +
                           documentFolder(folderName));
    const AccountDetails& details = m_session.details;
    DurableBatch copies;
    // The writer is bound to the batch, the account's document folder and the account name. If
    // this call throws, the commit below is never reached.
    const TBlogPostList posts =
        m_client->GetRecentPosts(blog, details.username, details.password, RecentPostCount,
                                 retrievedPostWriter(copies, documentFolder(folderName), account));
    // The copies reach the disk together, with one sync.
    copies.commit();
    // Rows are added only after the copies are committed, one per pass, with events run in
    // between. The shown item number counts from 0.
    for (int i = 0; i < posts.Count(); ++i) {
        setStatus(QStringLiteral("Retrieving item #%1").arg(i));
        QCoreApplication::processEvents();
        // Stop without touching the list once another blog's fill has cleared it and taken it
        // over.
        if (fill != m_fill)
            return;
        addRow(posts.Items(i));
    }
}

void Tfrm_getposts::addRow(const TBlogPost& post)
{
    auto* row = new QTreeWidgetItem(ListView1);
    row->setText(SnippetColumn, rowTitle(post.content));
    row->setText(DateColumn,
                 QLocale::system().toString(post.dateCreated.date(), QLocale::ShortFormat));
    row->setText(IdColumn, post.postid);
    // The full content stays on the row, because the download writes it rather than the shortened
    // snippet.
    row->setData(SnippetColumn, ContentRole, post.content);
    // Setting a check state gives each row its tick box, cleared at first.
    row->setCheckState(SnippetColumn, Qt::Unchecked);
}

void Tfrm_getposts::tickAll(bool ticked)
{
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        ListView1->topLevelItem(i)->setCheckState(SnippetColumn,
                                                  ticked ? Qt::Checked : Qt::Unchecked);
}

void Tfrm_getposts::SpeedButton4Click()
{
    // Only Yes deletes: a closed box is no consent to delete posts on the server.
    if (prompter().message(MessageIcon::Warning,
                           QStringLiteral("Are you sure you want to delete these posts?"),
                           MessageButtons::YesNo) != Answer::Yes)
        return;
    const int fill = m_fill;
    // Walking from the last row down keeps the indexes of rows not yet visited valid when a
    // deleted row is removed.
    for (int i = ListView1->topLevelItemCount() - 1; i >= 0; --i) {
        // Events run between deletions, so a blog change or a shrunken list ends the walk instead
        // of reaching a row that is gone.
        QCoreApplication::processEvents();
        if (fill != m_fill || i >= ListView1->topLevelItemCount())
            break;
        QTreeWidgetItem* row = ListView1->topLevelItem(i);
        if (row->checkState(SnippetColumn) == Qt::Checked)
            deleteRow(row);
    }
    setStatus(QString());
}

void Tfrm_getposts::deleteRow(QTreeWidgetItem* row)
{
    const QString postId = row->text(IdColumn);
    const AccountDetails& details = m_session.details;
    try {
        // The post is deleted on the server first; its row goes only when that call succeeds.
        m_client->DeletePost(postId, details.username, details.password, true);
    } catch (const GeneralError&) {
        // On failure the row stays, still ticked, and only the error sound tells of it.
        m_commands.playeventsound(QStringLiteral("errorsound"), SoundMode::NoWait);
        return;
    }
    delete row;
    setStatus(QStringLiteral("Post : ") + postId + QStringLiteral(" deleted"));
}

void Tfrm_getposts::SpeedButton3Click()
{
    try {
        // The drafts folder is made only when there are rows. A failure is reported and the dialog
        // stays open.
        if (ListView1->topLevelItemCount() > 0 && !QDir().mkpath(draftsFolder()))
            throw GeneralError(QStringLiteral("Cannot create the folder ") + draftsFolder());
        DurableBatch drafts;
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
            QCoreApplication::processEvents();
            // The blog is read again at each row because events ran just before. The bounds check
            // covers a list that shrank meanwhile, and with no blog selected the row is skipped.
            const QListWidgetItem* blog = ListBox1->currentItem();
            if (i < ListView1->topLevelItemCount() && blog)
                downloadRow(drafts, ListView1->topLevelItem(i), blog->text());
        }
        // The ticked posts reach the disk together, with one sync.
        drafts.commit();
    } catch (const GeneralError& error) {
        reportCommandError(error);
        return;
    }
    accept();
}

void Tfrm_getposts::downloadRow(DurableBatch& drafts, const QTreeWidgetItem* row,
                                const QString& blogName)
{
    // Unticked rows are skipped, so the caller can pass every row.
    if (row->checkState(SnippetColumn) != Qt::Checked)
        return;
    // The draft has no date; its post id, content and title come from the row. writeDraft writes
    // nothing, and raises no error, when the id has no storage id.
    const PostCopy post{m_session.accountName, blogName, row->text(IdColumn),
                        row->data(SnippetColumn, ContentRole).toString(), QDateTime()};
    writeDraft(drafts, draftsFolder(), post, row->text(SnippetColumn));
}
