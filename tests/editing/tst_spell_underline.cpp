/*
 * Drives a shown HtmlEditor with a Spelling object and checks that misspelt words in the page's
 * text get underlined, and that the editing context menu offers suggestions and an
 * add-to-dictionary entry. The page is read and clicked through JavaScript run by pageValue:
 * underlined collects the words of the marks, and rightClickOn sends a context-menu event over a
 * word. Every test gets a new editor, a menu holding only Copy and a Spelling bound to both; init
 * makes them and cleanup destroys them. Steps that change the text wait for SpellUnderline's
 * checked signal, or retry, before reading the underlines.
 */
#include "editor_test_main.h"
#include "editor_test_support.h"
#include "platform/test_dictionary.h"

#include "editing/html_editor.h"
#include "editing/spell_underline.h"
#include "editing/spelling.h"
#include "platform/spell_engine.h"
#include "shell/data_folder.h"
#include "support/scripted_prompter.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// The words the page underlines, in document order.
QStringList underlined(HtmlEditor& editor)
{
    // The selector reads the data-word of each div inside the editor's quillora-mark elements;
    // querySelectorAll returns them in document order, so a word misspelt twice appears twice.
    return pageValue(editor, "Array.from(document.querySelectorAll('quillora-mark > div'), "
                             "line => line.dataset.word)")
        .toStringList();
}

// Asks for the context menu over the first occurrence of the word, as a
// right click there does.
bool rightClickOn(HtmlEditor& editor, const QString& word)
{
    // The tree walker visits text nodes in document order and stops at the first that holds the
    // word. The range covers only the word's second character, so the point aimed at, one pixel in
    // and at mid-height, falls inside the word rather than on its edge. The event goes to the
    // element found at that point. Returns false when no text node contains the word; jsString
    // turns the word into a script literal for %1.
    return pageValue(editor, QStringLiteral(R"((function (word) {
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            const at = node.data.indexOf(word);
            if (at < 0) continue;
            const range = document.createRange();
            range.setStart(node, at + 1);
            range.setEnd(node, at + 2);
            const rect = range.getBoundingClientRect();
            document.elementFromPoint(rect.left + 1, rect.top + rect.height / 2).dispatchEvent(
                new MouseEvent('contextmenu', { bubbles: true, cancelable: true,
                                                clientX: rect.left + 1,
                                                clientY: rect.top + rect.height / 2 }));
            return true;
        }
        return false;
    })(%1))")
                                 .arg(jsString(word)))
        .toBool();
}

// Keeps the menu's order, so a comparison also checks the order of the entries.
QStringList captions(const QList<QAction*>& actions)
{
    QStringList result;
    for (const QAction* action : actions)
        result << action->text();
    return result;
}

} // namespace

// Misspelt words underlined in the visual editor while typing, and their
// suggestions in the editing context menu.
class TestSpellUnderline : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Written once for the whole test case under en_US; any word outside these nine counts as
        // misspelt, including a capitalised name such as Quillora.
        QVERIFY(writeTestDictionary(
            dataFolder() + "dictionaries", "en_US",
            {"the", "brown", "fox", "and", "dog", "quick", "world", "word", "see"}));
    }
    void init()
    {
        m_prompter = &ScriptedPrompter::install();
        // Removing the personal word list before each test keeps a word added in one test from
        // being known in the next.
        QFile::remove(Spelling::personalListPath());
        m_editor = std::make_unique<HtmlEditor>();
        m_editor->resize(640, 480);
        m_editor->show();
        m_menu = std::make_unique<QMenu>();
        m_menu->addAction("Copy");
        // Spelling is built on both the editor and the menu, so it has to be destroyed before
        // either of them.
        m_spelling = std::make_unique<Spelling>(*m_editor, *m_menu);
        m_spelling->setLanguage(Spelling::chosenLanguage());
    }
    void cleanup()
    {
        // Spelling goes first, for the reason given in init.
        m_spelling.reset();
        m_menu.reset();
        m_editor.reset();
        // Every message the scripted prompter expected must have been asked by the end of the
        // test.
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
    }

    void misspeltWordsOfTheTextAreUnderlined()
    {
        // Only the text may be judged: "quikc" in bold and in the second paragraph, and "dgo"
        // before a comma. The link's address, the bare www address, the script body and the title
        // attribute hold unknown words too, and none of them may be underlined.
        const QString html = "<p>The <b>quikc</b> brown fox <a href=\"http://wrng.example\">"
                             "see</a> and the dgo, see www.wrng.example.</p>"
                             "<script>zzqx()</script><p title=\"tilte\">quikc</p>";
        m_editor->setDocumentHtml(html);
        // Waits for the first full check after the document is set; without it the comparison
        // would race the check.
        QVERIFY(checked());
        QCOMPARE(underlined(*m_editor), QStringList({"quikc", "dgo", "quikc"}));
        // The underlines are the editor's own: never part of the document.
        QVERIFY(!m_editor->documentHtml().contains("quillora-mark"));
        QVERIFY(!m_editor->bodyContent().contains("quillora-mark"));
        // Drawing the underlines must not mark the document as edited.
        QVERIFY(!m_editor->isDirty());
    }

    void typedWordIsJudgedAfterAPause()
    {
        m_editor->setDocumentHtml("<p>The fox</p>");
        QVERIFY(checked());
        caretAtEnd(*m_editor);
        // Of the typed words, only "wrold" is outside the dictionary; "and", "the" and "dog" are
        // known.
        QTest::keyClicks(keyTarget(*m_editor), " wrold and the dog");
        // The check runs some time after typing stops, so the comparison retries for up to ten
        // seconds instead of waiting on one signal.
        QTRY_COMPARE_WITH_TIMEOUT(underlined(*m_editor), QStringList{"wrold"}, 10000);
    }

    void suggestionFromTheContextMenuReplacesTheWord()
    {
        m_editor->setDocumentHtml("<p>The <i>quikc</i> fox &amp; the dgo</p>");
        QVERIFY(checked());
        // The right click sets up the spelling entries, and they are looked for after the menu
        // pops up, by the object names spellsuggestion and spelladd.
        QVERIFY(rightClickOn(*m_editor, "quikc"));
        m_menu->popup(QPoint(10, 10));
        const QList<QAction*> suggestions = suggestionEntries();
        QVERIFY2(captions(suggestions).contains("quick"),
                 qPrintable(captions(suggestions).join(',')));
        QVERIFY(m_menu->findChild<QAction*>("spelladd"));
        m_menu->hide();
        findSuggestion("quick")->trigger();
        // Only the word's text changes: the italic tags around it and the escaped ampersand stay
        // as they were, and the replacement counts as an edit.
        QCOMPARE(m_editor->bodyContent(), QString("The <i>quick</i> fox &amp; the dgo"));
        QVERIFY(m_editor->isDirty());
        // The replaced word has no underline after the next check, while "dgo" keeps its own.
        QTRY_COMPARE_WITH_TIMEOUT(underlined(*m_editor), QStringList{"dgo"}, 10000);
    }

    void correctWordGetsNoSuggestions()
    {
        m_editor->setDocumentHtml("<p>The quikc fox</p>");
        QVERIFY(checked());
        // "fox" is in the dictionary, so neither suggestions nor the add entry appear, and the
        // menu keeps only the Copy entry added in init.
        QVERIFY(rightClickOn(*m_editor, "fox"));
        m_menu->popup(QPoint(10, 10));
        QVERIFY(suggestionEntries().isEmpty());
        QVERIFY(!m_menu->findChild<QAction*>("spelladd"));
        QCOMPARE(captions(m_menu->actions()), QStringList{"Copy"});
        m_menu->hide();
    }

    void addToDictionaryLastsAndRemovesTheUnderline()
    {
        m_editor->setDocumentHtml("<p>Quillora and the dgo</p>");
        QVERIFY(checked());
        QCOMPARE(underlined(*m_editor), QStringList({"Quillora", "dgo"}));
        QVERIFY(rightClickOn(*m_editor, "Quillora"));
        m_menu->popup(QPoint(10, 10));
        m_menu->hide();
        m_menu->findChild<QAction*>("spelladd")->trigger();
        // The underline goes as soon as the word is added, without waiting for a new check.
        QCOMPARE(underlined(*m_editor), QStringList{"dgo"});
        // A fresh engine on the same dictionary folders and personal list stands for the next run
        // of the program, so the word must have been written to the personal list file.
        SpellEngine nextRun(Spelling::dictionaryFolders(), "en_US", Spelling::personalListPath());
        QVERIFY(nextRun.isCorrect("Quillora"));
    }

    void anotherLanguageJudgesAgain()
    {
        // The second dictionary knows only "dgo", so switching to it turns the judgement around.
        QVERIFY(writeTestDictionary(dataFolder() + "dictionaries", "xx_XX", {"dgo"}));
        m_editor->setDocumentHtml("<p>the dgo</p>");
        QVERIFY(checked());
        QCOMPARE(underlined(*m_editor), QStringList{"dgo"});
        m_spelling->setLanguage("xx_XX");
        // Setting another language starts a new check, whose end is awaited like the first.
        QVERIFY(checked());
        QCOMPARE(underlined(*m_editor), QStringList{"the"});
    }

private:
    bool checked()
    {
        // The spy counts only a checked signal sent after it is made; the call returns false if
        // none comes within ten seconds.
        QSignalSpy done(m_spelling->underline(), &SpellUnderline::checked);
        return done.wait(10000);
    }
    QList<QAction*> suggestionEntries() const
    {
        return m_menu->findChildren<QAction*>("spellsuggestion");
    }
    QAction* findSuggestion(const QString& caption) const
    {
        // Returns the first suggestion entry with exactly this caption, or nullptr when the menu
        // holds none.
        for (QAction* action : suggestionEntries()) {
            if (action->text() == caption)
                return action;
        }
        return nullptr;
    }

    // Points to the prompter that init installs for each test; cleanup checks its expectations.
    ScriptedPrompter* m_prompter = nullptr;
    std::unique_ptr<HtmlEditor> m_editor;
    std::unique_ptr<QMenu> m_menu;
    // Declared after the editor and the menu, so it would also be destroyed before them without
    // cleanup.
    std::unique_ptr<Spelling> m_spelling;
};

QUILLORA_EDITOR_TEST_MAIN(TestSpellUnderline)
#include "tst_spell_underline.moc"
