#include "editing/html_editor.h"

#include "editing/document_text.h"
#include "editing/editor_dialogs.h"
#include "editing/editor_loader.h"
#include "editing/editor_page.h"
#include "editing/editor_printer.h"
#include "editing/page_notifier.h"
#include "editing/script_bridge.h"
#include "platform/prompter.h"

#include <QAction>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <algorithm>

namespace {

// Documents that were not loaded from anywhere resolve local paths from the root.
QUrl defaultBaseUrl()
{
    return QUrl(QStringLiteral("file:///"));
}

} // namespace

HtmlEditor::HtmlEditor(QWidget* parent)
    : QWidget(parent)
    , m_view(new QWebEngineView(this))
    , m_page(new EditorPage(this))
    , m_bridge(std::make_unique<ScriptBridge>(m_page))
    , m_loader(std::make_unique<EditorLoader>(m_page, *m_bridge))
    , m_dialogs(std::make_unique<EditorDialogs>(*m_bridge, this))
    , m_printer(std::make_unique<EditorPrinter>(m_view))
    , m_baseUrl(defaultBaseUrl())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setPage(m_page);
    setFocusProxy(m_view);
    connect(m_page->notifier(), &PageNotifier::displayChanged, this, &HtmlEditor::displayChanged);
    // The page's own menu (back, reload, view source) has no place in an
    // editor: a right click becomes a context menu event of the editor, which
    // its owner fills as it likes.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, m_view->mapTo(this, position),
                                m_view->mapToGlobal(position));
        QCoreApplication::sendEvent(this, &event);
    });
    // The view hands keys to a child widget that it creates and replaces as it
    // needs; watch every child it gets.
    m_view->installEventFilter(this);
    for (QObject* child : m_view->children())
        watchKeys(child);
    // The first document arrives while the caller goes on; the first
    // operation waits for it.
    m_loader->startHtml(QString(), m_baseUrl);
}

HtmlEditor::~HtmlEditor()
{
    // The view goes before the page it shows.
    delete m_view;
}

QVariant HtmlEditor::call(const QString& function, const QVariantList& arguments)
{
    m_loader->waitWhileLoading();
    return m_bridge->call(function, arguments);
}

QString HtmlEditor::documentHtml()
{
    return call(QStringLiteral("html")).toString();
}

void HtmlEditor::setDocumentHtml(const QString& html)
{
    m_loader->waitWhileLoading();
    if (!m_loader->showHtml(html, m_baseUrl, ScriptBridge::TimeLimit))
        qWarning("The editor page did not take the new document in time");
    documentShown();
}

QString HtmlEditor::bodyContent()
{
    return withoutOuterParagraph(call(QStringLiteral("body")).toString());
}

void HtmlEditor::setDocumentTitle(const QString& title)
{
    call(QStringLiteral("setTitle"), {title});
}

bool HtmlEditor::saveToFile(const QString& path)
{
    // A page that did not answer (it hung or its process ended) gives no
    // document at all; writing that would empty the file.
    const QVariant html = call(QStringLiteral("html"));
    if (!html.isValid())
        return false;
    const QByteArray content = html.toString().toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return false;
    clearDirty();
    return true;
}

bool HtmlEditor::loadFromFile(const QString& path, std::chrono::milliseconds limit)
{
    m_loader->waitWhileLoading();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString html = decodeHtmlFile(file.readAll());
    m_baseUrl = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    const bool loaded = m_loader->showHtml(html, m_baseUrl, limit);
    if (!loaded)
        m_loader->showHtml(QString(), m_baseUrl, ScriptBridge::TimeLimit);
    documentShown();
    if (!loaded)
        prompter().message(MessageIcon::Error, QStringLiteral("Timeout expired."));
    return loaded;
}

bool HtmlEditor::loadFromAddress(const QUrl& address)
{
    m_loader->waitWhileLoading();
    const bool loaded = m_loader->showAddress(address);
    if (loaded)
        m_baseUrl = address;
    documentShown();
    if (!loaded) {
        prompter().message(
            MessageIcon::Error,
            QStringLiteral("The page %1 could not be loaded.").arg(address.toDisplayString()));
    }
    return loaded;
}

void HtmlEditor::newDocument()
{
    m_loader->waitWhileLoading();
    m_baseUrl = defaultBaseUrl();
    if (!m_loader->showHtml(QString(), m_baseUrl, ScriptBridge::TimeLimit))
        qWarning("The editor page did not take the new document in time");
    documentShown();
}

QStringList HtmlEditor::imageSources()
{
    return call(QStringLiteral("images")).toStringList();
}

bool HtmlEditor::insertHtml(const QString& fragment)
{
    return call(QStringLiteral("insertHtml"), {fragment}).toBool();
}

QString HtmlEditor::selectedText()
{
    return call(QStringLiteral("selectedText")).toString();
}

QString HtmlEditor::selectedHtml()
{
    return call(QStringLiteral("selectedHtml")).toString();
}

void HtmlEditor::runCommand(EditCommand command, const QString& argument)
{
    m_loader->waitWhileLoading();
    switch (command) {
    case EditCommand::Hyperlink:
        m_dialogs->editHyperlink();
        break;
    case EditCommand::Image:
        m_dialogs->insertImage();
        break;
    case EditCommand::FindText:
        m_dialogs->findText();
        break;
    default:
        m_bridge->call(QStringLiteral("command"), {pageCommand(command), argument});
    }
}

bool HtmlEditor::isDirty()
{
    return call(QStringLiteral("isDirty")).toBool();
}

void HtmlEditor::clearDirty()
{
    call(QStringLiteral("clearDirty"));
}

void HtmlEditor::markDirty()
{
    call(QStringLiteral("markDirty"));
    emit displayChanged();
}

QVariant HtmlEditor::control(const QString& function, const QVariantList& arguments)
{
    return call(function, arguments);
}

void HtmlEditor::setShowComments(bool show)
{
    m_showComments = show;
    applyMarkers();
}

void HtmlEditor::setShowDetails(bool show)
{
    m_showDetails = show;
    applyMarkers();
}

void HtmlEditor::print()
{
    m_loader->waitWhileLoading();
    m_printer->print(this);
}

void HtmlEditor::printPreview()
{
    m_loader->waitWhileLoading();
    m_printer->preview(this);
}

bool HtmlEditor::printTo(QPrinter* printer)
{
    m_loader->waitWhileLoading();
    return m_printer->printTo(printer);
}

void HtmlEditor::documentShown()
{
    if (m_showComments || m_showDetails)
        applyMarkers();
    emit displayChanged();
}

void HtmlEditor::applyMarkers()
{
    call(QStringLiteral("setMarkers"), {m_showComments, m_showDetails});
}

void HtmlEditor::watchKeys(QObject* child)
{
    if (child->isWidgetType())
        child->installEventFilter(this);
}

// Mirrors when a shortcut of an action can fire: enabled and shown.
bool HtmlEditor::windowClaims(const QKeyEvent* key) const
{
    const QKeySequence pressed(key->keyCombination());
    const QList<QAction*> actions = window()->findChildren<QAction*>();
    return std::any_of(actions.begin(), actions.end(), [&pressed](const QAction* action) {
        return action->isEnabled() && action->isVisible() && action->shortcuts().contains(pressed);
    });
}

bool HtmlEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::ChildAdded)
            watchKeys(static_cast<QChildEvent*>(event)->child());
    } else if (event->type() == QEvent::ShortcutOverride) {
        // The page claims the keys of its own editing commands (Ctrl+D
        // deletes at once, Ctrl+Shift+Z redoes); a key that one of the
        // window's actions answers to goes to that action instead.
        if (windowClaims(static_cast<QKeyEvent*>(event)))
            return true;
    } else if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            emit keyUp(key->key(), key->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}
