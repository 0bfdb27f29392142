/*
 * Checks that the main window's article tree sits inside the side panel and, after a scan, lists a
 * document written into the active account's folder. QUILLORA_HOME must be set before the test
 * runs.
 */
#include "documents/article_tree.h"
#include "documents/document_folders.h"
#include "documents/document_writers.h"
#include "ui/ql_main.h"

#include <QtTest>

class TestMainArticles : public QObject {
    Q_OBJECT
private slots:
    void theSidePanelHoldsTheTreeOfTheActiveAccount()
    {
        QVERIFY(qEnvironmentVariableIsSet("QUILLORA_HOME"));
        Tfrm_main window({"/NOSPLASH"});
        auto* tree = window.findChild<ArticleTree*>("art_tree");
        QVERIFY(tree);
        // The side panel is the tree's grandparent, not its direct parent.
        QCOMPARE(tree->parentWidget()->parentWidget()->objectName(), QString("sidepanel"));

        window.session().accountName = "My blog";
        QVERIFY(makeDocumentFolder(accountFolderName("My blog")));
        writeLocalDocument(documentFolder(accountFolderName("My blog")),
                           {"mine", "My blog", "My own text", "<p>Text</p>"});
        window.scanarticles();
        QCOMPARE(tree->accountNode()->text(0), QString("Account : My blog"));
        QCOMPARE(tree->nodeCount(2), 1);
        // The account node's first grandchild holds the written document's record, and its file
        // name has gained the .qlf ending.
        QCOMPARE(ArticleTree::recordOf(tree->accountNode()->child(0)->child(0))->filename,
                 QString("mine.qlf"));
    }
};

QTEST_MAIN(TestMainArticles)
#include "tst_main_articles.moc"
