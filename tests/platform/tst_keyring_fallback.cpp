/*
 * Tests KeyringCredentialStore when no session bus exists, so no keyring can be reached. Reads
 * find nothing and raise no prompt, while writes fail, keep the value in that store's memory, and
 * raise the cannot-save warning only once. anyFileHolds scans the folders named by three
 * environment variables to prove that no secret reached disk. The default credentialStore() is
 * checked to fall back in the same way.
 */
#include "platform/credential_store.h"
#include "platform/keyring_credential_store.h"
#include "support/scripted_prompter.h"

#include <QDirIterator>
#include <QtTest>

namespace {
// Every file under the folders the program and the keyring library write to.
bool anyFileHolds(const QByteArray& text)
{
    // Scans hidden files and subfolders too, so a secret written anywhere under these roots is
    // found.
    for (const char* variable : {"QUILLORA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        QDirIterator files(qEnvironmentVariable(variable), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            // Files that cannot be opened are skipped and count as not holding the text.
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
                return true;
        }
    }
    return false;
}
} // namespace

// Without a session bus there is no keyring: passwords live in memory for
// the run and the user is told so once.
class TestKeyringFallback : public QObject {
    Q_OBJECT
private slots:
    // The whole test case depends on there being no session bus address; with one set, the
    // fallback could not be tested.
    void initTestCase() { QVERIFY(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")); }

    void init() { m_prompter = &ScriptedPrompter::install(); }
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    // No message is scripted, so reading must not prompt at all.
    void readingAsksNobody()
    {
        KeyringCredentialStore store("quillora-test");
        QCOMPARE(store.read("Blog/password"), std::nullopt);
        QCOMPARE(store.read("p_password"), std::nullopt);
    }

    void passwordsStayInMemoryAndTheUserIsToldOnce()
    {
        KeyringCredentialStore store("quillora-test");
        m_prompter->expectMessage(KeyringCredentialStore::cannotSaveNotice(), Answer::Ok);
        QVERIFY(!store.write("Blog/password", "memory-only-secret-1"));
        QVERIFY(!store.write("Blog/ftp_password", "memory-only-secret-2"));
        // Three failing writes, but one expected message: the notice comes once per store, and the
        // last write replaces the first value in memory.
        QVERIFY(!store.write("Blog/password", "memory-only-secret-3"));

        QCOMPARE(store.read("Blog/password"), std::optional<QString>("memory-only-secret-3"));
        QCOMPARE(store.read("Blog/ftp_password"), std::optional<QString>("memory-only-secret-2"));
        store.remove("Blog/password");
        QCOMPARE(store.read("Blog/password"), std::nullopt);
        QCOMPARE(m_prompter->asked().size(), 1);

        // The secrets live only in memory, so no file under the watched folders may contain them.
        QVERIFY(!anyFileHolds("memory-only-secret"));
        // Another store instance does not share this store's in-memory values.
        QCOMPARE(KeyringCredentialStore("quillora-test").read("Blog/ftp_password"), std::nullopt);
    }

    void theProgramsStoreFallsBackTheSameWay()
    {
        m_prompter->expectMessage(KeyringCredentialStore::cannotSaveNotice(), Answer::Ok);
        QVERIFY(!credentialStore().write("p_password", "default-store-secret"));
        QCOMPARE(credentialStore().read("p_password"),
                 std::optional<QString>("default-store-secret"));
        QVERIFY(!anyFileHolds("default-store-secret"));
    }

private:
    ScriptedPrompter* m_prompter = nullptr;
};

QTEST_GUILESS_MAIN(TestKeyringFallback)
#include "tst_keyring_fallback.moc"
