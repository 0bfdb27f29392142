#include "account_manager_fixture.h"

#include "accounts/port_field.h"
#include "platform/keyring_control.h"
#include "platform/keyring_credential_store.h"
#include "support/private_keyring.h"
#include "support/scripted_prompter.h"

#include <QLineEdit>

namespace {
const QByteArray HomeAndWork = "[Home]\r\nusername=h\r\n[Work]\r\nusername=w\r\n";

// What the keyring itself holds, asked by a store that has seen nothing of
// the test's run.
std::optional<QString> inTheKeyring(const QString& key)
{
    return KeyringCredentialStore("quillora").read(key);
}

void fileSecrets(const QMap<QString, QString>& secrets)
{
    for (auto secret = secrets.cbegin(); secret != secrets.cend(); ++secret)
        QVERIFY(KeyringCredentialStore("quillora").write(secret.key(), secret.value()));
}

QString text(const Tfrm_accounts& dialog, const char* field)
{
    return control<QLineEdit>(dialog, field)->text();
}

int sectionLines(const QByteArray& catalogue)
{
    int count = 0;
    for (const QByteArray& line : catalogue.split('\n'))
        count += line.startsWith('[');
    return count;
}
} // namespace

// The Account manager on the real catalogue file with its passwords in a real
// keyring: a gnome-keyring on the test's own bus.
class TestAccountManagerKeyring : public QObject {
    Q_OBJECT

    PrivateKeyring m_keyring;
    ScriptedPrompter* m_prompter = nullptr;

    // Confirms the rename of the selected row, types the new name and
    // expects the message that ends the command.
    void renameSelected(const Tfrm_accounts& dialog, const QString& typed, const QString& ending)
    {
        m_prompter->expectMessage(RenameQuestion, Answer::Yes);
        m_prompter->expectInput(QString(), typed);
        m_prompter->expectMessage(ending, Answer::Ok);
        click(dialog, "renameserver");
    }

private slots:
    void initTestCase()
    {
        const QString problem = m_keyring.start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void init()
    {
        m_prompter = &ScriptedPrompter::install();
        installCredentialStore(std::make_unique<KeyringCredentialStore>("quillora"));
    }

    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    void aNameTypedWithBlanksIsSavedOnceAndLoadsBack_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("trailing blank") << "Trailing blog ";
        QTest::newRow("leading blank") << " Trailing blog";
        QTest::newRow("tab and blanks") << "\tTrailing blog  ";
    }
    void aNameTypedWithBlanksIsSavedOnceAndLoadsBack()
    {
        QFETCH(QString, typed);
        writeCatalogue("[alpha]\r\nport=1\r\n");
        {
            Tfrm_accounts dialog(StandardMode);
            dialog.show();
            m_prompter->expectInput(QString(), typed);
            click(dialog, "addserver");
            control<QLineEdit>(dialog, "username")->setText("ann");
            control<QLineEdit>(dialog, "password")->setText("pw of " + typed);
            click(dialog, "details_finish");
            QCOMPARE(dialog.activeAccount(), QString("Trailing blog"));
        }
        QCOMPARE(sectionLines(catalogueBytes()), 2);
        QVERIFY(catalogueBytes().contains("\r\n[Trailing blog]\r\n"));
        QCOMPARE(inTheKeyring("Trailing blog/password"), std::optional<QString>("pw of " + typed));

        Tfrm_accounts reopened(StandardMode);
        reopened.show();
        QCOMPARE(listedNames(reopened), QStringList({"alpha", "Trailing blog"}));
        QCOMPARE(cell(reopened, 1, 1), QString("Yes"));
        openEntry(reopened, "Trailing blog");
        QCOMPARE(text(reopened, "username"), QString("ann"));
        QCOMPARE(text(reopened, "password"), "pw of " + typed);
        QCOMPARE(control<PortField>(reopened, "portnumber")->text(), QString("80"));
    }

    // A file an earlier version filled with twin sections: one entry, read
    // from its first section, and saving it adds no further section.
    void aFileWithTwinSectionsIsOneEntryAndGetsNoMore()
    {
        writeCatalogue("[Trailing blog ]\r\nCreated on=then\r\nport=80\r\n"
                       "[Trailing blog ]\r\naddress=twin.example\r\n"
                       "[trailing BLOG]\r\nusername=twin\r\n");
        {
            Tfrm_accounts dialog(StandardMode);
            dialog.show();
            QCOMPARE(listedNames(dialog), QStringList({"Trailing blog"}));
            openEntry(dialog, "Trailing blog");
            QCOMPARE(control<PortField>(dialog, "portnumber")->text(), QString("80"));
            control<QLineEdit>(dialog, "username")->setText("ann");
            control<QLineEdit>(dialog, "password")->setText("twin pw");
            click(dialog, "details_finish");
        }
        QCOMPARE(sectionLines(catalogueBytes()), 3);
        QVERIFY(catalogueBytes().startsWith("[Trailing blog ]\r\nCreated on=then\r\nport=80\r\n"));
        QVERIFY(ServerCatalogue().isUsable("Trailing blog"));

        Tfrm_accounts reopened(StandardMode);
        openEntry(reopened, "Trailing blog");
        QCOMPARE(text(reopened, "username"), QString("ann"));
        QCOMPARE(text(reopened, "password"), QString("twin pw"));
    }

    void renameOntoAnotherEntryIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("named");
        QTest::newRow("same spelling") << "Work"
                                       << "Work";
        QTest::newRow("other case") << "wORK"
                                    << "wORK";
        QTest::newRow("blanks and brackets") << " [ Work ] "
                                             << "Work";
        QTest::newRow("one bracket") << "[WORK"
                                     << "WORK";
    }
    void renameOntoAnotherEntryIsRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, named);
        writeCatalogue(HomeAndWork);
        fileSecrets({{"Home/password", "home pw"},
                     {"Home/ftp_password", "home ftp"},
                     {"Work/password", "work pw"}});
        Tfrm_accounts dialog(StandardMode);
        dialog.show();
        openEntry(dialog, "Home");
        renameSelected(dialog, typed,
                       "There is already a server named \"" + named +
                           "\". Please choose another name.");
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
        QCOMPARE(m_prompter->asked().last().message.icon, MessageIcon::Error);

        QCOMPARE(catalogueBytes(), HomeAndWork);
        QCOMPARE(listedNames(dialog), QStringList({"Home", "Work"}));
        QCOMPARE(inTheKeyring("Home/password"), std::optional<QString>("home pw"));
        QCOMPARE(inTheKeyring("Home/ftp_password"), std::optional<QString>("home ftp"));
        QCOMPARE(inTheKeyring("Work/password"), std::optional<QString>("work pw"));
        QVERIFY(control<QAbstractButton>(dialog, "details_finish")->isEnabled());
    }

    void renameMovesThePasswordsInTheKeyring_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("newName");
        QTest::newRow("new name") << "Office"
                                  << "Office";
        QTest::newRow("new name with blanks") << "  Office\t"
                                              << "Office";
        QTest::newRow("own name in capitals") << "HOME"
                                              << "HOME";
    }
    void renameMovesThePasswordsInTheKeyring()
    {
        QFETCH(QString, typed);
        QFETCH(QString, newName);
        writeCatalogue(HomeAndWork);
        fileSecrets({{"Home/password", "home pw"}, {"Home/ftp_password", "home ftp"}});
        Tfrm_accounts dialog(StandardMode);
        dialog.show();
        clickRow(dialog, 0);
        renameSelected(dialog, typed, RetrieveAgain);
        QUILLORA_VERIFY_PROMPTER(*m_prompter);

        QCOMPARE(catalogueBytes(),
                 "[" + newName.toUtf8() + "]\r\nusername=h\r\n[Work]\r\nusername=w\r\n");
        QCOMPARE(inTheKeyring(newName + "/password"), std::optional<QString>("home pw"));
        QCOMPARE(inTheKeyring(newName + "/ftp_password"), std::optional<QString>("home ftp"));
        QCOMPARE(inTheKeyring("Home/password"), std::nullopt);
        QCOMPARE(inTheKeyring("Home/ftp_password"), std::nullopt);
        credentialStore().remove(newName + "/password");
        credentialStore().remove(newName + "/ftp_password");
    }

    // A keyring that refuses (locked, its unlock prompt dismissed) makes the
    // rename or deletion fail whole, saying why; once it is unlocked the
    // same command goes through.
    void renameAndDeleteWaitForALockedKeyring_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::newRow("rename") << false;
        QTest::newRow("delete") << true;
    }
    void renameAndDeleteWaitForALockedKeyring()
    {
        QFETCH(bool, deleting);
        writeCatalogue(HomeAndWork);
        fileSecrets({{"Home/password", "home pw"}});
        Tfrm_accounts dialog(StandardMode);
        dialog.show();
        // Runs the command on the first row; `ending` is the message it ends
        // with, if any.
        const auto runCommand = [&](const QString& ending) {
            clickRow(dialog, 0);
            if (deleting) {
                m_prompter->expectMessage(DeleteQuestion, Answer::Yes);
                if (!ending.isEmpty())
                    m_prompter->expectMessage(ending, Answer::Ok);
                click(dialog, "deleteserver");
            } else {
                renameSelected(dialog, "Office", ending);
            }
            QUILLORA_VERIFY_PROMPTER(*m_prompter);
        };
        QCOMPARE(KeyringControl::lockLogin(), QString());
        runCommand(deleting ? "The passwords of \"Home\" could not be removed from the keyring "
                              "(the keyring is locked), so the server was not deleted."
                            : "The passwords of \"Home\" could not be moved in the keyring (the "
                              "keyring is locked), so the server was not renamed.");
        QCOMPARE(catalogueBytes(), HomeAndWork);
        QCOMPARE(listedNames(dialog), QStringList({"Home", "Work"}));

        QCOMPARE(KeyringControl::unlockLogin(), QString());
        QCOMPARE(inTheKeyring("Home/password"), std::optional<QString>("home pw"));
        runCommand(deleting ? QString() : RetrieveAgain);
        QCOMPARE(listedNames(dialog),
                 deleting ? QStringList({"Work"}) : QStringList({"Office", "Work"}));
        QCOMPARE(inTheKeyring("Home/password"), std::nullopt);
        QCOMPARE(inTheKeyring("Office/password"),
                 deleting ? std::nullopt : std::optional<QString>("home pw"));
        credentialStore().remove("Office/password");
    }

    // One save the keyring refused once switched it off for the run: saved
    // accounts then looked unsubscribed and deleting one left its password.
    void aRefusedSaveLeavesTheKeyringInUse()
    {
        writeCatalogue("[alpha]\r\nport=1\r\n[beta]\r\nusername=b\r\n");
        fileSecrets({{"beta/password", "beta pw"}});
        {
            Tfrm_accounts dialog(StandardMode);
            dialog.show();
            openEntry(dialog, "alpha");
            control<QLineEdit>(dialog, "username")->setText("a");
            control<QLineEdit>(dialog, "password")->setText("typed while locked");
            QCOMPARE(KeyringControl::lockLogin(), QString());
            m_prompter->expectMessage(QString(), Answer::Ok);
            click(dialog, "details_finish");
            QUILLORA_VERIFY_PROMPTER(*m_prompter);
            QVERIFY(m_prompter->asked().last().message.text.startsWith(
                "The keyring did not save the password ("));
            QCOMPARE(KeyringControl::unlockLogin(), QString());
        }
        Tfrm_accounts dialog(StandardMode);
        dialog.show();
        QCOMPARE(listedNames(dialog), QStringList({"alpha", "beta"}));
        QCOMPARE(cell(dialog, 0, 1), QString("Yes"));
        QCOMPARE(cell(dialog, 1, 1), QString("Yes"));
        clickRow(dialog, 1);
        m_prompter->expectMessage(DeleteQuestion, Answer::Yes);
        click(dialog, "deleteserver");
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
        QCOMPARE(ServerCatalogue().entries(), QStringList({"alpha"}));
        QCOMPARE(inTheKeyring("beta/password"), std::nullopt);
    }
};

QTEST_MAIN(TestAccountManagerKeyring)
#include "tst_account_manager_keyring.moc"
