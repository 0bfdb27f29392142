/*
 * Checks markAdvanced and switchMode: markAdvanced sets a tag property of 200 on an object, and
 * switchMode(window, advanced) shows or hides every tagged control of the kinds in the window
 * built below. init builds a fresh, shown window for each test and cleanup destroys it, so the
 * pointers kept in the fields are valid only during one test.
 */
#include "shell/mode_switch.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

// A window with the kinds of controls the program tags: menu items and
// separators, a submenu, toolbar buttons (actions and placed widgets), tab
// pages; and a tagged label, a kind the switch leaves alone.
class TestModeSwitch : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_window = std::make_unique<QMainWindow>();
        QMenu* file = m_window->menuBar()->addMenu("&File");
        m_plainItem = file->addAction("New");
        m_taggedItem = file->addAction("&Open");
        m_taggedSeparator = file->addSeparator();
        file->addAction("&Exit");
        m_taggedSubmenu = file->addMenu("Heading");
        // A submenu is tagged through its QMenu, but its visibility is checked through its
        // menuAction.
        markAdvanced(m_taggedItem);
        markAdvanced(m_taggedSeparator);
        markAdvanced(m_taggedSubmenu);

        QToolBar* toolbar = m_window->addToolBar("Editor toolbar");
        m_plainButton = toolbar->addAction("Bold");
        m_taggedButton = toolbar->addAction("Insert raw html");
        markAdvanced(m_taggedButton);
        auto* nowPlaying = new QToolButton(toolbar);
        // A placed widget is tagged on the widget, while the checks look at the QAction that
        // addWidget returns.
        m_placedButton = toolbar->addWidget(nowPlaying);
        markAdvanced(nowPlaying);

        auto* tabs = new QTabWidget(m_window.get());
        m_tabs = tabs;
        tabs->addTab(new QWidget, "Account");
        auto* advancedPage = new QWidget;
        // A tagged page shows up as a hidden or shown tab, checked with isTabVisible.
        markAdvanced(advancedPage);
        tabs->addTab(advancedPage, "Titles");
        m_window->setCentralWidget(tabs);

        m_label = new QLabel("tagged label", m_window.get());
        markAdvanced(m_label);
        // The window is shown so that isVisible on the label reflects the label's own state.
        m_window->show();
    }

    // Resetting deletes the window and all its children, which leaves the raw fields dangling
    // until the next init.
    void cleanup() { m_window.reset(); }

    void tagsAreAQtPropertyOf200()
    {
        QCOMPARE(m_taggedItem->property("tag").toInt(), 200);
        // An untagged control has no tag property at all.
        QVERIFY(!m_plainItem->property("tag").isValid());
    }

    void standardModeHidesTaggedControlsAndAdvancedShowsThem()
    {
        switchMode(m_window.get(), false);
        QVERIFY(!m_taggedItem->isVisible());
        QVERIFY(!m_taggedSeparator->isVisible());
        QVERIFY(!m_taggedSubmenu->menuAction()->isVisible());
        QVERIFY(!m_taggedButton->isVisible());
        QVERIFY(!m_placedButton->isVisible());
        QVERIFY(!m_tabs->isTabVisible(1));
        expectUntaggedUntouched();

        switchMode(m_window.get(), true);
        QVERIFY(m_taggedItem->isVisible());
        QVERIFY(m_taggedSeparator->isVisible());
        QVERIFY(m_taggedSubmenu->menuAction()->isVisible());
        QVERIFY(m_taggedButton->isVisible());
        QVERIFY(m_placedButton->isVisible());
        QVERIFY(m_tabs->isTabVisible(1));
        expectUntaggedUntouched();
    }

    void otherValuesOfTheTagAreNotAdvanced()
    {
        // Only the value 200 marks a control; 100 leaves it in place.
        m_plainItem->setProperty("tag", 100);
        switchMode(m_window.get(), false);
        QVERIFY(m_plainItem->isVisible());
    }

private:
    // Untagged controls, and the tagged label, stay visible in both modes.
    void expectUntaggedUntouched()
    {
        QVERIFY(m_plainItem->isVisible());
        QVERIFY(m_plainButton->isVisible());
        QVERIFY(m_tabs->isTabVisible(0));
        QVERIFY(m_label->isVisible());
    }

    std::unique_ptr<QMainWindow> m_window;
    QAction* m_plainItem = nullptr;
    QAction* m_taggedItem = nullptr;
    QAction* m_taggedSeparator = nullptr;
    QMenu* m_taggedSubmenu = nullptr;
    QAction* m_plainButton = nullptr;
    QAction* m_taggedButton = nullptr;
    QAction* m_placedButton = nullptr;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_label = nullptr;
};

QTEST_MAIN(TestModeSwitch)
#include "tst_mode_switch.moc"
