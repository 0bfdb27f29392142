/*
 * Checks the main window's View entries: the status bar, toolbar and article panel toggles, full
 * screen and the F8 shortcut. Shown builds the window without a splash, shows it and waits until
 * it is exposed, then gives access to menu actions by object name and to whether the menu bar,
 * status bar and toolbar are visible. Each test builds its own Shown, so every test starts from a
 * freshly shown window.
 */
#include "editing/editor_test_main.h"
#include "ui/main_menu.h"
#include "ui/main_status_bar.h"
#include "ui/main_toolbar.h"
#include "ui/ql_main.h"
#include "ui/window_part.h"

#include <QMenuBar>
#include <QSplitter>
#include <QtTest>

class TestViewCommands : public QObject {
    Q_OBJECT
private:
    struct Shown {
        Tfrm_main window{{"/NOSPLASH"}};
        Shown()
        {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        // Finds actions through MainMenu by object name; windowPart ends the test if the window
        // has no MainMenu.
        QAction* item(const char* name) { return windowPart<MainMenu>(window).action(name); }
        bool menuBar() { return window.menuBar()->isVisible(); }
        bool statusBar() { return windowPart<MainStatusBar>(window).isVisible(); }
        bool toolbar() { return windowPart<MainToolbar>(window).isVisible(); }
    };

private slots:
    void togglesFollowTheirRegion_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("region");
        // Each row pairs a menu action with the object name of the widget it shows and hides.
        QTest::newRow("statusbar") << "showstatusbar1"
                                   << "StatusBar1";
        QTest::newRow("toolbars") << "showtoolbars1"
                                  << "ToolBar1";
        QTest::newRow("article panel") << "showarticlepanel1"
                                       << "sidepanel";
    }
    void togglesFollowTheirRegion()
    {
        QFETCH(QString, item);
        QFETCH(QString, region);
        Shown s;
        QWidget* widget = s.window.findChild<QWidget*>(region);
        QVERIFY(widget);
        QAction* toggle = s.item(qPrintable(item));
        // The region starts visible and checked; the first trigger hides and unchecks it, the
        // second restores both.
        toggle->trigger();
        QVERIFY(!widget->isVisible());
        QVERIFY(!toggle->isChecked());
        toggle->trigger();
        QVERIFY(widget->isVisible());
        QVERIFY(toggle->isChecked());
    }

    void articlePanelTakesItsSplitterAlong()
    {
        Shown s;
        auto* splitter = s.window.findChild<QSplitter*>("splitter");
        QWidget* panel = s.window.findChild<QWidget*>("sidepanel");
        // handle(1) is the handle between the panel and the editing area.
        QSplitterHandle* handle = splitter->handle(1);
        // Gives the panel 260 pixels and the rest to the editing area, so the restore below has a
        // known width to return to.
        splitter->setSizes({260, splitter->width() - 260});
        QCOMPARE(panel->width(), 260);

        s.item("showarticlepanel1")->trigger();
        QVERIFY(!handle->isVisible());
        // With the panel hidden the editing area moves to the left edge; QTRY waits for the
        // relayout.
        QTRY_COMPARE(s.window.findChild<QWidget*>("editingarea")->x(), 0);

        s.item("showarticlepanel1")->trigger();
        QVERIFY(handle->isVisible());
        QTRY_COMPARE(panel->width(), 260);
        // The handle starts on the column right after the panel's last pixel.
        QCOMPARE(handle->x(), panel->geometry().right() + 1);
    }

    void fullscreenTakesAwayAndRestoresTheThree()
    {
        Shown s;
        s.item("showfullscreen1")->trigger();
        QVERIFY(!s.menuBar());
        QVERIFY(!s.statusBar());
        QVERIFY(!s.toolbar());
        // Full screen hides the bars but leaves their entries checked, so leaving it can bring
        // them back.
        QVERIFY(s.item("showstatusbar1")->isChecked());
        QVERIFY(s.item("showtoolbars1")->isChecked());

        s.item("showfullscreen1")->trigger();
        QVERIFY(s.menuBar());
        QVERIFY(s.statusBar());
        QVERIFY(s.toolbar());
    }

    void fullscreenBringsBackAStatusBarHiddenBefore()
    {
        Shown s;
        // The status bar is hidden by hand first; leaving full screen still shows it again, while
        // its entry stays unchecked.
        s.item("showstatusbar1")->trigger();
        QVERIFY(!s.statusBar());
        s.item("showfullscreen1")->trigger();
        s.item("showfullscreen1")->trigger();
        QVERIFY(s.statusBar());
        QVERIFY(s.toolbar());
        QVERIFY(!s.item("showstatusbar1")->isChecked());
    }

    void menuShortcutsStopWithTheMenuBar()
    {
        Shown s;
        QAction* fullscreen = s.item("showfullscreen1");
        // The entry is an advanced one; show it as advanced mode would.
        fullscreen->setVisible(true);
        // The first F8 hides the menu bar; with the bar gone the second F8 reaches no entry, so
        // the bar stays hidden.
        QTest::keyClick(&s.window, Qt::Key_F8);
        QVERIFY(!s.menuBar());
        QTest::keyClick(&s.window, Qt::Key_F8);
        QVERIFY(!s.menuBar());
    }
};

QUILLORA_EDITOR_TEST_MAIN(TestViewCommands)
#include "tst_view_commands.moc"
