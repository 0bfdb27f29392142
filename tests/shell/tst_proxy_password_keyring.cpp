/*
 * Checks the proxy password rule with the keyring reachable: readProxyPassword prefers a keyring
 * entry to a clear-text setting, and saving the setup dialog moves the password into the keyring
 * and empties the clear text. init empties both places and installs a fresh prompter before every
 * test, and cleanup checks the prompter after each test, so each test starts with no password
 * stored anywhere.
 */
#include "platform/keyring_credential_store.h"
#include "shell/proxy_password.h"
#include "shell/ql_setup.h"
#include "shell/run_config.h"
#include "shell/settings_store.h"
#include "support/private_keyring.h"
#include "support/scripted_prompter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The proxy password rule against a real Secret Service (a gnome-keyring on a
// private bus), through the program's own credential store.
class TestProxyPasswordKeyring : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // An empty result means the keyring started; otherwise the text describes what went wrong
        // and fails the run.
        const QString problem = m_keyring.start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void init()
    {
        m_prompter = &ScriptedPrompter::install();
        KeyringCredentialStore("quillora").remove("p_password");
        removeSetting("p_password");
    }
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    void theKeyringComesBeforeAClearText()
    {
        writeSetting("p_password", "clear");
        QCOMPARE(readProxyPassword(), QString("clear"));
        // The keyring entry is written after the clear text, so the next read shows the keyring
        // winning while both are present; readRunConfig gives the same value.
        QVERIFY(KeyringCredentialStore("quillora").write("p_password", "protected"));
        QCOMPARE(readProxyPassword(), QString("protected"));
        QCOMPARE(readRunConfig().proxyPassword, QString("protected"));
    }

    void savingTheDialogMovesAClearTextIntoTheKeyring()
    {
        writeSetting("p_password", "old-clear-text");
        Tfrm_setup dialog({{"Arial"}, 0}, {{"8"}, 0});
        // The dialog loads the clear text into its field.
        QCOMPARE(dialog.findChild<QLineEdit*>("ed_ppassword")->text(), QString("old-clear-text"));
        dialog.findChild<QPushButton*>("btn_save")->click();

        // After the save, the setting is empty and the keyring holds the password.
        QCOMPARE(readSetting("p_password"), QString());
        QCOMPARE(KeyringCredentialStore("quillora").read("p_password"),
                 std::optional<QString>("old-clear-text"));
        QCOMPARE(readProxyPassword(), QString("old-clear-text"));
    }

    void aTypedPasswordGoesToTheKeyringOnly()
    {
        Tfrm_setup dialog({{"Arial"}, 0}, {{"8"}, 0});
        dialog.findChild<QLineEdit*>("ed_ppassword")->setText("typed");
        dialog.findChild<QPushButton*>("btn_save")->click();
        QCOMPARE(readSetting("p_password"), QString());
        QCOMPARE(KeyringCredentialStore("quillora").read("p_password"),
                 std::optional<QString>("typed"));
    }

    // Emptying the field removes the keyring entry, and the password then reads as empty even
    // though a clear text was set earlier.
    void anEmptiedPasswordLeavesNoneBehind()
    {
        writeSetting("p_password", "clear");
        QVERIFY(KeyringCredentialStore("quillora").write("p_password", "protected"));
        Tfrm_setup dialog({{"Arial"}, 0}, {{"8"}, 0});
        dialog.findChild<QLineEdit*>("ed_ppassword")->clear();
        dialog.findChild<QPushButton*>("btn_save")->click();
        QCOMPARE(KeyringCredentialStore("quillora").read("p_password"), std::nullopt);
        QCOMPARE(readProxyPassword(), QString());
    }

private:
    // The private keyring lives as long as the test object, so all tests share one bus.
    PrivateKeyring m_keyring;
    ScriptedPrompter* m_prompter = nullptr;
};

QTEST_MAIN(TestProxyPasswordKeyring)
#include "tst_proxy_password_keyring.moc"
