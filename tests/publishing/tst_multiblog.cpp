/*
 * Drives the crosspost dialog Tfrm_multiblog against two sandbox XML-RPC servers, one whose
 * account keeps the title inside the content and one that does not. Each test writes accounts and
 * a preset list to disk, opens the dialog through CrosspostDialog, queues the prompts it expects
 * on the ScriptedPrompter installed by init, clicks Publish, and then reads back the blogger calls
 * each server recorded. cleanup checks the queued prompts against those asked, so expectMessage
 * and expectInput calls must be queued in the order the dialog asks.
 */
#include "accounts/two_sandboxes.h"
#include "accounts/server_catalogue.h"
#include "modal_driver.h"
#include "publish_fixture.h"
#include "publishing/ql_multiblog.h"
#include "support/scripted_prompter.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {
const QString Host = QStringLiteral("127.0.0.1");
const QString Path = QStringLiteral("/RPC2");
// The title carries markup: TitledEntry shows it reaching the titled account as a title line with
// the bold tags gone, followed by a newline and the text.
const CrosspostEntry Entry{QStringLiteral("<p>Hello from the coast</p>"),
                           QStringLiteral("<b>Day one</b>")};
// As an XML reader gives it back: CR LF read as LF.
const QString TitledEntry = QStringLiteral("<title>Day one</title>\n<p>Hello from the coast</p>");

// The third field is left empty, so the blog ids the posts go to come from the account's blog list
// matched by name. That is why case, duplicate and missing names matter below.
PresetRow row(const QString& blog, const QString& account, bool ticked = true)
{
    return {blog, Host, QString(), account, ticked, Path};
}

// The blog ids and contents of the posts a server received, in order.
QList<std::pair<QString, QString>> posts(SandboxServer& server)
{
    QList<std::pair<QString, QString>> found;
    // In blogger.newPost the parameter at index 1 is the blog id and index 4 the content, as in
    // the Blogger API; index 3 is the password and index 5 the publish flag, which tests below
    // read directly.
    for (const RpcCall& call : callsOf(server, "blogger.newPost"))
        found.append({call.params.value(1), call.params.value(4)});
    return found;
}

// Keeps the dialog as a member so it lives for the whole block; the widgets returned by list and
// publish belong to it and must not be used after it is gone.
struct CrosspostDialog {
    QTreeWidget* list() { return dialog.findChild<QTreeWidget*>("bloglist"); }
    QPushButton* publish() { return dialog.findChild<QPushButton*>("publishbutton"); }

    // Shows the dialog with the entry and waits until it is filled.
    void open(int rows)
    {
        dialog.setEntry(Entry);
        dialog.show();
        // QTRY_COMPARE spins the event loop until the count matches or times out, because the rows
        // appear only after show.
        QTRY_COMPARE(list()->topLevelItemCount(), rows);
    }

    Tfrm_multiblog dialog;
};
} // namespace

// The crosspost dialog and its run against two sandbox blog servers.
class MultiblogTest : public QObject {
    Q_OBJECT
private slots:
    // A fresh prompter is installed before every test function, and m_prompter keeps the reference
    // that install returns.
    void init() { m_prompter = &ScriptedPrompter::install(); }
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    void looksAsItShould();
    void untickedRowsLeaveTheListOnly();
    void noPresetListOffersToCreateOne_data();
    void noPresetListOffersToCreateOne();
    void threeRowsOnTwoAccounts();
    void twoBlogsOfOneNameBothGetThePost();
    void passwordAskedOncePerRow();
    void refusingBlogDoesNotStopTheRun();
    void failedBlogListEndsTheRun_data();
    void failedBlogListEndsTheRun();
    void vanishedBlogIsNotTried();

private:
    // Reads the text of the most recent prompt; constLast needs at least one prompt to have been
    // asked.
    QString lastMessage() const { return m_prompter->asked().constLast().message.text; }

    ScriptedPrompter* m_prompter = nullptr;
};

void MultiblogTest::looksAsItShould()
{
    Tfrm_multiblog dialog;
    QCOMPARE(dialog.windowTitle(), QString("Crosspost"));
    QCOMPARE(dialog.findChild<QLabel*>("heading")->text(),
             QString("Crossposting (post to multiple blogs)"));
    QCOMPARE(dialog.findChild<QPushButton*>("publishbutton")->text(), QString("&Publish"));
    auto* list = dialog.findChild<QTreeWidget*>("bloglist");
    QCOMPARE(list->headerItem()->text(0), QString("Blog name"));
    // Only column 0 stays visible; every further column is hidden.
    for (int column = 1; column < list->columnCount(); ++column)
        QVERIFY(list->isColumnHidden(column));
    // Equal minimum and maximum sizes keep the dialog from being resized.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
}

void MultiblogTest::untickedRowsLeaveTheListOnly()
{
    TwoSandboxes servers;
    QVERIFY(servers.running());
    servers.writeAnnAndBob();
    // Three stored rows, with the middle one, Diary for Bob, unticked.
    const QList<PresetRow> stored{row("Travel", "Ann"), row("Diary", "Bob", false),
                                  row("Food", "Ann")};
    writePresetList(presetListPath(), stored);
    // The file's bytes are kept to show later that publishing does not rewrite the preset list.
    const QByteArray file = TwoSandboxes::fileBytes(presetListPath());
    {
        CrosspostDialog crosspost;
        // All three stored rows are listed, the unticked one included.
        crosspost.open(3);
        QCOMPARE(crosspost.dialog.rows(), stored);
        QCOMPARE(crosspost.list()->topLevelItem(1)->checkState(0), Qt::Unchecked);
        // Unticking Food happens only in the widget, so the run leaves out two rows and posts to
        // Travel alone.
        crosspost.list()->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        m_prompter->expectMessage("", Answer::Ok);
        crosspost.publish()->click();
        // After the run the dialog's rows shrink to the ticked ones: only Travel remains, with one
        // post on the titled server.
        QCOMPARE(crosspost.dialog.rows(), QList<PresetRow>{row("Travel", "Ann")});
        QCOMPARE(posts(*servers.titled).size(), 1);
    }
    // The inner block has ended, so the first dialog is destroyed before the file is compared.
    QCOMPARE(TwoSandboxes::fileBytes(presetListPath()), file);
    CrosspostDialog again;
    again.open(3);
    // A new dialog reads Food as ticked again, as stored.
    QCOMPARE(again.list()->topLevelItem(2)->checkState(0), Qt::Checked);
}

void MultiblogTest::noPresetListOffersToCreateOne_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("No") << Answer::No;
    QTest::newRow("Yes") << Answer::Yes;
}

void MultiblogTest::noPresetListOffersToCreateOne()
{
    QFETCH(Answer, answer);
    TwoSandboxes servers;
    QVERIFY(servers.running());
    m_prompter->expectMessage("You have not defined a preset list of servers to post to.  \r\n"
                              "Do you want to define those now?",
                              answer);
    QString opened;
    // Only a Yes opens the preset editor as a modal dialog; the handler records its title and
    // closes it with its quit button.
    if (answer == Answer::Yes) {
        whenModal([&opened](QDialog& dialog) {
            opened = dialog.windowTitle();
            dialog.findChild<QPushButton*>("quitbutton")->click();
        });
    }
    CrosspostDialog crosspost;
    crosspost.dialog.show();
    // The question is asked after show returns, hence the wait.
    QTRY_COMPARE(m_prompter->asked().size(), 1);
    QCOMPARE(m_prompter->asked()[0].message.icon, MessageIcon::Warning);
    QCOMPARE(m_prompter->asked()[0].message.buttons, MessageButtons::YesNo);
    QTRY_COMPARE(opened, answer == Answer::Yes ? QString("Publish preset") : QString());
    // Neither answer fills the list, since no preset list was written.
    QCOMPARE(crosspost.list()->topLevelItemCount(), 0);

    // Publishing with an empty list only warns: the dialog stays open and outcome gives nothing.
    m_prompter->expectMessage(
        "You did not select a server(s) to post to, please adjust and try again", Answer::Ok);
    crosspost.publish()->click();
    QVERIFY(crosspost.dialog.isVisible());
    QVERIFY(!crosspost.dialog.outcome());
}

// GetUsersBlogs once per row; the account that keeps titles inside the
// content gets the title line, the other the entry as it is.
void MultiblogTest::threeRowsOnTwoAccounts()
{
    TwoSandboxes servers;
    QVERIFY(servers.running());
    servers.writeAnnAndBob();
    writePresetList(presetListPath(),
                    {row("Travel", "Ann"), row("Recipes", "Bob"), row("Food", "Ann")});
    CrosspostDialog crosspost;
    crosspost.open(3);
    m_prompter->expectMessage("The entry was posted to every blog:\r\n"
                              "    Travel (Ann)\r\n    Recipes (Bob)\r\n    Food (Ann)\r\n",
                              Answer::Ok);
    crosspost.publish()->click();

    // Ann has two rows, Travel and Food, so her server is asked for its blogs twice and Bob's
    // once.
    QCOMPARE(callsOf(*servers.titled, "blogger.getUsersBlogs").size(), 2);
    QCOMPARE(callsOf(*servers.plain, "blogger.getUsersBlogs").size(), 1);
    using Posts = QList<std::pair<QString, QString>>;
    // Travel resolves to blog 7 and Food to 8 on Ann's server, both getting the title line;
    // Recipes becomes blog 5 on Bob's server with the entry text untouched.
    QCOMPARE(posts(*servers.titled), Posts({{"7", TitledEntry}, {"8", TitledEntry}}));
    QCOMPARE(posts(*servers.plain), Posts({{"5", Entry.text}}));
    QCOMPARE(callsOf(*servers.titled, "blogger.newPost")[0].params.value(5), QString("1"));
    QCOMPARE(m_prompter->asked().constLast().message.icon, MessageIcon::Information);
    // Every row took the entry, so the dialog is accepted and allTook holds.
    QCOMPARE(crosspost.dialog.result(), int(QDialog::Accepted));
    QVERIFY(crosspost.dialog.outcome()->allTook());
}

void MultiblogTest::twoBlogsOfOneNameBothGetThePost()
{
    TwoSandboxes servers;
    QVERIFY(servers.running());
    servers.writeAnnAndBob();
    writePresetList(presetListPath(), {row("Diary", "Bob")});
    CrosspostDialog crosspost;
    crosspost.open(1);
    m_prompter->expectMessage("", Answer::Ok);
    crosspost.publish()->click();
    using Posts = QList<std::pair<QString, QString>>;
    // Bob's server has two blogs named Diary, ids 3 and 4; the one row posts to both and is listed
    // twice in took.
    QCOMPARE(posts(*servers.plain), Posts({{"3", Entry.text}, {"4", Entry.text}}));
    QCOMPARE(crosspost.dialog.outcome()->took, QStringList({"Diary (Bob)", "Diary (Bob)"}));
}

void MultiblogTest::passwordAskedOncePerRow()
{
    TwoSandboxes servers;
    QVERIFY(servers.running());
    // Ann has the stored password "secret" and Bob none, so only Bob's rows prompt.
    servers.writeAccounts({{"Ann", servers.titled.get(), "secret", QString()},
                           {"Bob", servers.plain.get(), QString(), QString()}});
    writePresetList(presetListPath(),
                    {row("Recipes", "Bob"), row("Travel", "Ann"), row("Diary", "Bob")});
    CrosspostDialog crosspost;
    crosspost.open(3);
    // Bob has two rows, Recipes and Diary, and each asks on its own, so two inputs are queued
    // before the summary.
    m_prompter->expectInput(QString(), "pw");
    m_prompter->expectInput(QString(), "pw");
    m_prompter->expectMessage("", Answer::Ok);
    crosspost.publish()->click();

    QCOMPARE(m_prompter->asked().size(), 3);
    for (int i = 0; i < 2; ++i) {
        const InputRequest& asked = m_prompter->asked()[i].input;
        QCOMPARE(asked.caption, QString("Please enter password"));
        QCOMPARE(asked.initial, QString());
        QVERIFY(asked.masked);
    }
    // Recipes gives one post and Diary two, one per blog of that name, so Bob's server gets three
    // posts, each with "pw".
    QCOMPARE(posts(*servers.plain).size(), 3);
    QCOMPARE(posts(*servers.titled).size(), 1);
    for (const RpcCall& call : callsOf(*servers.plain, "blogger.newPost"))
        QCOMPARE(call.params.value(3), QString("pw"));
    // Asked for, used, and not kept.
    QCOMPARE(ServerCatalogue().password("Bob"), QString());
}

void MultiblogTest::refusingBlogDoesNotStopTheRun()
{
    TwoSandboxes servers;
    QVERIFY(servers.running());
    servers.writeAnnAndBob();
    writePresetList(presetListPath(), {row("Travel", "Ann"), row("Recipes", "Bob")});
    // The blog list goes out as it is; the post is refused.
    QVERIFY(servers.titled->scriptNextAnswer({}));
    QVERIFY(servers.titled->scriptNextAnswer(
        SandboxServer::Answer::replacing(faultAnswer("Posting is closed"))));
    CrosspostDialog crosspost;
    crosspost.open(2);
    // The refusal is shown at once with the fault text; the run then goes on to Recipes and ends
    // with the summary.
    m_prompter->expectMessage("Posting is closed", Answer::Ok);
    m_prompter->expectMessage("Posted to:\r\n    Recipes (Bob)\r\n\r\n"
                              "Refused by:\r\n    Travel (Ann): Posting is closed\r\n\r\n"
                              "The entry stays in the editor, so that you can post it again.",
                              Answer::Ok);
    crosspost.publish()->click();
    // A partly refused run ends with a warning, yet the dialog is still accepted and allTook is
    // false.
    QCOMPARE(m_prompter->asked().constLast().message.icon, MessageIcon::Warning);
    QCOMPARE(posts(*servers.plain).size(), 1);
    QCOMPARE(crosspost.dialog.result(), int(QDialog::Accepted));
    QVERIFY(!crosspost.dialog.outcome()->allTook());
}

void MultiblogTest::failedBlogListEndsTheRun_data()
{
    // "account gone" names an account that was never written, so the second row asks for a
    // password, answered empty, and fails with the message given in error.
    QTest::addColumn<bool>("accountGone");
    QTest::addColumn<QString>("error");
    QTest::newRow("server fault") << false << "Blogs are resting";
    QTest::newRow("account gone") << true << "'' is not a valid integer value";
}

// The second of three rows cannot list its blogs: the first took the entry,
// the second and third were never tried, and the dialog stays open.
void MultiblogTest::failedBlogListEndsTheRun()
{
    QFETCH(bool, accountGone);
    QFETCH(QString, error);
    TwoSandboxes servers;
    QVERIFY(servers.running());
    servers.writeAnnAndBob();
    const QString second = accountGone ? "Gone" : "Bob";
    writePresetList(presetListPath(),
                    {row("Travel", "Ann"), row("Recipes", second), row("Food", "Ann")});
    // In the "server fault" row, Bob's server answers its first call, the blog list, with the
    // fault.
    QVERIFY(servers.plain->scriptNextAnswer(
        SandboxServer::Answer::replacing(faultAnswer("Blogs are resting"))));
    CrosspostDialog crosspost;
    crosspost.open(3);
    if (accountGone)
        m_prompter->expectInput(QString(), QString());
    m_prompter->expectMessage(error, Answer::Ok);
    m_prompter->expectMessage("Posted to:\r\n    Travel (Ann)\r\n\r\nNot tried:\r\n    Recipes (" +
                                  second + "): the blog list could not be fetched: " + error +
                                  "\r\n    Food (Ann)\r\n\r\n"
                                  "The entry stays in the editor, so that you can post it again.",
                              Answer::Ok);
    crosspost.publish()->click();
    const auto& asked = m_prompter->asked();
    // The message just before the summary, the failure itself, carries the error icon.
    QCOMPARE(asked[asked.size() - 2].message.icon, MessageIcon::Error);
    // Ann's server got only Travel's post: Food comes after the failing row and was never tried.
    QCOMPARE(posts(*servers.titled).size(), 1);
    QCOMPARE(posts(*servers.plain).size(), 0);
    // Unlike a refused post, a failed blog list keeps the dialog open with all three rows.
    QVERIFY(crosspost.dialog.isVisible());
    QCOMPARE(crosspost.dialog.rows().size(), 3);
}

void MultiblogTest::vanishedBlogIsNotTried()
{
    TwoSandboxes servers;
    QVERIFY(servers.running());
    servers.writeAnnAndBob();
    // "travel" is lowercase while Ann's blog is named "Travel", so the name does not match, no
    // post is sent, the row lands in notTried, and the dialog is still accepted.
    writePresetList(presetListPath(), {row("travel", "Ann"), row("Recipes", "Bob")});
    CrosspostDialog crosspost;
    crosspost.open(2);
    m_prompter->expectMessage("", Answer::Ok);
    crosspost.publish()->click();
    QCOMPARE(posts(*servers.titled).size(), 0);
    QCOMPARE(crosspost.dialog.outcome()->notTried,
             QStringList({"travel (Ann): the account has no blog of this name any more"}));
    QCOMPARE(crosspost.dialog.result(), int(QDialog::Accepted));
}

QTEST_MAIN(MultiblogTest)
#include "tst_multiblog.moc"
