/*
 * Tests SpellEngine on Hunspell dictionaries written into two temporary folders, "own" and
 * "system", listed in that order. The tests cover which languages are listed, how the first folder
 * hides the same language in a later one, and the behaviour when a language is missing. They also
 * cover suggestions, an ISO 8859-1 dictionary, and a personal word list that is kept in a file
 * across engines, while ignored words are not. Each test starts in a new temporary directory made
 * by init().
 */
#include "test_dictionary.h"

#include "platform/spell_engine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Hunspell dictionaries found in the folders in order, the words they know,
// and the personal list that outlives the run.
class TestSpellEngine : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Replacing the pointer deletes the previous test's directory, so dictionaries and the
        // personal list never leak between tests.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_own = m_dir->filePath("own");
        m_system = m_dir->filePath("system");
        QDir().mkpath(m_own);
        QDir().mkpath(m_system);
    }

    void languagesOfCompletePairsInAllFolders()
    {
        // xx_OWN appears in both folders but is listed once, and no_AFF has only a .dic file, so
        // it is not listed.
        writeDictionary(m_own, "xx_OWN", {"word"});
        writeDictionary(m_system, "en_XX", {"word"});
        writeDictionary(m_system, "xx_OWN", {"other"});
        writeFile(m_own + "/no_AFF.dic", "1\nword\n");
        // The expected list is alphabetical, not in folder order, since the own folder's language
        // comes second.
        QCOMPARE(SpellEngine::languages({m_own, m_system}), QStringList({"en_XX", "xx_OWN"}));
    }

    void firstFolderHidesTheSameLanguageFurtherOn()
    {
        writeDictionary(m_own, "xx_XX", {"colour"});
        writeDictionary(m_system, "xx_XX", {"color"});
        // Both folders hold xx_XX; only the own folder's words count.
        SpellEngine engine({m_own, m_system}, "xx_XX", personalList());
        QVERIFY(engine.isLoaded());
        QVERIFY(engine.isCorrect("colour"));
        QVERIFY(!engine.isCorrect("color"));
    }

    void missingLanguageLoadsNothing()
    {
        SpellEngine engine({m_own, m_system}, "zz_ZZ", personalList());
        QVERIFY(!engine.isLoaded());
        // With nothing loaded, every word passes and there are no suggestions.
        QVERIFY(engine.isCorrect("qwzx"));
        QVERIFY(engine.suggestions("qwzx").isEmpty());
    }

    void suggestionsComeFromTheDictionary()
    {
        writeDictionary(m_own, "xx_XX", {"harbour", "colour", "neighbour"});
        SpellEngine engine({m_own}, "xx_XX", personalList());
        QVERIFY(!engine.isCorrect("harbor"));
        QVERIFY(engine.suggestions("harbor").contains("harbour"));
    }

    // A dictionary in an 8-bit encoding still judges and suggests words with
    // letters beyond ASCII.
    void eightBitDictionary()
    {
        // The .aff file declares Latin-1, and its TRY letters include é so that suggestions can
        // add the accent.
        writeFile(m_own + "/xx_LAT.aff", "SET ISO8859-1\nTRY aeiouéfc\n");
        QFile dic(m_own + "/xx_LAT.dic");
        QVERIFY(dic.open(QIODevice::WriteOnly));
        // The word list is stored as Latin-1 bytes, matching the SET line above.
        dic.write(QString::fromUtf8("1\ncafé\n").toLatin1());
        dic.close();
        SpellEngine engine({m_own}, "xx_LAT", personalList());
        QVERIFY(engine.isCorrect(QString::fromUtf8("café")));
        QVERIFY(!engine.isCorrect("cafe"));
        // The first suggestion for the unaccented word must be the accented one.
        QCOMPARE(engine.suggestions("cafe").value(0), QString::fromUtf8("café"));
    }

    void personalListOutlivesTheRunAndIgnoreDoesNot()
    {
        writeDictionary(m_own, "xx_XX", {"word"});
        {
            // The inner block ends this engine before nextRun opens the same personal list file.
            SpellEngine engine({m_own}, "xx_XX", personalList());
            QVERIFY(!engine.isCorrect("Quillora"));
            QVERIFY(engine.addToPersonalList("Quillora"));
            QVERIFY(engine.addToPersonalList(QString::fromUtf8("Zoë")));
            // ignore() accepts a word only for the life of this engine; the next engine rejects it
            // again.
            engine.ignore("blogroll");
            QVERIFY(engine.isCorrect("Quillora"));
            QVERIFY(engine.isCorrect("blogroll"));
        }
        SpellEngine nextRun({m_own}, "xx_XX", personalList());
        QVERIFY(nextRun.isCorrect("Quillora"));
        QVERIFY(nextRun.isCorrect(QString::fromUtf8("Zoë")));
        QVERIFY(!nextRun.isCorrect("blogroll"));
    }

    void personalListInAFolderNotYetMade()
    {
        writeDictionary(m_own, "xx_XX", {"word"});
        const QString path = m_dir->filePath("new/folder/personal.txt");
        // The personal list lies in folders that do not exist yet; adding a word must create them
        // and the file.
        SpellEngine engine({m_own}, "xx_XX", path);
        QVERIFY(engine.addToPersonalList("Quillora"));
        QVERIFY(QFile::exists(path));
    }

private:
    // Lies inside this test's temporary directory, so each test starts without a personal list.
    QString personalList() const { return m_dir->filePath("personal.txt"); }

    static void writeFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    static void writeDictionary(const QString& folder, const QString& language,
                                const QStringList& words)
    {
        // writeTestDictionary reports success as a bool; a failure fails the test here.
        QVERIFY(writeTestDictionary(folder, language, words));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_own;
    QString m_system;
};

QTEST_GUILESS_MAIN(TestSpellEngine)
#include "tst_spell_engine.moc"
