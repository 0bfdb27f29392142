/*
 * Exercises the update dialog's merge page once a run has offered new services and withdrawals.
 * init() serves a services list and a withdrawal list, runs a fresh dialog to the merge page and
 * keeps it in m_dialog; each test then selects entries, clicks buttons and checks the catalogue
 * bytes and the three lists. The select and click helpers find widgets by object name, and every
 * prompt the dialog raises must be scripted on the prompter before the click that triggers it.
 */
#include "server_list_fixture.h"

#include "support/scripted_prompter.h"

#include <QPushButton>
#include <QSettings>

namespace {
// Starts with a comment and holds Local sandbox and Held, so Held appears both as an existing
// entry and as a withdrawn one.
const QByteArray Catalogue =
    "; my services\r\n[Local sandbox]\r\naddress=127.0.0.1\r\nport=8088\r\n"
    "[Held]\r\nusername=ann\r\n";
// Sections as a services list may hold them: LF line ends, blanks kept,
// comments and empty lines between them.
const QByteArray Services = "[First]\naddress = first.example \npath=/rpc\n; about Second\n\n"
                            "[Second]\naddress=second.example\nsignuplink=http://s.example/\n";
// Held carries a reason and Missing none; Missing has no catalogue entry.
const QByteArray Withdrawals = "[Held]\r\nreason=The service closed.\r\n[Missing]\r\n";

QListWidget& list(const QWidget& dialog, const char* name)
{
    return part<QListWidget>(dialog, name);
}

void select(const QWidget& dialog, const char* name, const QString& entry)
{
    QListWidget& widget = list(dialog, name);
    // Exact matching, so the check passes only when the name is listed once.
    const QList<QListWidgetItem*> found = widget.findItems(entry, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(entry));
    widget.setCurrentItem(found.first());
}

void click(const QWidget& dialog, const char* name)
{
    part<QPushButton>(dialog, name).click();
}
} // namespace

// The merge page: moving new services into servers.ini, deleting withdrawn
// ones, the reasons and closing.
class TestUpdateServerListMerge : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxServer> m_sandbox;
    ScriptedPrompter* m_prompter = nullptr;
    std::unique_ptr<Tfrm_updateserverlist> m_dialog;

private slots:
    void initTestCase()
    {
        m_sandbox = std::make_unique<SandboxServer>();
        QVERIFY2(m_sandbox->isRunning(), qPrintable(m_sandbox->errorString()));
    }

    // Every test starts on the merge page of a run.
    void init()
    {
        QVERIFY(m_sandbox->clearScriptedAnswers());
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora").clear();
        m_prompter = &ScriptedPrompter::install();
        startWithCatalogue(Catalogue);
        serveUpdate(*m_sandbox, Services, Withdrawals);
        m_dialog = std::make_unique<Tfrm_updateserverlist>(listsLocation(*m_sandbox));
        m_dialog->start();
        QVERIFY(showsMergePage(*m_dialog));
    }

    void cleanup()
    {
        // The dialog is destroyed before the prompter is checked, and init() builds a new one, so
        // no test sees another test's dialog.
        m_dialog.reset();
        QUILLORA_VERIFY_PROMPTER(*m_prompter);
    }

    void pageShowsTheThreeLists()
    {
        QCOMPARE(listed(*m_dialog, "newlist"), (QStringList{"First", "Second"}));
        QCOMPARE(listed(*m_dialog, "existinglist"), (QStringList{"Local sandbox", "Held"}));
        QCOMPARE(listed(*m_dialog, "deletelist"), (QStringList{"Held", "Missing"}));
        // The start button stays disabled while the merge page is showing.
        QVERIFY(!part<QPushButton>(*m_dialog, "startbutton").isEnabled());
    }

    void twoMovesAppendExactlyTheirSections()
    {
        select(*m_dialog, "newlist", "Second");
        click(*m_dialog, "movebutton");
        select(*m_dialog, "newlist", "First");
        click(*m_dialog, "movebutton");

        // Each move appends a blank line and then the section converted to CRLF, in the order
        // moved; blanks inside values are kept, and the comment and empty line after First in the
        // services list are not copied.
        QCOMPARE(fileBytes(cataloguePath()),
                 Catalogue +
                     "\r\n[Second]\r\naddress=second.example\r\nsignuplink=http://s.example/\r\n"
                     "\r\n[First]\r\naddress = first.example \r\npath=/rpc\r\n");
        QCOMPARE(listed(*m_dialog, "newlist"), QStringList());
        // Moved entries leave the new list and join the end of the existing list.
        QCOMPARE(listed(*m_dialog, "existinglist"),
                 (QStringList{"Local sandbox", "Held", "Second", "First"}));
    }

    // servers.ini gained the entry meanwhile (from the Account manager below
    // the dialog): the user's entry stays as it is.
    void moveNeverOverwritesAnEntryTheUserHas()
    {
        // "[first]" differs from "First" only in case, which counts as the same entry.
        const QByteArray mine = Catalogue + "[first]\r\nusername=me\r\n";
        writeFile(cataloguePath(), mine);
        select(*m_dialog, "newlist", "First");
        click(*m_dialog, "movebutton");

        // The file stays as the user wrote it; First still leaves the new list but is not added to
        // the existing one.
        QCOMPARE(fileBytes(cataloguePath()), mine);
        QCOMPARE(listed(*m_dialog, "newlist"), QStringList{"Second"});
        QCOMPARE(listed(*m_dialog, "existinglist"), (QStringList{"Local sandbox", "Held"}));
    }

    void moveWithoutSelectionDoesNothing()
    {
        // With no current item the move button finds nothing to move.
        list(*m_dialog, "newlist").setCurrentItem(nullptr);
        click(*m_dialog, "movebutton");
        QCOMPARE(fileBytes(cataloguePath()), Catalogue);
        QCOMPARE(listed(*m_dialog, "newlist"), (QStringList{"First", "Second"}));
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QByteArray>("left");
        // Yes on Held removes its section with its username line and leaves the rest of the
        // catalogue as it was.
        QTest::newRow("held, yes") << "Held" << Answer::Yes
                                   << QByteArray("; my services\r\n[Local sandbox]\r\n"
                                                 "address=127.0.0.1\r\nport=8088\r\n");
        QTest::newRow("held, no") << "Held" << Answer::No << Catalogue;
        // Missing has no section to remove, so the file is unchanged, though the entry still
        // leaves the withdrawal list.
        QTest::newRow("missing, yes") << "Missing" << Answer::Yes << Catalogue;
    }
    void deleteAsksFirst()
    {
        QFETCH(QString, entry);
        QFETCH(Answer, answer);
        QFETCH(QByteArray, left);
        select(*m_dialog, "deletelist", entry);
        m_prompter->expectMessage("Deleting this server is permanent and cannot be reversed.\n\n"
                                  "Do you want to continue and delete it?",
                                  answer);
        click(*m_dialog, "deletebutton");

        // The confirmation is a warning with Yes and No buttons.
        QCOMPARE(m_prompter->asked().last().message.icon, MessageIcon::Warning);
        QCOMPARE(m_prompter->asked().last().message.buttons, MessageButtons::YesNo);
        QCOMPARE(fileBytes(cataloguePath()), left);
        QCOMPARE(listed(*m_dialog, "deletelist").contains(entry), answer != Answer::Yes);
        QCOMPARE(listed(*m_dialog, "existinglist"), (QStringList{"Local sandbox", "Held"}));
    }

    void doubleClickShowsTheReason_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("reason");
        QTest::newRow("given") << "Held"
                               << "The service closed.";
        // With no reason key the default "None given" is shown.
        QTest::newRow("none given") << "Missing"
                                    << "None given";
    }
    void doubleClickShowsTheReason()
    {
        QFETCH(QString, entry);
        QFETCH(QString, reason);
        QListWidget& withdrawn = list(*m_dialog, "deletelist");
        m_prompter->expectMessage(reason, Answer::Ok);
        // Emitting the signal with the item reaches the same handler a mouse double click would.
        emit withdrawn.itemDoubleClicked(withdrawn.findItems(entry, Qt::MatchExactly).first());
        QCOMPARE(m_prompter->asked().last().message.icon, MessageIcon::Information);
        // Showing a reason changes nothing on disk.
        QCOMPARE(fileBytes(cataloguePath()), Catalogue);
    }

    void doneClosesWithOkAndUndoesNothing()
    {
        select(*m_dialog, "newlist", "First");
        click(*m_dialog, "movebutton");
        const QByteArray moved = fileBytes(cataloguePath());
        m_dialog->show();
        click(*m_dialog, "donebutton");
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        // Done keeps every move already written and closes the dialog as accepted.
        QCOMPARE(fileBytes(cataloguePath()), moved);
    }
};

// Builds the application object and runs each private slot as a test.
QTEST_MAIN(TestUpdateServerListMerge)
#include "tst_update_server_list_merge.moc"
