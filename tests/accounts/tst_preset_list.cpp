/*
 * Tests the preset list format: presetListText turns rows into bytes, parsePresetList turns bytes
 * back into rows, and writePresetList and readPresetList do the same through a file. Each row is
 * written as blog name, address, id, account, ticked flag and path, in that order. When reading,
 * missing trailing lines become empty values, only the exact text "true" ticks a row, and both CR
 * LF and plain LF are accepted. Line breaks inside a value are turned into blanks when writing, so
 * each row keeps exactly six lines. A failed write throws FileWriteError.
 */
#include "accounts/preset_list.h"
#include "core/file_write_error.h"

#include <QTemporaryDir>
#include <QtTest>

// The preset list file: six CR LF lines per row, read back six at a time.
class PresetListTest : public QObject {
    Q_OBJECT
private slots:
    void writesSixLinesPerRow_data();
    void writesSixLinesPerRow();
    void readsWhatItWrote();
    void rowCutShortGetsEmptyValues_data();
    void rowCutShortGetsEmptyValues();
    void tickedOnlyByExactTrue_data();
    void tickedOnlyByExactTrue();
    void lineBreakInValueBecomesBlank_data();
    void lineBreakInValueBecomesBlank();
    void writeReplacesTheWholeFile();
    void unwritableFileThrows();
};

void PresetListTest::writesSixLinesPerRow_data()
{
    QTest::addColumn<QList<PresetRow>>("rows");
    QTest::addColumn<QByteArray>("bytes");
    // An empty list gives zero bytes, with no trailing line break.
    QTest::newRow("no rows") << QList<PresetRow>() << QByteArray();
    QTest::newRow("two rows")
        << QList<PresetRow>{{"Travel", "127.0.0.1", "7", "Ann", true, "/RPC2"},
                            {"Diary", "blogs.example", "3", "Bob", false, "/xmlrpc.php"}}
        << QByteArray("Travel\r\n127.0.0.1\r\n7\r\nAnn\r\ntrue\r\n/RPC2\r\n"
                      "Diary\r\nblogs.example\r\n3\r\nBob\r\nfalse\r\n"
                      "/xmlrpc.php\r\n");
    // Leading and trailing blanks are kept and é is written as UTF-8. Each empty value still gets
    // its own CR LF line, so the row keeps all six lines.
    QTest::newRow("empty values and blanks kept")
        << QList<PresetRow>{{" Caf\u00e9 ", "", "", "My account", false, ""}}
        << QByteArray(" Caf\xc3\xa9 \r\n\r\n\r\nMy account\r\nfalse\r\n\r\n");
}

void PresetListTest::writesSixLinesPerRow()
{
    QFETCH(QList<PresetRow>, rows);
    QFETCH(QByteArray, bytes);
    QCOMPARE(presetListText(rows), bytes);
}

void PresetListTest::readsWhatItWrote()
{
    const QList<PresetRow> rows{{"Travel", "127.0.0.1", "7", "Ann", true, "/RPC2"},
                                {"Diary", "blogs.example", "3", "Bob", false, ""},
                                {"", "", "", "", true, ""}};
    QTemporaryDir dir;
    const QString path = dir.filePath("presetlist.slv");
    writePresetList(path, rows);
    QCOMPARE(readPresetList(path), rows);
    // Reading a file that does not exist gives an empty list and does not throw.
    QVERIFY(readPresetList(dir.filePath("missing.slv")).isEmpty());
}

void PresetListTest::rowCutShortGetsEmptyValues_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<PresetRow>>("rows");
    const PresetRow first{"Travel", "127.0.0.1", "7", "Ann", true, "/RPC2"};
    const QByteArray firstLines = "Travel\r\n127.0.0.1\r\n7\r\nAnn\r\ntrue\r\n/RPC2\r\n";
    // Only two of the second row's six lines are present; the missing id, account and path become
    // empty and ticked becomes false.
    QTest::newRow("two lines of the second row")
        << firstLines + "Diary\r\nblogs.example\r\n"
        << QList<PresetRow>{first, {"Diary", "blogs.example", "", "", false, ""}};
    // The last line has no line break and is still read as the ticked value.
    QTest::newRow("last line without its break")
        << firstLines + "Diary\r\nhost\r\n3\r\nBob\r\ntrue"
        << QList<PresetRow>{first, {"Diary", "host", "3", "Bob", true, ""}};
    QTest::newRow("plain line feeds")
        << QByteArray("Travel\n127.0.0.1\n7\nAnn\ntrue\n/RPC2\n") << QList<PresetRow>{first};
    // A single empty line starts a row, so it gives one row with every value empty, while zero
    // bytes give no rows.
    QTest::newRow("one empty line")
        << QByteArray("\r\n") << QList<PresetRow>{{"", "", "", "", false, ""}};
    QTest::newRow("empty file") << QByteArray() << QList<PresetRow>();
}

void PresetListTest::rowCutShortGetsEmptyValues()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<PresetRow>, rows);
    QCOMPARE(parsePresetList(bytes), rows);
}

void PresetListTest::tickedOnlyByExactTrue_data()
{
    QTest::addColumn<QByteArray>("fifthLine");
    QTest::addColumn<bool>("ticked");
    // The match is case-sensitive and nothing is trimmed, so "True", "1" and "true " all leave the
    // row unticked.
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("True") << QByteArray("True") << false;
    QTest::newRow("TRUE") << QByteArray("TRUE") << false;
    QTest::newRow("1") << QByteArray("1") << false;
    QTest::newRow("trailing blank") << QByteArray("true ") << false;
    QTest::newRow("false") << QByteArray("false") << false;
}

void PresetListTest::tickedOnlyByExactTrue()
{
    QFETCH(QByteArray, fifthLine);
    QFETCH(bool, ticked);
    const QList<PresetRow> rows =
        parsePresetList("Travel\r\nhost\r\n7\r\nAnn\r\n" + fifthLine + "\r\n/RPC2\r\n");
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].ticked, ticked);
}

void PresetListTest::lineBreakInValueBecomesBlank_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("line feed") << QString("Notes\nand more");
    QTest::newRow("CR LF") << QString("Notes\r\nand more");
    QTest::newRow("carriage return") << QString("Notes\rand more");
}

// A break left in a value would start a line of its own and shift every
// later row by one.
void PresetListTest::lineBreakInValueBecomesBlank()
{
    QFETCH(QString, name);
    // Both the name and the address carry a break, so the blank replacement is checked on two
    // fields.
    const QList<PresetRow> rows{{name, "host\n", "7", "Ann", true, "/RPC2"},
                                {"Diary", "host", "3", "Bob", false, "/RPC2"}};
    const QByteArray text = presetListText(rows);
    // Two rows of six lines give 12 CR LF pairs. Because the lone CR and LF counts are also 12, no
    // break from a value is left in the text.
    QCOMPARE(text.count("\r\n"), 12);
    QCOMPARE(text.count('\n'), 12);
    QCOMPARE(text.count('\r'), 12);
    const QList<PresetRow> back = parsePresetList(text);
    QCOMPARE(back.size(), 2);
    // "Notes\r\nand more" gives one blank, not two, so a CR LF pair inside a value counts as a
    // single break.
    QCOMPARE(back[0].blogName, QString("Notes and more"));
    QCOMPARE(back[0].serverAddress, QString("host "));
    QCOMPARE(back[1], rows[1]);
}

void PresetListTest::writeReplacesTheWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("presetlist.slv");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // A 500-byte file is in place first, so the check shows that the old content is replaced in
    // full, with no old tail left behind.
    old.write(QByteArray(500, 'x'));
    old.close();
    writePresetList(path, {{"Travel", "host", "7", "Ann", true, "/RPC2"}});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Travel\r\nhost\r\n7\r\nAnn\r\ntrue\r\n/RPC2\r\n"));
    // Writing no rows leaves a file of zero bytes at the path; the file is not removed.
    writePresetList(path, {});
    QCOMPARE(QFileInfo(path).size(), 0);
}

void PresetListTest::unwritableFileThrows()
{
    QTemporaryDir dir;
    // A folder where the file should be cannot be replaced by it.
    const QString path = dir.filePath("presetlist.slv");
    QVERIFY(QDir().mkpath(path + "/inside"));
    QVERIFY_THROWS_EXCEPTION(FileWriteError, writePresetList(path, {}));
    // The failed write leaves the folder that is in the way, and its content, as they were.
    QVERIFY(QFileInfo(path + "/inside").isDir());
}

// No widgets are used here, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(PresetListTest)
#include "tst_preset_list.moc"
