/*
 * Drives the template editor. The first time the dialog is shown, it sets up a blog client from
 * the session's account details, lists the account's blogs and loads the chosen template into the
 * source editor. Every change of blog or template kind goes through choiceChanged, which asks
 * before dropping edits and otherwise reloads. loadTemplate records which kind and blog the editor
 * holds, and sendTemplate stores the text back under those same choices. Toolbar actions wrap the
 * editor's selection in markup, a link or a font. Save is enabled only while a template has been
 * loaded successfully.
 */
#include "editing/ql_templates.h"

#include "editing/hyperlink_dialog.h"
#include "editing/template_source_edit.h"
#include "editing/template_text.h"
#include "platform/general_error.h"
#include "platform/prompter.h"
#include "protocol/tblogger.h"
#include "shell/blogger_client_setup.h"
#include "shell/dialog_frame.h"
#include "shell/session.h"

#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
QIcon editorIcon(const char* name)
{
    // The icon name picks a file in the editor resource folder, so "bold" gives
    // ":/icons/editor/bold.svg".
    return QIcon(QStringLiteral(":/icons/editor/%1.svg").arg(QLatin1String(name)));
}

// The server's reason, or plain words when the server has no template calls.
QString reasonText(const GeneralError& error)
{
    // Even when the plain explanation is used, the server's own message is still appended after
    // it.
    if (lacksTemplateCalls(error.message()))
        return QStringLiteral("This blog server does not offer template editing: its templates "
                              "can only be changed on the blog's own web site.\r\n"
                              "The server said: ") +
               error.message();
    return error.message();
}
} // namespace

Tfrm_templates::Tfrm_templates(Session& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , tedit(new TemplateSourceEdit(this))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("frm_templates"));
    setWindowTitle(QStringLiteral("Templates"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const DialogFrame frame(this, QStringLiteral("Editing and maintenance of blog templates"));
    frame.body()->addWidget(buildChoices());
    frame.body()->addWidget(buildToolbar());
    // Stretch factor 1 gives the editor all the spare height when the dialog is resized.
    frame.body()->addWidget(tedit, 1);
    frame.layout()->addWidget(buildButtons());
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setFrameShape(QFrame::Panel);
    m_status->setFrameShadow(QFrame::Sunken);
    frame.layout()->addWidget(m_status);
    resize(640, 500);
}

Tfrm_templates::~Tfrm_templates() = default;

QWidget* Tfrm_templates::buildChoices()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    templateidx = new QComboBox(row);
    templateidx->setObjectName(QStringLiteral("templateidx"));
    templateidx->addItems({QStringLiteral("Main template"), QStringLiteral("Archives template")});
    listbox1 = new QComboBox(row);
    listbox1->setObjectName(QStringLiteral("listbox1"));
    layout->addWidget(templateidx);
    layout->addWidget(listbox1, 1);
    // Both combos lead to choiceChanged. Changes the code makes itself, in openTemplates and when
    // reverting in choiceChanged, are wrapped in signal blockers so that they do not re-enter it.
    connect(templateidx, &QComboBox::currentIndexChanged, this, &Tfrm_templates::choiceChanged);
    connect(listbox1, &QComboBox::currentIndexChanged, this, &Tfrm_templates::choiceChanged);
    return row;
}

QToolBar* Tfrm_templates::buildToolbar()
{
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("templatetoolbar"));
    toolbar->setIconSize(QSize(20, 20));
    addMarkupButton(toolbar, "boldbutton", "bold", TemplateMarkup::Bold);
    addMarkupButton(toolbar, "italicbutton", "italic", TemplateMarkup::Italic);
    addMarkupButton(toolbar, "underlinebutton", "underline", TemplateMarkup::Underline);
    addMarkupButton(toolbar, "alignleftbutton", "align-left", TemplateMarkup::AlignLeft);
    addMarkupButton(toolbar, "aligncenterbutton", "align-center", TemplateMarkup::AlignCenter);
    addMarkupButton(toolbar, "alignrightbutton", "align-right", TemplateMarkup::AlignRight);
    addMarkupButton(toolbar, "bulletlistbutton", "bullet-list", TemplateMarkup::BulletList);
    addMarkupButton(toolbar, "numberlistbutton", "number-list", TemplateMarkup::NumberList);
    toolbar->addSeparator();
    QAction* link = toolbar->addAction(editorIcon("link"), QString());
    link->setObjectName(QStringLiteral("hyperlinkbutton"));
    connect(link, &QAction::triggered, this, &Tfrm_templates::insertLink);
    QAction* font = toolbar->addAction(editorIcon("font"), QString());
    font->setObjectName(QStringLiteral("fontbutton"));
    connect(font, &QAction::triggered, this, &Tfrm_templates::insertFont);
    return toolbar;
}

void Tfrm_templates::addMarkupButton(QToolBar* toolbar, const char* name, const char* icon,
                                     TemplateMarkup markup)
{
    QAction* action = toolbar->addAction(editorIcon(icon), QString());
    action->setObjectName(QLatin1String(name));
    // The markup kind is captured by value. The editor hands the selected text to the inner lambda
    // and puts the returned text in its place.
    connect(action, &QAction::triggered, this, [this, markup] {
        tedit->wrapSelection(
            [markup](const QString& selection) { return wrapInMarkup(markup, selection); });
    });
}

QWidget* Tfrm_templates::buildButtons()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), column);
    cancel->setObjectName(QStringLiteral("cancelbutton"));
    m_save = new QPushButton(QStringLiteral("&Save template"), column);
    m_save->setObjectName(QStringLiteral("savebutton"));
    // Save stays disabled until loadTemplate has fetched a template, and it is disabled again at
    // the start of each reload.
    m_save->setEnabled(false);
    layout->addWidget(cancel, 0, Qt::AlignLeft);
    layout->addWidget(m_save, 0, Qt::AlignLeft);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &Tfrm_templates::saveTemplate);
    return column;
}

void Tfrm_templates::setStatus(const QString& text)
{
    m_status->setText(text);
}

void Tfrm_templates::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show, for example after the window is restored. The flag limits the
    // network load to the first show, and the zero-delay timer queues that load behind the pending
    // paint events.
    if (m_shown)
        return;
    m_shown = true;
    // Drawn first, then the network work.
    QTimer::singleShot(0, this, &Tfrm_templates::openTemplates);
}

void Tfrm_templates::openTemplates()
{
    const AccountDetails& details = m_session.details;
    try {
        m_client = setUpBloggerClient(details.address, details.port, details.path);
        setStatus(QStringLiteral("Retrieving data"));
        const TBlogList blogs = m_client->GetUsersBlogs(details.username, details.password);
        setStatus(QStringLiteral("Building list.."));
        // Without the blocker, the first addItem would make index 0 current and call
        // choiceChanged, which would start a load before the list is complete.
        const QSignalBlocker quiet(listbox1);
        for (const TBlog& blog : blogs)
            listbox1->addItem(blog.blogName, QVariant::fromValue(blog));
    } catch (const GeneralError& error) {
        // On failure no template is loaded and Save stays disabled; the list may already hold some
        // blogs, and m_client may or may not be set.
        prompter().message(MessageIcon::Error, error.message());
        return;
    }
    setStatus(QString());
    {
        const QSignalBlocker quiet(listbox1);
        // The index is set under a blocker, so loadTemplate below runs exactly once. With no blogs
        // the index is -1, and loadTemplate then reports that no blog exists.
        listbox1->setCurrentIndex(listbox1->count() > 0 ? 0 : -1);
    }
    loadTemplate();
}

// Another blog or template kind: load its template, unless the user keeps
// the unsaved edits of the one in the editor.
void Tfrm_templates::choiceChanged()
{
    // The question is asked only when the editor holds edits. Any answer other than Yes puts the
    // choices back.
    if (tedit->hasEdits() &&
        prompter().message(MessageIcon::Warning,
                           QStringLiteral("The template holds changes that are not saved.\r\n"
                                          "Do you want to discard them?"),
                           MessageButtons::YesNo) != Answer::Yes) {
        // Both combos are restored under blockers so that the revert does not call choiceChanged
        // again. m_loadedKind and m_loadedBlog still name the template the editor shows.
        const QSignalBlocker quietKind(templateidx);
        const QSignalBlocker quietBlog(listbox1);
        templateidx->setCurrentIndex(m_loadedKind);
        listbox1->setCurrentIndex(m_loadedBlog);
        return;
    }
    loadTemplate();
}

void Tfrm_templates::loadTemplate()
{
    // The choices are recorded before the fetch, so even a failed load makes them the ones to
    // return to.
    m_loadedKind = templateidx->currentIndex();
    m_loadedBlog = listbox1->currentIndex();
    // Clearing first means a failed fetch leaves an empty editor rather than the previous template
    // shown under the new choices.
    tedit->clearSource();
    m_save->setEnabled(false);
    setStatus(QStringLiteral("Changing templates..."));
    // m_client is null when openTemplates failed before or during client setup, and m_loadedBlog
    // is -1 when the account listed no blogs.
    if (!m_client || m_loadedBlog < 0) {
        prompter().message(MessageIcon::Error,
                           QStringLiteral("There is no blog whose template could be loaded."));
        return;
    }
    // The TBlog object was stored as item data when openTemplates filled the list.
    const TBlog blog = listbox1->currentData().value<TBlog>();
    const AccountDetails& details = m_session.details;
    try {
        // The combo index is passed as the template kind: 0 for the main template and 1 for the
        // archives template, in the order of addItems.
        tedit->showSource(restoreTemplateBrackets(
            m_client->GetTemplate(blog, details.username, details.password, m_loadedKind)));
    } catch (const GeneralError& error) {
        prompter().message(MessageIcon::Error, reasonText(error));
        return;
    }
    m_save->setEnabled(true);
    setStatus(QString());
}

void Tfrm_templates::insertLink()
{
    HyperlinkDialog dialog(this);
    // A cancelled dialog or an empty address leaves the selection unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.address().isEmpty())
        return;
    const QString address = dialog.address();
    tedit->wrapSelection(
        [&address](const QString& selection) { return wrapInLink(address, selection); });
}

void Tfrm_templates::insertFont()
{
    bool chosen = false;
    // getFont sets chosen to false on Cancel. Only the family of the chosen font is used; its size
    // and style are dropped.
    const QFont font = QFontDialog::getFont(&chosen, this);
    if (!chosen)
        return;
    const QString family = font.family();
    tedit->wrapSelection(
        [&family](const QString& selection) { return wrapInFont(family, selection); });
}

void Tfrm_templates::saveTemplate()
{
    // templateTextToSave receives both the source as it was loaded and the current text, so the
    // saved text can be derived from the two.
    if (!sendTemplate(templateTextToSave(tedit->loadedSource(), tedit->sourceText())))
        return;
    setStatus(QStringLiteral("Success! Template saved"));
    // After the success message the dialog is accepted and closes.
    prompter().message(MessageIcon::Warning,
                       QStringLiteral("Template has been saved.\r\n"
                                      "Changes will take effect after you publish another entry"));
    accept();
}

// A failure keeps the dialog open with the edits, so that nothing typed is
// lost; the user may try again or copy the text elsewhere.
bool Tfrm_templates::sendTemplate(const QString& text)
{
    // While Save is enabled, the current blog is the one the template came from, because every
    // change of choice either reverts the combos or reloads.
    setStatus(QStringLiteral("Contacting remote host..."));
    const TBlog blog = listbox1->currentData().value<TBlog>();
    const AccountDetails& details = m_session.details;
    try {
        m_client->SetTemplate(blog, details.username, details.password, text, m_loadedKind);
    } catch (const GeneralError& error) {
        // Returning false leaves the dialog open with the editor's text untouched.
        setStatus(QStringLiteral("Template not saved"));
        prompter().message(MessageIcon::Error,
                           QStringLiteral("The template could not be saved.\r\n") +
                               reasonText(error) +
                               QStringLiteral("\r\nYour changes are still in the editor."));
        return false;
    }
    return true;
}
