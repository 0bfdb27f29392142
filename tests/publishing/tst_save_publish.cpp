/*
 * Checks the save confirmation dialog from two sides: its fixed texts, button captions, hints and
 * default button, and what each way of leaving it makes the save command do. The second test sets
 * up a click in the modal dialog, calls saveDocumentCommand and compares the calls recorded by the
 * host's command recorder with the data row. The host is kept offline throughout.
 */
#include "modal_driver.h"
#include "publish_test_host.h"
#include "publishing/publish_command.h"
#include "publishing/ql_save_publish.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

class SavePublishTest : public QObject {
    Q_OBJECT
private slots:
    void looksAsItShould();
    void buttons_data();
    void buttons();
};

void SavePublishTest::looksAsItShould()
{
    Tfrm_save_publish dialog;
    QCOMPARE(dialog.windowTitle(), QString("  "));
    QCOMPARE(dialog.findChild<QLabel*>("heading")->text(), QString("Confirmation"));
    auto* message = dialog.findChild<QTextEdit*>("message");
    QVERIFY(message->isReadOnly());
    QCOMPARE(message->toPlainText().split('\n'),
             QStringList({"", "You have choosen to save your document.", "",
                          "To save it to your Blog server (publish), click on Save to server.",
                          "To save it to your harddrive (local), click on Save locally", "",
                          "To go back to the editor click on Cancel."}));
    // The text starts with an empty line, so the second block is the first real sentence; only
    // that block is checked for centring.
    QCOMPARE(message->document()->firstBlock().next().blockFormat().alignment(), Qt::AlignHCenter);

    const struct {
        const char* name;
        QString caption;
        QString hint;
    } buttons[] = {
        {"btn_savetoserver", "Save to server", "Save to server (document will be published)"},
        {"btn_savelocally", "Save locally", "Save to local harddrive"},
        {"btn_cancel", "&Cancel", "Go back to document editor"},
    };
    for (const auto& expected : buttons) {
        auto* button = dialog.findChild<QPushButton*>(expected.name);
        QVERIFY2(button, expected.name);
        QCOMPARE(button->text(), expected.caption);
        QCOMPARE(button->toolTip(), expected.hint);
        // Exactly one button is expected to be the default, the save-to-server one.
        QCOMPARE(button->isDefault(), QString(expected.name) == "btn_savetoserver");
    }
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Equal minimum and maximum sizes mean the dialog cannot be resized; this is checked once the
    // window is exposed.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
}

// "Save to server" runs the publish command, which stops here at the
// connection question, and then rebuilds the tree.
void SavePublishTest::buttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("save to server")
        << "btn_savetoserver" << QStringList({"confirmoffline", "scanarticles"});
    QTest::newRow("save locally") << "btn_savelocally"
                                  << QStringList({"savedocument", "scanarticles"});
    QTest::newRow("cancel") << "btn_cancel" << QStringList();
    // The row named close box passes no button name; like Cancel, it expects no recorded calls at
    // all.
    QTest::newRow("close box") << "" << QStringList();
}

void SavePublishTest::buttons()
{
    QFETCH(QString, button);
    PublishTestHost host;
    // Offline, the server row records confirmoffline rather than a publish.
    host.commands.online = false;
    // The click is set up before the command is called, because the command shows the dialog and
    // only returns after it closes.
    clickInModal(button);
    saveDocumentCommand(host.context());
    QTEST(host.commands.calls, "calls");
}

QTEST_MAIN(SavePublishTest)
#include "tst_save_publish.moc"
