/*
 * Checks where the data folder lies and how it is first filled, with QUILLORA_HOME pointed at a
 * temporary directory so that nothing outside that directory is written.
 */
#include "shell/data_folder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestDataFolder : public QObject {
    Q_OBJECT
private slots:
    void followsQuilloraHomeWithTrailingSlash()
    {
        QTemporaryDir dir;
        qputenv("QUILLORA_HOME", dir.path().toUtf8());
        QCOMPARE(dataFolder(), dir.path() + "/");
    }

    void firstStartSeedsCatalogueButNeverOverwritesIt()
    {
        QTemporaryDir dir;
        // The nested path doesn't exist yet, so prepareDataFolder has to create the missing
        // folders before it copies servers.ini from the bundled resource.
        const QString home = dir.path() + "/nested/home";
        qputenv("QUILLORA_HOME", home.toUtf8());
        QVERIFY(prepareDataFolder());
        QFile seeded(home + "/servers.ini");
        QVERIFY(seeded.open(QIODevice::ReadOnly));
        QFile shipped(":/servers.ini");
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QCOMPARE(seeded.readAll(), shipped.readAll());
        seeded.close();

        // A user's own catalogue replaces the seeded copy, and a second prepareDataFolder must
        // leave it byte for byte.
        QVERIFY(seeded.open(QIODevice::WriteOnly | QIODevice::Truncate));
        seeded.write("[mine]\r\n");
        seeded.close();
        QVERIFY(prepareDataFolder());
        QVERIFY(seeded.open(QIODevice::ReadOnly));
        QCOMPARE(seeded.readAll(), QByteArray("[mine]\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_data_folder.moc"
