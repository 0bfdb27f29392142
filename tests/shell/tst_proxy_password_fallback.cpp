/*
 * Checks readProxyPassword and the setup dialog's save when the keyring can't be reached, with a
 * scripted prompter standing in for message boxes. The two tests share one prompter and one run,
 * and they run in their declared order: the first save brings the single expected notice, so the
 * second test's count of 1 shows that no second notice came. storeFileText reads the settings file
 * itself, to check what reaches the disk rather than what readSetting returns.
 */
#include "platform/keyring_credential_store.h"
#include "shell/proxy_password.h"
#include "shell/ql_setup.h"
#include "shell/settings_store.h"
#include "support/scripted_prompter.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

namespace {
QByteArray storeFileText()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora");
    // Syncing flushes pending writes, so the file holds the latest settings before it is read.
    settings.sync();
    QFile file(settings.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void saveDialogWithPassword(const QString& password)
{
    Tfrm_setup dialog({{"Arial"}, 0}, {{"8"}, 0});
    dialog.findChild<QLineEdit*>("ed_ppassword")->setText(password);
    dialog.findChild<QPushButton*>("btn_save")->click();
}
} // namespace

// No session bus, so no keyring: the proxy password lives in memory for the
// run, and the user hears about it once, at the first save.
class TestProxyPasswordFallback : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The test requires that no session bus be set, so the keyring is surely unreachable.
        QVERIFY(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));
        m_prompter = &ScriptedPrompter::install();
    }
    void cleanupTestCase() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    void aClearTextStaysWhileItIsTheOnlyLastingCopy()
    {
        // A clear text set by hand stays after the save, since it is the only copy that outlasts
        // the run.
        writeSetting("p_password", "left-by-hand");
        QCOMPARE(readProxyPassword(), QString("left-by-hand"));
        m_prompter->expectMessage(KeyringCredentialStore::cannotSaveNotice(), Answer::Ok);
        saveDialogWithPassword("left-by-hand");
        QCOMPARE(m_prompter->asked().size(), 1);
        QCOMPARE(readSetting("p_password"), QString("left-by-hand"));
        QCOMPARE(readProxyPassword(), QString("left-by-hand"));
    }

    void aNewPasswordIsKeptInMemoryOnlyAndNotToldTwice()
    {
        saveDialogWithPassword("memory-only-proxy-secret");
        QCOMPARE(m_prompter->asked().size(), 1);
        QCOMPARE(readProxyPassword(), QString("memory-only-proxy-secret"));
        // The new password is not written to the settings.
        QCOMPARE(readSetting("p_password"), QString());
        QVERIFY(!storeFileText().contains("memory-only-proxy-secret"));
        // The file was still written, since it holds useproxy, so the missing password text is
        // meaningful.
        QVERIFY(storeFileText().contains("useproxy"));
    }

private:
    ScriptedPrompter* m_prompter = nullptr;
};

QTEST_MAIN(TestProxyPasswordFallback)
#include "tst_proxy_password_fallback.moc"
