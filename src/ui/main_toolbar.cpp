/*
 * Builds the main toolbar. addButton adds six actions, each with an icon from the resource path, a
 * tooltip and one object name shared by the action and its QToolButton, with separators between
 * the groups. Afterwards "Account manager" and "Save document" receive drop-down menus and the
 * publish menu is filled. Then setButtonSize fixes every button's size. The drop-downs must be
 * attached before setButtonSize, because a button's width depends on its popup mode.
 */
#include "ui/main_toolbar.h"

#include <QMenu>
#include <QToolButton>

namespace {
QIcon mainIcon(const QString& name)
{
    // For example "setup" becomes ":/icons/main/setup.svg".
    return QIcon(QStringLiteral(":/icons/main/%1.svg").arg(name));
}

// Extra pixels added to the width of a button that carries a drop-down arrow.
constexpr int dropDownArrowWidth = 14;

void giveDropDown(QToolButton* button, QMenu* menu)
{
    button->setMenu(menu);
    // In this mode a click on the button's face triggers its action, and only the arrow opens the
    // menu.
    button->setPopupMode(QToolButton::MenuButtonPopup);
}
} // namespace

MainToolbar::MainToolbar(QWidget* parent)
    : QToolBar(QStringLiteral("Main Toolbar"), parent)
    , m_accountsDropDown(new QMenu(this))
    , m_publishMenu(new QMenu(this))
{
    setObjectName("ToolBar1");
    // The toolbar stays docked at the top: it can neither be dragged nor torn off.
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(32, 32));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Captions in the small type of toolbar buttons, so that the longest
    // ("Account manager") fits its button.
    QFont captions = font();
    // Scaling by 0.85 turns a 10 pt desktop font into 8.5 pt captions.
    captions.setPointSizeF(captions.pointSizeF() * 0.85);
    setFont(captions);
    m_accountsDropDown->setObjectName("accountsdropdown");
    m_publishMenu->setObjectName("publishmenu");

    m_accountManager = addButton(
        "accountmanagerbutton", "Account manager",
        "Setup, edit, and maintain accounts, for fast account switching use the pulldown menu.",
        "account-manager");
    addSeparator();
    m_newDocument =
        addButton("newdocumentbutton", "New document", "Create new document", "new-document");
    addSeparator();
    m_openDocument =
        addButton("opendocumentbutton", "Open Document",
                  "Open local documents, or open documents from your blogserver", "open-document");
    m_saveDocument =
        addButton("savedocumentbutton", "Save document",
                  "Publish (saves) the current entry to your blogserver", "save-document");
    addSeparator();
    m_setup = addButton("setupbutton", "Setup", "Configure program", "setup");
    addSeparator();
    m_livePreview = addButton("livepreviewbutton", "Live Preview",
                              "Shows how blog looks like on actual server", "live-preview");

    // Both drop-downs are attached before setButtonSize so that it sees their popup mode and
    // widens them.
    giveDropDown(button(m_accountManager), m_accountsDropDown);
    giveDropDown(button(m_saveDocument), m_publishMenu);
    buildPublishMenu();
    setButtonSize(m_buttonSize);
}

QAction* MainToolbar::addButton(const char* name, const QString& caption, const QString& hint,
                                const QString& icon)
{
    QAction* action = addAction(mainIcon(icon), caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint);
    // widgetForAction gives the QToolButton that addAction created. Giving it the action's name
    // lets findChild reach the button under the same name.
    button(action)->setObjectName(QString::fromLatin1(name));
    return action;
}

void MainToolbar::buildPublishMenu()
{
    auto add = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    add(m_publishMenu, "publishstandard", "Publish (Standard)");
    add(m_publishMenu, "publishmultipleentries", "Publish (One blog, multiple entries)");
    // A nested QMenu; findChild on the publish menu searches recursively, so its entries can still
    // be found from the top menu.
    QMenu* multipleBlogs = m_publishMenu->addMenu("Publish (One entry, multiple blogs)");
    multipleBlogs->setObjectName("publishmultipleblogs");
    add(multipleBlogs, "usepresetblogs", "Use preset blogs");
    add(multipleBlogs, "createnewpresets", "Create new presets");
    add(m_publishMenu, "savetolocaldrive", "Save to local drive");
}

QToolButton* MainToolbar::button(QAction* action) const
{
    // Separators are not QToolButtons, so the cast yields nullptr for them.
    return qobject_cast<QToolButton*>(widgetForAction(action));
}

void MainToolbar::setCaptionsShown(bool shown)
{
    // Switches between captions under the icons and icons only.
    setToolButtonStyle(shown ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

void MainToolbar::setButtonSize(const QSize& size)
{
    m_buttonSize = size;
    for (QAction* action : actions()) {
        QToolButton* tool = button(action);
        if (!tool)
            continue;
        // A drop-down arrow comes on top of the button's own width.
        QSize outer = size;
        // With the default 91×52, "Account manager" and "Save document" become 105×52 and the
        // other buttons stay 91×52.
        if (tool->popupMode() == QToolButton::MenuButtonPopup)
            outer.rwidth() += dropDownArrowWidth;
        tool->setFixedSize(outer);
    }
    // Lets the toolbar resize to the new size hint of its fixed-size buttons.
    adjustSize();
}
