/*
 * Tests for `DocumentCommands` that drive it through the fake `DocumentSeams` (commands, session,
 * document and tree) and a `ScriptedPrompter` that must be given each expected message box, save
 * dialog and text input in order; `QUILLORA_VERIFY_PROMPTER` then checks that all of them were
 * used. Each test starts from an empty posts root with a fresh "My_blog" folder. It writes stored
 * documents as a .qlf body plus a .ttl record, focuses a tree node by level, and runs the new,
 * open, save or delete command. It then checks the editor state, the files on disk, the panel and
 * caption, and the notices, sounds and tree rescans the host recorded. The server-deletion tests
 * use a `SandboxServer` to see the XML-RPC request that was sent.
 */
#include "document_fixture.h"
#include "documents/document_commands.h"
#include "documents/document_folders.h"
#include "support/sandbox_server.h"
#include "support/scripted_prompter.h"
#include "document_seams.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// The prompter matches these texts exactly, spaces included; `NotAllowedStart` is only compared as
// a prefix.
const QString SaveQuestion =
    QStringLiteral("This entry has not been saved, do you want to save it now?");
const QString DeleteQuestion = QStringLiteral("Are you sure you want to delete this article?");
const QString ServerQuestion = QStringLiteral("  Delete on server also?   ");
const QString NotAllowedStart =
    QStringLiteral("This server does not allow you to delete posts from server,You \n");
// This title is 38 characters long, longer than the 24 characters the caption keeps: "Editing : "
// followed by "A long title of forty ch".
const QString LongTitle = QStringLiteral("A long title of forty characters or so");

// Builds the record keys `writeStoredDocument` stores; "edited" is "earlier" so that a save can be
// seen to change it.
RecordKeys keys(const QString& title, const QString& base, const QString& location,
                const QString& blog = QStringLiteral("Travel"))
{
    return {{"title", title}, {"filename", base + ".qlf"}, {"server", "My blog"},
            {"blog", blog},   {"location", location},      {"edited", "earlier"}};
}

// Counts only the text-input requests among everything the prompter was asked.
int inputsAsked(const ScriptedPrompter& p)
{
    int count = 0;
    for (const auto& asked : p.asked())
        count += asked.kind == QLatin1String("input");
    return count;
}
} // namespace

class DocumentCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // The old commands object is released before the folder it may be using is removed; then the
    // folder and a new set of seams and commands are made for each test.
    void init()
    {
        m_commands.reset();
        QDir(postsRoot()).removeRecursively();
        m_folder = documentFolder("My_blog");
        QDir().mkpath(m_folder);
        m_host = std::make_unique<DocumentSeams>();
        m_commands = std::make_unique<DocumentCommands>(m_host->commands, m_host->session,
                                                        m_host->document, m_host->tree);
    }

    // With no unsaved changes, nothing is asked. Title, panel, caption and source text change at
    // once, but the editor's html becomes the skeleton only after `newDocumentReady`, which the
    // test waits up to 2 s for.
    void newEntryWithoutChangesAsksNothing()
    {
        auto& p = ScriptedPrompter::install();
        m_host->document.html = "<p>old</p>";
        m_host->document.title = "Old";
        QSignalSpy ready(m_commands.get(), &DocumentCommands::newDocumentReady);
        m_commands->newdocument();
        QCOMPARE(m_host->commands.panels[PostStatePanel], QStringLiteral("New post"));
        QCOMPARE(m_host->commands.caption, QStringLiteral("New post"));
        QVERIFY(!m_host->commands.editPostControls);
        QCOMPARE(m_host->document.title, QString());
        QCOMPARE(m_host->document.sourceText, DocumentCommands::Skeleton);
        QVERIFY(ready.wait(2000));
        QCOMPARE(m_host->document.html, DocumentCommands::Skeleton);
        QVERIFY(!m_host->document.dirty);
        QCOMPARE(m_commands->state().postMode, PostMode::NewPost);
        QUILLORA_VERIFY_PROMPTER(p);
    }

    // A null `saveAs` means no save dialog is expected; an empty one means the dialog is
    // cancelled, which for Yes keeps the words.
    void newEntryWithChangesAsksFirst_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("saveAs");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("No discards") << Answer::No << QString() << true;
        QTest::newRow("Cancel keeps") << Answer::Cancel << QString() << false;
        QTest::newRow("Yes saves the document first")
            << Answer::Yes << QStringLiteral("kept") << true;
        // Yes asked for a save; without one the words stay.
        QTest::newRow("Yes with the dialog cancelled") << Answer::Yes << QString("") << false;
    }
    void newEntryWithChangesAsksFirst()
    {
        QFETCH(Answer, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, replaced);
        auto& p = ScriptedPrompter::install();
        // The folder is removed first so that the check below shows `newdocument` makes it again,
        // whatever the answer.
        QDir(m_folder).removeRecursively();
        m_host->document.title = "Typed";
        m_host->document.edit("<p>changed</p>");
        p.expectMessage(SaveQuestion, answer);
        if (answer == Answer::Yes)
            p.expectSaveFile(saveAs.isEmpty() ? QString() : m_folder + saveAs);
        m_commands->newdocument();
        QVERIFY(QFileInfo(m_folder).isDir());
        if (!saveAs.isEmpty()) {
            // A save asked for from this question writes the body as typed and no record beside
            // it.
            QCOMPARE(readAllOf(m_folder + "kept.qlf"), QByteArray("<p>changed</p>"));
            QVERIFY(!QFile::exists(m_folder + "kept.ttl"));
        }
        // When the entry is kept, the panel is never set and stays empty.
        QCOMPARE(m_host->document.title, replaced ? QString() : QStringLiteral("Typed"));
        QCOMPARE(m_host->document.html, replaced ? QString() : QStringLiteral("<p>changed</p>"));
        QCOMPARE(m_host->commands.panels[PostStatePanel],
                 replaced ? QStringLiteral("New post") : QString());
        QUILLORA_VERIFY_PROMPTER(p);
    }

    // Both ways of opening ask like a new entry does, and open only when the
    // entry in the editor was saved or given up with No.
    void openingWithModifiedEditorAsksFirst_data()
    {
        QTest::addColumn<bool>("fromTree");
        QTest::addColumn<Answer>("answer");
        // Only the "blocked" rows pair with the folder made in place of blocked.qlf, so that save
        // fails.
        QTest::addColumn<QString>("saveAs"); // null: no save dialog; empty: dialog cancelled
        QTest::addColumn<bool>("opens");
        for (const bool fromTree : {false, true}) {
            const char* way = fromTree ? "tree" : "dialog";
            QTest::addRow("%s, Cancel keeps", way)
                << fromTree << Answer::Cancel << QString() << false;
            QTest::addRow("%s, box closed keeps", way)
                << fromTree << Answer::Closed << QString() << false;
            QTest::addRow("%s, No opens", way) << fromTree << Answer::No << QString() << true;
            QTest::addRow("%s, Yes saves and opens", way)
                << fromTree << Answer::Yes << QString("kept") << true;
            QTest::addRow("%s, Yes with the save dialog cancelled keeps", way)
                << fromTree << Answer::Yes << QString("") << false;
            QTest::addRow("%s, Yes with a failed save keeps", way)
                << fromTree << Answer::Yes << QString("blocked") << false;
        }
    }
    void openingWithModifiedEditorAsksFirst()
    {
        QFETCH(bool, fromTree);
        QFETCH(Answer, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, opens);
        auto& p = ScriptedPrompter::install();
        // The stored title "Whole:H:<b>x</b>" is expected to open as "Whole", the part before
        // ":H:".
        writeStoredDocument(m_folder, "doc", keys("Whole:H:<b>x</b>", "doc", "local"),
                            "<p>stored</p>");
        // A folder where the saved file belongs: the save cannot write it.
        QVERIFY(QDir().mkpath(m_folder + "blocked.qlf"));
        m_host->document.title = "Typed";
        m_host->document.edit("<p>unsaved</p>");
        p.expectMessage(SaveQuestion, answer);
        if (!saveAs.isNull())
            p.expectSaveFile(saveAs.isEmpty() ? QString() : m_folder + saveAs);
        // The failed save shows an error box, which the script dismisses with Ok.
        if (saveAs == QLatin1String("blocked"))
            p.expectMessage(QString(), Answer::Ok);

        // Level 2 is a document node; both ways of opening take this focus.
        m_host->focus(2, "doc.qlf", "Whole:H:<b>x</b>", "local");
        if (fromTree)
            m_commands->openfromtree();
        else
            m_commands->openChosen("doc.qlf", "Whole:H:<b>x</b>");

        if (saveAs == QLatin1String("kept"))
            QCOMPARE(readAllOf(m_folder + "kept.qlf"), QByteArray("<p>unsaved</p>"));
        if (opens) {
            // Opening from the tree keeps the bare file name as the current document, opening from
            // the dialog keeps the full path; the loaded path is the full one either way.
            const QString opened = fromTree ? QStringLiteral("doc.qlf") : m_folder + "doc.qlf";
            QCOMPARE(m_host->document.loaded, QStringList({m_folder + "doc.qlf"}));
            QCOMPARE(m_host->document.title, QStringLiteral("Whole"));
            QCOMPARE(m_host->commands.caption, QStringLiteral("Editing : Whole"));
            QCOMPARE(m_commands->state().currentDocument, opened);
            QCOMPARE(m_commands->state().currentPostId, QStringLiteral("doc"));
            QCOMPARE(m_host->document.html, QString(bodyText("<p>stored</p>")));
            // Only opening from the dialog sets the document title.
            QCOMPARE(m_host->document.documentTitle,
                     fromTree ? QString() : QStringLiteral("Whole"));
        } else {
            QVERIFY(m_host->document.loaded.isEmpty());
            QCOMPARE(m_host->document.title, QStringLiteral("Typed"));
            QCOMPARE(m_host->document.html, QStringLiteral("<p>unsaved</p>"));
            QVERIFY(m_host->document.dirty);
            QCOMPARE(m_commands->state().currentDocument, QString());
            QCOMPARE(m_host->commands.panels[PostStatePanel], QString());
        }
        QUILLORA_VERIFY_PROMPTER(p);
    }

    // `newdocument` schedules its empty entry with a delay; waiting that delay plus 150 ms shows
    // the scheduled replacement never overwrites a document opened in the meantime.
    void openingRightAfterANewEntryKeepsTheOpenedDocument()
    {
        writeStoredDocument(m_folder, "doc", keys("Doc", "doc", "local"), "<p>stored</p>");
        m_commands->newdocument();
        m_commands->openChosen("doc.qlf", "Doc");
        // The empty entry newdocument scheduled must not replace the opened one.
        QTest::qWait(DocumentCommands::NewDocumentDelayMs + 150);
        QCOMPARE(m_host->document.html, QString(bodyText("<p>stored</p>")));
    }

    // A stored file that is a whole html page takes its title from its own title element, "Own",
    // rather than the row's "Row", and the document title stays empty.
    void openingAWholeHtmlFileKeepsItsTitle()
    {
        writeStoredDocument(m_folder, "page", keys("Row", "page", "local"),
                            "<html><title>Own</title></html>");
        m_commands->openChosen("page.qlf", "Row");
        QCOMPARE(m_host->document.documentTitle, QString());
        QCOMPARE(m_host->document.title, QStringLiteral("Own"));
    }

    void openingSetsThePostModeByLocation_data()
    {
        QTest::addColumn<bool>("fromTree");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("editPost");
        QTest::newRow("local from the dialog") << false << "local" << false;
        QTest::newRow("remote from the dialog") << false << "remote" << true;
        QTest::newRow("local from the tree") << true << "local" << false;
        QTest::newRow("remote from the tree") << true << "remote" << true;
        // Location is compared case-sensitively: only exactly "local" opens as a new post, so
        // "LOCAL" opens in edit-post mode.
        QTest::newRow("LOCAL is not local") << true << "LOCAL" << true;
    }
    void openingSetsThePostModeByLocation()
    {
        QFETCH(bool, fromTree);
        QFETCH(QString, location);
        QFETCH(bool, editPost);
        // A base name with "_$_" separators checks that the post id is the whole base name and the
        // tree record is that base name plus ".ttl".
        const QString base = "tag_$_blog,2024_$_post-7";
        writeStoredDocument(m_folder, base, keys("Post", base, location), "<p>x</p>");
        if (fromTree) {
            m_host->focus(2, base + ".qlf", "Post", location);
            m_commands->openfromtree();
            QCOMPARE(m_commands->state().treeRecord, base + ".ttl");
            QCOMPARE(m_commands->state().currentDocument, base + ".qlf");
        } else {
            m_commands->openChosen(base + ".qlf", "Post");
        }
        QCOMPARE(m_commands->state().postMode, editPost ? PostMode::EditPost : PostMode::NewPost);
        QCOMPARE(m_host->commands.editPostControls, editPost);
        QCOMPARE(m_host->commands.panels[PostStatePanel], QStringLiteral("Edited post"));
        QCOMPARE(m_commands->state().currentPostId, base);
    }

    // The title box holds the post's whole title, so that publishing sends it
    // unchanged; only the caption is kept short.
    void treeTitleIsThePostsTitle_data()
    {
        // A four-byte UTF-8 character, which takes two UTF-16 units.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        // With 23 x's before it, the character spans units 24 and 25, so a cut at 24 units would
        // split it.
        const QString emojiTitle = QString(23, QLatin1Char('x')) + emoji + "tail";
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("nodeText");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("openedTitle"); // by File, Open from a row titled LongTitle
        // The tree row shows only 24 characters, but the title element gives the title box the
        // full title.
        QTest::newRow("title element longer than the caption")
            << "<title>" + LongTitle + "</title><p>x</p>" << LongTitle.left(24) << LongTitle
            << "Editing : A long title of forty ch" << LongTitle;
        QTest::newRow("title element, the tree showing a snippet")
            << "<title>Lisbon</title><p>Tiles</p>"
            << "LisbonTiles"
            << "Lisbon"
            << "Editing : Lisbon"
            << "Lisbon";
        // With no title element, the tree title before ":H:", stripped of its tags, is the title.
        // "&nbsp;" and "&NBSP;" in the body must not survive into the editor.
        QTest::newRow("no title element: the tree title in full")
            << "<p>a&nbsp;b&NBSP;c</p>"
            << "<b>" + LongTitle + "</b>:H:<i>head</i>" << LongTitle
            << "Editing : A long title of forty ch" << LongTitle;
        // An empty title element falls back to the tree title; opened by the dialog from a row
        // titled LongTitle, it takes that row's title.
        QTest::newRow("an empty title element: the tree title")
            << "<title></title><p>x</p>"
            << "Tree title"
            << "Tree title"
            << "Editing : Tree title" << LongTitle;
        // The caption keeps 25 units here, so the character on the edge stays whole.
        QTest::newRow("the caption keeps a character on its edge whole")
            << "<title>" + emojiTitle + "</title>"
            << "x" << emojiTitle << "Editing : " + QString(23, QLatin1Char('x')) + emoji
            << emojiTitle;
    }
    void treeTitleIsThePostsTitle()
    {
        QFETCH(QString, body);
        QFETCH(QString, nodeText);
        QFETCH(QString, title);
        QFETCH(QString, caption);
        QFETCH(QString, openedTitle);
        writeStoredDocument(m_folder, "long", keys(nodeText, "long", "remote"), body);
        m_host->focus(2, "long.qlf", nodeText, "remote");
        m_commands->openfromtree();
        QCOMPARE(m_host->document.title, title);
        QCOMPARE(m_host->commands.caption, caption);
        // Non-breaking-space entities must be gone from the editor's html in every row, whatever
        // their case.
        QVERIFY(!m_host->document.html.contains("nbsp", Qt::CaseInsensitive));

        // Opening the same file from the dialog: a title element wins, and otherwise the row's
        // title is used.
        m_commands->openChosen("long.qlf", LongTitle);
        QCOMPARE(m_host->document.title, openedTitle);
    }

    void treeOpensOnlyDocumentNodes_data()
    {
        QTest::addColumn<int>("level");
        // The levels `shapeTree` builds: 0 account, 1 blog group, 2 document.
        QTest::addColumn<QList<int>>("levels");
        QTest::newRow("account node") << 0 << QList<int>{0, 1, 2};
        QTest::newRow("blog group") << 1 << QList<int>{0, 1, 2};
        // A document node always has its account and group above it, so the
        // smallest tree without one to open is an empty one.
        QTest::newRow("an empty tree") << 2 << QList<int>{};
    }
    void treeOpensOnlyDocumentNodes()
    {
        QFETCH(int, level);
        QFETCH(QList<int>, levels);
        writeStoredDocument(m_folder, "doc", keys("Doc", "doc", "local"), "<p>x</p>");
        m_host->shapeTree(levels);
        m_host->focus(level, "doc.qlf", "Doc", "local");
        m_commands->openfromtree();
        QVERIFY(m_host->document.loaded.isEmpty());
        QCOMPARE(m_commands->state().currentDocument, QString());
    }

    // Publishing writes the title into the tree record: it must name the
    // document in the editor, so only a plain save keeps it.
    void treeRecordBelongsToTheDocumentOpenedFromTheTree_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("treeRecord");
        QTest::newRow("New") << "new" << QString();
        QTest::newRow("Open") << "open" << QString();
        QTest::newRow("Save as") << "save as" << QString();
        QTest::newRow("Save") << "save"
                              << "first.ttl";
    }
    void treeRecordBelongsToTheDocumentOpenedFromTheTree()
    {
        QFETCH(QString, command);
        QFETCH(QString, treeRecord);
        auto& p = ScriptedPrompter::install();
        writeStoredDocument(m_folder, "first", keys("First", "first", "local"), "<p>one</p>");
        writeStoredDocument(m_folder, "other", keys("Other", "other", "local"), "<p>two</p>");
        m_host->focus(2, "first.qlf", "First", "local");
        m_commands->openfromtree();
        QCOMPARE(m_commands->state().treeRecord, QStringLiteral("first.ttl"));
        if (command == QLatin1String("new")) {
            m_commands->newdocument();
        } else if (command == QLatin1String("open")) {
            m_commands->openChosen("other.qlf", "Other");
        } else if (command == QLatin1String("save as")) {
            p.expectSaveFile(m_folder + "second.qlf");
            m_commands->saveAs();
        } else {
            m_commands->savedocument();
        }
        // Only a plain save keeps "first.ttl"; New, opening another file and Save as all clear it.
        QCOMPARE(m_commands->state().treeRecord, treeRecord);
        QUILLORA_VERIFY_PROMPTER(p);
    }

    void savingANewEntryAsksForATitleOnce_data()
    {
        QTest::addColumn<QList<std::optional<QString>>>("answers");
        QTest::addColumn<QString>("title");
        QTest::newRow("typed") << QList<std::optional<QString>>{QString("Typed")} << "Typed";
        // A cancelled input (nullopt) saves with the prompt text "Enter title here" as the title.
        QTest::newRow("Cancel") << QList<std::optional<QString>>{std::nullopt}
                                << "Enter title here";
        QTest::newRow("empty answer asks again")
            << QList<std::optional<QString>>{QString(""), QString("Second")} << "Second";
    }
    void savingANewEntryAsksForATitleOnce()
    {
        QFETCH(QList<std::optional<QString>>, answers);
        QFETCH(QString, title);
        auto& p = ScriptedPrompter::install();
        for (const auto& answer : answers)
            p.expectInput("Enter title here", answer);
        // The path has no extension; the save adds ".qlf" for the body and ".ttl" for the record.
        p.expectSaveFile(m_folder + "entry");
        m_host->document.edit("<p>a&nbsp;b</p>");
        m_commands->savedocument();
        QCOMPARE(inputsAsked(p), answers.size());
        QCOMPARE(m_commands->state().currentDocument, m_folder + "entry.qlf");
        const DocumentRecord record = DocumentRecord::read(m_folder + "entry.ttl");
        QCOMPARE(record.value("title", "?"), title);
        QCOMPARE(record.value("location", "?"), QStringLiteral("local"));
        QCOMPARE(record.value("server", "?"), QStringLiteral("My blog"));
        // "&nbsp;" becomes a plain space in both the saved body and the source text.
        QCOMPARE(readAllOf(m_folder + "entry.qlf"), bodyText("<p>a b</p>"));
        QCOMPARE(m_host->document.sourceText, QStringLiteral("<p>a b</p>"));
        // The title box is cleared after saving, which is why the next save asks for a title
        // again.
        QCOMPARE(m_host->document.title, QString());
        QVERIFY(!m_host->document.dirty);
        QCOMPARE(m_host->notices(), QStringList({"Document saved to disk"}));
        QCOMPARE(m_host->sounds(), QStringList({"successound"}));
        // A successful save gives one notice, one sound and one tree rescan.
        QCOMPARE(m_host->scans(), 1);

        // The title box stays empty, so the next save asks again, once.
        p.expectInput("Enter title here", QString("Again"));
        m_host->document.edit("<p>more</p>");
        m_commands->savedocument();
        QCOMPARE(inputsAsked(p), answers.size() + 1);
        QCOMPARE(DocumentRecord::read(m_folder + "entry.ttl").value("title", "?"),
                 QStringLiteral("Again"));
        QCOMPARE(readAllOf(m_folder + "entry.qlf"), bodyText("<p>more</p>"));
        QUILLORA_VERIFY_PROMPTER(p);
    }

    void cancellingTheSaveDialogSavesNothing()
    {
        auto& p = ScriptedPrompter::install();
        m_host->document.title = "Title";
        m_host->document.edit("<p>x</p>");
        p.expectSaveFile(QString());
        m_commands->savedocument();
        // A cancelled dialog writes nothing, leaves the entry dirty and does not rescan the tree.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList());
        QCOMPARE(m_commands->state().currentDocument, QString());
        QVERIFY(m_host->document.dirty);
        QCOMPARE(m_host->scans(), 0);
        QUILLORA_VERIFY_PROMPTER(p);
    }

    void aFailedWriteKeepsTheEntryUnsaved()
    {
        auto& p = ScriptedPrompter::install();
        writeStoredDocument(m_folder, "kept", keys("Kept", "kept", "local"), "<p>old</p>");
        m_commands->openChosen("kept.qlf", "Kept");
        m_host->document.edit("<p>new words</p>");
        // A folder where the body file belongs: the write cannot replace it.
        QVERIFY(QFile::remove(m_folder + "kept.qlf"));
        QVERIFY(QDir().mkpath(m_folder + "kept.qlf"));
        p.expectMessage(QString(), Answer::Ok);

        m_commands->savedocument();
        // The error names the file it could not write and uses the error icon; no notice, sound or
        // rescan follows.
        QVERIFY(p.asked().last().message.text.contains("kept.qlf"));
        QCOMPARE(p.asked().last().message.icon, MessageIcon::Error);
        QVERIFY2(m_host->document.dirty, "the unsaved words are still marked as unsaved");
        QCOMPARE(m_host->notices(), QStringList());
        QCOMPARE(m_host->sounds(), QStringList());
        QCOMPARE(m_host->scans(), 0);

        // A new entry asked for after that offers to save again, and a save
        // that fails keeps the entry in the editor.
        p.expectMessage("This entry has not been saved, do you want to save it now?", Answer::Yes);
        p.expectSaveFile(m_folder + "kept.qlf");
        p.expectMessage(QString(), Answer::Ok);
        m_commands->newdocument();
        QVERIFY(p.asked().last().message.text.contains("could not be saved"));
        QVERIFY(m_host->document.dirty);
        QCOMPARE(m_host->document.html, QString("<p>new words</p>"));
        QUILLORA_VERIFY_PROMPTER(p);
    }

    void savingARemoteCopyMakesItLocal()
    {
        auto& p = ScriptedPrompter::install();
        // A stored copy of a server post, in the "Travel" blog.
        writeStoredDocument(m_folder, "123", keys("Server post", "123", "remote", "Travel"),
                            "<p>old</p>");
        m_host->focus(2, "123.qlf", "Server post", "remote");
        m_commands->openfromtree();
        m_host->document.edit("<p>new</p>");
        m_commands->savedocument();
        const DocumentRecord record = DocumentRecord::read(m_folder + "123.ttl");
        QCOMPARE(record.value("location", "?"), QStringLiteral("local"));
        // Saving the copy makes it local in both location and blog and changes the edited stamp,
        // while the editor stays in edit-post mode under the same post id.
        QCOMPARE(record.value("blog", "?"), QStringLiteral("local"));
        QVERIFY(record.value("edited", "?") != QStringLiteral("earlier"));
        QCOMPARE(readAllOf(m_folder + "123.qlf"), bodyText("<p>new</p>"));
        QCOMPARE(m_commands->state().postMode, PostMode::EditPost);
        QCOMPARE(m_commands->state().currentPostId, QStringLiteral("123"));
        // The save rewrites the same two files and adds no others.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList({"123.qlf", "123.ttl"}));
        QUILLORA_VERIFY_PROMPTER(p);
    }

    void saveAsKeepsTheFirstDocument()
    {
        auto& p = ScriptedPrompter::install();
        writeStoredDocument(m_folder, "first", keys("First", "first", "local"), "<p>one</p>");
        m_commands->openChosen("first.qlf", "First");
        m_host->document.edit("<p>two</p>");
        p.expectSaveFile(m_folder + "second.qlf");
        m_commands->saveAs();
        QCOMPARE(readAllOf(m_folder + "first.qlf"), bodyText("<p>one</p>"));
        QCOMPARE(readAllOf(m_folder + "second.qlf"), bodyText("<p>two</p>"));
        // The new record takes the title that opening the first document put in the title box, and
        // the first files are left as they were.
        QCOMPARE(DocumentRecord::read(m_folder + "second.ttl").value("title", "?"),
                 QStringLiteral("First"));
        QCOMPARE(m_commands->state().currentDocument, m_folder + "second.qlf");
        QUILLORA_VERIFY_PROMPTER(p);
    }

    void deletingTheOpenDocumentStartsANewEntry_data()
    {
        QTest::addColumn<bool>("fromTree");
        QTest::newRow("opened from the tree") << true;
        QTest::newRow("opened from the dialog") << false;
    }
    void deletingTheOpenDocumentStartsANewEntry()
    {
        QFETCH(bool, fromTree);
        auto& p = ScriptedPrompter::install();
        // Deletion is allowed on this session, so no not-allowed question comes first.
        m_host->session.details.allowsDelete = true;
        writeStoredDocument(m_folder, "doc", keys("Doc", "doc", "local"), "<p>x</p>");
        m_host->focus(2, "doc.qlf", "Doc", "local");
        if (fromTree)
            m_commands->openfromtree();
        else
            m_commands->openChosen("doc.qlf", "Doc");
        // Unsaved words in the editor bring no save question; after Yes, both files are gone and
        // the editor returns to a new post, with one rescan.
        m_host->document.edit("<p>unsaved</p>");
        p.expectMessage(DeleteQuestion, Answer::Yes);
        m_commands->deletearticle();
        QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList());
        QCOMPARE(m_commands->state().currentDocument, QString());
        QCOMPARE(m_commands->state().postMode, PostMode::NewPost);
        QCOMPARE(m_host->commands.panels[PostStatePanel], QStringLiteral("New post"));
        QVERIFY(!m_host->commands.editPostControls);
        QCOMPARE(m_host->scans(), 1);
        QUILLORA_VERIFY_PROMPTER(p);
    }

    void onlyYesDeletes_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("Yes") << Answer::Yes << true;
        QTest::newRow("No") << Answer::No << false;
        // Closing the box counts as No: both files stay.
        QTest::newRow("closed without answer") << Answer::Closed << false;
    }
    void onlyYesDeletes()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, deleted);
        auto& p = ScriptedPrompter::install();
        m_host->session.details.allowsDelete = true;
        writeStoredDocument(m_folder, "doc", keys("Doc", "doc", "local"), "<p>x</p>");
        m_host->focus(2, "doc.qlf", "Doc", "local");
        p.expectMessage(DeleteQuestion, answer);
        m_commands->deletearticle();
        QCOMPARE(QFile::exists(m_folder + "doc.qlf"), !deleted);
        QCOMPARE(QFile::exists(m_folder + "doc.ttl"), !deleted);
        QUILLORA_VERIFY_PROMPTER(p);
    }

    void deletingFollowsTheNodeLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("allows");
        QTest::addColumn<QStringList>("messages");
        // Deleting at an account node with deletion allowed asks nothing; when it is not allowed,
        // a message starting with `NotAllowedStart` is shown, and a blog group gets its own
        // refusal.
        QTest::newRow("account node") << 0 << true << QStringList();
        QTest::newRow("account node, deletion not allowed")
            << 0 << false << QStringList({NotAllowedStart});
        QTest::newRow("blog group") << 1 << true << QStringList({"You cannot delete a whole blog"});
    }
    void deletingFollowsTheNodeLevel()
    {
        QFETCH(int, level);
        QFETCH(bool, allows);
        QFETCH(QStringList, messages);
        auto& p = ScriptedPrompter::install();
        m_host->session.details.allowsDelete = allows;
        m_host->focus(level, QString(), "Node", QString());
        // Each expected message is answered No; its text is checked by prefix afterwards.
        for (qsizetype i = 0; i < messages.size(); ++i)
            p.expectMessage(QString(), Answer::No);
        m_commands->deletearticle();
        QCOMPARE(p.asked().size(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY(p.asked().at(i).message.text.startsWith(messages.at(i)));
        // None of these cases rescans the tree.
        QCOMPARE(m_host->scans(), 0);
        QUILLORA_VERIFY_PROMPTER(p);
    }

    void serverDeletionIsOfferedWhenAllowedOrAccepted_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("allows");
        QTest::addColumn<Answer>("firstAnswer");
        QTest::addColumn<bool>("offered");
        QTest::newRow("local copy") << "local" << true << Answer::No << false;
        QTest::newRow("remote, allowed") << "remote" << true << Answer::No << true;
        // When deletion is not allowed, the first message asks about it; Yes there turns deletion
        // on for the session, which the later check on `allowsDelete` confirms.
        QTest::newRow("remote, accepted") << "remote" << false << Answer::Yes << true;
        QTest::newRow("remote, refused") << "remote" << false << Answer::No << false;
    }
    void serverDeletionIsOfferedWhenAllowedOrAccepted()
    {
        QFETCH(QString, location);
        QFETCH(bool, allows);
        QFETCH(Answer, firstAnswer);
        QFETCH(bool, offered);
        auto& p = ScriptedPrompter::install();
        m_host->session.details.allowsDelete = allows;
        writeStoredDocument(m_folder, "doc", keys("Doc", "doc", location), "<p>x</p>");
        m_host->focus(2, "doc.qlf", "Doc", location);
        if (!allows)
            p.expectMessage(QString(), firstAnswer);
        p.expectMessage(DeleteQuestion, Answer::Yes);
        if (offered)
            p.expectMessage(ServerQuestion, Answer::No);
        m_commands->deletearticle();
        QVERIFY(!QFile::exists(m_folder + "doc.qlf"));
        QCOMPARE(m_host->session.details.allowsDelete, allows || firstAnswer == Answer::Yes);
        QVERIFY(!m_host->session.hasClient());
        QUILLORA_VERIFY_PROMPTER(p);
    }

    void serverDeletionUsesThePostId()
    {
        SandboxServer sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        // The sandbox is scripted to answer the next call with an XML-RPC boolean true.
        QVERIFY(sandbox.scriptNextAnswer(SandboxServer::Answer::replacing(
            "<?xml version=\"1.0\"?><methodResponse><params><param><value><boolean>1</boolean>"
            "</value></param></params></methodResponse>")));
        auto& p = ScriptedPrompter::install();
        m_host->session.details = {};
        m_host->session.details.address = sandbox.host();
        m_host->session.details.port = QString::number(sandbox.port());
        m_host->session.details.path = sandbox.rpcPath();
        m_host->session.details.username = "demo";
        m_host->session.details.password = "secret";
        m_host->session.details.allowsDelete = true;
        const QString base = "tag_$_blog,2024_$_post-7";
        // "Remote" is not exactly "local", so it counts as a server copy; the "_$_" separators in
        // the base name become ":" in the post id sent.
        writeStoredDocument(m_folder, base, keys("Post", base, "Remote"), "<p>x</p>");
        m_host->focus(2, base + ".qlf", "Post", "Remote");
        p.expectMessage(DeleteQuestion, Answer::Yes);
        p.expectMessage(ServerQuestion, Answer::Yes);
        m_commands->deletearticle();
        const QList<SandboxServer::Request> requests = sandbox.receivedRequests();
        // Exactly one request, a blogger.deletePost call carrying the post id, must reach the
        // server, and a client must have been made.
        QCOMPARE(requests.size(), 1);
        QVERIFY(requests.first().body.contains("blogger.deletePost"));
        QVERIFY(requests.first().body.contains("tag:blog,2024:post-7"));
        QVERIFY(m_host->session.hasClient());
        QCOMPARE(m_host->scans(), 1);
        QUILLORA_VERIFY_PROMPTER(p);
    }

    // No answer is scripted and the password is "wrong"; the failure appears as an error box, yet
    // the local record is removed and the tree is rescanned once.
    void serverFailureIsShownAndTheTreeRebuilt()
    {
        SandboxServer sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        auto& p = ScriptedPrompter::install();
        m_host->session.details.address = sandbox.host();
        m_host->session.details.port = QString::number(sandbox.port());
        m_host->session.details.path = sandbox.rpcPath();
        m_host->session.details.username = "demo";
        m_host->session.details.password = "wrong";
        m_host->session.details.allowsDelete = true;
        writeStoredDocument(m_folder, "55", keys("Post", "55", "remote"), "<p>x</p>");
        m_host->focus(2, "55.qlf", "Post", "remote");
        p.expectMessage(DeleteQuestion, Answer::Yes);
        p.expectMessage(ServerQuestion, Answer::Yes);
        p.expectMessage(QString(), Answer::Ok);
        m_commands->deletearticle();
        QCOMPARE(p.asked().last().message.icon, MessageIcon::Error);
        QVERIFY(!QFile::exists(m_folder + "55.ttl"));
        QCOMPARE(m_host->scans(), 1);
        QUILLORA_VERIFY_PROMPTER(p);
    }

    // A file that cannot be removed is reported by name and reason; the
    // entry, the other file and the post on the server stay.
    void aFailedRemovalIsReportedAndStopsTheDeletion_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<bool>("bodyGone");
        QTest::newRow("body file") << "doc.qlf" << false;
        // The body is removed first: when the record is blocked the body is already gone, and when
        // the body is blocked neither file is removed.
        QTest::newRow("record") << "doc.ttl" << true;
    }
    void aFailedRemovalIsReportedAndStopsTheDeletion()
    {
        QFETCH(QString, blocked);
        QFETCH(bool, bodyGone);
        auto& p = ScriptedPrompter::install();
        m_host->session.details.allowsDelete = true;
        writeStoredDocument(m_folder, "doc", keys("Doc", "doc", "remote"), "<p>x</p>");
        m_host->focus(2, "doc.qlf", "Doc", "remote");
        m_commands->openfromtree();
        m_host->document.edit("<p>unsaved</p>");
        // A folder in the file's place cannot be removed as a file.
        QVERIFY(QFile::remove(m_folder + blocked));
        // The folder holds a file so that it cannot be removed as a file; `probe` captures the
        // reason the system gives.
        QVERIFY(QDir().mkpath(m_folder + blocked + "/inside"));
        QFile probe(m_folder + blocked);
        QVERIFY(!probe.remove());

        p.expectMessage(DeleteQuestion, Answer::Yes);
        p.expectMessage(QString(), Answer::Ok);
        m_commands->deletearticle();
        const MessageRequest report = p.asked().last().message;
        QCOMPARE(report.icon, MessageIcon::Error);
        const QString blockedPath = QDir::toNativeSeparators(m_folder + blocked);
        QVERIFY2(report.text.contains(blockedPath), qPrintable(report.text));
        // The report must carry both the native path and the system's reason.
        QVERIFY2(report.text.contains(probe.errorString()), qPrintable(report.text));
        QCOMPARE(QFile::exists(m_folder + "doc.qlf"), !bodyGone);
        QVERIFY(QFile::exists(m_folder + "doc.ttl"));
        QCOMPARE(m_host->document.html, QStringLiteral("<p>unsaved</p>"));
        QVERIFY(m_host->document.dirty);
        // The editor keeps its unsaved words and its document, and no client is made, so the
        // server is never contacted.
        QCOMPARE(m_commands->state().currentDocument, QStringLiteral("doc.qlf"));
        QVERIFY(!m_host->session.hasClient());
        QUILLORA_VERIFY_PROMPTER(p);
    }

    void postPropertiesTakeTheRecordOfADocumentNode()
    {
        m_host->focus(2, "doc.qlf", "Doc", "local");
        // A document node gives its record path in the account folder; an account node gives no
        // record.
        QCOMPARE(m_commands->postPropertiesRecord(), std::optional<QString>(m_folder + "doc.ttl"));
        m_host->focus(0, QString(), "My blog", QString());
        QCOMPARE(m_commands->postPropertiesRecord(), std::nullopt);
    }

private:
    // The account's document folder; the tests append file names to it directly, so it ends with a
    // separator.
    QString m_folder;
    std::unique_ptr<DocumentSeams> m_host;
    std::unique_ptr<DocumentCommands> m_commands;
};

QTEST_MAIN(DocumentCommandsTest)
#include "tst_document_commands.moc"
