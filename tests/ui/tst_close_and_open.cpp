// Closing the program or opening another document while the entry in the
// editor holds unsaved words, through the real main window: the words go only
// when they were saved or the user chose to give them up.
#include "support/scripted_prompter.h"

#include "documents/article_panel.h"
#include "documents/article_tree.h"
#include "documents/document_folders.h"
#include "documents/document_record.h"
#include "documents/document_writers.h"
#include "editing/editor_host.h"
#include "editing/editor_test_main.h"
#include "editing/html_editor.h"
#include "ui/quiet_main_window.h"
#include "ui/window_part.h"

#include <QDir>
#include <QFile>
#include <QTreeWidgetItem>

namespace {
// The account every document in this file belongs to; init creates its document folder.
const QString Account = "My blog";
// Asked by close while the entry is unsaved.
const QString CloseQuestion = "Do you want to save the entry you are currently editting?";
// Asked before a document opened from the tree replaces the unsaved entry.
const QString SaveQuestion = "This entry has not been saved, do you want to save it now?";
const QString Words = "Words worth keeping";

QString folder()
{
    // The file names in the tests are appended straight to this folder path.
    return documentFolder(accountFolderName(Account));
}

QByteArray readAllOf(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file gives empty bytes, so a contains check on it fails instead of
    // crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window of a user who typed an entry and gave it a title.
void startWithTypedEntry(QuietMainWindow& window)
{
    // The session is filled in directly rather than from a catalogue; folderName must match the
    // folder init created.
    window.session().accountName = Account;
    window.session().details.folderName = accountFolderName(Account);
    window.showStarted();
    QVERIFY(windowPart<HtmlEditor>(window).insertHtml("<p>" + Words + "</p>"));
    windowPart<EditorHost>(window).setTitleText("Typed");
    // A dirty editor is the precondition for both questions the tests answer.
    QVERIFY(windowPart<EditorHost>(window).isDirty());
}

// Checks that the window is still open and the entry is untouched: still dirty, with its words and
// its title.
void verifyEntryKept(QuietMainWindow& window)
{
    QVERIFY(window.isVisible());
    QVERIFY(windowPart<EditorHost>(window).isDirty());
    QVERIFY(windowPart<HtmlEditor>(window).bodyContent().contains(Words));
    QCOMPARE(windowPart<EditorHost>(window).titleText(), QString("Typed"));
}
} // namespace

class TestCloseAndOpen : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Clears documents saved by earlier rows, such as typed.qlf, so each row starts from an
        // empty folder.
        QDir(postsRoot()).removeRecursively();
        QVERIFY(makeDocumentFolder(accountFolderName(Account)));
        // A folder where the saved file belongs: a save there cannot write it.
        QVERIFY(QDir().mkpath(folder() + "blocked.qlf"));
    }

    void closingAfterYesNeedsTheSave_data()
    {
        QTest::addColumn<QString>("saveAs"); // empty: the save dialog is cancelled
        QTest::addColumn<bool>("closes");
        QTest::newRow("save dialog cancelled") << QString() << false;
        QTest::newRow("save failed") << "blocked" << false;
        QTest::newRow("saved") << "typed" << true;
    }
    // Yes to the close question leads to the save dialog, and the window closes only when the file
    // was written. For "blocked", the save targets blocked.qlf, which init made a directory, so
    // the failure message is answered with Ok.
    void closingAfterYesNeedsTheSave()
    {
        QFETCH(QString, saveAs);
        QFETCH(bool, closes);
        auto& prompter = ScriptedPrompter::install();
        QuietMainWindow window;
        startWithTypedEntry(window);
        prompter.expectMessage(CloseQuestion, Answer::Yes);
        prompter.expectSaveFile(saveAs.isEmpty() ? QString() : folder() + saveAs);
        if (saveAs == "blocked")
            prompter.expectMessage(QString(), Answer::Ok);

        // close() returns false whenever the close is refused.
        QCOMPARE(window.close(), closes);
        // Timer3 keeps running while the window stays open and stops once it closes.
        QCOMPARE(windowPart<QTimer>(window, "Timer3").isActive(), !closes);
        if (closes) {
            QVERIFY(!window.isVisible());
            // A save writes the title to typed.ttl and the body to typed.qlf. The "?" default
            // makes a missing title fail the comparison.
            QCOMPARE(DocumentRecord::read(folder() + "typed.ttl").value("title", "?"),
                     QString("Typed"));
            QVERIFY(readAllOf(folder() + "typed.qlf").contains(Words.toUtf8()));
        } else {
            verifyEntryKept(window);
        }
        QUILLORA_VERIFY_PROMPTER(prompter);
    }

    void doubleClickingADocumentAsksFirst_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Cancel keeps the entry") << Answer::Cancel << false;
        QTest::newRow("No opens the document") << Answer::No << true;
    }
    // Cancel keeps the typed entry; No gives it up and opens the stored document.
    void doubleClickingADocumentAsksFirst()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, opens);
        auto& prompter = ScriptedPrompter::install();
        writeLocalDocument(folder(), {"stored", Account, "Stored entry", "<p>Stored words</p>"});
        QuietMainWindow window;
        startWithTypedEntry(window);
        // Scanning after the window is shown puts the stored document under the account node, as
        // its first group's first child.
        window.scanarticles();
        ArticleTree& tree = windowPart<ArticlePanel>(window).tree();
        QTreeWidgetItem* node = tree.accountNode()->child(0)->child(0);
        QVERIFY(node);
        QCOMPARE(node->text(0), QString("Stored entry"));
        // The item is made current before the click, so the double click hits a selected row.
        tree.setCurrentItem(node);
        prompter.expectMessage(SaveQuestion, answer);

        // The view opens an item only on a double click that follows its press.
        const QPoint centre = tree.visualItemRect(node).center();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, centre);
        if (opens) {
            QCOMPARE(windowPart<EditorHost>(window).titleText(), QString("Stored entry"));
            QVERIFY(windowPart<HtmlEditor>(window).bodyContent().contains("Stored words"));
            // Opening records the file name as the current document. Without it the name stays
            // empty, since the typed entry was never saved.
            QCOMPARE(window.session().document.currentDocument, QString("stored.qlf"));
        } else {
            verifyEntryKept(window);
            QCOMPARE(window.session().document.currentDocument, QString());
        }
        QUILLORA_VERIFY_PROMPTER(prompter);
    }
};

QUILLORA_EDITOR_TEST_MAIN(TestCloseAndOpen)
#include "tst_close_and_open.moc"
