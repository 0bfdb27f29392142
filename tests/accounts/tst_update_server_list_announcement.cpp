/*
 * Checks how readAnnouncement turns announcement bytes and the address they came from into an
 * UpdateAnnouncement, and how announcementAddress forms that address from a lists location. The
 * section name is matched without case, list names are resolved against the announcement's address
 * as URLs, and missing keys fall back to a no-update default.
 */
#include "accounts/update_announcement.h"

#include <QtTest>

// Reading the announcement: its defaults, and where the lists it names are.
class TestUpdateServerListAnnouncement : public QObject {
    Q_OBJECT
private slots:
    void listsAreFoundBesideTheAnnouncement_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("resolved");
        // Two base addresses: a web one with a port, and a file one whose folder name keeps its
        // %20 escape.
        const QString web = "http://lists.example:8080/quillora/server_update_list.ini";
        const QString shipped = "file:///opt/my%20data/serverlist/server_update_list.ini";
        QTest::newRow("beside, on the web")
            << web << QByteArray("servers.ini") << "http://lists.example:8080/quillora/servers.ini";
        // Relative names resolve like URL references, so "../" climbs one folder above the
        // announcement's.
        QTest::newRow("a folder up") << web << QByteArray("../old/servers.ini")
                                     << "http://lists.example:8080/old/servers.ini";
        // Surrounding blanks are trimmed, and a full address replaces the base entirely.
        QTest::newRow("full address elsewhere")
            << web << QByteArray(" https://other.example/s.ini ") << "https://other.example/s.ini";
        QTest::newRow("beside, shipped") << shipped << QByteArray("servers.ini")
                                         << "file:///opt/my%20data/serverlist/servers.ini";
        // An empty value gives an empty address, not the base folder.
        QTest::newRow("empty names no list") << web << QByteArray("") << "";
    }
    void listsAreFoundBesideTheAnnouncement()
    {
        QFETCH(QString, address);
        QFETCH(QByteArray, path);
        QFETCH(QString, resolved);
        // The same value goes to path and deletelist, so one expectation covers both;
        // "[Update_Information]" shows the section name is read without case.
        const UpdateAnnouncement announcement =
            readAnnouncement("[Update_Information]\r\nupdate=yes\r\npath=" + path +
                                 "\r\ndeletelist=" + path + "\r\n",
                             address);
        QCOMPARE(announcement.path, resolved);
        QCOMPARE(announcement.deletelist, resolved);
    }

    void absentKeysReadAsNoUpdate()
    {
        const UpdateAnnouncement announcement =
            readAnnouncement("[elsewhere]\r\nupdate=yes\r\n", "http://lists.example/x.ini");
        QCOMPARE(announcement.update, QString("no"));
        QCOMPARE(announcement.message, QString("Sorry no updates available"));
        QCOMPARE(announcement.path, QString());
        QCOMPARE(announcement.deletelist, QString());
    }

    void addressAppendsTheAnnouncementsName()
    {
        QCOMPARE(announcementAddress("http://lists.example/quillora"),
                 QString("http://lists.example/quillora/server_update_list.ini"));
    }
};

QTEST_MAIN(TestUpdateServerListAnnouncement)
#include "tst_update_server_list_announcement.moc"
