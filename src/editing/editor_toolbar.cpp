/*
 * Builds the editor toolbar from icon-only buttons made by addButton or addMenuButton, each named
 * so item() can find it, with the title box as the last widget. The five popup menus are made
 * before the buttons so the menu buttons can point at them. fillFixedMenus fills the align,
 * heading and now-playing menus and leaves the font and size menus empty. fitTitle recomputes the
 * title box width whenever the toolbar is resized or one of its actions changes.
 */
#include "editing/editor_toolbar.h"

#include "editing/title_box.h"
#include "shell/mode_switch.h"

#include <QActionEvent>
#include <QLayout>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace {
QIcon editorIcon(const char* name)
{
    // Icons come from the resource tree, e.g. "bold" gives ":/icons/editor/bold.svg".
    return QIcon(QStringLiteral(":/icons/editor/%1.svg").arg(QLatin1String(name)));
}
} // namespace

EditorToolbar::EditorToolbar(QWidget* parent)
    : QToolBar(QStringLiteral("Editor toolbar"), parent)
    , m_alignMenu(makeMenu("alignmenu"))
    , m_headingMenu(makeMenu("headingmenu"))
    , m_fontMenu(makeMenu("fontmenu"))
    , m_sizeMenu(makeMenu("sizemenu"))
    , m_nowPlayingMenu(makeMenu("Musicpopup"))
    , m_title(new TitleBox(this))
{
    setObjectName("ToolBar2");
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(16, 16));
    setMovable(false);

    addButton("boldbutton", "Bold", "Bold", "bold");
    addButton("italicsbutton", "Italics", "Italics", "italic");
    addButton("underlinebutton", "Underline", "Underline", "underline");
    addMenuButton("alignbutton", "Align left", "Alignment submenu", "align-left", m_alignMenu);
    markAdvanced(
        addMenuButton("headingbutton", "Heading", "Change heading", "heading", m_headingMenu));
    addButton("bulletlistbutton", "Bullet list", "Bulleted list", "bullet-list");
    addButton("numberlistbutton", "Number list", "Number list", "number-list");
    addSeparator();
    markAdvanced(addButton("rawhtmlbutton", "Insert raw html", "Insert raw html", "raw-html"));
    markAdvanced(addButton("commentbutton", "Insert comment", "Insert comment", "comment"));
    markAdvanced(addSeparator());
    addButton("imagebutton", "Insert image", "Insert Image", "image");
    addButton("linkbutton", "Insert link", "Insert link", "link");
    addButton("textcolorbutton", "Change text color", "Set text color", "text-color");
    addButton("backgroundcolorbutton", "Change background color", "Set background color",
              "background-color");
    addMenuButton("fontbutton", "Select font", "Select font", "font", m_fontMenu);
    addMenuButton("fontsizebutton", "Select fontsize", "Select fontsize", "font-size", m_sizeMenu);
    QAction* nowPlaying = addButton("nowplayingbutton", "Now playing",
                                    "Insert now playing text into document", "now-playing");
    nowPlaying->setMenu(m_nowPlayingMenu);
    // InstantPopup makes the whole button open the menu, unlike the menu buttons, whose face is a
    // separate click from their arrow.
    qobject_cast<QToolButton*>(widgetForAction(nowPlaying))
        ->setPopupMode(QToolButton::InstantPopup);
    markAdvanced(nowPlaying);
    addSeparator();
    // Naming the widget's action "titleitem" lets item() find the title too.
    addWidget(m_title)->setObjectName("titleitem");
    fillFixedMenus();
}

QMenu* EditorToolbar::makeMenu(const char* name)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* EditorToolbar::addButton(const char* name, const QString& caption, const QString& hint,
                                  const char* icon)
{
    QAction* action = addAction(editorIcon(icon), caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint);
    return action;
}

// A button whose face does nothing: its arrow opens the menu.
QAction* EditorToolbar::addMenuButton(const char* name, const QString& caption, const QString& hint,
                                      const char* icon, QMenu* menu)
{
    QAction* action = addButton(name, caption, hint, icon);
    action->setMenu(menu);
    qobject_cast<QToolButton*>(widgetForAction(action))->setPopupMode(QToolButton::MenuButtonPopup);
    return action;
}

void EditorToolbar::fillFixedMenus()
{
    const char* alignments[][2] = {{"alignleft", "Align left"},
                                   {"aligncenter", "Align center"},
                                   {"alignright", "Align right"}};
    for (const auto& [name, caption] : alignments)
        m_alignMenu->addAction(QString::fromLatin1(caption))->setObjectName(name);
    // Captions "Heading 1" to "Heading 6" with object names "heading1" to "heading6".
    for (int level = 1; level <= 6; ++level)
        m_headingMenu->addAction(QStringLiteral("Heading %1").arg(level))
            ->setObjectName(QStringLiteral("heading%1").arg(level));
    // Each player gets its own submenu holding one named action, "wmp" or "winamp".
    QMenu* player = m_nowPlayingMenu->addMenu(QStringLiteral("Windows media Player"));
    player->addAction(QStringLiteral("Insert now playing "))->setObjectName("wmp");
    QMenu* winamp = m_nowPlayingMenu->addMenu(QStringLiteral("Winamp"));
    winamp->addAction(QStringLiteral("Insert now playing"))->setObjectName("winamp");
}

void EditorToolbar::resizeEvent(QResizeEvent* event)
{
    QToolBar::resizeEvent(event);
    fitTitle();
}

void EditorToolbar::actionEvent(QActionEvent* event)
{
    // The base handles the event first, so the button widgets already reflect the change before
    // fitTitle measures them.
    QToolBar::actionEvent(event);
    // Items shown or hidden by the mode change the room left for the title.
    if (event->type() == QEvent::ActionChanged)
        fitTitle();
}

// The title box is about 215 pixels wide; when the buttons leave less room
// it gives way down to a smaller width instead of dropping out of sight.
void EditorToolbar::fitTitle()
{
    constexpr int fullWidth = 215;
    constexpr int smallestWidth = 80;
    const int spacing = layout() ? layout()->spacing() : 0;
    // Worked example with spacing 4 and buttons using 400 pixels in all: a 600-pixel toolbar gives
    // 600 - 400 - 8 = 192, a 450-pixel one is raised to 80, and a 900-pixel one is held at 215.
    int used = 2 * style()->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, this) +
               2 * style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, this);
    for (QAction* action : actions()) {
        QWidget* widget = widgetForAction(action);
        // Hidden actions take no room. The title's own width is left out so the result does not
        // depend on its current size.
        if (action->isVisible() && widget && widget != m_title)
            used += widget->sizeHint().width() + spacing;
    }
    const int width = qBound(smallestWidth, this->width() - used - 2 * spacing, fullWidth);
    // Setting the width only when it differs avoids a relayout when nothing changed.
    if (width != m_title->width())
        m_title->setFixedWidth(width);
}

QAction* EditorToolbar::item(const QString& name) const
{
    // Only direct children are searched, so the actions inside the menus, which belong to the
    // menus, are never found here.
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}
