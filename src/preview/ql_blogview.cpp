/*
 * Dialog that fetches the blogs of the session's account and lets the user pick one. showEvent
 * starts the single-shot Timer1 on the first show only. Its handler Timer1Timer calls listBlogs,
 * which asks the server through a TBlogger client and fills ListBox1 with each blog's name,
 * keeping its url in the item's UserRole data. ViewClick stores the chosen url as the session
 * config's activeServerName and accepts; with exactly one blog it runs by itself.
 */
#include "preview/ql_blogview.h"

#include "platform/general_error.h"
#include "platform/prompter.h"
#include "protocol/tblogger.h"
#include "shell/blogger_client_setup.h"
#include "shell/dialog_frame.h"
#include "shell/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

Tfrm_blogview::Tfrm_blogview(Session& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , ListBox1(new QListWidget(this))
    , m_status(new QLabel(this))
    , Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("frm_blogview"));
    setWindowTitle(QStringLiteral("Online Blog view"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const DialogFrame frame(this, QStringLiteral("Select the blog you want to view"));
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    frame.body()->addWidget(ListBox1, 1);
    frame.layout()->addWidget(buildButtons());
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setFrameShape(QFrame::Panel);
    m_status->setFrameShadow(QFrame::Sunken);
    frame.layout()->addWidget(m_status);
    setFixedSize(440, 320);

    // The dialog is drawn before the network work begins.
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &Tfrm_blogview::Timer1Timer);
}

QWidget* Tfrm_blogview::buildButtons()
{
    auto* buttons = new QWidget(this);
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), buttons);
    cancel->setObjectName(QStringLiteral("cancelbutton"));
    auto* view = new QPushButton(QStringLiteral("&View"), buttons);
    view->setObjectName(QStringLiteral("viewbutton"));
    view->setDefault(true);
    layout->addWidget(cancel);
    layout->addStretch();
    layout->addWidget(view);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(view, &QPushButton::clicked, this, &Tfrm_blogview::ViewClick);
    return buttons;
}

void Tfrm_blogview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_shown keeps a later show from fetching again; listBlogs only appends, so a second fetch
    // would list every blog twice.
    if (!m_shown) {
        m_shown = true;
        Timer1->start();
    }
}

void Tfrm_blogview::setStatus(const QString& text)
{
    m_status->setText(text);
}

void Tfrm_blogview::Timer1Timer()
{
    setStatus(QStringLiteral("Retrieving information, one moment please"));
    try {
        listBlogs();
    } catch (const GeneralError& error) {
        prompter().message(MessageIcon::Error, error.message());
        return;
    }
    setStatus(QString());
    // Making the first row current lets View work without a click on the list.
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    // With exactly one blog the choice is made at once and the dialog accepts; with none it stays
    // open.
    if (ListBox1->count() == 1)
        ViewClick();
}

void Tfrm_blogview::listBlogs()
{
    const QString& account = m_session.accountName;
    const AccountDetails& details = m_session.details;
    // The client lives only for this call; unique_ptr frees it also when GetUsersBlogs throws.
    const std::unique_ptr<TBlogger> client =
        setUpBloggerClient(details.address, details.port, details.path);
    setStatus(QStringLiteral("Retrieving User information from ") + account);
    setStatus(QStringLiteral("Retrieving Blog information from ") + account);
    const TBlogList blogs = client->GetUsersBlogs(details.username, details.password);
    setStatus(QStringLiteral("Parsing Blog information from ") + account);
    for (const TBlog& blog : blogs) {
        // Items are appended in the order the server sent the blogs, each parented to ListBox1,
        // which owns it.
        auto* item = new QListWidgetItem(blog.blogName, ListBox1);
        item->setData(Qt::UserRole, blog.url);
    }
}

void Tfrm_blogview::ViewClick()
{
    const QListWidgetItem* item = ListBox1->currentItem();
    // No current item means the list is empty, so the dialog ends as cancelled.
    if (!item) {
        reject();
        return;
    }
    m_session.config.activeServerName = item->data(Qt::UserRole).toString();
    accept();
}
