/*
 * Tests the keyring credential store against a real Secret Service, a gnome-keyring started on a
 * private bus for the whole run. Each test writes, reads and removes secrets through
 * KeyringCredentialStore objects under the service name "quillora-test", and most of them check
 * the outcome through a second, fresh store, so the value must have come from the keyring and not
 * from the first store's memory. The locked, frozen and stopped keyring tests use KeyringControl
 * and PrivateKeyring to break the keyring mid-test, then check lastFailure() and the notices the
 * ScriptedPrompter is scripted to answer. The stopped-keyring test must stay last, because it
 * takes the service off the bus.
 */
#include "platform/credential_store.h"
#include "platform/keyring_credential_store.h"
#include "keyring_control.h"
#include "support/private_keyring.h"
#include "support/scripted_prompter.h"

#include <QtTest>

namespace {
// Expected lastFailure() text for a call refused by a locked collection.
const QString Locked = "the keyring is locked";
// Expected lastFailure() text for a call whose wait for the daemon ran out.
const QString NoAnswer = "the keyring did not answer in time";

// Reads through a new store, which has none of the in-memory copies another store keeps after
// failed writes, so the answer is what the keyring itself holds.
std::optional<QString> inTheKeyring(const QString& key)
{
    return KeyringCredentialStore("quillora-test").read(key);
}
} // namespace

// Against a real Secret Service: a gnome-keyring on a private bus.
class TestKeyringCredentialStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // start() returns an empty string on success, otherwise a description of what went wrong,
        // which QVERIFY2 then prints.
        const QString problem = m_keyring.start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // A fresh scripted prompter before each test, so expectations never carry over from one test
    // to the next.
    void init() { m_prompter = &ScriptedPrompter::install(); }
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    // The second row puts an ampersand, spaces, '=', ';' and non-ASCII letters into the secret to
    // check that they survive the round trip.
    void secretsOutliveTheStoreThatWroteThem_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("secret");
        QTest::newRow("account") << "My Blog/password"
                                 << "s3cret";
        QTest::newRow("ftp, odd characters") << "Blog & Co/ftp_password"
                                             << "p@ss w=rd;é€";
        QTest::newRow("proxy") << "p_password"
                               << "proxy-secret";
    }
    void secretsOutliveTheStoreThatWroteThem()
    {
        QFETCH(QString, key);
        QFETCH(QString, secret);
        QVERIFY(KeyringCredentialStore("quillora-test").write(key, secret));

        KeyringCredentialStore later("quillora-test");
        // Only the keyring can supply this value, since `later` never wrote it.
        QCOMPARE(later.read(key), std::optional<QString>(secret));
        later.remove(key);
        // After remove(), a third store finds nothing, so the entry left the keyring and not just
        // one store's memory.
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
        // Neither a different key prefix nor a different key suffix may reach the entry, and
        // neither may a store with another service name (next line).
        QCOMPARE(store.read("B/password"), std::nullopt);
        QCOMPARE(store.read("A/ftp_password"), std::nullopt);
        QCOMPARE(KeyringCredentialStore("another-program").read("A/password"), std::nullopt);
        store.remove("A/password");
    }

    void removingWhatIsNotThereIsHarmless()
    {
        KeyringCredentialStore store("quillora-test");
        // The result of removing an absent key is ignored; what matters is that the store still
        // writes and reads afterwards.
        store.remove("nobody/password");
        QVERIFY(store.write("still/password", "works"));
        QCOMPARE(store.read("still/password"), std::optional<QString>("works"));
        store.remove("still/password");
    }

    void theProgramsStoreIsTheKeyringUnderItsName()
    {
        // credentialStore() is the program's default store, which must land in the keyring under
        // the service name "quillora".
        QVERIFY(credentialStore().write("p_password", "through the default"));
        QCOMPARE(KeyringCredentialStore("quillora").read("p_password"),
                 std::optional<QString>("through the default"));
        credentialStore().remove("p_password");
    }

    // A locked collection refuses the calls that meet it (its unlock prompt
    // is dismissed, here because none can be shown); once it is unlocked
    // the next calls reach the keyring again.
    void aLockedKeyringFailsItsCallsAndTheNextOnesAskAgain()
    {
        KeyringCredentialStore store("quillora-test");
        QVERIFY(store.write("locked/password", "before"));
        QVERIFY(store.write("locked/ftp_password", "to remove"));
        // lockLogin() returns an empty string on success, like the other KeyringControl calls.
        QCOMPARE(KeyringControl::lockLogin(), QString());

        QCOMPARE(store.read("locked/password"), std::nullopt);
        QCOMPARE(store.lastFailure(), Locked);
        QVERIFY(!store.remove("locked/ftp_password"));
        QCOMPARE(store.lastFailure(), Locked);
        // The write's failure text is only required to be non-empty, so the notice's text is
        // checked after the call, against notSavedNotice() of whatever failure was recorded.
        m_prompter->expectMessage(QString(), Answer::Ok);
        QVERIFY(!store.write("typed/password", "kept for the run"));
        QVERIFY(!store.lastFailure().isEmpty());
        QCOMPARE(m_prompter->asked().last().message.text,
                 KeyringCredentialStore::notSavedNotice(store.lastFailure()));
        // The failed write still kept the value in this store's memory for the run.
        QCOMPARE(store.read("typed/password"), std::optional<QString>("kept for the run"));

        QCOMPARE(KeyringControl::unlockLogin(), QString());
        QCOMPARE(store.read("locked/password"), std::optional<QString>("before"));
        // A successful call clears the failure text left by the locked calls.
        QCOMPARE(store.lastFailure(), QString());
        QVERIFY(store.write("typed/password", "saved now"));
        QVERIFY(store.remove("locked/ftp_password"));
        // Checked through a fresh store, so the new value and the removal both reached the keyring
        // and not only memory.
        QCOMPARE(inTheKeyring("typed/password"), std::optional<QString>("saved now"));
        QCOMPARE(inTheKeyring("locked/ftp_password"), std::nullopt);
        QVERIFY(store.remove("typed/password"));
        QVERIFY(store.remove("locked/password"));
    }

    // A daemon that stops answering fails the call that waits for it; once
    // it answers again, the next call is served by the keyring.
    void aCallThatTimesOutLeavesTheNextOnesToTheKeyring()
    {
        // The three-second limit bounds how long each call waits for the daemon.
        KeyringCredentialStore store("quillora-test", std::chrono::seconds(3));
        QVERIFY(store.write("slow/password", "before"));
        QCOMPARE(KeyringControl::freezeDaemon(), QString());
        // A write that times out shows the not-saved notice with the NoAnswer text.
        m_prompter->expectMessage(KeyringCredentialStore::notSavedNotice(NoAnswer), Answer::Ok);
        QVERIFY(!store.write("slow/ftp_password", "while frozen"));
        QCOMPARE(store.lastFailure(), NoAnswer);
        QCOMPARE(KeyringControl::thawDaemon(), QString());

        // After thawing, calls reach the keyring again, and inTheKeyring confirms it.
        QVERIFY(store.write("answered/password", "after"));
        QVERIFY(store.remove("slow/password"));
        QCOMPARE(inTheKeyring("answered/password"), std::optional<QString>("after"));
        QCOMPARE(inTheKeyring("slow/password"), std::nullopt);
        QVERIFY(store.remove("answered/password"));
        QVERIFY(store.remove("slow/ftp_password"));
    }

    // While the keyring keeps a request waiting (an unlock prompt left open),
    // later calls do not each wait their full time: once a second one has
    // waited in vain they fail at once, until the keyring answers.
    void callsFailAtOnceWhileTheKeyringOwesAnswers()
    {
        // With a one-second limit, the first two reads each wait the full second and fail with
        // NoAnswer; the third fails at once with its own text.
        KeyringCredentialStore store("quillora-test", std::chrono::seconds(1));
        QVERIFY(store.write("owed/password", "kept"));
        QCOMPARE(KeyringControl::freezeDaemon(), QString());
        for (int call = 0; call < 2; ++call) {
            QCOMPARE(store.read("owed/password"), std::nullopt);
            QCOMPARE(store.lastFailure(), NoAnswer);
        }
        QCOMPARE(store.read("owed/password"), std::nullopt);
        QCOMPARE(store.lastFailure(),
                 QString("the keyring has not answered an earlier request yet"));
        QCOMPARE(KeyringControl::thawDaemon(), QString());

        // QTRY_COMPARE retries the read until it returns the value, because the first reads after
        // the thaw may still meet the owed answers.
        QTRY_COMPARE(store.read("owed/password"), std::optional<QString>("kept"));
        QVERIFY(store.remove("owed/password"));
    }

    // Runs last: it takes the Secret Service off the bus.
    void aKeyringThatGoesAwayLeavesPasswordsForThisRunOnly()
    {
        KeyringCredentialStore store("quillora-test");
        QVERIFY(store.write("kept/password", "before"));
        // From here on there is no Secret Service on the bus for the rest of the run.
        m_keyring.stopKeyring();

        // Only one warning is expected for both failed writes; the count check near the end
        // enforces this.
        m_prompter->expectMessage(KeyringCredentialStore::cannotSaveNotice(), Answer::Ok);
        QVERIFY(!store.write("Blog/password", "in memory"));
        QVERIFY(!store.write("Other/password", "also in memory"));
        QCOMPARE(store.read("Blog/password"), std::optional<QString>("in memory"));
        QCOMPARE(store.read("Other/password"), std::optional<QString>("also in memory"));
        // remove() drops the in-memory copy, so the next read finds nothing.
        store.remove("Blog/password");
        QCOMPARE(store.read("Blog/password"), std::nullopt);
        QCOMPARE(m_prompter->asked().size(), 1);
        QCOMPARE(m_prompter->asked().first().message.icon, MessageIcon::Warning);
    }

private:
    // Owns the private keyring for the whole test case; initTestCase starts it.
    PrivateKeyring m_keyring;
    // Set in init() to the prompter installed for the current test.
    ScriptedPrompter* m_prompter = nullptr;
};

QTEST_GUILESS_MAIN(TestKeyringCredentialStore)
#include "tst_keyring_credential_store.moc"
