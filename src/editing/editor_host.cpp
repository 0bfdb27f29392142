#include "editing/editor_host.h"

#include "editing/editor_panel.h"
#include "editing/editor_toolbar.h"
#include "editing/font_lists.h"
#include "editing/html_editor.h"
#include "editing/page_switch.h"
#include "editing/title_box.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPlainTextEdit>
#include <QUrl>
#include <chrono>

namespace {
// How long a document file may take to load into the visual editor.
constexpr std::chrono::seconds DocumentLoadLimit{5};

bool isViewKey(int key)
{
    return key == Qt::Key_F8 || key == Qt::Key_F12;
}
} // namespace

EditorHost::EditorHost(QWidget* window, QWidget* area)
    : QObject(window)
    , m_panel(new EditorPanel(area))
    , m_fontLists(new FontLists(window))
    , m_pageSwitch(new PageSwitch(window))
    , m_sourceBuffer(new QPlainTextEdit(window))
{
    m_sourceBuffer->setObjectName("txt_editor");
    m_sourceBuffer->hide();
    if (area->layout())
        area->layout()->addWidget(m_panel);
    HtmlEditor* visual = editor();
    // Asking the page for its dirty state waits for the page, which cannot
    // answer while it is still telling us about the change: ask afterwards,
    // once for a burst of changes.
    connect(visual, &HtmlEditor::displayChanged, this, &EditorHost::reportDirtyStateSoon);
    connect(visual, &HtmlEditor::keyUp, this, &EditorHost::keyReleased);
    connect(m_pageSwitch, &PageSwitch::livePreviewToggleRequested, this,
            &EditorHost::livePreviewToggleRequested);
    connect(addWindowAction(window, "indent", "Indent", QKeySequence("Ctrl+Shift+I")),
            &QAction::triggered, visual, [visual] { visual->runCommand(EditCommand::Indent); });
    connect(addWindowAction(window, "unindent", "unindent", QKeySequence("Ctrl+Shift+U")),
            &QAction::triggered, visual, [visual] { visual->runCommand(EditCommand::Outdent); });
    // Key presses reach the editor's inner widgets, which the web view makes
    // and replaces as it likes; the application sees them all.
    qApp->installEventFilter(this);
}

EditorHost::~EditorHost()
{
    qApp->removeEventFilter(this);
}

HtmlEditor* EditorHost::editor() const
{
    return m_panel->htmlEditor();
}

TitleBox* EditorHost::title() const
{
    return m_panel->title();
}

bool EditorHost::isDirty()
{
    return editor()->isDirty();
}

void EditorHost::clearDirty()
{
    editor()->clearDirty();
}

void EditorHost::newDocument()
{
    editor()->newDocument();
}

void EditorHost::loadFromFile(const QString& path)
{
    editor()->loadFromFile(path, DocumentLoadLimit);
}

void EditorHost::loadFromAddress(const QString& address)
{
    editor()->loadFromAddress(QUrl(address));
}

QString EditorHost::documentHtml()
{
    return editor()->documentHtml();
}

void EditorHost::setDocumentHtml(const QString& html)
{
    editor()->setDocumentHtml(html);
}

QString EditorHost::bodyContent()
{
    return editor()->bodyContent();
}

bool EditorHost::saveToFile(const QString& path)
{
    return editor()->saveToFile(path);
}

void EditorHost::setDocumentTitle(const QString& title)
{
    editor()->setDocumentTitle(title);
}

QString EditorHost::titleText()
{
    return title()->text();
}

void EditorHost::setTitleText(const QString& text)
{
    title()->setText(text);
}

void EditorHost::setSourceText(const QString& text)
{
    m_sourceBuffer->setPlainText(text);
}

QStringList EditorHost::imageAddresses()
{
    return editor()->imageSources();
}

void EditorHost::markDirty()
{
    editor()->markDirty();
}

void EditorHost::reportDirtyStateSoon()
{
    if (m_dirtyReportPending)
        return;
    m_dirtyReportPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_dirtyReportPending = false;
            emit dirtyStateReported(editor()->isDirty());
        },
        Qt::QueuedConnection);
}

void EditorHost::fillFontLists()
{
    m_fontLists->fill(m_panel->toolbar()->fontMenu(), m_panel->toolbar()->sizeMenu());
}

QAction* EditorHost::addWindowAction(QWidget* window, const char* name, const QString& text,
                                     const QKeySequence& shortcut)
{
    auto* action = new QAction(text, window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    window->addAction(action);
    return action;
}

bool EditorHost::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isViewKey(key->key()) && editor()->isAncestorOf(static_cast<QWidget*>(watched)))
            m_pressedInEditor.insert(key->key());
    }
    return QObject::eventFilter(watched, event);
}

// A press that a window shortcut took never reaches the editor: its release
// alone must not change the view a second time.
void EditorHost::keyReleased(int key)
{
    if (isViewKey(key) && m_pressedInEditor.remove(key))
        emit viewKeyReleased(key);
}
