/*
 * Tests the spell check of an HtmlEditor through Spelling::checkEntry, using a small test
 * dictionary written to the data folder. Each test loads the same entry and records its HTML as
 * m_before. It then scripts the correction dialog with whenModal, expects the completion message
 * from the prompter, and compares the document with m_before. Only words in the text are offered:
 * misspellings in the title, style, link, mail address, comment, class and alt attribute are
 * passed over. init removes the personal word list and builds a fresh editor and Spelling, so a
 * word added in one test does not reach the next.
 */
#include "editor_test_main.h"
#include "platform/test_dictionary.h"
#include "publishing/modal_driver.h"

#include "editing/html_editor.h"
#include "editing/spelling.h"
#include "platform/spell_engine.h"
#include "shell/data_folder.h"
#include "support/scripted_prompter.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>
#include <memory>

namespace {

// Only "quikc" and "dgo" are both in the text and missing from the dictionary, each twice, so a
// full run offers four words: quikc, dgo, quikc, dgo.
const QString entry = QString::fromUtf8(
    "<html><head><title>Titel</title><style>p { colr: red }</style></head><body>\n"
    "<p>The <b>quikc</b> brown fox &amp; the dgo.</p>\n"
    "<p><a href=\"http://exampel.com/wrng\">http://exampel.com/wrng</a> mail "
    "nobdy@exampel.com</p>\n"
    "<p>Caf&eacute; naïve – quikc again: the dgo ran. ✓</p>\n"
    "<!-- cmment --><p><spn class=\"clss\">blog</spn> <img alt=\"altwrd\"></p>\n"
    "</body></html>");

// The message the prompter must see whenever a run reaches the end of the entry.
const QString completed = QStringLiteral("The spell check is complete.");

void press(QDialog& dialog, const char* button)
{
    // Buttons are found by object name, such as "change" or "ignoreall".
    dialog.findChild<QPushButton*>(button)->click();
}

QString offered(QDialog& dialog)
{
    // The sentence around the offered word, read as plain text, so that &amp; in the HTML shows as
    // &.
    return dialog.findChild<QTextEdit*>("sentence")->toPlainText();
}

} // namespace

// Tools › "Spellcheck entry" on a real editor: the correction dialog's
// answers, what reaches the document, and the personal word list.
class TestSpellDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A dictionary of the data folder hides the system's of the same
        // language: "hello" is then unknown.
        QVERIFY(writeTestDictionary(dataFolder() + "dictionaries", "en_US",
                                    {"the", "brown", "fox", "mail", "naïve", "again", "ran", "blog",
                                     "quick", "dog", "dig", "café"}));
    }
    void init()
    {
        m_prompter = &ScriptedPrompter::install();
        // Removing the personal list keeps a word added in an earlier test from being accepted
        // here.
        QFile::remove(Spelling::personalListPath());
        m_editor = std::make_unique<HtmlEditor>();
        m_spelling = std::make_unique<Spelling>(*m_editor, m_menu);
        // Uses the remembered language, which chosenLanguageIsRemembered sets back to en_US before
        // it ends.
        m_spelling->setLanguage(Spelling::chosenLanguage());
        m_editor->setDocumentHtml(entry);
        // Expectations are built from the HTML the editor reports after loading, not from the
        // entry string itself.
        m_before = m_editor->documentHtml();
    }
    void cleanup()
    {
        // Spelling is reset before the editor it was built on.
        m_spelling.reset();
        m_editor.reset();
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
    }

    void dataFolderDictionaryComesFirst()
    {
        QCOMPARE(m_spelling->language(), QString("en_US"));
        // "hello" is missing from the test dictionary, so its rejection shows that the data-folder
        // dictionary is the one loaded.
        QVERIFY(!m_spelling->engine()->isCorrect("hello"));
        QVERIFY(Spelling::languages().contains("en_US"));
    }

    void chosenLanguageIsRemembered()
    {
        QVERIFY(writeTestDictionary(dataFolder() + "dictionaries", "xx_XX", {"dgo"}));
        m_spelling->setLanguage("xx_XX");
        QCOMPARE(Spelling::chosenLanguage(), QString("xx_XX"));
        QVERIFY(m_spelling->engine()->isCorrect("dgo"));
        // A language with no dictionary leaves no engine, and the remembered choice stays at the
        // last language that loaded.
        m_spelling->setLanguage("zz_ZZ");
        QVERIFY(!m_spelling->engine());
        QCOMPARE(Spelling::chosenLanguage(), QString("xx_XX"));
        // Restores en_US as the remembered language, which init of later tests reads.
        m_spelling->setLanguage("en_US");
        QCOMPARE(Spelling::chosenLanguage(), QString("en_US"));
    }

    void changeIgnoreAndChangeAll()
    {
        QStringList sentences;
        whenModal([&sentences](QDialog& dialog) {
            sentences << offered(dialog);
            QVERIFY(dialog.findChild<QListWidget*>("suggestions")
                        ->findItems("quick", Qt::MatchExactly)
                        .size() == 1);
            dialog.findChild<QLineEdit*>("changeto")->setText("quick");
            // After the change, the same first sentence is offered again, this time for "dgo".
            press(dialog, "change");
            sentences << offered(dialog);
            // Ignoring dgo moves on to the third paragraph's quikc.
            press(dialog, "ignore");
            sentences << offered(dialog);
            // Ignoring that quikc leaves the second dgo, which is then changed to dog.
            press(dialog, "ignore");
            sentences << offered(dialog);
            dialog.findChild<QLineEdit*>("changeto")->setText("dog");
            press(dialog, "change");
        });
        m_prompter->expectMessage(completed, Answer::Ok);
        m_spelling->checkEntry();
        QCOMPARE(sentences,
                 QStringList({"The quikc brown fox & the dgo.", "The quikc brown fox & the dgo.",
                              QString::fromUtf8("Café naïve – quikc again: the dgo ran."),
                              QString::fromUtf8("Café naïve – quikc again: the dgo ran.")}));
        QString expected = m_before;
        // Only the first quikc and the last dgo were changed, so the expectation edits exactly
        // those two spots of m_before.
        expected.replace(expected.indexOf("quikc"), 5, "quick");
        expected.replace(expected.lastIndexOf("dgo"), 3, "dog");
        QCOMPARE(m_editor->documentHtml(), expected);
        QVERIFY(m_editor->isDirty());
    }

    void changeAllReachesEveryOccurrence()
    {
        whenModal([](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("changeto")->setText("quick");
            // Change all replaces every quikc at once, so the next word offered is dgo, and the
            // second change all ends the run.
            press(dialog, "changeall");
            dialog.findChild<QLineEdit*>("changeto")->setText("dog");
            press(dialog, "changeall");
        });
        m_prompter->expectMessage(completed, Answer::Ok);
        m_spelling->checkEntry();
        QString expected = m_before;
        // A global replace is a fair expectation because both words occur only in text, never in
        // the markup.
        expected.replace("quikc", "quick").replace("dgo", "dog");
        QCOMPARE(m_editor->documentHtml(), expected);
    }

    void cancelLeavesTheDocumentAsItWas()
    {
        whenModal([](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("changeto")->setText("quick");
            // The change made before cancel is not kept, and no completion message is expected
            // from a cancelled run.
            press(dialog, "change");
            press(dialog, "cancel");
        });
        m_spelling->checkEntry();
        QCOMPARE(m_editor->documentHtml(), m_before);
        QVERIFY(!m_editor->isDirty());
    }

    void addedWordIsNotOfferedInTheNextRun()
    {
        whenModal([](QDialog& dialog) {
            // add puts the first offered word, quikc, into the personal list before the run is
            // cancelled.
            press(dialog, "add");
            press(dialog, "cancel");
        });
        m_spelling->checkEntry();

        // A second Spelling on the same editor must accept quikc, so the only word offered is dgo,
        // and ignoreall on it ends the run.
        Spelling nextRun(*m_editor, m_menu);
        nextRun.setLanguage(Spelling::chosenLanguage());
        QStringList sentences;
        whenModal([&sentences](QDialog& dialog) {
            sentences << offered(dialog);
            press(dialog, "ignoreall");
        });
        m_prompter->expectMessage(completed, Answer::Ok);
        nextRun.checkEntry();
        QCOMPARE(sentences, QStringList{"The quikc brown fox & the dgo."});
        QCOMPARE(m_editor->documentHtml(), m_before);
        QVERIFY(!m_editor->isDirty());
    }

    void entryOfMarkupOnlyNeedsNoDialog()
    {
        // The only misspellings sit in an alt attribute and a comment, so no word is offered and
        // only the completion message appears.
        m_editor->setDocumentHtml("<p><img alt=\"wrng\"><!-- cmment --></p>");
        const QString before = m_editor->documentHtml();
        m_prompter->expectMessage(completed, Answer::Ok);
        m_spelling->checkEntry();
        QCOMPARE(m_editor->documentHtml(), before);
        QVERIFY(!m_editor->isDirty());
    }

private:
    ScriptedPrompter* m_prompter = nullptr;
    // Passed to each Spelling and declared before the editor and m_spelling, so it is destroyed
    // after them.
    QMenu m_menu;
    std::unique_ptr<HtmlEditor> m_editor;
    std::unique_ptr<Spelling> m_spelling;
    QString m_before;
};

QUILLORA_EDITOR_TEST_MAIN(TestSpellDialog)
#include "tst_spell_dialog.moc"
