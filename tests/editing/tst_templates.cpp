// The template editor dialog against the sandbox blog server.
#include "preview/blog_sandbox.h"
#include "support/scripted_prompter.h"

#include "editing/ql_templates.h"
#include "editing/template_source_edit.h"
#include "editing/template_text.h"
#include "protocol/tblogger.h"
#include "protocol/xmlrpc_text.h"
#include "shell/blogger_client_setup.h"

#include <QComboBox>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTextCursor>
#include <QtTest>

namespace {
// Travel (7) has a main template with Windows line ends, a tab, a
// non-breaking space and one tag in escaped brackets; Food (8) the shipped
// templates.
const QByteArray blogs =
    "[{\"blogid\": \"7\", \"blogName\": \"Travel\", \"mainTemplate\": \"<!DOCTYPE html>\\r\\n"
    "<html><head><title>&lt;$BlogTitle$&gt;</title></head>\\r\\n<!-- kept -->\\r\\n<body>\\t"
    "\\u00a0<Blogger><div><$BlogItemBody$></div></Blogger></body>\\r\\n</html>\", "
    "\"archiveTemplate\": \"<html><body>Archive of <$BlogTitle$></body></html>\", "
    "\"posts\": [{\"author\": \"ann\", \"dateCreated\": \"20240301T08:00:00\", "
    "\"content\": \"<p>Tiles everywhere</p>\"}]}, "
    "{\"blogid\": \"8\", \"blogName\": \"Food\"}]";

// An XML-RPC fault reply whose faultString says that blogger.getTemplate does not exist; fault()
// builds other replies from it.
const QByteArray missingMethod =
    "<?xml version=\"1.0\"?><methodResponse><fault><value><struct>"
    "<member><name>faultCode</name><value><int>-32601</int></value></member>"
    "<member><name>faultString</name><value><string>server error. requested method "
    "blogger.getTemplate does not exist.</string></value></member>"
    "</struct></value></fault></methodResponse>";

QByteArray fault(const QByteArray& text)
{
    QByteArray body = missingMethod;
    // 8 is the length of "<string>", so start is where the fault text begins. For example,
    // fault("x") gives the same reply with the faultString "x".
    const qsizetype start = body.indexOf("<string>") + 8;
    return body.replace(start, body.indexOf("</string>") - start, text);
}

// Holds the dialog's widgets, looked up by object name; a field is null if the dialog has no child
// of that name and type.
struct Parts {
    QComboBox* kinds;
    QComboBox* blogs;
    TemplateSourceEdit* edit;
    QPushButton* save;
    QLabel* status;
};

Parts partsOf(Tfrm_templates& dialog)
{
    return {dialog.findChild<QComboBox*>("templateidx"), dialog.findChild<QComboBox*>("listbox1"),
            dialog.findChild<TemplateSourceEdit*>("tedit"),
            dialog.findChild<QPushButton*>("savebutton"), dialog.findChild<QLabel*>("status")};
}

// The template as the server now keeps it.
QString storedTemplate(BlogSandbox& sandbox, const QString& blogId, int kind)
{
    const AccountDetails& details = sandbox.session.details;
    // A client of its own, not the dialog's, reads the template straight from the sandbox.
    auto client = setUpBloggerClient(details.address, details.port, details.path);
    return client->GetTemplate({QString(), blogId, QString()}, "ann", "secret", kind);
}

QString page(const QUrl& url)
{
    QNetworkAccessManager network;
    // Fetches the page synchronously, waiting up to ten seconds; the reply is deleted once control
    // returns to an event loop.
    QNetworkReply* reply = network.get(QNetworkRequest(url));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(10000);
    reply->deleteLater();
    return QString::fromUtf8(reply->readAll());
}

// The text of the setTemplate call the server received, as it went over the
// wire.
QByteArray sentTemplateCall(BlogSandbox& sandbox)
{
    // Returns the first received request that names blogger.setTemplate, or an empty array if
    // there is none.
    for (const SandboxServer::Request& request : sandbox.server->receivedRequests()) {
        if (request.body.contains("<methodName>blogger.setTemplate</methodName>"))
            return request.body;
    }
    return {};
}

void typeAtEnd(TemplateSourceEdit* edit, const QString& text)
{
    // Inserting through the edit at its end is what marks the template as edited.
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::End);
    edit->setTextCursor(cursor);
    edit->insertPlainText(text);
}

const QString savedMessage =
    "Template has been saved.\r\nChanges will take effect after you publish another entry";
} // namespace

class TestTemplates : public QObject {
    Q_OBJECT
private slots:
    // Each test starts with a fresh scripted prompter; tests that expect a message install their
    // own.
    void init() { ScriptedPrompter::install(); }

    void opensOnTheFirstBlogsMainTemplate()
    {
        BlogSandbox sandbox(blogs);
        QVERIFY2(sandbox.server->isRunning(), qPrintable(sandbox.server->errorString()));
        Tfrm_templates dialog(sandbox.session);
        const Parts parts = partsOf(dialog);
        QCOMPARE(dialog.windowTitle(), QString("Templates"));
        // Save stays disabled until a template has loaded.
        QVERIFY(!parts.save->isEnabled());

        dialog.open();
        // Loading happens after open, so the test waits for Save to be enabled.
        QTRY_VERIFY(parts.save->isEnabled());
        QCOMPARE(parts.blogs->count(), 2);
        QCOMPARE(parts.blogs->itemText(0), QString("Travel"));
        QCOMPARE(parts.blogs->itemText(1), QString("Food"));
        QCOMPARE(parts.blogs->currentIndex(), 0);
        QCOMPARE(parts.kinds->currentText(), QString("Main template"));
        QCOMPARE(parts.kinds->itemText(1), QString("Archives template"));
        QCOMPARE(parts.status->text(), QString());
        // The editor shows LF line ends and the title tag with real brackets, while the tab and
        // the non-breaking space are kept.
        QCOMPARE(parts.edit->sourceText(),
                 QString("<!DOCTYPE html>\n<html><head><title><$BlogTitle$></title></head>\n"
                         "<!-- kept -->\n<body>\t\u00a0<Blogger><div><$BlogItemBody$></div>"
                         "</Blogger></body>\n</html>"));
    }

    // Saved without an edit, the template reaches the server exactly as it
    // was loaded: nothing the user did not touch changes.
    void unchangedTemplateGoesBackAsLoaded()
    {
        BlogSandbox sandbox(blogs);
        QVERIFY2(sandbox.server->isRunning(), qPrintable(sandbox.server->errorString()));
        // The expected text is the stored template with its escaped tag restored, the form a save
        // should send. It has to hold CR LF, or the check below would prove nothing about line
        // ends.
        const QString loaded = restoreTemplateBrackets(storedTemplate(sandbox, "7", MainTemplate));
        QVERIFY(loaded.contains("\r\n"));
        auto& prompter = ScriptedPrompter::install();
        prompter.expectMessage(savedMessage, Answer::Ok);
        Tfrm_templates dialog(sandbox.session);
        const Parts parts = partsOf(dialog);
        dialog.open();
        QTRY_VERIFY(parts.save->isEnabled());

        parts.save->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(parts.status->text(), QString("Success! Template saved"));
        // The call carries the loaded text XML-escaped, with its CR LF line ends intact.
        QVERIFY(sentTemplateCall(sandbox).contains(escapeXmlText(loaded).toUtf8()));
        // The server's XML parser reads each line end as a line feed.
        QCOMPARE(storedTemplate(sandbox, "7", MainTemplate), QString(loaded).replace("\r\n", "\n"));
        QUILLORA_VERIFY_PROMPTER(prompter);
        // The saved message is shown with a warning icon.
        QCOMPARE(prompter.asked().first().message.icon, MessageIcon::Warning);
    }

    // An edit shows on the blog's page; a tag typed in escaped brackets
    // reaches the server with real ones.
    void editShowsOnTheBlog()
    {
        BlogSandbox sandbox(blogs);
        QVERIFY2(sandbox.server->isRunning(), qPrintable(sandbox.server->errorString()));
        auto& prompter = ScriptedPrompter::install();
        prompter.expectMessage(savedMessage, Answer::Ok);
        Tfrm_templates dialog(sandbox.session);
        const Parts parts = partsOf(dialog);
        dialog.open();
        QTRY_VERIFY(parts.save->isEnabled());

        // The typed tag is in escaped brackets.
        typeAtEnd(parts.edit, "\n<p id=\"banner\">Edited banner &lt;$BlogTitle$&gt;</p>");
        parts.save->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QUILLORA_VERIFY_PROMPTER(prompter);
        // The typed LF goes out as CR LF after "</html>", and the tag goes out with real brackets.
        QVERIFY(sentTemplateCall(sandbox).contains(
            escapeXmlText("</html>\r\n<p id=\"banner\">Edited banner <$BlogTitle$></p>").toUtf8()));
        // The blog page renders the new tag with the blog's name, Travel.
        QVERIFY(page(sandbox.server->blogUrl("7"))
                    .contains("<p id=\"banner\">Edited banner Travel</p>"));
    }

    void switchingLoadsTheChosenTemplate()
    {
        BlogSandbox sandbox(blogs);
        QVERIFY2(sandbox.server->isRunning(), qPrintable(sandbox.server->errorString()));
        Tfrm_templates dialog(sandbox.session);
        const Parts parts = partsOf(dialog);
        dialog.open();
        QTRY_VERIFY(parts.save->isEnabled());

        // Index 1 of the kinds is the archives template. Changing the blog then loads the same
        // kind for Food, and changing the kind back loads Food's main template.
        parts.kinds->setCurrentIndex(1);
        QCOMPARE(parts.edit->sourceText(),
                 QString("<html><body>Archive of <$BlogTitle$></body></html>"));
        parts.blogs->setCurrentIndex(1);
        QCOMPARE(parts.edit->sourceText(), storedTemplate(sandbox, "8", ArchiveIndexTemplate));
        parts.kinds->setCurrentIndex(0);
        QCOMPARE(parts.edit->sourceText(), storedTemplate(sandbox, "8", MainTemplate));
        QVERIFY(parts.save->isEnabled());
    }

    // Another blog or kind with unsaved edits asks first; "No" keeps the
    // edits and the choices they belong to.
    void switchingAsksBeforeDroppingEdits_data()
    {
        // switchKind picks which combo box changes; discard is the answer to the question, Yes to
        // discard and No to keep.
        QTest::addColumn<bool>("switchKind");
        QTest::addColumn<bool>("discard");
        QTest::newRow("kind, kept") << true << false;
        QTest::newRow("kind, discarded") << true << true;
        QTest::newRow("blog, kept") << false << false;
        QTest::newRow("blog, discarded") << false << true;
    }

    void switchingAsksBeforeDroppingEdits()
    {
        QFETCH(bool, switchKind);
        QFETCH(bool, discard);
        BlogSandbox sandbox(blogs);
        QVERIFY2(sandbox.server->isRunning(), qPrintable(sandbox.server->errorString()));
        auto& prompter = ScriptedPrompter::install();
        prompter.expectMessage(
            "The template holds changes that are not saved.\r\nDo you want to discard them?",
            discard ? Answer::Yes : Answer::No);
        Tfrm_templates dialog(sandbox.session);
        const Parts parts = partsOf(dialog);
        dialog.open();
        QTRY_VERIFY(parts.save->isEnabled());
        typeAtEnd(parts.edit, "\n<p>mine</p>");
        const QString edited = parts.edit->sourceText();

        (switchKind ? parts.kinds : parts.blogs)->setCurrentIndex(1);
        QUILLORA_VERIFY_PROMPTER(prompter);
        // Declining keeps the edited text, and the changed combo box goes back to index 0.
        QCOMPARE(parts.edit->sourceText() == edited, !discard);
        QCOMPARE(parts.kinds->currentIndex(), switchKind && discard ? 1 : 0);
        QCOMPARE(parts.blogs->currentIndex(), !switchKind && discard ? 1 : 0);
        // Back to where the edits were: no question while nothing is edited.
        if (!discard)
            return;
        (switchKind ? parts.kinds : parts.blogs)->setCurrentIndex(0);
        // After discarding, the template shown again has no edits.
        QVERIFY(!parts.edit->hasEdits());
    }

    // A save the server refuses, or one that never reaches it, says why and
    // keeps the dialog open with the edits.
    void failedSaveKeepsTheEdits_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        // A fault with its own text shows that text.
        QTest::newRow("fault") << fault("Sorry, you are not allowed to edit the templates.") << 200
                               << "Sorry, you are not allowed to edit the templates.";
        // A missing setTemplate is reported as the server lacking template editing.
        QTest::newRow("no template calls")
            << fault("server error. requested method blogger.setTemplate does not exist.") << 200
            << "This blog server does not offer template editing";
        // An HTTP 503 with an HTML body; the reason is empty, so only the frame of the message is
        // checked.
        QTest::newRow("server failure") << QByteArray("<html>down</html>") << 503 << "";
    }

    void failedSaveKeepsTheEdits()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, reason);
        BlogSandbox sandbox(blogs);
        QVERIFY2(sandbox.server->isRunning(), qPrintable(sandbox.server->errorString()));
        auto& prompter = ScriptedPrompter::install();
        prompter.expectMessage(QString(), Answer::Ok);
        Tfrm_templates dialog(sandbox.session);
        const Parts parts = partsOf(dialog);
        dialog.open();
        QTRY_VERIFY(parts.save->isEnabled());
        typeAtEnd(parts.edit, "\n<p>mine</p>");
        const QString edited = parts.edit->sourceText();

        // Only the setTemplate call gets the scripted answer; the load before it went through
        // unchanged.
        QVERIFY(sandbox.server->scriptNextAnswer(SandboxServer::Answer::replacing(answer, status)));
        parts.save->click();
        QUILLORA_VERIFY_PROMPTER(prompter);
        const MessageRequest& shown = prompter.asked().first().message;
        QCOMPARE(shown.icon, MessageIcon::Error);
        QVERIFY2(shown.text.startsWith("The template could not be saved.\r\n"),
                 qPrintable(shown.text));
        QVERIFY2(shown.text.contains(reason), qPrintable(shown.text));
        QVERIFY(shown.text.endsWith("Your changes are still in the editor."));
        // The dialog stays open and Save stays enabled, so the user can try again.
        QVERIFY(dialog.isVisible());
        QCOMPARE(parts.status->text(), QString("Template not saved"));
        QCOMPARE(parts.edit->sourceText(), edited);
        QVERIFY(parts.save->isEnabled());
    }

    // A server without the template calls is named as such; nothing is
    // left in the editor to be saved over a template it never showed.
    void serverWithoutTemplateCallsIsNamed()
    {
        BlogSandbox sandbox(blogs);
        QVERIFY2(sandbox.server->isRunning(), qPrintable(sandbox.server->errorString()));
        auto& prompter = ScriptedPrompter::install();
        prompter.expectMessage(
            "This blog server does not offer template editing: its templates can only be "
            "changed on the blog's own web site.\r\nThe server said: server error. requested "
            "method blogger.getTemplate does not exist.",
            Answer::Ok);
        // The first call is answered as usual; only the second gets the getTemplate fault.
        QVERIFY(sandbox.server->scriptNextAnswer({}));
        QVERIFY(sandbox.server->scriptNextAnswer(SandboxServer::Answer::replacing(missingMethod)));
        Tfrm_templates dialog(sandbox.session);
        const Parts parts = partsOf(dialog);
        dialog.open();
        QTRY_VERIFY(!prompter.asked().isEmpty());
        QUILLORA_VERIFY_PROMPTER(prompter);
        QCOMPARE(prompter.asked().first().message.icon, MessageIcon::Error);
        // The status keeps its loading text, the editor holds no source and Save stays disabled.
        QCOMPARE(parts.status->text(), QString("Changing templates..."));
        QVERIFY(!parts.edit->hasSource());
        QVERIFY(!parts.save->isEnabled());
    }
};

QTEST_MAIN(TestTemplates)
#include "tst_templates.moc"
