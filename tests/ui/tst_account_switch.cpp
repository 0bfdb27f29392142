// Posts are deleted from the server through the main window's current
// client. After the user changes the active account, a deletion must reach
// the server of the new account, never the one of the account before.
#include "support/sandbox_server.h"
#include "support/scripted_prompter.h"

#include "accounts/server_catalogue.h"
#include "documents/article_panel.h"
#include "documents/article_tree.h"
#include "documents/document_folders.h"
#include "editing/editor_test_main.h"
#include "platform/session_credential_store.h"
#include "shell/data_folder.h"
#include "ui/active_account.h"
#include "ui/main_toolbar.h"
#include "ui/menu_entries.h"
#include "ui/ql_main.h"
#include "ui/window_part.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

namespace {
// Used both as catalogue section names and as menu captions.
const QString Ann = "Ann's blog";
const QString Bob = "Bob's blog";

// A sandbox with one user, whose one blog holds one post.
std::unique_ptr<SandboxServer> startSandbox(const QTemporaryDir& dir, const QString& user,
                                            const QString& password)
{
    // Each sandbox gets its own JSON file holding one user, one blog and one post whose title
    // reads "By <user>". That title is how the test later recognises Bob's post.
    const QString config = dir.filePath(user + ".json");
    QFile file(config);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral(R"({"users": [{"username": "%1", "password": "%2"}],
            "blogs": [{"blogid": "1", "blogName": "Notes of %1", "posts": [
              {"author": "%1", "dateCreated": "20240301T08:00:00",
               "content": "<title>By %1</title><p>Text</p>"}]}]})")
                       .arg(user, password)
                       .toUtf8());
    // Closed before the server starts, so the whole file is on disk when it is read.
    file.close();
    return std::make_unique<SandboxServer>(SandboxServer::Options{config, QString()});
}

QByteArray catalogueEntry(const QString& name, const SandboxServer& sandbox, const QString& user,
                          const QString& password)
{
    // One INI section per account, pointing at that sandbox's own host, port and path with the
    // user's credentials and allowsdelete=yes. Two entries joined together make a two-account
    // catalogue.
    return QStringLiteral("[%1]\r\naddress=%2\r\nport=%3\r\npath=%4\r\nusername=%5\r\n"
                          "password=%6\r\nallowsdelete=yes\r\n")
        .arg(name, sandbox.host(), QString::number(sandbox.port()), sandbox.rpcPath(), user,
             password)
        .toUtf8();
}

// Only the XML-RPC calls naming blogger.deletePost count, so fetch traffic does not affect the
// result.
QList<QByteArray> deletions(SandboxServer& sandbox)
{
    QList<QByteArray> bodies;
    for (const SandboxServer::Request& request : sandbox.receivedRequests()) {
        if (request.body.contains("<methodName>blogger.deletePost</methodName>"))
            bodies << request.body;
    }
    return bodies;
}

// The main window with an Account manager that finishes with a chosen entry.
class Window : public Tfrm_main {
public:
    Window()
        : Tfrm_main({"/NOSPLASH"})
    {
    }
    QString finishWith;

protected:
    // Skips the dialog and loads `finishWith` from a fresh catalogue, as if the user had finished
    // the Account manager with that entry. The bool result is passed back as the manager's
    // outcome.
    bool openAccountManager() override
    {
        return loadActiveAccount(session(), finishWith, ServerCatalogue());
    }
};
} // namespace

class TestAccountSwitch : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The data folder and posts root must sit under the test home. Removing the posts root
        // drops posts saved by earlier runs.
        QVERIFY(qEnvironmentVariableIsSet("QUILLORA_HOME"));
        QDir(postsRoot()).removeRecursively();
        installCredentialStore(std::make_unique<SessionCredentialStore>());
    }

    void deletionGoesToTheServerOfTheNewAccount_data()
    {
        QTest::addColumn<bool>("throughAccountManager");
        // The same switch is tested through the two paths a user has: picking from the accounts
        // drop-down, or finishing the Account manager.
        QTest::newRow("accounts menu") << false;
        QTest::newRow("Account manager finished") << true;
    }

    void deletionGoesToTheServerOfTheNewAccount()
    {
        QFETCH(bool, throughAccountManager);
        QTemporaryDir dir;
        // Two separate servers, each knowing only its own user, so a request that reaches the
        // wrong server is visible.
        const std::unique_ptr<SandboxServer> annServer = startSandbox(dir, "ann", "ann-secret");
        const std::unique_ptr<SandboxServer> bobServer = startSandbox(dir, "bob", "bob-secret");
        QVERIFY2(annServer->isRunning(), qPrintable(annServer->errorString()));
        QVERIFY2(bobServer->isRunning(), qPrintable(bobServer->errorString()));
        QFile catalogue(dataFolder() + "servers.ini");
        QVERIFY(catalogue.open(QIODevice::WriteOnly | QIODevice::Truncate));
        catalogue.write(catalogueEntry(Ann, *annServer, "ann", "ann-secret") +
                        catalogueEntry(Bob, *bobServer, "bob", "bob-secret"));
        catalogue.close();
        auto& prompter = ScriptedPrompter::install();

        Window window;
        window.readconfig();
        // Bob's post is fetched first; then Ann's refresh makes her client
        // the current one.
        window.setuserdetails(Bob);
        window.refreshremote();
        window.setuserdetails(Ann);
        window.refreshremote();
        QVERIFY(window.session().hasClient());

        if (throughAccountManager) {
            window.finishWith = Bob;
            // The Account manager path asks the download question; No keeps the test from fetching
            // again.
            prompter.expectMessage("Do you want to download your documents?", Answer::No);
            windowPart<MainToolbar>(window).accountManager()->trigger();
        } else {
            // Triggering the drop-down entry is what a user click does; the caption is the account
            // name as written.
            QAction* bob = entry(*windowPart<MainToolbar>(window).accountsDropDown(), "Bob's blog");
            QVERIFY(bob);
            bob->trigger();
        }
        QCOMPARE(window.session().accountName, Bob);

        ArticleTree& tree = windowPart<ArticlePanel>(window).tree();
        QTreeWidgetItem* post = nullptr;
        // Takes the first item at tree level 2, the level this test treats as a post.
        for (QTreeWidgetItemIterator it(&tree); *it && !post; ++it) {
            if (ArticleTree::level(*it) == 2)
                post = *it;
        }
        QVERIFY(post);
        // The selected post must be Bob's, so the deletion concerns the new account's content.
        QVERIFY2(post->text(0).contains("By bob"), qPrintable(post->text(0)));
        tree.setCurrentItem(post);
        // Cleared here so that only requests made by the deletion are counted.
        annServer->clearReceivedRequests();
        bobServer->clearReceivedRequests();
        prompter.expectMessage("Are you sure you want to delete this article?", Answer::Yes);
        // The second question is matched exactly, including its leading and trailing spaces.
        prompter.expectMessage("  Delete on server also?   ", Answer::Yes);
        emit windowPart<ArticlePanel>(window).deleteArticleRequested();

        // Ann's server must see no deletion. Bob's must see exactly one, carrying Bob's user name
        // and password as XML-RPC strings.
        QVERIFY(deletions(*annServer).isEmpty());
        const QList<QByteArray> deleted = deletions(*bobServer);
        QCOMPARE(deleted.size(), 1);
        QVERIFY(deleted.first().contains("<string>bob</string>"));
        QVERIFY(deleted.first().contains("<string>bob-secret</string>"));
        // Checked inline because this test class has no cleanup slot that verifies the prompter.
        QUILLORA_VERIFY_PROMPTER(prompter);
    }
};

QUILLORA_EDITOR_TEST_MAIN(TestAccountSwitch)
#include "tst_account_switch.moc"
