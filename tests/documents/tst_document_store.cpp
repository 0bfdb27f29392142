/*
 * Tests the on-disk document store: the writers that put a post's record (.ttl) and body (.qlf)
 * into an account folder, the readers that take field sets from a record with their own defaults,
 * and the helpers for titles, storage ids, listings and date texts. A post id becomes a file name
 * through its storage id, so "123:456" is stored as "123_$_456", and ids that cannot be a plain
 * file name are refused. Writers must put the body in place before the record and leave no
 * temporary files, so a record never names a missing body. Every test starts from an emptied posts
 * root and a fresh folder for "My blog.example".
 */
#include "core/account_details.h"
#include "core/date_time_text.h"
#include "core/file_write_error.h"
#include "documents/document_folders.h"
#include "documents/document_readers.h"
#include "documents/document_record.h"
#include "documents/document_writers.h"
#include "documents/retrieved_post_writer.h"
#include "documents/storage_id.h"
#include "platform/general_error.h"
#include "shell/data_folder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
// Fixed times so records compare byte for byte: Created is the post's own date, Now the time
// handed to the writers.
const QDateTime Created(QDate(2023, 3, 4), QTime(5, 6, 7));
const QDateTime Now(QDate(2024, 8, 9), QTime(10, 11, 12));

// A missing file yields a marker, so it never equals an expected content, not even an empty one.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Joins lines the way record files hold them: each ends with CRLF, the last one included.
QByteArray lines(const QStringList& lines)
{
    return (lines.join("\r\n") + "\r\n").toUtf8();
}

// Every test post has the same server, blog and date, so only id and content vary.
PostCopy post(const QString& id, const QString& content)
{
    return {"My blog.example", "Travel", id, content, Created};
}
} // namespace

class TestDocumentStore : public QObject {
    Q_OBJECT

    QString m_folder;

private slots:
    void init()
    {
        QDir(postsRoot()).removeRecursively();
        // init expects the account "My blog.example" to live in the folder My_blog_example, as the
        // first test checks.
        QVERIFY(makeDocumentFolder(accountFolderName("My blog.example")));
        m_folder = documentFolder("My_blog_example");
    }

    void foldersLiveInTheDataFolder()
    {
        QCOMPARE(postsRoot(), dataFolder() + "posts/");
        QCOMPARE(draftsFolder(), dataFolder() + "drafts/");
        QCOMPARE(m_folder, dataFolder() + "posts/My_blog_example/");
        QVERIFY(QFileInfo(m_folder).isDir());
    }

    void writersWriteTheirExactLines_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QByteArray>("record");
        const QString created = dateTimeText(Created);
        const QString now = dateTimeText(Now);
        // Retrieved: the title is the text of the <title> element and the retrieval date is the
        // post's own date.
        QTest::newRow("retrieved post")
            << "retrieved"
            << lines({"[fileinfo]", "title=Holiday", "filename=123_$_456.qlf",
                      "server=My blog.example", "blog=Travel", "location=remote",
                      "retrievaldate=" + created});
        // Refreshed: the title is the content with its tags dropped, giving "HolidaySun";
        // retrieval date is Now and the post's own date becomes creationdate.
        QTest::newRow("refreshed post")
            << "refreshed"
            << lines({"[fileinfo]", "title=HolidaySun", "filename=123_$_456.qlf",
                      "server=My blog.example", "blog=Travel", "retrievaldate=" + now,
                      "creationdate=" + created, "location=remote"});
        // Draft: the title is the one passed in, not taken from the content, and the retrieval
        // date is Now; key order also differs from the other writers and is checked.
        QTest::newRow("draft") << "draft"
                               << lines({"[fileinfo]", "title=No title found",
                                         "filename=123_$_456.qlf", "server=My blog.example",
                                         "retrievaldate=" + now, "blog=Travel", "location=remote"});
    }

    void writersWriteTheirExactLines()
    {
        QFETCH(QString, writer);
        QFETCH(QByteArray, record);
        const PostCopy copy = post("123:456", "<title>Holiday</title><p>Sun</p>");
        if (writer == "retrieved")
            QVERIFY(writeRetrievedPost(m_folder, copy));
        else if (writer == "refreshed")
            QVERIFY(writeRefreshedPost(m_folder, copy, Now));
        else
            QVERIFY(writeDraft(m_folder, copy, "No title found", Now));
        // The ":" of the id is stored as "_$_" in both file names.
        QCOMPARE(fileBytes(m_folder + "123_$_456.ttl"), record);
        // The body is the content with one closing CRLF.
        QCOMPARE(fileBytes(m_folder + "123_$_456.qlf"),
                 QByteArray("<title>Holiday</title><p>Sun</p>\r\n"));
    }

    void recentPostsCallWritesThroughItsWriter()
    {
        // The writer made for the recent posts call takes id, content, date and blog; unlike
        // writeRetrievedPost it reports trouble by throwing GeneralError instead of returning
        // false.
        const RetrievedPostWriter writer = retrievedPostWriter(m_folder, "My blog.example");
        writer({"123:456", "<title>Holiday</title>", Created, "Travel"});
        QCOMPARE(fileBytes(m_folder + "123_$_456.ttl"),
                 lines({"[fileinfo]", "title=Holiday", "filename=123_$_456.qlf",
                        "server=My blog.example", "blog=Travel", "location=remote",
                        "retrievaldate=" + dateTimeText(Created)}));
        // Both make the call leave the post out.
        QVERIFY_THROWS_EXCEPTION(GeneralError, writer({"..\\x", "x", Created, "Travel"}));
        // A folder that does not exist throws as well.
        QVERIFY_THROWS_EXCEPTION(
            GeneralError, retrievedPostWriter(m_folder + "gone/", "a")({"1", "x", Created, "b"}));
    }

    void localDocumentReplacesTheOldOneWhole()
    {
        // An old record with an extra key and a longer body: both must be replaced whole, not
        // merged or partly overwritten.
        writeBytes(m_folder + "note.ttl", "[fileinfo]\r\ntitle=old\r\nextra=gone\r\n");
        writeBytes(m_folder + "note.qlf", "old body that was much longer\r\n");
        // Only the first title line is kept, and only the all-lower and all-upper spellings of
        // &nbsp; become a blank; &Nbsp; stays as written.
        writeLocalDocument(
            m_folder,
            {"note", "My blog.example", "Trip\nsecond line", "a&nbsp;b&NBSP;c&Nbsp;d\nnext"}, Now);
        QCOMPARE(fileBytes(m_folder + "note.ttl"),
                 lines({"[fileinfo]", "title=Trip", "filename=note.qlf", "server=My blog.example",
                        "blog=local", "edited=" + dateTimeText(Now), "location=local"}));
        QCOMPARE(fileBytes(m_folder + "note.qlf"), QByteArray("a b c&Nbsp;d\r\nnext\r\n"));
        // No temporary file may remain beside the two results.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"note.qlf", "note.ttl"}));
    }

    // Every break form becomes CRLF and the last line gets one too, while an empty text gives an
    // empty file; in "a\r\r\nb" the lone CR is its own break, so an empty line lands between a and
    // b.
    void bodyFilesEndEveryLineWithCrLf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("one line") << "x" << QByteArray("x\r\n");
        QTest::newRow("mixed breaks") << "a\nb\rc\r\nd" << QByteArray("a\r\nb\r\nc\r\nd\r\n");
        QTest::newRow("break at the end kept single") << "a\n" << QByteArray("a\r\n");
        QTest::newRow("empty last line") << "a\n\n" << QByteArray("a\r\n\r\n");
        QTest::newRow("carriage return at the end") << "a\r" << QByteArray("a\r\n");
        QTest::newRow("lone carriage return before a pair")
            << "a\r\r\nb" << QByteArray("a\r\n\r\nb\r\n");
        QTest::newRow("breaks only") << "\n\r" << QByteArray("\r\n\r\n");
    }

    void bodyFilesEndEveryLineWithCrLf()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QVERIFY(writeRetrievedPost(m_folder, post("7", text)));
        QCOMPARE(fileBytes(m_folder + "7.qlf"), bytes);
    }

    // Ids that are not a plain file name have no storage id; every writer then returns false and
    // writes nothing.
    void postsWithoutStorageIdAreSkipped_data()
    {
        QTest::addColumn<QString>("postId");
        QTest::newRow("backslash") << "..\\x";
        QTest::newRow("slash") << "a/b";
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
    }

    void postsWithoutStorageIdAreSkipped()
    {
        QFETCH(QString, postId);
        QVERIFY(!writeRetrievedPost(m_folder, post(postId, "x")));
        QVERIFY(!writeRefreshedPost(m_folder, post(postId, "x"), Now));
        QVERIFY(!writeDraft(m_folder, post(postId, "x"), "t", Now));
        // The posts root is checked too, so nothing may land one level up through ".." or a
        // separator.
        QVERIFY(QDir(postsRoot()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(QDir(m_folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void missingFolderIsAnError()
    {
        // A missing folder differs from a bad id: the writer throws FileWriteError instead of
        // returning false; this expects the drafts folder to be absent here.
        QVERIFY_THROWS_EXCEPTION(FileWriteError,
                                 writeDraft(draftsFolder(), post("1", "x"), "t", Now));
        QVERIFY_THROWS_EXCEPTION(FileWriteError,
                                 writeLocalDocument(m_folder + "nowhere/", {"n", "a", "t", "b"}));
    }

    // A body that cannot be written leaves no record naming it, for every
    // writer: the body goes first.
    void recordNeverNamesAMissingBody_data()
    {
        QTest::addColumn<QString>("writer");
        for (const char* writer : {"retrieved", "refreshed", "draft", "local"})
            QTest::newRow(writer) << QString(writer);
    }

    void recordNeverNamesAMissingBody()
    {
        QFETCH(QString, writer);
        // A folder in the body's place makes its rename fail.
        QVERIFY(QDir().mkpath(m_folder + "5.qlf/inside"));
        const PostCopy copy = post("5", "<p>words</p>");
        if (writer == "retrieved")
            QVERIFY_THROWS_EXCEPTION(FileWriteError, writeRetrievedPost(m_folder, copy));
        else if (writer == "refreshed")
            QVERIFY_THROWS_EXCEPTION(FileWriteError, writeRefreshedPost(m_folder, copy, Now));
        else if (writer == "draft")
            QVERIFY_THROWS_EXCEPTION(FileWriteError, writeDraft(m_folder, copy, "t", Now));
        else
            QVERIFY_THROWS_EXCEPTION(FileWriteError,
                                     writeLocalDocument(m_folder, {"5", "a", "t", "b"}, Now));
        // Lists files and hidden files, so neither the record nor a temporary may remain; the
        // 5.qlf folder is not a file and does not count.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // What a killed writer leaves behind is no document.
    void temporariesAreNeverListed()
    {
        QVERIFY(writeRefreshedPost(m_folder, post("1", "x"), Now));
        // Shaped like a killed writer's temporaries: the names end in .qltmp, so recordFiles must
        // skip them even though ".ttl" appears inside.
        writeBytes(m_folder + "2.ttl.k3j9xq.qltmp", "[fileinfo]\r\nserver=My blog.example\r\n");
        writeBytes(m_folder + "2.qlf.p0w8ee.qltmp", "half a bo");
        QCOMPARE(recordFiles(m_folder), QStringList({m_folder + "1.ttl"}));
    }

    void titleEndsBeforeTheFirstLineBreak()
    {
        // The stored title is the body text up to the first CRLF, without the <p> tag.
        QVERIFY(writeRefreshedPost(m_folder, post("9", "<p>First line\r\nsecond</p>"), Now));
        QCOMPARE(DocumentRecord::read(m_folder + "9.ttl").value("title", "?"),
                 QString("First line"));
    }

    void titleUpdateChangesOnlyItsLine()
    {
        // The key is spelled "Title" with blanks around the equals sign and a trailing blank; the
        // update still finds it, rewrites it as title=New and keeps every other line and section
        // unchanged.
        const QByteArray before =
            "[fileinfo]\r\nTitle = old \r\nfilename=n.qlf\r\n[other]\r\nx=1\r\n";
        writeBytes(m_folder + "n.ttl", before);
        // Only the first line of the new title is written.
        QVERIFY(updateRecordTitle(m_folder + "n.ttl", "New\r\ntitle"));
        QCOMPARE(fileBytes(m_folder + "n.ttl"),
                 QByteArray("[fileinfo]\r\ntitle=New\r\nfilename=n.qlf\r\n[other]\r\nx=1\r\n"));

        // A record without a title line gets one appended after its existing keys.
        writeBytes(m_folder + "bare.ttl", "[fileinfo]\r\nserver=s\r\n");
        QVERIFY(updateRecordTitle(m_folder + "bare.ttl", "T"));
        QCOMPARE(fileBytes(m_folder + "bare.ttl"),
                 QByteArray("[fileinfo]\r\nserver=s\r\ntitle=T\r\n"));

        // A missing record is not created; the call only reports false.
        QVERIFY(!updateRecordTitle(m_folder + "absent.ttl", "T"));
        QVERIFY(!QFile::exists(m_folder + "absent.ttl"));
    }

    void recordsAreReadByIniRules()
    {
        // Section and key names match regardless of case, values are trimmed and lose surrounding
        // quotes, the first of two duplicate keys wins, and keys in other sections are ignored.
        writeBytes(m_folder + "r.ttl",
                   "[other]\r\nblog=wrong\r\n[FileInfo]\r\nTitle=\"Trip:H:x\"\r\n"
                   "LOCATION = remote \r\nserver='me'\r\nserver=second\r\n");
        const TreeFields tree = readTreeFields(DocumentRecord::read(m_folder + "r.ttl"));
        // The ":H:" part is cut from the title here as well.
        QCOMPARE(tree.title, QString("Trip"));
        QCOMPARE(tree.location, QString("remote"));
        QCOMPARE(tree.server, QString("me"));
        QCOMPARE(tree.blog, QString());
        // No filename key exists, so the tree reader's default applies.
        QCOMPARE(tree.filename, QString("n/a"));
    }

    // Three ways a record can yield no fields; each reader must give the same defaults in all
    // three.
    void readersHaveTheirOwnDefaults_data()
    {
        QTest::addColumn<QByteArray>("record"); // "-" for no file at all
        QTest::newRow("missing file") << QByteArray("-");
        QTest::newRow("no fileinfo section") << QByteArray("[info]\r\ntitle=x\r\nserver=y\r\n");
        QTest::newRow("empty file") << QByteArray();
    }

    void readersHaveTheirOwnDefaults()
    {
        QFETCH(QByteArray, record);
        const QString path = m_folder + "d.ttl";
        if (record != "-")
            writeBytes(path, record);
        const DocumentRecord read = DocumentRecord::read(path);

        // Defaults differ between readers for the same field: a missing title is "No title found"
        // for the tree reader but "Undefined" for the property reader, and location is "n/a",
        // "local" or "Undefined".
        const GroupingFields grouping = readGroupingFields(read);
        QCOMPARE(QStringList({grouping.server, grouping.blog}), QStringList({"", ""}));
        const TreeFields tree = readTreeFields(read);
        QCOMPARE(QStringList({tree.title, tree.server, tree.filename, tree.blog, tree.location}),
                 QStringList({"No title found", "no servername", "n/a", "", "n/a"}));
        const OpenFields open = readOpenFields(read);
        QCOMPARE(QStringList({open.location, open.filename}), QStringList({"local", ""}));
        const OpenFilesFields files = readOpenFilesFields(read);
        QCOMPARE(QStringList({files.title, files.server, files.blog}),
                 QStringList({"No title found", "no servername", "no blogname"}));
        const PropertyFields p = readPropertyFields(read);
        QCOMPARE(QStringList({p.filename, p.title, p.server, p.blog, p.location, p.retrievaldate,
                              p.creationdate, p.edited}),
                 QStringList({"Undefined", "Undefined", "Undefined", "Undefined", "Undefined",
                              "Undefined", "Undefined", "Not yet"}));
        const TotalFields total = readTotalFields(read);
        QCOMPARE(QStringList({total.server, total.filename}), QStringList({"", ""}));
        QCOMPARE(readDraftTitle(read), QString("No title found"));
    }

    void writtenRecordsReadBack()
    {
        // A record written by the store reads back through the property reader; with no edited key
        // that field shows "Not yet".
        QVERIFY(writeRefreshedPost(m_folder, post("123:456", "<title>Holiday</title>"), Now));
        const DocumentRecord read = DocumentRecord::read(m_folder + "123_$_456.ttl");
        const PropertyFields p = readPropertyFields(read);
        QCOMPARE(p.filename, QString("123_$_456.qlf"));
        QCOMPARE(p.server, QString("My blog.example"));
        QCOMPARE(p.creationdate, dateTimeText(Created));
        QCOMPARE(p.edited, QString("Not yet"));
        // bodyFileOf resolves the record's filename inside the record's own folder.
        QCOMPARE(bodyFileOf(m_folder + "123_$_456.ttl"), m_folder + p.filename);
    }

    // Blanks and tabs at the ends of an id are kept in the file names, not trimmed.
    void postIdsWithBlanksAtTheEndsReadBack_data()
    {
        QTest::addColumn<QString>("postId");
        QTest::addColumn<QString>("writer");
        QTest::newRow("retrieved, blanks around") << " spaced "
                                                  << "retrieved";
        QTest::newRow("refreshed, leading blank") << " 12"
                                                  << "refreshed";
        QTest::newRow("draft, leading tab") << "\t12 "
                                            << "draft";
    }

    void postIdsWithBlanksAtTheEndsReadBack()
    {
        QFETCH(QString, postId);
        QFETCH(QString, writer);
        const PostCopy copy = post(postId, "<p>Sun</p>");
        if (writer == "retrieved")
            QVERIFY(writeRetrievedPost(m_folder, copy));
        else if (writer == "refreshed")
            QVERIFY(writeRefreshedPost(m_folder, copy, Now));
        else
            QVERIFY(writeDraft(m_folder, copy, "t", Now));
        const QString record = m_folder + postId + ".ttl";
        QCOMPARE(fileBytes(m_folder + postId + ".qlf"), QByteArray("<p>Sun</p>\r\n"));

        // Every reader must return the filename with its blanks, and turning its base name back
        // into a post id must give the original id.
        const DocumentRecord read = DocumentRecord::read(record);
        QCOMPARE(readOpenFields(read).filename, postId + ".qlf");
        QCOMPARE(readTreeFields(read).filename, postId + ".qlf");
        QCOMPARE(readPropertyFields(read).filename, postId + ".qlf");
        QCOMPARE(readTotalFields(read).filename, postId + ".qlf");
        QCOMPARE(postIdFromStorageId(QFileInfo(readOpenFields(read).filename).completeBaseName()),
                 postId);
    }

    // Rows show how a title is written: it is wrapped in double quotes when it starts or ends with
    // a blank or is enclosed in quote characters; a lone leading quote is written bare.
    void recordValuesReadBack_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plain") << "Trip" << QByteArray("title=Trip");
        QTest::newRow("blank inside") << "a b" << QByteArray("title=a b");
        QTest::newRow("leading blank") << " Trip" << QByteArray("title=\" Trip\"");
        QTest::newRow("trailing blank") << "Trip " << QByteArray("title=\"Trip \"");
        QTest::newRow("in double quotes") << "\"Trip\"" << QByteArray("title=\"\"Trip\"\"");
        QTest::newRow("in single quotes") << "'Trip'" << QByteArray("title=\"'Trip'\"");
        QTest::newRow("one quote") << "\"Trip" << QByteArray("title=\"Trip");
        QTest::newRow("one quote character") << "\"" << QByteArray("title=\"");
        // Only the first line is stored, and its trailing blank still forces quotes.
        QTest::newRow("blank before a line break")
            << "Trip \nnext" << QByteArray("title=\"Trip \"");
        QTest::newRow("empty") << "" << QByteArray("title=");
    }

    void recordValuesReadBack()
    {
        QFETCH(QString, title);
        QFETCH(QByteArray, line);
        // The value read back is the title's first line, with its quotes and blanks kept.
        const QString expected = title.section('\n', 0, 0);
        writeLocalDocument(m_folder, {"note", "My blog.example", title, "b"}, Now);
        QVERIFY(fileBytes(m_folder + "note.ttl").contains("\r\n" + line + "\r\n"));
        QCOMPARE(DocumentRecord::read(m_folder + "note.ttl").value("title", "?"), expected);

        // updateRecordTitle must quote values the same way writeLocalDocument does.
        writeBytes(m_folder + "old.ttl", "[fileinfo]\r\ntitle=old\r\n");
        QVERIFY(updateRecordTitle(m_folder + "old.ttl", title));
        QCOMPARE(fileBytes(m_folder + "old.ttl"), "[fileinfo]\r\n" + line + "\r\n");
        QCOMPARE(DocumentRecord::read(m_folder + "old.ttl").value("title", "?"), expected);
    }

    void recordDatesCarryNoZoneName()
    {
        // The "t" format gives the system locale's zone name; the records must hold the time but
        // not that name.
        const QString zone = QLocale::system().toString(Now, "t");
        QVERIFY(!zone.isEmpty());
        QVERIFY(writeRefreshedPost(m_folder, post("5", "x"), Now));
        writeLocalDocument(m_folder, {"mine", "My blog.example", "t", "b"}, Now);
        const QByteArray refreshed = fileBytes(m_folder + "5.ttl");
        const QByteArray local = fileBytes(m_folder + "mine.ttl");
        // The time of Now in hours, minutes and seconds has to appear in both records.
        const QByteArray time = QLocale::system().toString(Now.time(), "HH:mm:ss").toUtf8();
        for (const QByteArray& record : {refreshed, local}) {
            QVERIFY2(record.contains(time), record.constData());
            QVERIFY2(!record.contains(zone.toUtf8()), record.constData());
        }
    }

    // Each row names where a locale's long time format puts the zone; longTimeText must drop the
    // zone and what joins it to the time, while quoted literal text stays.
    void timeTextsWithoutZone_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("time");
        QTest::newRow("zone after a blank") << "C"
                                            << "13:04:05";
        QTest::newRow("zone after the day half") << "en_US"
                                                 << "1:04:05 PM";
        QTest::newRow("zone after a comma") << "be_BY"
                                            << "13:04:05";
        QTest::newRow("zone in brackets") << "ca_ES"
                                          << "13:04:05";
        QTest::newRow("zone first") << "zh_HK"
                                    << QString::fromUtf8("\xE4\xB8\x8B\xE5\x8D\x88"
                                                         "1:04:05");
        QTest::newRow("quoted text stays") << "nn_NO"
                                           << "kl. 13:04:05";
        QTest::newRow("quoted text before the zone")
            << "bg_BG" << QString::fromUtf8("13:04:05 \xD1\x87.");
    }

    void timeTextsWithoutZone()
    {
        QFETCH(QString, locale);
        QFETCH(QString, time);
        const QLocale regional(locale);
        // dateTimeText joins the short date and this time with one blank, and a time of exactly
        // midnight leaves the time out.
        QCOMPARE(longTimeText(QTime(13, 4, 5), regional), time);
        const QDateTime when(QDate(2026, 12, 15), QTime(13, 4, 5));
        QCOMPARE(dateTimeText(when, regional),
                 regional.toString(when.date(), QLocale::ShortFormat) + ' ' + time);
        QCOMPARE(dateTimeText(QDateTime(when.date(), QTime(0, 0)), regional),
                 regional.toString(when.date(), QLocale::ShortFormat));
    }

    void listingFindsOnlyRecords()
    {
        QVERIFY(writeRetrievedPost(m_folder, post("1", "x")));
        writeLocalDocument(m_folder, {"mine", "My blog.example", "t", "b"}, Now);
        writeBytes(m_folder + "mine.htm", "<p>preview</p>");
        // A folder whose name ends in .ttl must not be listed, and neither may body or preview
        // files.
        QVERIFY(QDir(m_folder).mkdir("folder.ttl"));
        QStringList records = recordFiles(m_folder);
        records.sort();
        QCOMPARE(records, QStringList({m_folder + "1.ttl", m_folder + "mine.ttl"}));
        // A folder that does not exist gives an empty list rather than an error.
        QVERIFY(recordFiles(m_folder + "absent/").isEmpty());
    }
};

// The store tests use no widgets, so they run without a GUI application.
QTEST_GUILESS_MAIN(TestDocumentStore)
#include "tst_document_store.moc"
