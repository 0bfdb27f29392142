/*
 * Tests ServerCatalogue, which reads and edits servers.ini in dataFolder(), keeps account
 * passwords in the installed CredentialStore under "<entry>/password" and "<entry>/ftp_password",
 * and keeps them out of the file. Before every test, init deletes the file and installs a fresh
 * in-memory SessionCredentialStore, so no test sees another's entries or passwords. The tests
 * cover key defaults, the password rule, saving, erasing and renaming entries, and helpers built
 * on the catalogue: account details, folder names, the sorted activeservers.dat, date and time
 * text, and the servers.ini shipped as a resource.
 */
#include "accounts/active_servers.h"
#include "core/date_time_text.h"
#include "core/ini_file.h"
#include "accounts/server_catalogue.h"
#include "platform/credential_store.h"
#include "platform/general_error.h"
#include "platform/session_credential_store.h"
#include "shell/data_folder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
// A keyring that takes nothing: every write is refused.
class RefusingStore : public CredentialStore {
public:
    // Reads always find nothing, writes are always refused, and removal always reports success, so
    // only the refused write is being tested.
    std::optional<QString> read(const QString&) override { return std::nullopt; }
    bool write(const QString&, const QString&) override { return false; }
    bool remove(const QString&) override { return true; }
    QString lastFailure() const override { return "refused"; }
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing file and an empty file compare the
    // same.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // QVERIFY returns only from this helper, but a failed open is still recorded as a test
    // failure.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

CredentialStore& store()
{
    // This returns whatever store is installed at the time of the call, so after
    // installCredentialStore it gives the newly installed one.
    return credentialStore();
}
} // namespace

class TestServerCatalogue : public QObject {
    Q_OBJECT

    QString m_path;

    void useCatalogue(const QByteArray& bytes) { writeBytes(m_path, bytes); }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(dataFolder()));
        m_path = dataFolder() + "servers.ini";
    }

    void init()
    {
        // Removing the file makes each test start with a missing catalogue unless it writes one
        // itself.
        QFile::remove(m_path);
        installCredentialStore(std::make_unique<SessionCredentialStore>());
    }

    void listsEntriesAndReadsKeysWithDefaults()
    {
        // Entries keep their file order and spelling, while readKey matches section and key names
        // regardless of case.
        useCatalogue("[Zeta]\r\naddress=z.example\r\nuse_ftp=YES\r\n[alpha]\r\nport=81\r\n");
        const ServerCatalogue catalogue;
        QCOMPARE(catalogue.entries(), QStringList({"Zeta", "alpha"}));
        QCOMPARE(catalogue.readKey("zeta", "Address"), QString("z.example"));
        QCOMPARE(catalogue.readKey("Zeta", "use_ftp"), QString("YES"));
        // Absent keys fall back to defaults: use_ftp gives "NO", allowsdelete gives "no", and any
        // other key, or any unknown section, gives an empty string.
        QCOMPARE(catalogue.readKey("alpha", "use_ftp"), QString("NO"));
        QCOMPARE(catalogue.readKey("alpha", "allowsdelete"), QString("no"));
        QCOMPARE(catalogue.readKey("alpha", "address"), QString());
        QCOMPARE(catalogue.readKey("nobody", "port"), QString());
    }

    void missingFileGivesNothing()
    {
        const ServerCatalogue catalogue;
        QVERIFY(!catalogue.exists());
        QVERIFY(catalogue.entries().isEmpty());
        QCOMPARE(catalogue.readKey("any", "use_ftp"), QString("NO"));
        // Without a file, defaults are still returned by readKey, but accountDetails finds no
        // account.
        QVERIFY(!catalogue.accountDetails("any").has_value());
    }

    void addEntryStampsAndSetsPort()
    {
        const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9));
        ServerCatalogue catalogue;
        catalogue.addEntry("Mine", when);
        // A new entry gets a "Created on" line formatted by dateTimeText, followed by port=80.
        QCOMPARE(fileBytes(m_path),
                 "[Mine]\r\nCreated on=" + dateTimeText(when).toUtf8() + "\r\nport=80\r\n");

        // An existing entry keeps its other keys; port and stamp are redone.
        useCatalogue("[Mine]\r\nCreated on=long ago\r\naddress=h\r\nport=8080\r\n");
        // "mine" finds "[Mine]" and keeps its spelling. The stamp and the port are replaced where
        // they stand, and the address line stays between them.
        catalogue.addEntry("mine", when);
        QCOMPARE(fileBytes(m_path), "[Mine]\r\nCreated on=" + dateTimeText(when).toUtf8() +
                                        "\r\naddress=h\r\nport=80\r\n");
    }

    void saveEntryWritesKeysInOrderAndNoPassword()
    {
        useCatalogue("[Other]\r\nk=1\r\n");
        EntryFields fields{"host",        "/xmlrpc.php", "me",       "secret", true,
                           "80",          "ftp.host",    "/img",     "ftpme",  "ftpsecret",
                           "http://img/", "<title>",     "</title>", true,     false};
        ServerCatalogue catalogue;
        QVERIFY(catalogue.saveEntry("Blog", fields));
        // The file gets the keys in a fixed order, and use_ftp=NO with titlesupport=1 come from
        // the two booleans. Neither password is written to the file; both go to the store.
        QCOMPARE(fileBytes(m_path), QByteArray("[Other]\r\nk=1\r\n[Blog]\r\n"
                                               "address=host\r\npath=/xmlrpc.php\r\nusername=me\r\n"
                                               "port=80\r\nftp_server=ftp.host\r\n"
                                               "ftp_remotedir=/img\r\nftp_username=ftpme\r\n"
                                               "baseurl=http://img/\r\ntitlestart=<title>\r\n"
                                               "titleend=</title>\r\ntitlesupport=1\r\n"
                                               "use_ftp=NO\r\n"));
        QCOMPARE(store().read("Blog/password"), std::optional<QString>("secret"));
        QCOMPARE(store().read("Blog/ftp_password"), std::optional<QString>("ftpsecret"));
        QCOMPARE(catalogue.password("Blog"), QString("secret"));
        // readKey serves ftp_password from the store as well, not only from the file.
        QCOMPARE(catalogue.readKey("Blog", "ftp_password"), QString("ftpsecret"));
    }

    void unsavedPasswordKeepsTheStoredOne()
    {
        useCatalogue("[Blog]\r\nusername=me\r\n");
        QVERIFY(store().write("Blog/password", "old"));
        EntryFields fields;
        fields.username = "me";
        fields.password = "typed";
        // With saving turned off, the typed password is dropped and the password already stored,
        // "old", stays.
        fields.savePassword = false;
        QVERIFY(ServerCatalogue().saveEntry("Blog", fields));
        QCOMPARE(ServerCatalogue().password("Blog"), QString("old"));
    }

    void passwordRule_data()
    {
        // "-" means the store holds no entry at all, while "" stores an empty string, which the
        // rule treats as missing.
        QTest::addColumn<QString>("stored"); // "-" for none
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("keyring first") << "kept" << QByteArray("password=clear\r\n") << "kept";
        QTest::newRow("clear text when the keyring has none")
            << "-" << QByteArray("password = clear \r\n") << "clear";
        QTest::newRow("clear text when the keyring holds it empty")
            << "" << QByteArray("password=clear\r\n") << "clear";
        QTest::newRow("neither") << "-" << QByteArray() << "";
    }

    void passwordRule()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, lines);
        QFETCH(QString, expected);
        useCatalogue("[Blog]\r\nusername=me\r\n" + lines);
        if (stored != "-")
            QVERIFY(store().write("Blog/password", stored));
        const ServerCatalogue catalogue;
        QCOMPARE(catalogue.password("Blog"), expected);
        // readKey, password, accountDetails and isUsable all follow the same rule, and readKey
        // matches the key "PASSWORD" regardless of case.
        QCOMPARE(catalogue.readKey("Blog", "PASSWORD"), expected);
        QCOMPARE(catalogue.accountDetails("Blog")->password, expected);
        QCOMPARE(catalogue.isUsable("Blog"), !expected.isEmpty());
    }

    void clearTextPasswordMovesIntoTheStoreOnSave()
    {
        useCatalogue("[Blog]\r\nusername=me\r\npassword=clear\r\nftp_password=ftpclear\r\n");
        EntryFields fields;
        fields.username = "me";
        fields.savePassword = false;
        fields.ftpPassword = "ftpnew";
        // Saving moves the clear-text password into the store even though savePassword is false,
        // and stores the new FTP password, so no password text is left in the file.
        QVERIFY(ServerCatalogue().saveEntry("Blog", fields));
        QCOMPARE(store().read("Blog/password"), std::optional<QString>("clear"));
        QCOMPARE(store().read("Blog/ftp_password"), std::optional<QString>("ftpnew"));
        const QByteArray saved = fileBytes(m_path);
        QVERIFY(!saved.contains("password"));
        QVERIFY(!saved.contains("clear"));
        QCOMPARE(ServerCatalogue().password("Blog"), QString("clear"));
    }

    void refusedPasswordStaysOutOfTheFile()
    {
        useCatalogue("[Blog]\r\nusername=me\r\npassword=clear\r\n");
        installCredentialStore(std::make_unique<RefusingStore>());
        EntryFields fields;
        fields.username = "me";
        fields.savePassword = false;
        ServerCatalogue catalogue;
        // The clear text is the only copy: it stays until a store takes it.
        QVERIFY(!catalogue.saveEntry("Blog", fields));
        QVERIFY(fileBytes(m_path).contains("password=clear\r\n"));

        fields.savePassword = true;
        fields.password = "typed";
        // A typed password that the store refuses is not written to the file either.
        QVERIFY(!catalogue.saveEntry("Blog", fields));
        QVERIFY(!fileBytes(m_path).contains("typed"));
    }

    void emptiedPasswordIsGoneEverywhere()
    {
        useCatalogue("[Blog]\r\nusername=me\r\npassword=clear\r\n");
        QVERIFY(store().write("Blog/password", "stored"));
        EntryFields fields;
        fields.username = "me";
        // With only a user name set, the empty password removes both the stored value and the
        // clear-text line, so the account is no longer usable.
        QVERIFY(ServerCatalogue().saveEntry("Blog", fields));
        QVERIFY(!store().read("Blog/password").has_value());
        QVERIFY(!fileBytes(m_path).contains("password"));
        QVERIFY(!ServerCatalogue().isUsable("Blog"));
    }

    void eraseEntryRemovesSectionAndPasswords()
    {
        useCatalogue("[A]\r\nk=1\r\n[Blog]\r\nusername=me\r\n[C]\r\nk=3\r\n");
        QVERIFY(store().write("Blog/password", "p"));
        QVERIFY(store().write("Blog/ftp_password", "f"));
        QVERIFY(store().write("A/password", "a"));
        // The section is removed up to the next section header, and only this entry's two stored
        // passwords are deleted; A's password stays.
        ServerCatalogue().eraseEntry("Blog");
        QCOMPARE(fileBytes(m_path), QByteArray("[A]\r\nk=1\r\n[C]\r\nk=3\r\n"));
        QVERIFY(!store().read("Blog/password").has_value());
        QVERIFY(!store().read("Blog/ftp_password").has_value());
        QCOMPARE(store().read("A/password"), std::optional<QString>("a"));
    }

    void renameEntryChangesOnlyTheSectionLine()
    {
        const QByteArray keys = "note=[Old]\r\n  title = [Old] again\r\n";
        useCatalogue("[Other]\r\nk=[Old]\r\n[Old]\r\n" + keys);
        QVERIFY(store().write("Old/password", "p"));
        QVERIFY(store().write("Old/ftp_password", "f"));
        ServerCatalogue catalogue;
        // The old name must match the section's exact case, so "old" does not find "[Old]" and
        // nothing changes.
        QVERIFY(!catalogue.renameEntry("old", "New"));
        QVERIFY(catalogue.renameEntry("Old", "New"));
        // Only the section header changes; "[Old]" inside values and the indented key line keep
        // their exact bytes. Both stored passwords move to the new name.
        QCOMPARE(fileBytes(m_path), "[Other]\r\nk=[Old]\r\n[New]\r\n" + keys);
        QCOMPARE(store().read("New/password"), std::optional<QString>("p"));
        QCOMPARE(store().read("New/ftp_password"), std::optional<QString>("f"));
        QVERIFY(!store().read("Old/password").has_value());
    }

    void renameOntoAnotherEntryChangesNothing_data()
    {
        QTest::addColumn<QString>("to");
        QTest::newRow("its name") << "Other";
        QTest::newRow("other case, blanks") << " oTHER ";
    }
    void renameOntoAnotherEntryChangesNothing()
    {
        QFETCH(QString, to);
        const QByteArray before = "[Old]\r\nk=1\r\n[Other]\r\nk=2\r\n";
        useCatalogue(before);
        QVERIFY(store().write("Old/password", "old pw"));
        QVERIFY(store().write("Other/password", "other pw"));
        // The new name matches another entry regardless of case and surrounding blanks, so
        // renameEntry throws GeneralError and leaves the file and both passwords unchanged.
        QVERIFY_THROWS_EXCEPTION(GeneralError, ServerCatalogue().renameEntry("Old", to));
        QCOMPARE(fileBytes(m_path), before);
        QCOMPARE(store().read("Old/password"), std::optional<QString>("old pw"));
        QCOMPARE(store().read("Other/password"), std::optional<QString>("other pw"));
    }

    void renameOntoItsOwnNameKeepsItsPasswords_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("line");
        QTest::newRow("same name") << "Old"
                                   << "[Old]";
        QTest::newRow("other case") << "OLD"
                                    << "[OLD]";
    }
    void renameOntoItsOwnNameKeepsItsPasswords()
    {
        QFETCH(QString, to);
        QFETCH(QString, line);
        useCatalogue("[Old]\r\nk=1\r\n");
        QVERIFY(store().write("Old/password", "p"));
        // Renaming an entry to itself, even in another case, is allowed: the header takes the new
        // spelling and the password is still found under it.
        QVERIFY(ServerCatalogue().renameEntry("Old", to));
        QCOMPARE(fileBytes(m_path), line.toUtf8() + "\r\nk=1\r\n");
        QCOMPARE(ServerCatalogue().password(to), QString("p"));
    }

    void appendEntriesAddsSectionsAtTheEnd()
    {
        useCatalogue("[A]\r\nk=1");
        // The appended text uses plain LF, and the file lacks a final break; the result has CR LF
        // everywhere, and a break is inserted before the new section.
        ServerCatalogue().appendEntries("[New service]\naddress=n.example\npath=/rpc\n");
        QCOMPARE(fileBytes(m_path),
                 QByteArray("[A]\r\nk=1\r\n[New service]\r\naddress=n.example\r\npath=/rpc\r\n"));
        QCOMPARE(ServerCatalogue().readKey("new service", "path"), QString("/rpc"));
    }

    void usableNeedsUserNameAndPassword_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("usable");
        QTest::newRow("both") << QByteArray("username=me\r\n") << "p" << true;
        QTest::newRow("clear-text password")
            << QByteArray("username=me\r\npassword=p\r\n") << "" << true;
        QTest::newRow("user name only") << QByteArray("username=me\r\n") << "" << false;
        // An empty user name makes the account unusable even when a password is stored.
        QTest::newRow("password only") << QByteArray("username=\r\n") << "p" << false;
        QTest::newRow("neither") << QByteArray() << "" << false;
    }

    void usableNeedsUserNameAndPassword()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QString, stored);
        QFETCH(bool, usable);
        useCatalogue("[Blog]\r\n" + lines);
        if (!stored.isEmpty())
            QVERIFY(store().write("Blog/password", stored));
        QCOMPARE(ServerCatalogue().isUsable("Blog"), usable);
    }

    void titleSupportHasTwoReadings_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("number");
        QTest::newRow("1") << "1" << true << true;
        QTest::newRow("0") << "0" << false << false;
        QTest::newRow("true") << "true" << true << false;
        QTest::newRow("TRUE") << "TRUE" << true << false;
        // The two readings differ: the flag accepts "1" or "true" in any case, while the number
        // reading takes any integer other than 0, so "2" counts only as a number.
        QTest::newRow("2") << "2" << false << true;
        QTest::newRow("yes") << "yes" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }

    void titleSupportHasTwoReadings()
    {
        QFETCH(QString, value);
        QFETCH(bool, flag);
        QFETCH(bool, number);
        QCOMPARE(titleSupportFlag(value), flag);
        QCOMPARE(titleSupportNumber(value), number);
        useCatalogue("[Blog]\r\ntitlesupport=" + value.toUtf8() + "\r\n");
        // accountDetails uses the flag reading.
        QCOMPARE(ServerCatalogue().accountDetails("Blog")->titleSupport, flag);
    }

    void accountDetailsCarryEveryField()
    {
        useCatalogue("[My blog.example]\r\naddress=h\r\npath=/p\r\nport=81\r\nusername=u\r\n"
                     "ftp_server=fs\r\nftp_username=fu\r\nftp_remotedir=/d\r\nbaseurl=b\r\n"
                     "allowsdelete=Yes\r\ntitlesupport=1\r\ntitlestart=<h1>\r\ntitleend=</h1>\r\n"
                     "[Bare]\r\n");
        QVERIFY(store().write("My blog.example/password", "p"));
        QVERIFY(store().write("My blog.example/ftp_password", "fp"));
        const ServerCatalogue catalogue;
        const AccountDetails d = *catalogue.accountDetails("My blog.example");
        const QStringList got{d.address,   d.path,        d.port,        d.username,     d.password,
                              d.ftpServer, d.ftpUsername, d.ftpPassword, d.ftpRemoteDir, d.baseUrl,
                              d.useFtp,    d.titleStart,  d.titleEnd,    d.folderName};
        // useFtp falls back to "NO", allowsdelete=Yes is read as true, and folderName turns the
        // blank and the dot into underscores.
        QCOMPARE(got, QStringList({"h", "/p", "81", "u", "p", "fs", "fu", "fp", "/d", "b", "NO",
                                   "<h1>", "</h1>", "My_blog_example"}));
        QVERIFY(d.allowsDelete);
        QVERIFY(d.titleSupport);

        // An empty section gives the defaults: both booleans false and useFtp "NO".
        const AccountDetails bare = *catalogue.accountDetails("Bare");
        QVERIFY(!bare.allowsDelete);
        QVERIFY(!bare.titleSupport);
        QCOMPARE(bare.useFtp, QString("NO"));
    }

    void accountFolderNames_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("folder");
        QTest::newRow("blank and dot") << "My blog.example"
                                       << "My_blog_example";
        // Both slash kinds become underscores.
        QTest::newRow("separators") << "a/b\\c"
                                    << "a_b_c";
        QTest::newRow("case and other characters kept") << "Mine & Yours!"
                                                        << "Mine_&_Yours!";
        // "a b" maps to "a_b", which is also the folder an account literally named "a_b" would
        // get.
        QTest::newRow("two names, one folder") << "a b"
                                               << "a_b";
    }

    void accountFolderNames()
    {
        QFETCH(QString, account);
        QFETCH(QString, folder);
        QCOMPARE(accountFolderName(account), folder);
    }

    void activeServersListsEverySortedEntry()
    {
        useCatalogue("[beta]\r\n[Alpha & Co]\r\n[gamma]\r\nusername=u\r\n[Beta2]\r\n");
        const QString path = dataFolder() + "activeservers.dat";
        writeActiveServers(ServerCatalogue());
        // Every section is listed whether usable or not, sorted regardless of case: Alpha, beta,
        // Beta2, gamma. The "&" is dropped, and the two blanks around it stay.
        QCOMPARE(fileBytes(path), QByteArray("Alpha  Co\r\nbeta\r\nBeta2\r\ngamma\r\n"));

        QFile::remove(m_path);
        writeActiveServers(ServerCatalogue());
        // Without a catalogue the file is still written, but it is empty.
        QVERIFY(QFile::exists(path));
        QCOMPARE(fileBytes(path), QByteArray());
    }

    void dateTimeTextDropsMidnight()
    {
        const QDate day(2024, 1, 2);
        const QString date = QLocale::system().toString(day, QLocale::ShortFormat);
        // At exactly midnight only the date is written, in the system locale's short format.
        QCOMPARE(dateTimeText(QDateTime(day, QTime(0, 0))), date);
        const QString withTime = dateTimeText(QDateTime(day, QTime(13, 4, 5)));
        // At any other time, a blank and longTimeText of the time follow the date.
        QCOMPARE(withTime, date + ' ' + longTimeText(QTime(13, 4, 5)));
    }

    void shippedListDescribesRealServices()
    {
        QFile shipped(":/servers.ini");
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QByteArray bytes = shipped.readAll();
        // The shipped file must not start with a UTF-8 byte order mark, every LF must be part of a
        // CR LF pair, and the file must end with CR LF.
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
        QVERIFY(bytes.endsWith("\r\n"));
        const IniFile list = IniFile::fromBytes(bytes);
        QVERIFY(list.sections().size() >= 2);
        for (const QString& service : list.sections()) {
            // Absent keys read as "?", which fails every check below: it does not start with '/',
            // is not an integer, and is in none of the allowed lists.
            const auto key = [&](const char* name) { return list.value(service, name, "?"); };
            QVERIFY2(key("path").startsWith('/'), qPrintable(service));
            bool number = false;
            key("port").toInt(&number);
            QVERIFY2(number, qPrintable(service));
            QVERIFY2(QStringList({"YES", "NO"}).contains(key("freeservice")), qPrintable(service));
            QVERIFY2(QStringList({"yes", "no"}).contains(key("allowsdelete")), qPrintable(service));
            // The allowed spellings differ per key: freeservice uses upper case, allowsdelete
            // lower case, and titlesupport is 0 or 1.
            QVERIFY2(QStringList({"0", "1"}).contains(key("titlesupport")), qPrintable(service));
            if (key("titlesupport") == "1")
                QVERIFY2(!key("titlestart").isEmpty() && !key("titleend").isEmpty(),
                         qPrintable(service));
            // Without a default, value returns an empty optional, so any password key in a shipped
            // entry fails here.
            QVERIFY(!list.value(service, "password").has_value());
        }
        QCOMPARE(list.value("Local sandbox", "address", ""), QString("127.0.0.1"));
        QCOMPARE(list.value("Local sandbox", "port", ""), QString("8088"));
        QCOMPARE(list.value("Local sandbox", "path", ""), QString("/RPC2"));
        QCOMPARE(list.value("Local sandbox", "titlestart", ""), QString("<title>"));
    }
};

QTEST_GUILESS_MAIN(TestServerCatalogue)
#include "tst_server_catalogue.moc"
