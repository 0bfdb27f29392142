/*
 * Builds and runs the publish dialog. The constructor lays out the blog list, status label and
 * progress bar, adds a drafts panel in Drafts mode, then the buttons, and arms a single-shot
 * timer. The first show fills the drafts panel and starts that timer. Its handler makes the client
 * and lists the blogs; in single-entry mode it then rejects an empty entry, or posts at once when
 * there is only one blog. The post button sends the held entry, or the ticked drafts, through a
 * Posting built from the client, the context and the status label, then accepts. Cancel posting
 * sets m_cancelFlag, which is handed to postDrafts.
 */
#include "publishing/ql_publish.h"

#include "documents/document_folders.h"
#include "platform/general_error.h"
#include "platform/prompter.h"
#include "publishing/blog_image_upload.h"
#include "publishing/blog_list_retrieval.h"
#include "publishing/drafts_panel.h"
#include "publishing/drafts_run.h"
#include "publishing/publish_context.h"
#include "publishing/single_post.h"
#include "shell/blogger_client_setup.h"
#include "shell/dialog_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int DialogWidth = 470;
constexpr int SingleEntryHeight = 270;
constexpr int DraftsHeight = 550;
// Delay between the first show and listing the blogs, so the dialog is on screen before retrieval
// starts.
constexpr int LoadDelayMs = 501;

QPushButton* makeButton(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}
} // namespace

Tfrm_publish::Tfrm_publish(const PublishContext& context, PublishMode mode, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_mode(mode)
    , loadtimer(new QTimer(this))
{
    setObjectName("frm_publish");
    setWindowTitle("Publish to server");

    const DialogFrame frame(this, "Publish post to selected server");
    frame.body()->addWidget(buildBlogArea(), 1);
    if (m_mode == PublishMode::Drafts) {
        drafts = new DraftsPanel(this);
        frame.body()->addWidget(drafts, 3);
    }
    frame.layout()->addWidget(buildButtons());
    // Drafts mode is taller to fit the drafts panel, which gets three times the stretch of the
    // blog area.
    setFixedSize(DialogWidth, m_mode == PublishMode::Drafts ? DraftsHeight : SingleEntryHeight);

    loadtimer->setObjectName("loadtimer");
    loadtimer->setSingleShot(true);
    loadtimer->setInterval(LoadDelayMs);
    connect(loadtimer, &QTimer::timeout, this, &Tfrm_publish::loadtimerTimer);
}

Tfrm_publish::~Tfrm_publish() = default;

QWidget* Tfrm_publish::buildBlogArea()
{
    auto* area = new QWidget(this);
    bloglist = new QListWidget(area);
    bloglist->setObjectName("bloglist");
    connect(bloglist, &QListWidget::currentRowChanged, this, &Tfrm_publish::updatePostButton);
    statuslabel = new QLabel(area);
    statuslabel->setObjectName("statuslabel");
    statuslabel->setTextFormat(Qt::PlainText);
    progressbar = new QProgressBar(area);
    progressbar->setObjectName("progressbar");
    progressbar->setTextVisible(false);
    progressbar->setValue(0);

    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bloglist, 1);
    layout->addWidget(statuslabel);
    layout->addWidget(progressbar);
    return area;
}

QWidget* Tfrm_publish::buildButtons()
{
    auto* buttons = new QWidget(this);
    postbutton = makeButton("&Post and publish to server", "postbutton", buttons);
    postbutton->setDefault(true);
    // Off until fillBlogList has listed the blogs; after that, updatePostButton decides.
    postbutton->setEnabled(false);
    cancelposting = makeButton("Cancel posting", "cancelposting", buttons);
    // Shown in place of the post button only while drafts are being posted.
    cancelposting->hide();
    auto* cancel = makeButton("&Cancel", "cancelbutton", buttons);
    connect(postbutton, &QPushButton::clicked, this, &Tfrm_publish::postbuttonClick);
    connect(cancelposting, &QPushButton::clicked, this, &Tfrm_publish::cancelpostingClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(postbutton);
    layout->addWidget(cancelposting);
    layout->addWidget(cancel);
    return buttons;
}

void Tfrm_publish::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show fills the drafts and starts the timer. fillBlogList appends items
    // without clearing the list, so running it again would duplicate every blog.
    if (m_shown)
        return;
    m_shown = true;
    if (drafts)
        drafts->fill(draftsFolder());
    loadtimer->start();
}

void Tfrm_publish::setStatus(const QString& text)
{
    statuslabel->setText(text);
}

// Posting needs a blog, except for the edit of a post, which the server finds
// by its id alone.
void Tfrm_publish::updatePostButton()
{
    // For example, an edit of a post is enabled once m_blogsListed is set, even with an empty
    // list. A new entry also needs a current row.
    const bool editsPost = m_mode == PublishMode::SingleEntry &&
                           m_context.session.document.postMode == PostMode::EditPost;
    postbutton->setEnabled(m_blogsListed && (editsPost || selectedBlog()));
}

std::optional<TBlog> Tfrm_publish::selectedBlog() const
{
    const QListWidgetItem* item = bloglist->currentItem();
    if (!item)
        return std::nullopt;
    // Each item holds its TBlog under Qt::UserRole, stored by fillBlogList.
    return item->data(Qt::UserRole).value<TBlog>();
}

void Tfrm_publish::loadtimerTimer()
{
    try {
        // The dialog stays open with the button off, and with whatever status retrieveBlogs last
        // wrote.
        if (!fillBlogList()) {
            postbutton->setEnabled(false);
            return;
        }
    } catch (const GeneralError& error) {
        prompter().message(MessageIcon::Error, error.message());
        return;
    }
    // Drafts mode waits for the user to tick drafts and press Post.
    if (m_mode != PublishMode::SingleEntry)
        return;
    if (m_entryText.isEmpty()) {
        prompter().message(MessageIcon::Error,
                           QStringLiteral("There is nothing to publish!, write a blog entry "
                                          "first then publish it."));
        // An empty entry closes the dialog as rejected, after the blogs were listed.
        reject();
        return;
    }
    // With exactly one blog the post starts by itself. click() does nothing while the button is
    // disabled, for example a new entry with no current row.
    if (bloglist->count() == 1)
        postbutton->click();
}

// The blogs in the server's order, the first one chosen. False when the
// server did not deliver them.
bool Tfrm_publish::fillBlogList()
{
    const AccountDetails& account = m_context.session.details;
    // Any earlier client in m_blogger is replaced. posting() dereferences m_blogger, so posting
    // works only after this line has run.
    m_blogger = setUpBloggerClient(account.address, account.port, account.path);
    const std::optional<TBlogList> blogs =
        retrieveBlogs(*m_blogger, account, [this](const QString& text) { setStatus(text); });
    if (!blogs)
        return false;
    for (const TBlog& blog : *blogs) {
        auto* item = new QListWidgetItem(blog.blogName, bloglist);
        item->setData(Qt::UserRole, QVariant::fromValue(blog));
    }
    // Setting row 0 fires currentRowChanged while m_blogsListed is still false. That is why
    // updatePostButton is called again below.
    if (bloglist->count() > 0)
        bloglist->setCurrentRow(0);
    setStatus(QString());
    m_blogsListed = true;
    updatePostButton();
    return true;
}

void Tfrm_publish::postbuttonClick()
{
    try {
        if (m_mode == PublishMode::Drafts)
            postSelectedDrafts();
        else
            postEntry();
    } catch (const GeneralError& error) {
        prompter().message(MessageIcon::Error, error.message());
    }
    // The dialog is accepted even after an error, a refused post, a failed picture upload or the
    // "no blog entries" warning. Each of those has already shown its own message.
    accept();
}

Posting Tfrm_publish::posting()
{
    return {*m_blogger, m_context, [this](const QString& text) { setStatus(text); }};
}

void Tfrm_publish::postEntry()
{
    const std::optional<TBlog> blog = selectedBlog();
    // Pictures are uploaded first, and a failed upload stops the post. Without a selected blog, as
    // in an edit with no row chosen, the upload is skipped.
    if (m_imagesToBlog && blog && !uploadImagesToBlog(m_context, *m_blogger, *blog, m_entryText))
        return;
    // An edit needs no blog. A new post dereferences blog, which updatePostButton covers by
    // enabling the button only when a row is current.
    if (m_context.session.document.postMode == PostMode::EditPost)
        postEditedEntry(posting(), m_entryText);
    else
        postNewEntry(posting(), *blog, m_entryText);
}

void Tfrm_publish::postSelectedDrafts()
{
    // Reset on each run, so a cancel from an earlier run does not carry over.
    m_cancelFlag = false;
    // Unticked drafts are removed from the panel, so rowCount counts only the ticked ones.
    drafts->removeUnticked();
    const int rows = drafts->rowCount();
    if (rows == 0) {
        prompter().message(MessageIcon::Warning,
                           QStringLiteral("No blog entries selected, there is nothing to publish"));
        return;
    }
    postbutton->hide();
    cancelposting->show();
    // Zero-based range: for example, 5 drafts give 0 to 4, and one draft gives 0 to 0.
    progressbar->setRange(0, rows - 1);
    progressbar->setValue(0);
    // *selectedBlog() relies on the button having been enabled only with a current row.
    postDrafts(posting(), *selectedBlog(), drafts->bodyFiles(draftsFolder()), *progressbar,
               m_cancelFlag);
}

void Tfrm_publish::cancelpostingClick()
{
    // Only sets the flag given to postDrafts; nothing here stops the run directly.
    if (prompter().message(MessageIcon::Warning,
                           QStringLiteral("Are you sure you want to cancel this operation?"),
                           MessageButtons::YesNo) == Answer::Yes)
        m_cancelFlag = true;
}
