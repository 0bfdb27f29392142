/*
 * Checks the main window's layout against fixed expected text. It covers the menu bar's titles and
 * which one is hidden, every menu's entries with their shortcuts and advanced marks, and the View
 * items' starting check marks. It also covers the main toolbar's buttons, the publish menu, the
 * status bar's eight panels, the connection detector's link to its panel, and the splitter regions
 * of the centred window. Each test builds its own Tfrm_main with /NOSPLASH, so any change to a
 * caption, order or shortcut must be matched in the literals here.
 */
#include "shell/INetDetector.h"
#include "editing/editor_test_main.h"
#include "ui/main_menu.h"
#include "ui/main_status_bar.h"
#include "ui/main_toolbar.h"
#include "ui/ql_main.h"
#include "ui/window_part.h"

#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QToolButton>
#include <QtTest>

namespace {
// One line per entry: caption, then "[shortcut]" and "adv" when present;
// "-" for a separator.
QStringList describe(const QMenu* menu)
{
    // For example, Open with Ctrl+O and tag 200 becomes "&Open [Ctrl+O] adv", and a separator with
    // tag 200 becomes "- adv". Captions keep their ampersands because text() is used as it stands.
    QStringList lines;
    for (const QAction* action : menu->actions()) {
        QString line = action->isSeparator() ? QStringLiteral("-") : action->text();
        // Only the primary shortcut is printed, in QKeySequence's portable text such as
        // "Ctrl+Shift+T".
        if (!action->shortcut().isEmpty())
            line += " [" + action->shortcut().toString() + "]";
        if (action->property("tag").toInt() == 200)
            line += " adv";
        lines << line;
    }
    return lines;
}

// The title must match exactly, ampersand included, so File is looked up as "&File". Returns null
// when no title matches, which menuEntries rejects.
QMenu* topMenu(Tfrm_main& window, const QString& title)
{
    for (QAction* action : window.menuBar()->actions()) {
        if (action->text() == title)
            return action->menu();
    }
    return nullptr;
}
} // namespace

class TestMainLayout : public QObject {
    Q_OBJECT
private slots:
    void menuBarHoldsTheMenusInOrder()
    {
        Tfrm_main window({"/NOSPLASH"});
        QStringList titles;
        QStringList hidden;
        for (QAction* action : window.menuBar()->actions()) {
            titles << action->text();
            if (!action->isVisible())
                hidden << action->text();
        }
        // All ten titles must appear in this exact order. Accounts is present but is the only
        // title not visible.
        QCOMPARE(titles, (QStringList{"&File", "Search", "&Edit", "Format", "Insert", "Tools",
                                      "Languages", "View", "Accounts", "Help"}));
        QCOMPARE(hidden, QStringList{"Accounts"});
    }

    void menuEntries_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("entries");
        // Row names are the menus' plain names, while the menu column carries the exact title with
        // its mnemonic.
        QTest::newRow("File") << "&File"
                              << QStringList{
                                     "New [Ctrl+N]", "&Open [Ctrl+O] adv", "Save [Ctrl+S]",
                                     "Save as adv",  "Print [Ctrl+P] adv", "Print Preview adv",
                                     "- adv",        "&Exit [Alt+F4]"};
        QTest::newRow("Search") << "Search" << QStringList{"&Find [Ctrl+F]"};
        QTest::newRow("Edit") << "&Edit"
                              << QStringList{"&Copy [Ctrl+C]",
                                             "Cu&t [Ctrl+X]",
                                             "&Paste [Ctrl+V]",
                                             "-",
                                             "Select all [Ctrl+A]",
                                             "Delete selection [Ctrl+D]",
                                             "-",
                                             "&Undo [Ctrl+Z]",
                                             "Redo [Ctrl+R]"};
        QTest::newRow("Format") << "Format"
                                << QStringList{"Bold",
                                               "Italics",
                                               "Underline",
                                               "-",
                                               "Align left",
                                               "Align center",
                                               "Align right",
                                               "-",
                                               "Bulleted list",
                                               "Numbered list",
                                               "-",
                                               "Indent text [Ctrl+T]",
                                               "UnIndent text [Ctrl+Shift+T]",
                                               "-",
                                               "Remove formatting [Ctrl+Shift+Z]"};
        QTest::newRow("Insert") << "Insert"
                                << QStringList{"Raw html adv",
                                               "Comment adv",
                                               "- adv",
                                               "Hyperlink",
                                               "Image",
                                               "-",
                                               "Embedded object (Flash etc.) adv"};
        QTest::newRow("Tools") << "Tools"
                               << QStringList{"Setup [Ctrl+Alt+S]",
                                              "Add to FeedDemon adv",
                                              "Spellcheck entry [F7]",
                                              "Spelling language",
                                              "Preview Blog [F10] adv",
                                              "- adv",
                                              "Change to another account [F9]",
                                              "Templates [Shift+F12] adv",
                                              "Check for new server list"};
        QTest::newRow("View") << "View"
                              << QStringList{"Remarks in editor",
                                             "Returns in editor",
                                             "Tables in editor",
                                             "-",
                                             "Show fullscreen [F8] adv",
                                             "Show statusbar [F11] adv",
                                             "Show Toolbars [F12] adv",
                                             "- adv",
                                             "Show article panel [F6] adv",
                                             "-",
                                             "Toggle mode"};
        QTest::newRow("Help") << "Help" << QStringList{"Help [F1]", "What is a Blog?", "About"};
    }
    void menuEntries()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, entries);
        Tfrm_main window({"/NOSPLASH"});
        QMenu* found = topMenu(window, menu);
        QVERIFY(found);
        QCOMPARE(describe(found), entries);
    }

    void viewItemsStartWithTheirCheckMarks()
    {
        Tfrm_main window({"/NOSPLASH"});
        MainMenu& menu = windowPart<MainMenu>(window);
        for (const char* ticked : {"showstatusbar1", "showtoolbars1", "showarticlepanel1"})
            QVERIFY2(menu.action(ticked)->isChecked(), ticked);
        // isCheckable is checked first, so an unchecked result cannot come from an item that
        // cannot be checked at all.
        for (const char* cleared : {"remarksineditor1", "returnsineditor1"}) {
            QVERIFY2(menu.action(cleared)->isCheckable(), cleared);
            QVERIFY2(!menu.action(cleared)->isChecked(), cleared);
        }
    }

    void mainToolbarButtons()
    {
        Tfrm_main window({"/NOSPLASH"});
        QToolBar* toolbar = &windowPart<MainToolbar>(window);
        QCOMPARE(toolbar->windowTitle(), QString("Main Toolbar"));
        QStringList layout;
        // A separator becomes "-". Every other action must have a tool button and an icon, and is
        // written as its text, then " v" if its button carries a drop-down menu, then " | " and
        // its tooltip.
        for (QAction* action : toolbar->actions()) {
            if (action->isSeparator()) {
                layout << "-";
                continue;
            }
            auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
            QVERIFY(button);
            QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
            layout << action->text() + (button->menu() ? " v" : "") + " | " + action->toolTip();
        }
        QCOMPARE(layout,
                 (QStringList{"Account manager v | Setup, edit, and maintain accounts, for fast "
                              "account switching use the pulldown menu.",
                              "-", "New document | Create new document", "-",
                              "Open Document | Open local documents, or open documents from "
                              "your blogserver",
                              "Save document v | Publish (saves) the current entry to your "
                              "blogserver",
                              "-", "Setup | Configure program", "-",
                              "Live Preview | Shows how blog looks like on actual server"}));
        QCOMPARE(toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        // Of all the buttons, only Setup's size is pinned, at 91 by 52.
        QCOMPARE(
            windowPart<MainToolbar>(window).button(windowPart<MainToolbar>(window).setup())->size(),
            QSize(91, 52));
    }

    void publishMenu()
    {
        Tfrm_main window({"/NOSPLASH"});
        QMenu* publish = windowPart<MainToolbar>(window).publishMenu();
        QStringList entries;
        // Sub-menu entries are indented two spaces under their parent, and only one level deep is
        // read.
        for (QAction* action : publish->actions()) {
            entries << action->text();
            if (QMenu* sub = action->menu()) {
                for (QAction* inner : sub->actions())
                    entries << "  " + inner->text();
            }
        }
        QCOMPARE(entries, (QStringList{"Publish (Standard)", "Publish (One blog, multiple entries)",
                                       "Publish (One entry, multiple blogs)", "  Use preset blogs",
                                       "  Create new presets", "Save to local drive"}));
    }

    void statusBarPanels()
    {
        Tfrm_main window({"/NOSPLASH"});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Holds the expected width, horizontal alignment and starting text for panels 1 to 8,
        // indexed by panel - 1.
        const struct {
            int width;
            Qt::Alignment alignment;
            QString text;
        } expected[] = {
            {65, Qt::AlignHCenter, "00:00:00"},
            {75, Qt::AlignHCenter, "Modified"},
            {200, Qt::AlignLeft, "Active account : None"},
            {70, Qt::AlignHCenter, "New post"},
            {280, Qt::AlignLeft, ""},
            {50, Qt::AlignHCenter, "Offline"},
            {30, Qt::AlignHCenter, "STD"},
            {50, Qt::AlignLeft, ""},
        };
        // Starting at -1 lets the first panel pass at x = 0. Each later panel must sit strictly to
        // the right of the one before it.
        int left = -1;
        for (int panel = 1; panel <= 8; ++panel) {
            auto* label = window.findChild<QLabel*>(QString("statuspanel%1").arg(panel));
            QVERIFY(label);
            const auto& want = expected[panel - 1];
            // Only the horizontal alignment bits are compared, so any vertical alignment flag is
            // ignored.
            QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, want.alignment);
            QVERIFY2(label->x() > left, qPrintable(label->objectName()));
            left = label->x();
            // Panels sit side by side at their own widths (wider where the
            // font needs it); the last one only shows as far as the window reaches.
            if (panel < 8 && panel != MainStatusBar::Message)
                QVERIFY2(label->width() >= want.width - 2, qPrintable(label->objectName()));
        }
        // Panels 2 and 4 must also fit these longer captions inside their contents rectangles, not
        // just their starting text.
        for (const auto& [panel, longest] :
             {std::pair{2, QString("Document Modified")}, std::pair{4, QString("Edited post")}}) {
            auto* label = window.findChild<QLabel*>(QString("statuspanel%1").arg(panel));
            QVERIFY2(label->fontMetrics().horizontalAdvance(longest) <=
                         label->contentsRect().width(),
                     qPrintable(longest));
        }
        // The message panel makes room for them: the mode panel still shows.
        auto* mode = window.findChild<QLabel*>("statuspanel7");
        QVERIFY(mode->geometry().right() <= mode->parentWidget()->width());
        // The clock has ticked by now: only its format is checked.
        QVERIFY(QRegularExpression("^\\d{1,2}:\\d\\d:\\d\\d")
                    .match(windowPart<MainStatusBar>(window).panelText(MainStatusBar::Clock))
                    .hasMatch());
        // Panels 1 and 6 are left out of this text comparison; the clock's format was checked
        // above.
        for (int panel : {2, 3, 4, 5, 7, 8})
            QCOMPARE(windowPart<MainStatusBar>(window).panelText(panel), expected[panel - 1].text);
    }

    void timer1ShowsTheConnectionDetectorsEstimate()
    {
        Tfrm_main window({"/NOSPLASH"});
        TINetDetector& detector = windowPart<TINetDetector>(window, "inetdetect");
        QCOMPARE(detector.objectName(), QString("inetdetect"));
        QVERIFY(detector.Enabled());
        // Before the window is shown, the detector is enabled with a dispatch interval of 500, and
        // the Connection panel reads "Offline".
        QCOMPARE(detector.DispatchInterval(), 500u);
        QCOMPARE(windowPart<MainStatusBar>(window).panelText(MainStatusBar::Connection),
                 QString("Offline"));
        window.show();
        // After a forced check, the panel must show the detector's own answer whichever way it
        // comes out, so the test passes with or without a network.
        detector.check();
        const QString expected = detector.Online() ? "Online" : "Offline";
        QTRY_COMPARE(windowPart<MainStatusBar>(window).panelText(MainStatusBar::Connection),
                     expected);
    }

    void regionsAtStart()
    {
        Tfrm_main window({"/NOSPLASH"});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* splitter = window.findChild<QSplitter*>("splitter");
        QVERIFY(splitter);
        QCOMPARE(window.centralWidget(), splitter);
        QWidget* side = window.findChild<QWidget*>("sidepanel");
        QWidget* editing = window.findChild<QWidget*>("editingarea");
        QCOMPARE(splitter->widget(0), side);
        QCOMPARE(splitter->widget(1), editing);
        // The side panel starts exactly 209 pixels wide, while the editing area only needs to be
        // wider than 500.
        QCOMPARE(side->width(), 209);
        QVERIFY(editing->width() > 500);
        const QRect desktop = window.screen()->availableGeometry();
        // Centred on the desktop, give or take the window frame.
        QVERIFY((window.frameGeometry().center() - desktop.center()).manhattanLength() <= 4);
    }
};

QUILLORA_EDITOR_TEST_MAIN(TestMainLayout)
#include "tst_main_layout.moc"
