// Where the FeedDemon list is looked for: in a scratch Wine prefix shaped as
// Wine lays out a user's profile.
#include "integration/feeddemon_location.h"
#include "shell/settings_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Creates every parent folder, then writes a list holding only the root tags. The result is true
// only if each step succeeds and some bytes were written.
bool makeFile(const QString& path)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write("<blogThis>\r\n</blogThis>\r\n") > 0;
}
} // namespace

class TestFeedDemonLocation : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // An empty setting lets the search run instead of the override. USER names the profile to
        // prefer. WINEPREFIX is unset so only tests that set it use a prefix.
        writeSetting("feeddemonlist", QString());
        qputenv("USER", "writer");
        qunsetenv("WINEPREFIX");
    }

    void listIsFoundInTheWinePrefix_data()
    {
        QTest::addColumn<QStringList>("lists");
        QTest::addColumn<QString>("found");
        const QString modern = "drive_c/users/writer/AppData/Local/Bradbury/FeedDemon/1.0/"
                               "BlogThisApps.xml";
        const QString older = "drive_c/users/writer/Local Settings/Application Data/NewsGator/"
                              "FeedDemon/1.0/BlogThisApps.xml";
        // Each row names the files to create inside the prefix and the one expected to be found.
        QTest::newRow("AppData/Local") << QStringList{modern} << modern;
        QTest::newRow("Local Settings/Application Data") << QStringList{older} << older;
        // When both layouts exist, the Local Settings one is returned.
        QTest::newRow("the older form first") << QStringList{modern, older} << older;
        // Folder and file names match regardless of case, and the folder directly under
        // AppData/Local may have any name.
        QTest::newRow("names in other letter cases")
            << QStringList{"drive_c/users/writer/appdata/LOCAL/b/feeddemon/1.0/blogthisapps.xml"}
            << "drive_c/users/writer/appdata/LOCAL/b/feeddemon/1.0/blogthisapps.xml";
        // The profile named by USER is preferred over another user's profile.
        QTest::newRow("the user's own profile first")
            << QStringList{"drive_c/users/aaron/AppData/Local/B/FeedDemon/1.0/BlogThisApps.xml",
                           modern}
            << modern;
        // With no list in the user's own profile, another profile's list is returned.
        QTest::newRow("another profile when the user has none")
            << QStringList{"drive_c/users/aaron/AppData/Local/B/FeedDemon/1.0/BlogThisApps.xml"}
            << "drive_c/users/aaron/AppData/Local/B/FeedDemon/1.0/BlogThisApps.xml";
    }
    void listIsFoundInTheWinePrefix()
    {
        QFETCH(QStringList, lists);
        QFETCH(QString, found);
        QTemporaryDir prefix;
        for (const QString& list : lists)
            QVERIFY(makeFile(prefix.filePath(list)));
        // Set only after the files exist, to point the search at the scratch prefix.
        qputenv("WINEPREFIX", prefix.path().toUtf8());
        QCOMPARE(feedDemonListFile(), prefix.filePath(found));
    }

    void defaultPrefixIsInTheHomeFolder()
    {
        // With WINEPREFIX unset, the prefix is .wine under HOME.
        QTemporaryDir home;
        const QString list = home.filePath(
            ".wine/drive_c/users/writer/AppData/Local/B/FeedDemon/1.0/BlogThisApps.xml");
        QVERIFY(makeFile(list));
        const QByteArray ownHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        const QString found = feedDemonListFile();
        // HOME is restored before the comparison, so a failure cannot leave it changed for later
        // tests.
        qputenv("HOME", ownHome);
        QCOMPARE(found, list);
    }

    void missingListNamesWhereItWasSought()
    {
        QTemporaryDir prefix;
        // The folders exist but the list does not, so the result is the searched pattern, with *
        // for the folder whose name varies.
        QVERIFY(QDir().mkpath(prefix.filePath("drive_c/users/writer/AppData/Local/B/FeedDemon")));
        qputenv("WINEPREFIX", prefix.path().toUtf8());
        QCOMPARE(feedDemonListFile(),
                 prefix.filePath("drive_c/users/writer/AppData/Local/*/FeedDemon/1.0/"
                                 "BlogThisApps.xml"));
    }

    void settingOverridesTheSearch()
    {
        QTemporaryDir prefix;
        QVERIFY(makeFile(prefix.filePath(
            "drive_c/users/writer/AppData/Local/B/FeedDemon/1.0/BlogThisApps.xml")));
        qputenv("WINEPREFIX", prefix.path().toUtf8());
        // The setting wins even though a list exists in the prefix, and its file need not exist.
        writeSetting("feeddemonlist", "/srv/feeds/BlogThisApps.xml");
        QCOMPARE(feedDemonListFile(), QString("/srv/feeds/BlogThisApps.xml"));
    }

    void programPathIsOnWinesRootDrive_data()
    {
        QTest::addColumn<QString>("unixPath");
        QTest::addColumn<QString>("winePath");
        // The Unix root maps to drive Z:, slashes become backslashes and blanks are kept.
        QTest::newRow("installed") << "/usr/bin/quillora"
                                   << "Z:\\usr\\bin\\quillora";
        QTest::newRow("with blanks") << "/home/my writer/Quillora Build/quillora"
                                     << "Z:\\home\\my writer\\Quillora Build\\quillora";
    }
    void programPathIsOnWinesRootDrive()
    {
        QFETCH(QString, unixPath);
        QFETCH(QString, winePath);
        QCOMPARE(programPathForWine(unixPath), winePath);
    }
};

QTEST_GUILESS_MAIN(TestFeedDemonLocation)
#include "tst_feeddemon_location.moc"
