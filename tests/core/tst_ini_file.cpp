/*
 * Tests IniFile's reading rules: names match without regard to case, the first key or section
 * wins, blanks are trimmed, quotes are optionally stripped and values are cut at 2047 characters.
 * It also covers edits that touch only the lines they must, and the reporting of save and load
 * failures. Edit rows are written as text and carried out by apply(). After each edit the whole
 * byte content is compared, so any line changed by accident shows up.
 */
#include "core/file_write_error.h"
#include "core/ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Applies one change written as "op|arg|arg...".
bool apply(IniFile& file, const QString& change)
{
    // Fields are taken by position, so "set" needs four parts and every other op needs fewer.
    const QStringList part = change.split(QLatin1Char('|'));
    // An unknown op matches no branch and falls through to return true without any change.
    const QString& op = part.at(0);
    if (op == QLatin1String("set"))
        file.setValue(part.at(1), part.at(2), part.at(3));
    else if (op == QLatin1String("remove"))
        file.removeKey(part.at(1), part.at(2));
    else if (op == QLatin1String("erase"))
        file.eraseSection(part.at(1));
    else if (op == QLatin1String("rename"))
        return file.renameSection(part.at(1), part.at(2));
    else if (op == QLatin1String("append"))
        file.appendText(part.at(1).toUtf8());
    // Only rename reports its own result, so the "changed" column can be false only in rename
    // rows.
    return true;
}
} // namespace

class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void readsByIniRules_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("stripQuotes");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("expected");

        // 3000 characters, which is longer than the 2047 that a value keeps.
        const QByteArray longValue(3000, 'x');
        QTest::newRow("names without regard to case")
            << QByteArray("[Blog]\r\nAddress=host\r\n") << false << "bLOG"
            << "ADDRESS" << true << "host";
        // "k" and "K" are the same key, and the first line's value is returned.
        QTest::newRow("first key wins") << QByteArray("[a]\r\nk=1\r\nK=2\r\n") << false << "a"
                                        << "k" << true << "1";
        // "[A]" is a twin of "[a]" and is never read, so "j" is not found even though the twin
        // holds it.
        QTest::newRow("first section wins, later twin unseen")
            << QByteArray("[a]\r\nk=1\r\n[A]\r\nk=2\r\nj=3\r\n") << false << "a"
            << "j" << false << "";
        // Blanks and tabs at the edges of the name and the value go, but the double blank inside
        // "v  w" stays.
        QTest::newRow("blanks around name and value dropped")
            << QByteArray("[ a ]\r\n \tk  =  v  w \t\r\n") << false << "a"
            << "k" << true << "v  w";
        // The names asked for are trimmed as well and matched without regard to case.
        QTest::newRow("names asked with blanks around them")
            << QByteArray("[Trailing blog]\r\nuser name=ann\r\n") << false << " trailing blog  "
            << " User name\t" << true << "ann";
        // An empty value is found as an empty string, unlike a missing key.
        QTest::newRow("empty value is present") << QByteArray("[a]\r\nk=\r\n") << false << "a"
                                                << "k" << true << "";
        // Only the first "=" splits the key from the value.
        QTest::newRow("value holding an equals sign")
            << QByteArray("[a]\r\nk=x=y\r\n") << false << "a"
            << "k" << true << "x=y";
        QTest::newRow("missing key") << QByteArray("[a]\r\nk=1\r\n") << false << "a"
                                     << "j" << false << "";
        QTest::newRow("missing section") << QByteArray("[a]\r\nk=1\r\n") << false << "b"
                                         << "k" << false << "";
        // A key above every header belongs to no section, so no section name reaches it.
        QTest::newRow("keys before any section belong to none")
            << QByteArray("k=1\r\n[a]\r\n") << false << "a"
            << "k" << false << "";
        // A line starting with ";" is a comment, not a key named ";k".
        QTest::newRow("comment line is no key") << QByteArray("[a]\r\n;k=1\r\n") << false << "a"
                                                << ";k" << false << "";
        QTest::newRow("LF-only lines") << QByteArray("[a]\nk=v\n") << false << "a"
                                       << "k" << true << "v";
        QTest::newRow("no line break at the end") << QByteArray("[a]\r\nk=v") << false << "a"
                                                  << "k" << true << "v";
        QTest::newRow("byte-order mark skipped")
            << QByteArray("\xEF\xBB\xBF[a]\r\nk=v\r\n") << false << "a"
            << "k" << true << "v";
        // A multi-byte UTF-8 character in the value is decoded into a single QString character.
        QTest::newRow("UTF-8 text") << QByteArray("[a]\r\nk=caf\xC3\xA9\r\n") << false << "a"
                                    << "k" << true << QString::fromUtf8("caf\xC3\xA9");
        QTest::newRow("quotes kept without stripping")
            << QByteArray("[a]\r\nk=\"v\"\r\n") << false << "a"
            << "k" << true << "\"v\"";
        // The outer blanks are trimmed before the quotes are stripped, so the blanks inside the
        // quotes survive as " v ".
        QTest::newRow("double quotes stripped")
            << QByteArray("[a]\r\nk= \" v \" \r\n") << true << "a"
            << "k" << true << " v ";
        QTest::newRow("single quotes stripped") << QByteArray("[a]\r\nk='v'\r\n") << true << "a"
                                                << "k" << true << "v";
        // An opening and a closing quote of different kinds do not form a pair, so the value is
        // kept as is.
        QTest::newRow("unmatched quotes kept") << QByteArray("[a]\r\nk=\"v'\r\n") << true << "a"
                                               << "k" << true << "\"v'";
        QTest::newRow("empty quoted value") << QByteArray("[a]\r\nk=\"\"\r\n") << true << "a"
                                            << "k" << true << "";
        // A single quote character alone is not a pair, so it is kept.
        QTest::newRow("lone quote kept") << QByteArray("[a]\r\nk=\"\r\n") << true << "a"
                                         << "k" << true << "\"";
        QTest::newRow("value cut at 2047") << "[a]\r\nk=" + longValue + "\r\n"
                                           << false << "a"
                                           << "k" << true << QString(2047, QLatin1Char('x'));
        // Exactly 2047 characters is the boundary and is kept whole.
        QTest::newRow("2047 characters kept whole")
            << "[a]\r\nk=" + longValue.left(2047) + "\r\n"
            << false << "a"
            << "k" << true << QString(2047, QLatin1Char('x'));
        // The quotes are stripped first and the cut comes after. The 3002-character quoted value
        // becomes 3000 characters of "x", then 2047.
        QTest::newRow("cut after quotes go") << "[a]\r\nk=\"" + longValue + "\"\r\n"
                                             << true << "a"
                                             << "k" << true << QString(2047, QLatin1Char('x'));
    }

    void readsByIniRules()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, stripQuotes);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(bool, found);
        QFETCH(QString, expected);
        const IniFile file =
            IniFile::fromBytes(text, stripQuotes ? IniFile::Quotes::Strip : IniFile::Quotes::Keep);
        // value() returns nullopt for a missing key or section.
        const std::optional<QString> value = file.value(section, key);
        QCOMPARE(value.has_value(), found);
        QCOMPARE(value.value_or(QString()), expected);
    }

    void listsSectionsOnceInFileOrder()
    {
        // "[B]" twins "[b]" and is listed once. "[c] " still counts as a header despite the blank
        // after the bracket. "x" has no "=" and is ignored. "[d" lacks its closing bracket and is
        // not a section.
        const IniFile file = IniFile::fromBytes("[b]\r\nk=1\r\n[a]\r\n[B]\r\n[c] \r\nx\r\n[d\r\n");
        QCOMPARE(file.sections(), QStringList({"b", "a", "c"}));
        // hasSection ignores case just as reading does.
        QVERIFY(file.hasSection("C"));
        QVERIFY(!file.hasSection("d"));
    }

    void writesOnlyTheLinesItMust_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QByteArray>("after");

        // The line is rewritten as "address=new", in the key's spelling as passed and without
        // blanks. The comment line, the LF-only header, the blank line and the other section stay
        // byte for byte.
        QTest::newRow("replace a key where it stands")
            << QByteArray(
                   "; note\r\n[Blog]\nAddress = old \r\nport=80\r\n\r\n[Other]\r\nport=1\r\n")
            << "set|blog|address|new" << true
            << QByteArray("; note\r\n[Blog]\naddress=new\r\nport=80\r\n\r\n[Other]\r\nport=1\r\n");
        // The section is found ignoring case. The new key goes after its last key and before the
        // blank line that ends it.
        QTest::newRow("add a key at the end of its section")
            << QByteArray("[a]\r\nk=1\r\n\r\n[b]\r\nk=2\r\n") << "set|A|j|3" << true
            << QByteArray("[a]\r\nk=1\r\nj=3\r\n\r\n[b]\r\nk=2\r\n");
        // The last line gets a CR LF before the new line, so the two do not merge.
        QTest::newRow("add a key to a last line without a break")
            << QByteArray("[a]\nk=1") << "set|a|j|2" << true << QByteArray("[a]\nk=1\r\nj=2\r\n");
        QTest::newRow("add the section at the end")
            << QByteArray("[a]\r\nk=1") << "set|b|k|2" << true
            << QByteArray("[a]\r\nk=1\r\n[b]\r\nk=2\r\n");
        QTest::newRow("start an empty file")
            << QByteArray() << "set|a|k|v" << true << QByteArray("[a]\r\nk=v\r\n");
        // The value is cut at its first CR or LF, so only "one" is written.
        QTest::newRow("value cut at its first line break")
            << QByteArray("[a]\r\n") << "set|a|k|one\rtwo\nthree" << true
            << QByteArray("[a]\r\nk=one\r\n");
        QTest::newRow("write goes to the first of twin sections")
            << QByteArray("[a]\r\nk=1\r\n[A]\r\nk=2\r\n") << "set|A|k|3" << true
            << QByteArray("[a]\r\nk=3\r\n[A]\r\nk=2\r\n");
        // "Trailing blog " matches the trimmed header, so the key joins it instead of opening a
        // new section.
        QTest::newRow("write to a name with blanks lands in its section")
            << QByteArray("[Trailing blog]\r\nk=1\r\n") << "set|Trailing blog |j|2" << true
            << QByteArray("[Trailing blog]\r\nk=1\r\nj=2\r\n");
        // The header's own spelling, blank included, is left untouched; only the key line changes.
        QTest::newRow("write to a section written with blanks")
            << QByteArray("[Trailing blog ]\r\nk=1\r\n") << "set| Trailing blog|k|2" << true
            << QByteArray("[Trailing blog ]\r\nk=2\r\n");
        QTest::newRow("new section and key written without blanks")
            << QByteArray() << "set| Blog \t| k |v" << true << QByteArray("[Blog]\r\nk=v\r\n");
        // Every line of the key in that section goes, whatever its case. The same key in "[b]"
        // stays.
        QTest::newRow("remove every line of a key in its section")
            << QByteArray("[a]\r\npassword=x\r\nk=1\r\nPassword=y\r\n[b]\r\npassword=z\r\n")
            << "remove|a|password" << true << QByteArray("[a]\r\nk=1\r\n[b]\r\npassword=z\r\n");
        // The section runs up to the next header. The blank line before "[b]" belongs to "[a]" and
        // stays.
        QTest::newRow("erase a section and its keys")
            << QByteArray("[a]\r\nk=1\r\n\r\n[b]\r\nk=2\r\nj=3\r\n[c]\r\nk=3\r\n") << "erase|B"
            << true << QByteArray("[a]\r\nk=1\r\n\r\n[c]\r\nk=3\r\n");
        // Erasing "a" also drops the twin "[A]" with its keys, and nothing else.
        QTest::newRow("erase twin sections too")
            << QByteArray("[a]\r\nk=1\r\n[b]\r\n[A]\r\nk=2\r\n") << "erase|a" << true
            << QByteArray("[b]\r\n");
        // Only header lines are renamed. Values that contain "[Old]" and the LF-only lines stay as
        // they are.
        QTest::newRow("rename keeps values that hold the old name in brackets")
            << QByteArray("[Old]\r\nnote=[Old]\r\ntitle = see [Old] \r\n[Other]\nk=[Old]\n")
            << "rename|Old|New" << true
            << QByteArray("[New]\r\nnote=[Old]\r\ntitle = see [Old] \r\n[Other]\nk=[Old]\n");
        QTest::newRow("erase a name given with blanks")
            << QByteArray("[a]\r\nk=1\r\n[b]\r\n") << "erase| a " << true << QByteArray("[b]\r\n");
        // The header is matched after trimming. The new name is trimmed and the header is
        // rewritten as "[New]".
        QTest::newRow("rename a section written with blanks")
            << QByteArray("[ Old ]\r\nk=1\r\n") << "rename|Old| New " << true
            << QByteArray("[New]\r\nk=1\r\n");
        // The first section needs an exact-case match. Its twins follow even when they differ in
        // case or blanks, as "[old ]" does here.
        QTest::newRow("rename takes the entry's twin sections along")
            << QByteArray("[Old]\r\nk=1\r\n[x]\r\n[old ]\r\nj=2\r\n") << "rename|Old|New" << true
            << QByteArray("[New]\r\nk=1\r\n[x]\r\n[New]\r\nj=2\r\n");
        // No header matches "Old" in exact case, so rename returns false and the text is
        // unchanged.
        QTest::newRow("rename matches the name's case exactly")
            << QByteArray("[old]\r\nk=1\r\n") << "rename|Old|New" << false
            << QByteArray("[old]\r\nk=1\r\n");
        // The whole line between its outer brackets is the name, so brackets inside it still
        // match.
        QTest::newRow("rename of a name holding brackets")
            << QByteArray("[a]\r\n[My [x] blog]\r\nk=1\r\n") << "rename|My [x] blog|Mine" << true
            << QByteArray("[a]\r\n[Mine]\r\nk=1\r\n");
        // The byte-order mark is dropped, and CR or LF endings become CR LF. A break is added
        // first because the last line had none.
        QTest::newRow("append text as CR LF lines")
            << QByteArray("[a]\r\nk=1") << "append|\xEF\xBB\xBF[b]\nk=2\rj=3" << true
            << QByteArray("[a]\r\nk=1\r\n[b]\r\nk=2\r\nj=3\r\n");
    }

    void writesOnlyTheLinesItMust()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, change);
        QFETCH(bool, changed);
        QFETCH(QByteArray, after);
        IniFile file = IniFile::fromBytes(before);
        QCOMPARE(apply(file, change), changed);
        QCOMPARE(file.bytes(), after);
    }

    // Reads see earlier writes at once, without parsing the bytes again.
    void readsBackWhatItWrote()
    {
        IniFile file = IniFile::fromBytes("[a]\r\nk=1\r\n");
        file.setValue("a", "k", "2");
        file.setValue("a", "j", "3");
        file.setValue("b", "k", "4");
        QCOMPARE(file.value("a", "k", ""), QString("2"));
        QCOMPARE(file.value("A", "J", ""), QString("3"));
        QCOMPARE(file.value("b", "k", ""), QString("4"));
    }

    // Every write under a name with a blank at its edge once added a section
    // of its own, so one save left a twin section per key.
    void writesUnderOneNameMakeOneSection_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("trailing blank") << "Trailing blog ";
        QTest::newRow("leading blank") << " Trailing blog";
        QTest::newRow("tab and blanks") << "\tTrailing blog  ";
    }
    void writesUnderOneNameMakeOneSection()
    {
        QFETCH(QString, name);
        IniFile file;
        const QStringList keys = {"Created on", "port", "address", "path", "username"};
        for (const QString& key : keys)
            file.setValue(name, key, key + " value");
        // The key is removed under the same padded name that the writes used.
        file.removeKey(name, "path");
        // Parsing the written bytes again makes sections() reflect the text itself, not the
        // in-memory state.
        file = IniFile::fromBytes(file.bytes());
        QCOMPARE(file.sections(), QStringList({"Trailing blog"}));
        // Exactly one "[" means that only one header was written.
        QCOMPARE(file.bytes().count('['), 1);
        QCOMPARE(file.value(name, "username", ""), QString("username value"));
        QCOMPARE(file.value("trailing blog", "Created on", ""), QString("Created on value"));
        QVERIFY(!file.value(name, "path").has_value());
    }

    void savesExactBytesWithoutByteOrderMark()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.ini");
        IniFile file;
        file.setValue("a", QString::fromUtf8("k\xC3\xA9"), "v");
        file.save(path);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The key's UTF-8 bytes are written as they are, with no byte-order mark in front.
        QCOMPARE(saved.readAll(), QByteArray("[a]\r\nk\xC3\xA9=v\r\n"));
        // Only the saved file remains, so no temporary is left next to it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"x.ini"}));
    }

    void failuresAreReportedNotSwallowed()
    {
        QTemporaryDir dir;
        IniFile file = IniFile::fromBytes("[a]\r\n");
        // A path in a missing folder throws FileWriteError instead of failing silently.
        QVERIFY_THROWS_EXCEPTION(FileWriteError, file.save(dir.filePath("missing/x.ini")));
        // An existing file that cannot be read is never replaced by a change
        // made to nothing.
        QVERIFY(QDir(dir.path()).mkdir("folder.ini"));
        QVERIFY_THROWS_EXCEPTION(FileWriteError,
                                 IniFile::loadForUpdate(dir.filePath("folder.ini")));
        // An absent file loads as empty text, ready to be filled.
        QVERIFY(IniFile::loadForUpdate(dir.filePath("absent.ini")).bytes().isEmpty());
    }
};

// The tests run without a GUI application object.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_ini_file.moc"
