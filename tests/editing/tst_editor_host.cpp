/*
 * Tests the editing panel that EditorHost builds inside a window's editing area: widget order and
 * captions, toolbar actions and menus, the title box, the font and size lists, and the
 * editor/preview tabs. Each test makes a fresh Window, so no state carries from one test to the
 * next. Widgets are found by object name through findChild, so those names are part of what the
 * tests check. Some tests show the window and wait for it to be exposed or active, because they
 * depend on layout, focus or key handling.
 */
#include "editing/editor_host.h"
#include "editing/editor_panel.h"
#include "editing/editor_test_main.h"
#include "editing/editor_toolbar.h"
#include "editing/font_lists.h"
#include "editing/html_editor.h"
#include "editing/page_switch.h"
#include "editing/title_box.h"
#include "shell/mode_switch.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A window with an editing area, as the main window gives the host.
struct Window {
    QWidget window;
    // The area gets its own zero-margin layout in the constructor, and the host places its panel
    // into that layout.
    QWidget* area = new QWidget(&window);
    EditorHost* host;

    Window()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(area);
        (new QVBoxLayout(area))->setContentsMargins(0, 0, 0, 0);
        // The host is built only after both layouts exist, because it needs the area's layout to
        // add its panel.
        host = new EditorHost(&window, area);
        window.resize(799, 500);
    }

    EditorToolbar* toolbar() { return host->panel()->toolbar(); }
};

// Separators are listed too, with their empty text.
QStringList captions(const QMenu* menu)
{
    QStringList list;
    for (const QAction* action : menu->actions())
        list << action->text();
    return list;
}
} // namespace

class TestEditorHost : public QObject {
    Q_OBJECT
private slots:
    // The panel must be a child of the editing area, sit in the area's layout, and stack toolbar,
    // caption strip and editor from top to bottom.
    void panelLayout()
    {
        Window w;
        QWidget* panel = w.window.findChild<QWidget*>("editorpanel");
        QVERIFY(panel);
        QCOMPARE(panel->parentWidget(), w.area);
        QVERIFY(w.area->layout()->indexOf(panel) >= 0);
        auto* layout = static_cast<QVBoxLayout*>(panel->layout());
        QCOMPARE(layout->itemAt(0)->widget(), panel->findChild<QWidget*>("ToolBar2"));
        QCOMPARE(layout->itemAt(1)->widget(), panel->findChild<QWidget*>("captionstrip"));
        QCOMPARE(layout->itemAt(2)->widget(), panel->findChild<QWidget*>("editor"));
        QVERIFY(qobject_cast<HtmlEditor*>(panel->findChild<QWidget*>("editor")));

        auto* caption = panel->findChild<QLabel*>("captionlabel");
        QCOMPARE(caption->text(), QString("New post"));
        QCOMPARE(caption->font().pixelSize(), 19);
        QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(Qt::white));
        auto* strip = panel->findChild<QWidget*>("captionstrip");
        QCOMPARE(strip->palette().color(QPalette::Window), QColor(78, 78, 78));
        auto* change = panel->findChild<QToolButton*>("changebutton");
        // The change button starts hidden, so only its tooltip can be checked here.
        QVERIFY(change->isHidden());
        QCOMPARE(change->toolTip(), QString("Change edit status to new post status"));
    }

    void editorToolbarItems()
    {
        Window w;
        EditorToolbar* bar = w.toolbar();
        QCOMPARE(bar->windowTitle(), QString("Editor toolbar"));
        QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        // One line per toolbar action: "-" for a separator, "title" for the title box widget, and
        // otherwise text and tooltip plus how the button's menu opens. " | adv" marks actions
        // whose tag property is 200, which includes one separator.
        QStringList items;
        for (QAction* action : bar->actions()) {
            QString line;
            if (action->isSeparator()) {
                line = "-";
            } else if (bar->widgetForAction(action) == w.host->title()) {
                line = "title | " + w.host->title()->toolTip();
            } else {
                auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                // Every action except separators and the title must have an icon.
                QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
                line = action->text() + " | " + action->toolTip();
                if (button->popupMode() == QToolButton::MenuButtonPopup)
                    line += " | menu only";
                else if (button->popupMode() == QToolButton::InstantPopup)
                    line += " | opens menu";
            }
            if (action->property("tag").toInt() == 200)
                line += " | adv";
            items << line;
        }
        QCOMPARE(items,
                 (QStringList{
                     "Bold | Bold",
                     "Italics | Italics",
                     "Underline | Underline",
                     "Align left | Alignment submenu | menu only",
                     "Heading | Change heading | menu only | adv",
                     "Bullet list | Bulleted list",
                     "Number list | Number list",
                     "-",
                     "Insert raw html | Insert raw html | adv",
                     "Insert comment | Insert comment | adv",
                     "- | adv",
                     "Insert image | Insert Image",
                     "Insert link | Insert link",
                     "Change text color | Set text color",
                     "Change background color | Set background color",
                     "Select font | Select font | menu only",
                     "Select fontsize | Select fontsize | menu only",
                     "Now playing | Insert now playing text into document | opens menu | adv",
                     "-",
                     "title | Title of document",
                 }));
        QCOMPARE(captions(bar->alignMenu()),
                 (QStringList{"Align left", "Align center", "Align right"}));
        QCOMPARE(captions(bar->headingMenu()),
                 (QStringList{"Heading 1", "Heading 2", "Heading 3", "Heading 4", "Heading 5",
                              "Heading 6"}));
        QCOMPARE(captions(bar->nowPlayingMenu()), (QStringList{"Windows media Player", "Winamp"}));
        // Both actions are found by object name; their texts differ only by a trailing space.
        QCOMPARE(bar->findChild<QAction*>("wmp")->text(), QString("Insert now playing "));
        QCOMPARE(bar->findChild<QAction*>("winamp")->text(), QString("Insert now playing"));
    }

    // The title check runs once in each mode set by switchMode.
    void titleStaysInSightInBothModes_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::newRow("standard") << false;
        QTest::newRow("advanced") << true;
    }
    void titleStaysInSightInBothModes()
    {
        QFETCH(bool, advanced);
        Window w;
        // At width 590 the title has to shrink, but it must keep at least 80 pixels and stay
        // within the toolbar.
        w.window.resize(590, 400);
        switchMode(&w.window, advanced);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        TitleBox* title = w.host->title();
        QTRY_VERIFY(title->isVisible());
        QVERIFY(title->width() >= 80);
        QVERIFY(title->geometry().right() < w.toolbar()->width());
        // With room to spare it has its full width.
        w.window.resize(900, 400);
        // At width 900 it grows back to its full 215 pixels.
        QTRY_COMPARE(title->width(), 215);
    }

    // The text is cleaned when focus leaves the box. A lone ">" is removed ("a > b" becomes "a
    // b"), while a "<" with no closing ">" drops everything after it ("x < y" becomes "x ", and
    // "<i never closed" becomes empty). An ampersand is kept.
    void titleLosesItsTagsWhenLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("markup") << "<b>Hello</b> world"
                                << "Hello world";
        QTest::newRow("greater than") << "a > b"
                                      << "a  b";
        QTest::newRow("less than") << "x < y"
                                   << "x ";
        QTest::newRow("ampersand stays") << "Tom & <i>Jerry</i>"
                                         << "Tom & Jerry";
        QTest::newRow("never closed") << "<i never closed"
                                      << "";
        QTest::newRow("plain") << "Plain title"
                               << "Plain title";
    }
    void titleLosesItsTagsWhenLeft()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Window w;
        // A second line edit gives focus somewhere to go, so the title box loses focus the way it
        // does when a user leaves it.
        auto* other = new QLineEdit(&w.window);
        w.window.layout()->addWidget(other);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        TitleBox* title = w.host->title();
        title->setFocus();
        QTRY_VERIFY(title->hasFocus());
        QTest::keyClicks(title, typed);
        // The typed text stays untouched while the box keeps focus.
        QCOMPARE(title->text(), typed);
        other->setFocus();
        QTRY_VERIFY(!title->hasFocus());
        QCOMPARE(title->text(), kept);
    }

    void fontAndSizeLists()
    {
        Window w;
        FontLists* lists = w.host->fontLists();
        QComboBox* fonts = w.window.findChild<QComboBox*>("fontcombo");
        QComboBox* sizes = w.window.findChild<QComboBox*>("sizecombo");
        QCOMPARE(fonts, lists->fontList());
        QCOMPARE(sizes, lists->sizeList());
        // Both combo boxes exist but are hidden. The size list is filled from the start, with 18
        // point sizes, and shows "8".
        QVERIFY(fonts->isHidden());
        QVERIFY(sizes->isHidden());
        const QStringList pointSizes{"8",  "9",  "10", "12", "14", "16", "18", "20", "22",
                                     "24", "28", "32", "36", "40", "42", "47", "55", "60"};
        QCOMPARE(lists->sizes().entries, pointSizes);
        QCOMPARE(sizes->currentText(), QString("8"));

        // Filling twice checks that a repeated fill does not add duplicate entries.
        w.host->fillFontLists();
        w.host->fillFontLists();
        // One entry per typeface, named as the editor page can use it: a
        // family several foundries make ("Name [Foundry]") lists once, plain.
        const QStringList families = captions(w.toolbar()->fontMenu());
        QVERIFY(families.size() > 1);
        QCOMPARE(QSet<QString>(families.begin(), families.end()).size(), families.size());
        // Each installed family, with any " [Foundry]" suffix cut off, must be listed.
        for (const QString& installed : QFontDatabase::families())
            QVERIFY2(families.contains(installed.section(" [", 0, 0)), qPrintable(installed));
        for (const QString& name : families)
            QVERIFY2(!name.contains(" ["), qPrintable(name));
        QCOMPARE(captions(w.toolbar()->sizeMenu()), pointSizes);
        // The stored font entries must be the menu's families in case-insensitive alphabetical
        // order, with index 1 selected after filling.
        QStringList alphabetical = families;
        std::sort(alphabetical.begin(), alphabetical.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(lists->fonts().entries, alphabetical);
        QCOMPARE(lists->fonts().selected, 1);

        lists->selectFont(0);
        // Index 4 of the sizes is "14" (8, 9, 10, 12, 14).
        lists->selectSize(4);
        QCOMPARE(fonts->currentText(), alphabetical.first());
        QCOMPARE(sizes->currentText(), QString("14"));
        // Passing -1 clears the font selection.
        lists->selectFont(-1);
        QCOMPARE(lists->fonts().selected, -1);

        QSignalSpy font(lists, &FontLists::fontChosen);
        QSignalSpy size(lists, &FontLists::sizeChosen);
        // Triggering menu actions must emit the chosen text: the last family, and the size at
        // index 2, which is "10".
        w.toolbar()->fontMenu()->actions().last()->trigger();
        w.toolbar()->sizeMenu()->actions().at(2)->trigger();
        QCOMPARE(font.first().first().toString(), families.last());
        QCOMPARE(size.first().first().toString(), QString("10"));
    }

    // The tab bar is hidden and starts on index 1. Each Ctrl+Tab flips between index 0 and index
    // 1.
    void everySecondSwitchTogglesThePreview()
    {
        Window w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        auto* pages = w.window.findChild<QTabBar*>("PageControl3");
        QVERIFY(pages->isHidden());
        QCOMPARE(pages->tabText(0), QString("Visual Editor"));
        QCOMPARE(pages->tabText(1), QString("Live preview"));
        QCOMPARE(pages->currentIndex(), 1);
        QSignalSpy toggles(w.host, &EditorHost::livePreviewToggleRequested);
        // expected is indexed by press count, so index 0 is unused. The toggle signal fires only
        // on even presses, when the switch returns to index 1: press 1 gives 0, press 2 gives 1,
        // press 3 gives 1, press 4 gives 2.
        const QList<int> expected{0, 0, 1, 1, 2}; // by number of presses
        for (int press = 1; press <= 4; ++press) {
            QTest::keyClick(&w.window, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(pages->currentIndex(), press % 2 == 1 ? 0 : 1);
            QCOMPARE(toggles.count(), expected.at(press));
        }
    }
};

QUILLORA_EDITOR_TEST_MAIN(TestEditorHost)
#include "tst_editor_host.moc"
