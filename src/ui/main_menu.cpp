/*
 * Builds the menu bar from literal tables of entries. addMenu turns each Entry into an action or a
 * separator and applies its shortcut, Advanced marking, check state and hint. It records every
 * action by object name in m_actions, and action() looks them up there. The constructor then puts
 * the "Spelling language" submenu into Tools and keeps the Languages, Accounts and spelling menus
 * for their getters. The submenu can only be placed after the Tools table has been built, because
 * it is positioned relative to the spellcheck action.
 */
#include "ui/main_menu.h"

#include "shell/mode_switch.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {
// Bit flags combined with |; for example Advanced | Checkable | Checked is 7 and sets all three
// properties in addMenu.
enum Flags { Plain = 0, Advanced = 1, Checkable = 2, Checked = 4 };
} // namespace

// One row of a menu; an entry without a caption is a separator.
struct MainMenu::Entry {
    const char* name;
    const char* caption = nullptr;
    const char* shortcut = nullptr;
    int flags = Plain;
    const char* hint = nullptr; // "short|long"
};

MainMenu::MainMenu(QMenuBar* bar)
    : QObject(bar)
    , m_bar(bar)
{
    // Each brace is an Entry built by aggregate initialisation; fields left out keep their
    // defaults, so {"editseparator1"} has no caption and becomes a separator.
    addMenu("&File", "file1",
            {{"new1", "New", "Ctrl+N"},
             {"open1", "&Open", "Ctrl+O", Advanced},
             {"save1", "Save", "Ctrl+S"},
             {"saveas1", "Save as", nullptr, Advanced},
             {"print1", "Print", "Ctrl+P", Advanced},
             {"printpreview1", "Print Preview", nullptr, Advanced},
             {"fileseparator", nullptr, nullptr, Advanced},
             {"exit1", "&Exit", "Alt+F4"}});
    addMenu("Search", "search1", {{"find1", "&Find", "Ctrl+F"}});
    addMenu(
        "&Edit", "edit1",
        {{"copy1", "&Copy", "Ctrl+C", Plain,
          "Copy|Copies the selection and puts it on the Clipboard"},
         {"cut1", "Cu&t", "Ctrl+X", Plain, "Cut|Cuts the selection and puts it on the Clipboard"},
         {"paste1", "&Paste", "Ctrl+V", Plain, "Paste|Inserts Clipboard contents"},
         {"editseparator1"},
         {"selectall1", "Select all", "Ctrl+A"},
         {"deleteselection1", "Delete selection", "Ctrl+D"},
         {"editseparator2"},
         {"undo1", "&Undo", "Ctrl+Z", Plain, "Undo|Reverts the last action"},
         {"redo1", "Redo", "Ctrl+R"}});
    addMenu("Format", "format1",
            {{"bold1", "Bold"},
             {"italics1", "Italics"},
             {"underline1", "Underline"},
             {"formatseparator1"},
             {"alignleft1", "Align left"},
             {"aligncenter1", "Align center"},
             {"alignright1", "Align right"},
             {"formatseparator2"},
             {"bulletedlist1", "Bulleted list"},
             {"numberedlist1", "Numbered list"},
             {"formatseparator3"},
             {"indenttext1", "Indent text", "Ctrl+T"},
             {"unindenttext1", "UnIndent text", "Ctrl+Shift+T"},
             {"formatseparator4"},
             {"removeformatting1", "Remove formatting", "Ctrl+Shift+Z"}});
    addMenu("Insert", "insert1",
            {{"rawhtml1", "Raw html", nullptr, Advanced},
             {"comment1", "Comment", nullptr, Advanced},
             {"insertseparator1", nullptr, nullptr, Advanced},
             {"hyperlink1", "Hyperlink"},
             {"image1", "Image"},
             {"insertseparator2"},
             {"embeddedobject1", "Embedded object (Flash etc.)", nullptr, Advanced}});
    addMenu("Tools", "tools1",
            {{"setup1", "Setup", "Ctrl+Alt+S"},
             {"addtofeeddemon1", "Add to FeedDemon", nullptr, Advanced},
             {"spellcheckentry1", "Spellcheck entry", "F7"},
             {"previewblog1", "Preview Blog", "F10", Advanced},
             {"toolsseparator", nullptr, nullptr, Advanced},
             {"changetoanotheraccount1", "Change to another account", "F9"},
             {"templates1", "Templates", "Shift+F12", Advanced},
             {"checkfornewserverlist1", "Check for new server list"}});
    // The dictionaries found are listed in it when the spelling is set up.
    QAction* spellcheck = action("spellcheckentry1");
    // menu->addAction(text) parents the new action to its menu, so the Tools menu is recovered as
    // the parent of the spellcheck action.
    auto* tools = qobject_cast<QMenu*>(spellcheck->parent());
    m_spelling = new QMenu(QStringLiteral("Spelling language"), tools);
    m_spelling->setObjectName("spellinglanguage1");
    // The submenu is inserted before the action that follows "Spellcheck entry", which is "Preview
    // Blog". If no action followed, value() would give nullptr and insertMenu would append at the
    // end.
    tools->insertMenu(tools->actions().value(tools->actions().indexOf(spellcheck) + 1), m_spelling);
    m_languages =
        addMenu("Languages", "languages1", {{"english1", "English", nullptr, Checkable | Checked}});
    addMenu("View", "view1",
            {{"remarksineditor1", "Remarks in editor", nullptr, Checkable},
             {"returnsineditor1", "Returns in editor", nullptr, Checkable},
             {"tablesineditor1", "Tables in editor"},
             {"viewseparator1"},
             {"showfullscreen1", "Show fullscreen", "F8", Advanced},
             {"showstatusbar1", "Show statusbar", "F11", Advanced | Checkable | Checked},
             {"showtoolbars1", "Show Toolbars", "F12", Advanced | Checkable | Checked},
             {"viewseparator2", nullptr, nullptr, Advanced},
             {"showarticlepanel1", "Show article panel", "F6", Advanced | Checkable | Checked},
             {"viewseparator3"},
             {"togglemode1", "Toggle mode"}});
    // The menu starts with no entries.
    m_accounts = addMenu("Accounts", "accounts1", {});
    // Hiding the menu action removes its title from the bar, while the QMenu stays usable through
    // accountsMenu().
    m_accounts->menuAction()->setVisible(false);
    addMenu("Help", "help1",
            {{"help2", "Help", "F1"}, {"whatisablog1", "What is a Blog?"}, {"about1", "About"}});
}

QMenu* MainMenu::addMenu(const QString& title, const char* name,
                         std::initializer_list<Entry> entries)
{
    QMenu* menu = m_bar->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    for (const Entry& entry : entries) {
        // A separator is also a QAction, so it receives an object name and a hash slot like any
        // other entry.
        QAction* action = entry.caption ? menu->addAction(QString::fromLatin1(entry.caption))
                                        : menu->addSeparator();
        action->setObjectName(QString::fromLatin1(entry.name));
        if (entry.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
        if (entry.flags & Advanced)
            markAdvanced(action);
        // The bit test gives a non-zero int for set flags, and that converts to true.
        action->setCheckable(entry.flags & Checkable);
        // Checked is only paired with Checkable in these tables, because setChecked has no effect
        // on an action that is not checkable.
        action->setChecked(entry.flags & Checked);
        if (entry.hint) {
            // The text before '|' becomes the tooltip and the text after it the status tip. A hint
            // without '|' yields one part, so both tips get the whole text.
            const QStringList parts = QString::fromLatin1(entry.hint).split('|');
            action->setToolTip(parts.first());
            action->setStatusTip(parts.last());
        }
        // A repeated object name would overwrite the earlier hash entry, and only the last action
        // would be reachable through action().
        m_actions.insert(action->objectName(), action);
    }
    return menu;
}

QAction* MainMenu::action(const QString& name) const
{
    QAction* found = m_actions.value(name);
    // In builds without asserts this check disappears, and an unknown name returns nullptr to the
    // caller.
    Q_ASSERT_X(found, "MainMenu::action", qPrintable(name));
    return found;
}
