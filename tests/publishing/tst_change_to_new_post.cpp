/*
 * Checks changeToNewPost for each answer to its Yes/No warning; only Yes turns the edited post
 * into a new one. On Yes the post mode, current document, caption, state panel and edit-post
 * controls switch to new-post values; on No or a closed box they keep their edited values. Post
 * id, tree record and the editor's HTML stay the same in every case.
 */
#include "publish_test_host.h"
#include "publishing/change_to_new_post.h"
#include "support/scripted_prompter.h"

#include <QtTest>

class ChangeToNewPostTest : public QObject {
    Q_OBJECT
private slots:
    void change_data();
    void change();
};

void ChangeToNewPostTest::change_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("changes");
    QTest::newRow("yes") << Answer::Yes << true;
    QTest::newRow("no") << Answer::No << false;
    QTest::newRow("closed") << Answer::Closed << false;
}

void ChangeToNewPostTest::change()
{
    QFETCH(Answer, answer);
    QFETCH(bool, changes);

    PublishTestHost host;
    host.session.document = {"123_$_456.qlf", "123_$_456", PostMode::EditPost, "123_$_456.ttl"};
    host.commands.panels[PostStatePanel] = "Edited post";
    host.document.html = "<p>kept</p>";

    ScriptedPrompter& prompter = ScriptedPrompter::install();
    // The question must match exactly, including the CR LF before "new status".
    prompter.expectMessage(
        "Are you sure you want to change this post from edit status to \r\nnew status?", answer);
    changeToNewPost(host.context());
    QUILLORA_VERIFY_PROMPTER(prompter);
    QCOMPARE(prompter.asked().first().message.icon, MessageIcon::Warning);
    QCOMPARE(prompter.asked().first().message.buttons, MessageButtons::YesNo);

    QCOMPARE(host.session.document.postMode, changes ? PostMode::NewPost : PostMode::EditPost);
    QCOMPARE(host.session.document.currentDocument, changes ? QString() : QString("123_$_456.qlf"));
    QCOMPARE(host.commands.caption, changes ? QString("New post") : QString("Editing : x"));
    QCOMPARE(host.commands.panels[PostStatePanel],
             changes ? QString("New post") : QString("Edited post"));
    QCOMPARE(host.commands.editPostControls, !changes);
    QCOMPARE(host.session.document.currentPostId, QString("123_$_456"));
    QCOMPARE(host.session.document.treeRecord, QString("123_$_456.ttl"));
    QCOMPARE(host.document.html, QString("<p>kept</p>"));
}

QTEST_MAIN(ChangeToNewPostTest)
#include "tst_change_to_new_post.moc"
