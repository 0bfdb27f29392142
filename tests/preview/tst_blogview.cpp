// The blog selection dialog of the live preview against the sandbox server.
#include "preview/blog_sandbox.h"
#include "support/scripted_prompter.h"

#include "preview/ql_blogview.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// A known address stored before the dialog opens, to tell whether the dialog changed it.
const QString before = QStringLiteral("http://before.example/");

// Opens the dialog and waits until it has asked the server for the blogs.
void openAndList(Tfrm_blogview& dialog)
{
    dialog.open();
    // QTRY_VERIFY polls until the dialog's Timer1 is no longer active, which is taken as the point
    // where the request has been made.
    const auto* timer = dialog.findChild<QTimer*>("Timer1");
    QTRY_VERIFY(!timer->isActive());
}

QString status(const Tfrm_blogview& dialog)
{
    // The text of the dialog's status label.
    return dialog.findChild<QLabel*>("status")->text();
}

void clickView(Tfrm_blogview& dialog)
{
    dialog.findChild<QPushButton*>("viewbutton")->click();
}
} // namespace

class TestBlogview : public QObject {
    Q_OBJECT
private slots:
    // A fresh scripted prompter, so any unscripted question fails the test.
    void init() { ScriptedPrompter::install(); }

    void oneBlogIsViewedWithoutAClick()
    {
        BlogSandbox sandbox("[" + blogWithPost("7", "Travel") + "]");
        QVERIFY2(sandbox.server->isRunning(), qPrintable(sandbox.server->errorString()));
        sandbox.session.config.activeServerName = before;
        Tfrm_blogview dialog(sandbox.session);
        QCOMPARE(dialog.windowTitle(), QString("Online Blog view"));

        // With a single blog the dialog closes by itself, accepted, without any button being
        // clicked.
        dialog.open();
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Accepting sets the session's active address to the chosen blog's address on the sandbox.
        QCOMPARE(sandbox.session.config.activeServerName, sandbox.blogAddress("7"));
    }

    void buttonsEndTheChoice_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("blogId");
        // A row of -1 leaves the selection as the dialog set it, on the first blog.
        QTest::newRow("first, selected at the start") << -1 << "viewbutton"
                                                      << "7";
        QTest::newRow("second, chosen") << 1 << "viewbutton"
                                        << "8";
        QTest::newRow("cancelled") << 1 << "cancelbutton"
                                   << "";
    }

    void buttonsEndTheChoice()
    {
        QFETCH(int, row);
        QFETCH(QString, button);
        QFETCH(QString, blogId);
        BlogSandbox sandbox("[" + blogWithPost("7", "Travel") + "," + blogWithPost("8", "Food") +
                            "]");
        QVERIFY2(sandbox.server->isRunning(), qPrintable(sandbox.server->errorString()));
        sandbox.session.config.activeServerName = before;
        Tfrm_blogview dialog(sandbox.session);
        openAndList(dialog);

        auto* list = dialog.findChild<QListWidget*>("ListBox1");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QString("Travel"));
        QCOMPARE(list->item(1)->text(), QString("Food"));
        // The first blog is selected as soon as the list is filled.
        QCOMPARE(list->currentRow(), 0);
        QVERIFY2(dialog.isVisible(), "two blogs wait for the user's choice");
        QCOMPARE(status(dialog), QString());
        if (row >= 0)
            list->setCurrentRow(row);
        dialog.findChild<QPushButton*>(button)->click();
        // Cancelling rejects and leaves the address as it was; viewing accepts and points it at
        // the selected blog.
        QCOMPARE(dialog.result(), int(blogId.isEmpty() ? QDialog::Rejected : QDialog::Accepted));
        QCOMPARE(sandbox.session.config.activeServerName,
                 blogId.isEmpty() ? before : sandbox.blogAddress(blogId));
    }

    // No blogs, or a server that refuses the list: the list stays empty and
    // "&View" ends the dialog as cancelled, the address unchanged.
    void emptyListEndsAsCancelled_data()
    {
        QTest::addColumn<bool>("fault");
        QTest::addColumn<QString>("lastStatus");
        // With no fault the status ends empty; with a fault, the status text of the failed request
        // stays shown.
        QTest::newRow("no blogs") << false << "";
        QTest::newRow("fault") << true << "Retrieving Blog information from Ann's account";
    }

    void emptyListEndsAsCancelled()
    {
        QFETCH(bool, fault);
        QFETCH(QString, lastStatus);
        BlogSandbox sandbox("[]");
        QVERIFY2(sandbox.server->isRunning(), qPrintable(sandbox.server->errorString()));
        sandbox.session.config.activeServerName = before;
        // A second install() gives this test a reference to the prompter, so that it can script
        // the fault's message.
        auto& prompter = ScriptedPrompter::install();
        if (fault) {
            // A wrong password makes the server refuse the list, which shows the scripted error
            // message.
            sandbox.session.details.password = "wrong";
            prompter.expectMessage("Incorrect username or password.", Answer::Ok);
        }
        Tfrm_blogview dialog(sandbox.session);
        openAndList(dialog);

        QCOMPARE(dialog.findChild<QListWidget*>("ListBox1")->count(), 0);
        QCOMPARE(status(dialog), lastStatus);
        QVERIFY(dialog.isVisible());
        // "&View" with an empty list ends the dialog as rejected.
        clickView(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(sandbox.session.config.activeServerName, before);
        QUILLORA_VERIFY_PROMPTER(prompter);
        // The fault's message must be shown as an error.
        if (fault)
            QCOMPARE(prompter.asked().first().message.icon, MessageIcon::Error);
    }
};

// QTEST_MAIN rather than the GUI-less variant, since the dialog is a real widget.
QTEST_MAIN(TestBlogview)
#include "tst_blogview.moc"
