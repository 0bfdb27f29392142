// Tools › "Add to FeedDemon" on the real main window writes this very program
// into the list the setting names.
#include "support/scripted_prompter.h"

#include "editing/editor_test_main.h"
#include "shell/settings_store.h"
#include "ui/main_menu.h"
#include "ui/quiet_main_window.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

class TestFeedDemonMenu : public QObject {
    Q_OBJECT
private slots:
    void menuEntryAddsThisProgram()
    {
        QTemporaryDir folder;
        const QString list = folder.filePath("BlogThisApps.xml");
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A minimal list holding only the root tags.
        file.write("<blogThis>\r\n</blogThis>\r\n");
        file.close();
        // The setting sends the menu action to the scratch list instead of a searched one.
        writeSetting("feeddemonlist", list);
        QuietMainWindow window;
        window.showStarted();
        ScriptedPrompter& prompter = ScriptedPrompter::install();
        prompter.expectMessage("Quillora successfully added to FeedDemon Blog list", Answer::Ok);

        windowPart<MainMenu>(window).action("addtofeeddemon1")->trigger();

        QVERIFY(file.open(QIODevice::ReadOnly));
        // The expected path is this test binary's own path in drive Z: form, since the action adds
        // the running program.
        const QString program = "Z:" + QCoreApplication::applicationFilePath().replace('/', '\\');
        // The entry goes before the closing tag, with CR LF line ends.
        QCOMPARE(file.readAll(), "<blogThis>\r\n<app name=\"Quillora\" Default=\"0\"><![CDATA[" +
                                     program.toUtf8() + "]]></app>\r\n</blogThis>\r\n");
        QUILLORA_VERIFY_PROMPTER(prompter);
    }
};

QUILLORA_EDITOR_TEST_MAIN(TestFeedDemonMenu)
#include "tst_feeddemon_menu.moc"
