/*
 * Tests the article panel's tree, built from the ".ttl" records in the account's document folder.
 * init wipes the posts root, recreates the account folder, clears "askscan" and builds a fresh
 * panel over RecordingCommands, so each test starts empty, writes records with writeRecord and
 * reads the tree back after scanarticles. dump renders the tree as indented lines with each node's
 * image position, and sortedDump sorts document lines within each group, because the folder order
 * is not fixed. QuestionAnswerer answers the modal no-documents question from a timer, since that
 * question is shown while scanarticles is still running.
 */
#include "documents/article_panel.h"
#include "documents/article_tree.h"
#include "documents/article_tree_delegate.h"
#include "documents/document_folders.h"
#include "documents/tree_popup_menu.h"
#include "shell/session.h"
#include "shell/settings_store.h"
#include "support/recording_commands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QtTest>

namespace {
const QString Account = QStringLiteral("My blog.example");

// One record of the account's document folder: "key=value" lines after
// "[fileinfo]"; the body file is not needed by the tree.
void writeRecord(const QString& base, const QStringList& keys)
{
    // Truncate lets a test replace a record by writing the same base name again.
    QFile file(documentFolder(accountFolderName(Account)) + base + ".ttl");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Lines are joined with CRLF and end with one: {"title=A", "server=B"} gives
    // "[fileinfo]\r\ntitle=A\r\nserver=B\r\n".
    file.write(("[fileinfo]\r\n" + keys.join("\r\n") + "\r\n").toUtf8());
}

QStringList document(const QString& title, const QString& blog, const QString& location,
                     const QString& server = Account)
{
    // The filename is the title plus ".qlf". The server defaults to Account, so a record shows up
    // unless the test names another server.
    return {"title=" + title, "filename=" + title + ".qlf", "server=" + server, "blog=" + blog,
            "location=" + location};
}

// The tree as lines: two blanks per level, the text and the image position.
void dump(const QTreeWidgetItem* node, int depth, QStringList& lines)
{
    // Depth first, with each parent before its children: a document under a group under the
    // account gets four leading blanks.
    lines << QString(depth * 2, ' ') + node->text(0) +
                 QString(" [%1]").arg(ArticleTree::imageOf(node));
    for (int i = 0; i < node->childCount(); ++i)
        dump(node->child(i), depth + 1, lines);
}

QStringList dump(const ArticleTree& tree)
{
    QStringList lines;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        dump(tree.topLevelItem(i), 0, lines);
    return lines;
}

// The records are listed in the file system's order: sort the children of
// each group so that expectations do not depend on it.
QStringList sortedDump(const ArticleTree& tree)
{
    // Lines with four leading blanks are documents. Each run of them is sorted and flushed when
    // the next shallower line arrives. For top, "  Travel", "    Porto", "    Lisbon", "  My Local
    // Documents", the run is sorted to Lisbon, Porto before the local group is appended.
    QStringList lines = dump(tree);
    QStringList sorted;
    QStringList run;
    for (const QString& line : lines) {
        if (line.startsWith("    ")) {
            run << line;
            continue;
        }
        run.sort();
        sorted << run << line;
        run.clear();
    }
    // The documents of the last group have no line after them, so they are flushed here.
    run.sort();
    return sorted << run;
}

QAbstractButton* button(QWidget& panel, const char* name)
{
    return panel.findChild<QAbstractButton*>(name);
}

// Answers the no-documents question with the named button once it shows.
class QuestionAnswerer {
public:
    // Disconnecting first makes a second call replace the earlier answer instead of adding another
    // handler.
    void answerWith(const char* buttonName)
    {
        m_button = buttonName;
        m_poll.disconnect();
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            // Other modal widgets are ignored, so the timer keeps polling until the question named
            // "frm_oktoscan" appears. If it never does, asked stays false.
            QWidget* question = QApplication::activeModalWidget();
            if (!question || question->objectName() != "frm_oktoscan")
                return;
            // Polling stops before the click, so the same question is not answered twice.
            m_poll.stop();
            asked = true;
            question->findChild<QAbstractButton*>(m_button)->click();
        });
        m_poll.start(5);
    }

    bool asked = false;

private:
    QTimer m_poll;
    const char* m_button = nullptr;
};
} // namespace

class TestArticleTree : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingCommands> m_commands;
    // The active account read by the panel; tests may change it during a scan.
    Session m_session;
    std::unique_ptr<ArticlePanel> m_panel;

    ArticleTree& tree() { return m_panel->tree(); }

private slots:
    void initTestCase()
    {
        // The test empties the document folders: never those of a real user.
        QVERIFY(qEnvironmentVariableIsSet("QUILLORA_HOME"));
    }

    void init()
    {
        // The whole posts root is removed, so records left by an earlier test cannot appear in the
        // tree.
        QDir(postsRoot()).removeRecursively();
        QVERIFY(makeDocumentFolder(accountFolderName(Account)));
        // With the setting removed, each test decides whether the no-documents question may
        // appear.
        removeSetting("askscan");
        m_commands = std::make_unique<RecordingCommands>();
        m_session.accountName = Account;
        // The panel is made last, after the folder and setting are reset.
        m_panel = std::make_unique<ArticlePanel>(*m_commands, m_session);
    }

    void cleanup()
    {
        // The panel is destroyed before the commands object it was constructed with.
        m_panel.reset();
        m_commands.reset();
    }

    void travelExample()
    {
        writeRecord("1", document("My own text", "local", "local"));
        writeRecord("2", document("Lisbon", "Travel", "remote"));
        writeRecord("3", document("Porto", "Travel", "remote"));
        m_panel->scanarticles();
        // Blog groups come before "My Local Documents". A record with blog and location "local"
        // goes under the local group.
        QCOMPARE(sortedDump(tree()),
                 QStringList({"Account : My blog.example [6]", "  Travel [5]", "    Lisbon [4]",
                              "    Porto [4]", "  My Local Documents [0]", "    My own text [3]"}));
        // child(1) is the local group because the Travel group comes first.
        const QTreeWidgetItem* local = tree().accountNode()->child(1)->child(0);
        QCOMPARE(*ArticleTree::recordOf(local),
                 Ttree_records({"My own text.qlf", "My own text", "local"}));
        QCOMPARE(ArticleTree::level(local), 2);
        // nodeCount(2) counts the document level across groups: two under Travel plus one local
        // gives 3.
        QCOMPARE(tree().nodeCount(2), 3);
        QVERIFY(!ArticleTree::recordOf(tree().accountNode()));
        QVERIFY(tree().accountNode()->isExpanded());
        QVERIFY(tree().accountNode()->child(0)->isExpanded());
        // After a scan, the focus and the selection are on the account node.
        QCOMPARE(tree().focusedNode(), tree().accountNode());
        QVERIFY(tree().accountNode()->isSelected());
    }

    void edgeCases_data()
    {
        QTest::addColumn<QList<QStringList>>("records");
        QTest::addColumn<QStringList>("shown");
        const QString top = "Account : My blog.example [6]";
        const QString localGroup = "  My Local Documents [0]";
        // Only the exact location "remote" puts a record under its blog. "Remote" files it as
        // local, while Travel still gets a group that stays empty.
        QTest::newRow("Remote with a capital R is local")
            << QList<QStringList>{document("Shout", "Travel", "Remote")}
            << QStringList{top, "  Travel [5]", localGroup, "    Shout [3]"};
        // The server must equal the account name exactly, case included.
        QTest::newRow("server in another case is not shown")
            << QList<QStringList>{document("Other", "Travel", "remote", "MY BLOG.EXAMPLE")}
            << QStringList{top, localGroup};
        QTest::newRow("another account is not shown")
            << QList<QStringList>{document("Other", "Travel", "remote", "Someone else")}
            << QStringList{top, localGroup};
        // A remote copy whose blog is "local" is dropped. The local record with the same blog
        // still shows.
        QTest::newRow("a blog named local is not shown")
            << QList<QStringList>{document("Hidden", "local", "remote"),
                                  document("Mine", "local", "local")}
            << QStringList{top, localGroup, "    Mine [3]"};
        // "Local" does not get a group of its own: the remote copy is dropped as with "local".
        QTest::newRow("a blog named Local goes with the local group")
            << QList<QStringList>{document("Hidden", "Local", "remote"),
                                  document("Mine", "local", "local")}
            << QStringList{top, localGroup, "    Mine [3]"};
        QTest::newRow("a remote copy without blog is not shown")
            << QList<QStringList>{document("Lost", "", "remote"),
                                  document("Kept", "Travel", "remote")}
            << QStringList{top, "  Travel [5]", "    Kept [4]", localGroup};
        // The group takes the record's spelling of the blog name.
        QTest::newRow("groups by blog name in any case")
            << QList<QStringList>{document("Upper", "TRAVEL", "remote")}
            << QStringList{top, "  TRAVEL [5]", "    Upper [4]", localGroup};
        // Everything from ":H:" on is cut from the title shown.
        QTest::newRow(":H: cuts the title")
            << QList<QStringList>{document("Trip:H:extra", "local", "local")}
            << QStringList{top, localGroup, "    Trip [3]"};
        // A title that is empty after the cut, or empty outright, shows "* No title found *".
        QTest::newRow("empty titles")
            << QList<QStringList>{document(":H:only marker", "local", "local"),
                                  QStringList{"title=", "server=" + Account}}
            << QStringList{top, localGroup, "    * No title found * [3]",
                           "    * No title found * [3]"};
        // A record with no title key at all shows the text without asterisks.
        QTest::newRow("no title key") << QList<QStringList>{QStringList{"server=" + Account}}
                                      << QStringList{top, localGroup, "    No title found [3]"};
        // A record without a location counts as local, but its blog still makes a group.
        QTest::newRow("no location is local")
            << QList<QStringList>{QStringList{"title=Plain", "server=" + Account, "blog=Travel"}}
            << QStringList{top, "  Travel [5]", localGroup, "    Plain [3]"};
        // Key names are matched in any case.
        QTest::newRow("keys in another case")
            << QList<QStringList>{QStringList{"TITLE=Loud", "Server=" + Account, "BLOG=Travel",
                                              "Location=remote"}}
            << QStringList{top, "  Travel [5]", "    Loud [4]", localGroup};
    }

    void edgeCases()
    {
        QFETCH(QList<QStringList>, records);
        QFETCH(QStringList, shown);
        // Bases are numbered 0, 1, …, so each record of a row gets its own file.
        for (int i = 0; i < records.size(); ++i)
            writeRecord(QString::number(i), records[i]);
        m_panel->scanarticles();
        QCOMPARE(sortedDump(tree()), shown);
    }

    void unreadableAndMissingFolder()
    {
        // Bytes that form no record are skipped: the tree keeps the account and the empty local
        // group.
        QFile garbage(documentFolder(accountFolderName(Account)) + "bad.ttl");
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("\xff\xfe not a record at all");
        garbage.close();
        m_panel->scanarticles();
        QCOMPARE(dump(tree()),
                 QStringList({"Account : My blog.example [6]", "  My Local Documents [0]"}));

        // With the posts root gone, the scan still builds the same two nodes.
        QVERIFY(QDir(postsRoot()).removeRecursively());
        m_panel->scanarticles();
        QCOMPARE(dump(tree()),
                 QStringList({"Account : My blog.example [6]", "  My Local Documents [0]"}));
    }

    void documentButtonsFollowTheCount_data()
    {
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<bool>("visible");
        QTest::newRow("no documents") << QStringList() << false;
        QTest::newRow("a shown document") << document("A", "Travel", "remote") << true;
        // Counted although its group is removed.
        QTest::newRow("a remote copy without blog") << document("A", "", "remote") << true;
        // The server differs from the account only in case, so the record is not counted and the
        // buttons stay hidden.
        QTest::newRow("another case of the account")
            << document("A", "x", "remote", "my blog.example") << false;
    }

    void documentButtonsFollowTheCount()
    {
        QFETCH(QStringList, record);
        QFETCH(bool, visible);
        if (!record.isEmpty())
            writeRecord("1", record);
        // "no" keeps the no-documents question away while the panel is shown.
        writeSetting("askscan", "no");
        m_panel->show();
        m_panel->scanarticles();
        // SpeedButton15 and SpeedButton16 are visible only when documents are counted.
        // SpeedButton19 is visible either way.
        QCOMPARE(button(*m_panel, "SpeedButton15")->isVisible(), visible);
        QCOMPARE(button(*m_panel, "SpeedButton16")->isVisible(), visible);
        QVERIFY(button(*m_panel, "SpeedButton19")->isVisible());
    }

    void noDocumentsQuestion_data()
    {
        QTest::addColumn<QString>("askscan");
        QTest::addColumn<bool>("panelShown");
        QTest::addColumn<bool>("withDocument");
        QTest::addColumn<QByteArray>("answer"); // empty: no question expected
        QTest::addColumn<int>("refreshes");
        // The question is asked only when the panel is visible, no documents are found and askscan
        // is not exactly "no". Only Yes starts a refresh.
        QTest::newRow("Yes refreshes") << "" << true << false << QByteArray("btn_yes") << 1;
        QTest::newRow("No does not") << "" << true << false << QByteArray("btn_no") << 0;
        QTest::newRow("\"No\" still asks") << "No" << true << false << QByteArray("btn_no") << 0;
        QTest::newRow("askscan no") << "no" << true << false << QByteArray() << 0;
        QTest::newRow("panel hidden") << "" << false << false << QByteArray() << 0;
        QTest::newRow("documents found") << "" << true << true << QByteArray() << 0;
    }

    void noDocumentsQuestion()
    {
        QFETCH(QString, askscan);
        QFETCH(bool, panelShown);
        QFETCH(bool, withDocument);
        QFETCH(QByteArray, answer);
        QFETCH(int, refreshes);
        writeSetting("askscan", askscan);
        if (withDocument)
            writeRecord("1", document("A", "local", "local"));
        m_panel->setVisible(panelShown);
        QuestionAnswerer answerer;
        if (!answer.isEmpty())
            answerer.answerWith(answer.constData());
        m_panel->scanarticles();
        QCOMPARE(answerer.asked, !answer.isEmpty());
        QCOMPARE(m_commands->count("refreshremote"), refreshes);
        // Answering Yes or No leaves the setting as it was.
        QCOMPARE(readSetting("askscan"), askscan);
    }

    void dontAskAgainSwitchesTheQuestionOff()
    {
        m_panel->show();
        QuestionAnswerer answerer;
        answerer.answerWith("btn_dontask");
        m_panel->scanarticles();
        QVERIFY(answerer.asked);
        // "Don't ask" writes "no" and starts no refresh.
        QCOMPARE(readSetting("askscan"), QString("no"));
        QCOMPARE(m_commands->count("refreshremote"), 0);
        m_panel->scanarticles(); // no question: a second one would fail the test
        QCOMPARE(m_commands->count("refreshremote"), 0);
    }

    void yesRebuildsTheTreeWithTheFetchedPosts()
    {
        m_panel->show();
        // What refreshremote does: write the posts, then rescan.
        m_commands->onRefresh = [this] {
            writeRecord("9", document("Fetched", "Travel", "remote"));
            m_panel->scanarticles();
        };
        QuestionAnswerer answerer;
        answerer.answerWith("btn_yes");
        m_panel->scanarticles();
        QVERIFY(answerer.asked);
        // The tree shows the nested scan's result, one fetched document, with focus back on the
        // account node.
        QCOMPARE(tree().nodeCount(2), 1);
        QVERIFY(button(*m_panel, "SpeedButton15")->isVisible());
        QCOMPARE(tree().focusedNode(), tree().accountNode());
    }

    void drawingRules()
    {
        writeRecord("1", document("Lisbon", "Travel", "remote"));
        m_panel->scanarticles();
        const QColor navy(0, 0, 128);
        QTreeWidgetItem* account = tree().accountNode();
        QTreeWidgetItem* travel = account->child(0);
        QTreeWidgetItem* localGroup = account->child(1);
        // articleNodeLook gives a colour for a node's index, or none.
        const auto look = [this](QTreeWidgetItem* node) {
            return articleNodeLook(tree().indexFromItem(node));
        };
        // A node with children gets navy. So does the local group, because of its image position,
        // even when empty.
        QCOMPARE(look(account), std::optional<QColor>(navy)); // has children: navy wins
        QCOMPARE(look(travel), std::optional<QColor>(navy));
        QCOMPARE(look(localGroup), std::optional<QColor>(navy)); // image 0, even when empty
        // A document node gets no colour.
        QCOMPARE(look(travel->child(0)), std::nullopt);

        delete travel;
        delete localGroup;
        // The account without children falls back to grey (85, 85, 85).
        QCOMPARE(look(account), std::optional<QColor>(QColor(85, 85, 85)));
    }

    void buttonsAndKeys()
    {
        writeRecord("1", document("Lisbon", "Travel", "remote"));
        writeSetting("askscan", "no");
        m_panel->show();
        m_panel->scanarticles();
        QSignalSpy deletes(m_panel.get(), &ArticlePanel::deleteArticleRequested);
        QSignalSpy properties(m_panel.get(), &ArticlePanel::postPropertiesRequested);
        QSignalSpy opens(m_panel.get(), &ArticlePanel::openFromTreeRequested);

        // On the account node the button and the Delete key do nothing.
        button(*m_panel, "SpeedButton15")->click();
        QTest::keyClick(&tree(), Qt::Key_Delete);
        QCOMPARE(deletes.count(), 0);
        // The pop-up menu asks whatever node has the focus.
        m_panel->popupMenu().actions().at(0)->trigger();
        // Menu action 0 emits deleteArticleRequested even with the account node focused.
        QCOMPARE(deletes.count(), 1);

        QTreeWidgetItem* lisbon = tree().accountNode()->child(0)->child(0);
        tree().setCurrentItem(lisbon);
        button(*m_panel, "SpeedButton15")->click();
        QTest::keyClick(&tree(), Qt::Key_Delete);
        // On a document, both the button and the Delete key emit: 1 + 2 = 3.
        QCOMPARE(deletes.count(), 3);

        button(*m_panel, "SpeedButton16")->click();
        m_panel->popupMenu().actions().at(1)->trigger();
        // SpeedButton16 and menu action 1 each emit postPropertiesRequested once.
        QCOMPARE(properties.count(), 2);

        const QRect row = tree().visualItemRect(lisbon);
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, row.center());
        // A single click does not open the document. A double click opens it once.
        QCOMPARE(opens.count(), 0);
        QTest::mouseDClick(tree().viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(opens.count(), 1);

        button(*m_panel, "SpeedButton7")->click();
        // SpeedButton7 asks the window to refresh from the server.
        QCOMPARE(m_commands->count("refreshremote"), 1);
    }

    void expandCollapseAndRescan()
    {
        writeRecord("1", document("Lisbon", "Travel", "remote"));
        m_panel->show();
        m_panel->scanarticles();
        QAbstractButton* expand = button(*m_panel, "SpeedButton9");
        QAbstractButton* collapse = button(*m_panel, "SpeedButton8");
        // After a scan, expand is checked. The two buttons exclude each other, and collapse folds
        // the account and its groups.
        QVERIFY(expand->isChecked() && !collapse->isChecked());
        collapse->click();
        QVERIFY(!expand->isChecked() && collapse->isChecked());
        QVERIFY(!tree().accountNode()->isExpanded());
        QVERIFY(!tree().accountNode()->child(0)->isExpanded());
        expand->click();
        QVERIFY(expand->isChecked() && !collapse->isChecked());
        QVERIFY(tree().accountNode()->child(0)->isExpanded());

        writeRecord("2", document("Porto", "Travel", "remote"));
        // SpeedButton19 rescans, picking up the record written since the last scan.
        button(*m_panel, "SpeedButton19")->click();
        QCOMPARE(tree().nodeCount(2), 2);
        writeRecord("3", document("Braga", "Travel", "remote"));
        // Menu action 3 rescans too. It follows a separator at index 2.
        m_panel->popupMenu().actions().at(3)->trigger();
        QCOMPARE(tree().nodeCount(2), 3);
        QCOMPARE(m_panel->popupMenu().actions().at(3)->text(), QString("Rescan article list"));
        QVERIFY(m_panel->popupMenu().actions().at(2)->isSeparator());
    }

    void treeIsReadOnlyAndSelectsRows()
    {
        // The tree's name and view settings are fixed: no editing, whole rows selected, several at
        // once.
        QCOMPARE(tree().objectName(), QString("art_tree"));
        QCOMPARE(tree().editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(tree().selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(tree().selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(tree().indentation(), 19);
    }

    void windowPaintsDuringTheScan()
    {
        for (int i = 0; i < 20; ++i)
            writeRecord(QString::number(i), document(QString("T%1").arg(i), "Travel", "remote"));
        bool ranDuringScan = false;
        bool scanning = false;
        // A zero-delay timer fires only if scanarticles runs the event loop. The lambda copies the
        // scanning flag at that moment.
        QTimer::singleShot(0, [&] { ranDuringScan = scanning; });
        scanning = true;
        m_panel->scanarticles();
        scanning = false;
        QVERIFY(ranDuringScan);
        // Letting events run does not cut the scan short: all 20 documents are listed.
        QCOMPARE(tree().nodeCount(2), 20);
    }

    void anAccountChosenDuringTheScanWins()
    {
        for (int i = 0; i < 20; ++i)
            writeRecord(QString::number(i), document(QString("T%1").arg(i), "Travel", "remote"));
        // This fires during the first scan. It switches the account and starts a nested scan.
        QTimer::singleShot(0, [this] {
            m_session.accountName = "Other";
            m_panel->scanarticles();
        });
        m_panel->scanarticles();
        // The final tree belongs to "Other" and holds none of the 20 records, so the outer scan
        // does not overwrite the nested one.
        QCOMPARE(dump(tree()), QStringList({"Account : Other [6]", "  My Local Documents [0]"}));
    }
};

QTEST_MAIN(TestArticleTree)
#include "tst_article_tree.moc"
