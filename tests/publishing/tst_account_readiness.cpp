/*
 * Drives checkAccountReadiness through table rows that each blank out account values, then checks
 * what the scripted prompter was asked, which window commands were recorded and whether the
 * session's password changed. Each row gives the account name, user name, password and port, the
 * expected error text (empty when none), whether a masked input is asked and what is typed into
 * it, and the readiness the check returns. The other details stay as PublishTestHost sets them.
 */
#include "publish_test_host.h"
#include "support/scripted_prompter.h"

#include <QtTest>

// Each row leaves out one value of a usable account; the check reports the
// first missing one in its order and either opens the Account manager or
// asks for the password.
class AccountReadinessTest : public QObject {
    Q_OBJECT
private slots:
    void check_data();
    void check();
};

void AccountReadinessTest::check_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("asksPassword");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<bool>("ready");

    // These texts are queued on the prompter as the messages it must be shown; each row picks the
    // one for the first value the check finds missing.
    const QString noAccount = "You have to select a server first before you can publish";
    const QString noUser = "No username found, please correct the settings for this account.";
    const QString noPassword = "No password found, please correct the settings for this account.";
    const QString noPort = "No portnumber found, please correct the settings for this account.";

    QTest::newRow("no account") << ""
                                << ""
                                << ""
                                << "" << noAccount << false << "" << false;
    QTest::newRow("no user name") << "blog"
                                  << ""
                                  << "pw"
                                  << "80" << noUser << false << "" << false;
    // User name and password are both empty, yet only the user name error is expected, so the
    // check stops at the first missing value.
    QTest::newRow("no user name comes before no password") << "blog"
                                                           << ""
                                                           << ""
                                                           << "" << noUser << false << "" << false;
    QTest::newRow("no password, one typed") << "blog"
                                            << "ann"
                                            << ""
                                            << "80" << noPassword << true << "typed" << true;
    // The port is empty but the row still ends ready after a password is typed, so the port is not
    // checked once the password prompt is answered.
    QTest::newRow("no password and no port: the port is not looked at")
        << "blog"
        << "ann"
        << ""
        << "" << noPassword << true << "typed" << true;
    // An empty answer to the password prompt still counts as ready, and the session password ends
    // up empty.
    QTest::newRow("no password, empty answer goes on") << "blog"
                                                       << "ann"
                                                       << ""
                                                       << "80" << noPassword << true << "" << true;
    QTest::newRow("no port") << "blog"
                             << "ann"
                             << "pw"
                             << "" << noPort << false << "" << false;
    // A complete account shows no message, asks nothing, records no command and returns true.
    QTest::newRow("usable") << "blog"
                            << "ann"
                            << "pw"
                            << "80"
                            << "" << false << "" << true;
}

void AccountReadinessTest::check()
{
    QFETCH(QString, account);
    QFETCH(QString, error);
    QFETCH(bool, asksPassword);
    QFETCH(QString, typedPassword);
    QFETCH(bool, ready);

    // A fresh host for each row; only user name, password and port are overridden, so address,
    // path and folder name keep the host's values.
    PublishTestHost host;
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(QString, port);
    host.session.details.username = username;
    host.session.details.password = password;
    host.session.details.port = port;

    // Expectations are queued in the order the check must ask them: the error message first, then
    // the password input.
    ScriptedPrompter& prompter = ScriptedPrompter::install();
    if (!error.isEmpty())
        prompter.expectMessage(error, Answer::Ok);
    if (asksPassword)
        prompter.expectInput(QString(), typedPassword);

    // The row's account name is passed directly instead of the session's, which lets the first row
    // pass an empty one.
    QCOMPARE(checkAccountReadiness(account, host.session.details, host.commands), ready);
    QUILLORA_VERIFY_PROMPTER(prompter);

    // Every error is shown with the error icon and comes after the error sound, recorded as the
    // first command; with no error nothing is recorded at all.
    if (!error.isEmpty()) {
        QCOMPARE(prompter.asked().first().message.icon, MessageIcon::Error);
        QCOMPARE(host.commands.calls.first(), QString("sound errorsound"));
    } else {
        QVERIFY(host.commands.calls.isEmpty());
    }
    // The Account manager opens only for errors not followed by a password prompt (no account, no
    // user name, no port), and it is then the last recorded command.
    const bool opensManager = !error.isEmpty() && !asksPassword;
    QCOMPARE(host.commands.calls.contains("accountManager"), opensManager);
    if (opensManager)
        QCOMPARE(host.commands.calls.last(), QString("accountManager"));
    // The prompt has a fixed caption, no label, no initial text and masked input; whatever is
    // typed, even nothing, replaces the session password, and without a prompt the row's password
    // stays.
    if (asksPassword) {
        const InputRequest& input = prompter.asked().last().input;
        QCOMPARE(input.caption, QString("Please enter password"));
        QCOMPARE(input.label, QString());
        QCOMPARE(input.initial, QString());
        QVERIFY(input.masked);
        QCOMPARE(host.session.details.password, typedPassword);
    } else {
        QCOMPARE(host.session.details.password, password);
    }
}

QTEST_MAIN(AccountReadinessTest)
#include "tst_account_readiness.moc"
