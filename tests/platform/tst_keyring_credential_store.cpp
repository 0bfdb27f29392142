#include "platform/credential_store.h"
#include "platform/keyring_credential_store.h"
#include "support/private_keyring.h"
#include "support/scripted_prompter.h"

#include <QtTest>

// Against a real Secret Service: a gnome-keyring on a private bus.
class TestKeyringCredentialStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString problem = m_keyring.start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void init() { m_prompter = &ScriptedPrompter::install(); }
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    void secretsOutliveTheStoreThatWroteThem_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("secret");
        QTest::newRow("account") << "My Blog/password" << "s3cret";
        QTest::newRow("ftp, odd characters") << "Blog & Co/ftp_password" << "p@ss w=rd;é€";
        QTest::newRow("proxy") << "p_password" << "proxy-secret";
    }
    void secretsOutliveTheStoreThatWroteThem()
    {
        QFETCH(QString, key);
        QFETCH(QString, secret);
        QVERIFY(KeyringCredentialStore("quillora-test").write(key, secret));

        KeyringCredentialStore later("quillora-test");
        QCOMPARE(later.read(key), std::optional<QString>(secret));
        later.remove(key);
        QCOMPARE(KeyringCredentialStore("quillora-test").read(key), std::nullopt);
    }

    void aNewSecretReplacesTheOldOne()
    {
        KeyringCredentialStore store("quillora-test");
        QVERIFY(store.write("Blog/password", "first"));
        QVERIFY(store.write("Blog/password", "second"));
        QCOMPARE(KeyringCredentialStore("quillora-test").read("Blog/password"),
                 std::optional<QString>("second"));
    }

    void keysAndServicesAreKeptApart()
    {
        KeyringCredentialStore store("quillora-test");
        QVERIFY(store.write("A/password", "for A"));
        QCOMPARE(store.read("B/password"), std::nullopt);
        QCOMPARE(store.read("A/ftp_password"), std::nullopt);
        QCOMPARE(KeyringCredentialStore("another-program").read("A/password"), std::nullopt);
        store.remove("A/password");
    }

    void removingWhatIsNotThereIsHarmless()
    {
        KeyringCredentialStore store("quillora-test");
        store.remove("nobody/password");
        QVERIFY(store.write("still/password", "works"));
        QCOMPARE(store.read("still/password"), std::optional<QString>("works"));
        store.remove("still/password");
    }

    void theProgramsStoreIsTheKeyringUnderItsName()
    {
        QVERIFY(credentialStore().write("p_password", "through the default"));
        QCOMPARE(KeyringCredentialStore("quillora").read("p_password"),
                 std::optional<QString>("through the default"));
        credentialStore().remove("p_password");
    }

    // Runs last: it takes the Secret Service off the bus.
    void aKeyringThatGoesAwayLeavesPasswordsForThisRunOnly()
    {
        KeyringCredentialStore store("quillora-test");
        QVERIFY(store.write("kept/password", "before"));
        m_keyring.stopKeyring();

        m_prompter->expectMessage(KeyringCredentialStore::cannotSaveNotice(), Answer::Ok);
        QVERIFY(!store.write("Blog/password", "in memory"));
        QVERIFY(!store.write("Other/password", "also in memory"));
        QCOMPARE(store.read("Blog/password"), std::optional<QString>("in memory"));
        QCOMPARE(store.read("Other/password"), std::optional<QString>("also in memory"));
        store.remove("Blog/password");
        QCOMPARE(store.read("Blog/password"), std::nullopt);
        QCOMPARE(m_prompter->asked().size(), 1);
        QCOMPARE(m_prompter->asked().first().message.icon, MessageIcon::Warning);
    }

private:
    PrivateKeyring m_keyring;
    ScriptedPrompter* m_prompter = nullptr;
};

QTEST_GUILESS_MAIN(TestKeyringCredentialStore)
#include "tst_keyring_credential_store.moc"
