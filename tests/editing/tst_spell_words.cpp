/*
 * Checks the word extraction behind the correction dialog, and the SpellPass walk over it, without
 * a GUI. documentWords turns HTML into words, each with its offset in the source and in the
 * decoded text; sentenceAround finds the sentence holding a word in that text. SpellPass offers
 * the misspelt words one at a time against a SpellEngine and applies the answers it is given to
 * the HTML that correctedHtml returns. The engine uses a dictionary written to a temporary folder
 * and a personal list that is removed before each test.
 */
#include "platform/test_dictionary.h"

#include "editing/spell_pass.h"
#include "editing/spell_words.h"
#include "platform/spell_engine.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Markup, references, an address, a script and a misspelt tag name around
// two misspelt words that come twice each.
const QString entry = QString::fromUtf8(
    "<html><head><title>Titel</title><style>p { colr: red }</style></head><body>\n"
    "<p>The <b>quikc</b> brown fox &amp; the dgo.</p>\n"
    "<p><a href=\"http://exampel.com/wrng\">http://exampel.com/wrng</a> mail nobdy@exampel.com"
    "</p>\n"
    "<p>Caf&eacute; naïve – quikc again: the dgo ran.</p>\n"
    "<script>var qwrty = 1;</script><!-- cmment -->\n"
    "<p><spn class=\"clss\">blog</spn> <img alt=\"altwrd\" src=\"x.png\"></p>\n"
    "</body></html>");

// The xx_XX dictionary holds only these words, so in the entry's text only "quikc" and "dgo" are
// misspelt; the walk does not offer "The" at a sentence start either.
const QStringList knownWords = {"the", "brown", "fox",   "mail", "naïve", "again",
                                "ran", "blog",  "quick", "dog",  "dig"};

// Keeps only the text of each word, in the order documentWords found them.
QStringList wordsOf(const QString& html)
{
    QStringList words;
    for (const SpellWord& word : documentWords(html).words)
        words << word.text;
    return words;
}

QString replaced(QString html, const QString& word, const QString& by, int times)
{
    // Each pass replaces the first remaining occurrence, so times = 2 replaces the first two. This
    // works only while the replacement does not contain the word, or the word would be found
    // again.
    for (int i = 0; i < times; ++i)
        html.replace(html.indexOf(word), word.size(), by);
    return html;
}

} // namespace

// The words of the document's text that the correction dialog walks, and the
// walk's answers applied to the document.
class TestSpellWords : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The dictionary lives in the temporary folder for the whole test case, so no test depends
        // on installed dictionaries.
        QVERIFY(writeTestDictionary(m_dir.path(), "xx_XX", knownWords));
    }
    void init()
    {
        m_personal = m_dir.filePath("personal.txt");
        // Removing the personal list keeps a word added in one test from being known in another.
        QFile::remove(m_personal);
    }

    void wordsOfTheText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("words");
        // Neither a tag's name nor its attribute values are text, even when a quoted value holds a
        // '>'.
        QTest::newRow("tag names and attribute values")
            << "<spn titel=\"wrd\" data-x='a>b'>text</spn><img alt=\"x > y\">more"
            << QStringList{"text", "more"};
        // A word that touches a reference, as in "a&amp;b" or "&#233;g", is dropped whole; a
        // reference that stands apart is not a word itself.
        QTest::newRow("references and the words run into them")
            << "a&amp;b c&eacute;d e &lt; f &#233;g" << QStringList{"e", "f"};
        // A non-breaking space, named or by number, separates words as a plain space does.
        QTest::newRow("blank references separate words")
            << "one&nbsp;two&#160;three" << QStringList{"one", "two", "three"};
        QTest::newRow("script, style, title, comment")
            << "<title>tt</title><style>ss</style>a<script>if (x<y) zz</script><!-- cc -->b"
            << QStringList{"a", "b"};
        // A comment that is never closed hides everything after it.
        QTest::newRow("unclosed comment") << "a <!-- b c" << QStringList{"a"};
        // Web and mail addresses, with or without a scheme, are skipped, and the comma after an
        // address does not bring it back.
        QTest::newRow("addresses")
            << "see http://x.org/abc and www.abc.com or me@x.org, ftp://q now"
            << QStringList{"see", "and", "or", "now"};
        // Any token that holds a digit is left out.
        QTest::newRow("digits") << "2nd mp3 word 42" << QStringList{"word"};
        // An apostrophe inside a word, straight or typographic, belongs to it; quotes around a
        // word do not.
        QTest::newRow("apostrophes") << QString::fromUtf8("don't it’s 'quoted'")
                                     << QStringList{"don't", QString::fromUtf8("it’s"), "quoted"};
        // A '<' that does not start a tag is text, and the words around it count.
        QTest::newRow("less-than as text") << "a < b <3 c" << QStringList{"a", "b", "c"};
        QTest::newRow("non-ascii letters") << QString::fromUtf8("naïve café Ærø")
                                           << QString::fromUtf8("naïve café Ærø").split(' ');
        // A tag ends a word even in the middle of it, so each part is judged on its own.
        QTest::newRow("inline tags split words") << "wo<b>rd</b>" << QStringList{"wo", "rd"};
    }
    void wordsOfTheText()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, words);
        QCOMPARE(wordsOf(html), words);
        // The offset and length index the HTML source, not the decoded text, so each word is
        // exactly the slice of the source it came from.
        for (const SpellWord& word : documentWords(html).words)
            QCOMPARE(html.mid(word.offset, word.length), word.text);
    }

    void sentenceHoldsTheWord()
    {
        const DocumentWords document = documentWords(entry);
        // wordsOf and document.words list the words in the same order, so the index of the first
        // "dgo" in one picks the same word in the other.
        const SpellWord dog = document.words.at(wordsOf(entry).indexOf("dgo"));
        // textOffset indexes document.text, the text with markup removed and references decoded,
        // which is why the sentence holds "&" where the source has "&amp;".
        const Sentence sentence = sentenceAround(document.text, dog.textOffset, dog.length);
        QCOMPARE(sentence.text, QString("The quikc brown fox & the dgo."));
        // wordAt is the word's offset inside the sentence.
        QCOMPARE(sentence.text.mid(sentence.wordAt, 3), QString("dgo"));
    }

    void walkOffersTheMisspeltWordsInOrder()
    {
        SpellEngine engine({m_dir.path()}, "xx_XX", m_personal);
        SpellPass pass(entry, engine);
        QStringList offered;
        // Ignoring moves on by one occurrence, so each of the two misspelt words is offered twice,
        // in document order.
        while (!pass.atEnd()) {
            offered << pass.word();
            pass.ignore();
        }
        QCOMPARE(offered, QStringList({"quikc", "dgo", "quikc", "dgo"}));
        QVERIFY(!pass.hasChanges());
        // With nothing changed, the corrected HTML is the entry character for character.
        QCOMPARE(pass.correctedHtml(), entry);
    }

    void answers_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("expected");
        // Changing once touches only the occurrence on offer; the loop after the answers ignores
        // the second "quikc".
        QTest::newRow("change once")
            << QStringList{"change quick"} << replaced(entry, "quikc", "quick", 1);
        QTest::newRow("change all")
            << QStringList{"changeall quick"} << replaced(entry, "quikc", "quick", 2);
        // The first answer passes over the first "quikc", so the change applies to the first
        // "dgo", the one in "the dgo.".
        QTest::newRow("ignore, then change the next")
            << QStringList{"ignore", "change dog"}
            << QString(entry).replace("the dgo.", "the dog.");
        // Ignoring all takes both "quikc" out of the walk, so "dgo" is offered next.
        QTest::newRow("ignore all, then change all")
            << QStringList{"ignoreall", "changeall dog"} << replaced(entry, "dgo", "dog", 2);
        // The replacement is escaped before it goes into the HTML.
        QTest::newRow("replacement is text, not markup")
            << QStringList{"change <b>&"} << replaced(entry, "quikc", "&lt;b&gt;&amp;", 1);
        // Changing a word to itself leaves the entry as it was.
        QTest::newRow("change to the same word") << QStringList{"change quikc"} << entry;
    }
    void answers()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, expected);
        SpellEngine engine({m_dir.path()}, "xx_XX", m_personal);
        SpellPass pass(entry, engine);
        for (const QString& answer : answers) {
            QVERIFY(!pass.atEnd());
            // An answer is a verb, then after the first space the replacement, which may itself
            // hold spaces; any verb other than the first three counts as ignoreall.
            const QString how = answer.section(' ', 0, 0);
            const QString replacement = answer.section(' ', 1);
            if (how == "change")
                pass.change(replacement);
            else if (how == "changeall")
                pass.changeAll(replacement);
            else if (how == "ignore")
                pass.ignore();
            else
                pass.ignoreAll();
        }
        // Ignoring the rest finishes the walk, so the comparison sees the whole corrected
        // document.
        while (!pass.atEnd())
            pass.ignore();
        QCOMPARE(pass.correctedHtml(), expected);
    }

    void suggestionsForTheWordOnOffer()
    {
        SpellEngine engine({m_dir.path()}, "xx_XX", m_personal);
        SpellPass pass(entry, engine);
        // Suggestions are for the word on offer: first "quikc", and after one ignore "dgo".
        QVERIFY(pass.suggestions().contains("quick"));
        pass.ignore();
        QVERIFY(pass.suggestions().contains("dog"));
    }

    void addedWordIsKnownInTheNextRun()
    {
        {
            SpellEngine engine({m_dir.path()}, "xx_XX", m_personal);
            SpellPass pass(entry, engine);
            // Adding the word on offer, "quikc", succeeds and moves the walk on to "dgo".
            QVERIFY(pass.add());
            QCOMPARE(pass.word(), QString("dgo"));
        }
        // The first engine and pass are gone by now; a new engine on the same personal list no
        // longer offers "quikc".
        SpellEngine nextRun({m_dir.path()}, "xx_XX", m_personal);
        SpellPass pass(entry, nextRun);
        QCOMPARE(pass.word(), QString("dgo"));
    }

private:
    // The folder and its contents are removed when the test object is destroyed; every engine here
    // reads the dictionary and the personal list from it.
    QTemporaryDir m_dir;
    QString m_personal;
};

QTEST_GUILESS_MAIN(TestSpellWords)
#include "tst_spell_words.moc"
