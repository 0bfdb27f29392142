/*
 * Exercises the document dialogs and helpers through their widgets: sizetext formatting, the post
 * properties dialog, the open files dialog with its blog filter, double-click choice and preview,
 * and the notification popup. Each test starts from an emptied posts root with a fresh folder for
 * Account. It writes stored documents into that folder through the fixture, builds a dialog over
 * the folder, then finds child widgets by object name and compares their texts. Tests that can
 * show a message install a ScriptedPrompter and check it with QUILLORA_VERIFY_PROMPTER at the end,
 * and some dialogs are saved as screenshots in the build folder.
 */
#include "document_fixture.h"
#include "documents/document_folders.h"
#include "documents/ql_openfiles.h"
#include "documents/ql_postinfo.h"
#include "documents/size_text.h"
#include "shell/notification_popup.h"
#include "support/scripted_prompter.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtTest>

namespace {
// Account name given to every dialog; init keeps its documents in the folder documentFolder makes
// from "My_blog".
const QString Account = QStringLiteral("My blog");

// Builds the record keys of a stored document whose body file is base plus ".qlf"; server defaults
// to Account, so passing another server makes a document the dialogs must treat as belonging
// elsewhere.
RecordKeys keys(const QString& title, const QString& base, const QString& blog,
                const QString& server = Account)
{
    return {{"title", title}, {"filename", base + ".qlf"}, {"server", server},
            {"blog", blog},   {"location", "local"},       {"edited", "1-2-2024 10:00:00"}};
}

// Sorted so the comparison does not depend on the order in which the dialog fills the list.
QStringList column(QTreeWidget* list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    texts.sort();
    return texts;
}

// Left unsorted, because the property tables are compared in display order as "name = value"
// lines.
QStringList rows(QTreeWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(0) + " = " + list->topLevelItem(i)->text(1);
    return texts;
}

QStringList comboItems(QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}
} // namespace

class DocumentDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Removing the whole posts root keeps one test's files out of the next, which matters for the
    // all-accounts byte total.
    void init()
    {
        QDir(postsRoot()).removeRecursively();
        m_folder = documentFolder("My_blog");
        QDir().mkpath(m_folder);
    }

    void sizetextShowsMegabytesKilobytesAndBytes_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "0 MB / 1 KB / 0 Bytes";
        QTest::newRow("one kilobyte") << qint64(1024) << "0 MB / 1 KB / 1024 Bytes";
        QTest::newRow("one and a half") << qint64(1536) << "0 MB / 1.5 KB / 1536 Bytes";
        // 1152 / 1024 = 1.125 lies exactly between 1.12 and 1.13 and the even digit 2 wins; in the
        // next row 1408 / 1024 = 1.375 goes up to 1.38.
        QTest::newRow("tie rounds down to even") << qint64(1152) << "0 MB / 1.12 KB / 1152 Bytes";
        QTest::newRow("tie rounds up to even") << qint64(1408) << "0 MB / 1.38 KB / 1408 Bytes";
        // Worked example: 3 * 1048576 + 524288 = 3670016 bytes, which is 3584 KB and 3.5 MB.
        QTest::newRow("megabytes")
            << qint64(3 * 1048576 + 524288) << "3.5 MB / 3584 KB / 3670016 Bytes";
    }
    void sizetextShowsMegabytesKilobytesAndBytes()
    {
        QFETCH(qint64, total);
        QFETCH(QString, text);
        QCOMPARE(sizetext(total), text);
    }

    void sizetextUsesTheDecimalSeparatorOfTheUser()
    {
        // The previous default is restored before comparing, so a failed comparison cannot leave
        // German formatting active for later tests.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString text = sizetext(1536);
        QLocale::setDefault(previous);
        QCOMPARE(text, QStringLiteral("0 MB / 1,5 KB / 1536 Bytes"));
    }

    // With no document path the post table holds a single placeholder row instead of the record's
    // fields.
    void postPropertiesWithoutDocumentShowAccountFigures()
    {
        Tfrm_postinfo dialog({Account, m_folder, 1, 0, QString()});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Information"));
        QCOMPARE(rows(dialog.findChild<QTreeWidget*>("accountinfo")),
                 QStringList({"Account name = My blog", "Amount of blogs in account = 0",
                              "Amount of posts in account = 0",
                              "Total bytes in this account = 0 MB / 1 KB / 0 Bytes",
                              "Total bytes in all accounts = 0 MB / 1 KB / 0 Bytes"}));
        QCOMPARE(rows(dialog.findChild<QTreeWidget*>("postinfo")),
                 QStringList({"No post selected = No data available"}));
    }

    void postPropertiesShowTheRecordAndByteTotals()
    {
        // The body is 1100 characters; with the CRLF added on writing it takes 1102 bytes, which
        // is why the account total below is sizetext(1102 + 11).
        writeStoredDocument(m_folder, "a", keys("Trip:H:<b>x</b>", "a", "Travel"),
                            QString(1100, 'x'));
        // Server differs from Account only in letter case, yet its 9 characters plus CRLF (11
        // bytes) still count in the account total.
        writeStoredDocument(m_folder, "b", keys("Other", "b", "Travel", "MY BLOG"),
                            QString(9, 'y'));
        // Same folder but another server, so this body stays out of the account total.
        writeStoredDocument(m_folder, "c", keys("Foreign", "c", "Travel", "Another"),
                            QString(99, 'z'));
        const QString other = documentFolder("Another");
        writeStoredDocument(other, "d", keys("Else", "d", "Food", "Another"), QString(7, 'w'));
        // other ends in a slash, so this is a hidden file inside the other folder; QDir::Files
        // below skips it, so the expected all-accounts total leaves it out as well.
        QFile hidden(other + ".hidden");
        QVERIFY(hidden.open(QIODevice::WriteOnly));
        hidden.write(QByteArray(5000, 'h'));
        hidden.close();

        // The expected all-accounts total is every non-hidden file in both folders, record files
        // included.
        qint64 everything = 0;
        for (const QString& folder : {m_folder, other})
            for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
                everything += file.size();

        Tfrm_postinfo dialog({Account, m_folder, 3, 2, m_folder + "a.ttl"});
        dialog.grab().save(QString(QUILLORA_BINARY_DIR) + "/postinfo.png");
        const QStringList account = rows(dialog.findChild<QTreeWidget*>("accountinfo"));
        QCOMPARE(account.at(1), QStringLiteral("Amount of blogs in account = 2"));
        QCOMPARE(account.at(2), QStringLiteral("Amount of posts in account = 2"));
        QCOMPARE(account.at(3), "Total bytes in this account = " + sizetext(1102 + 11));
        QCOMPARE(account.at(4), "Total bytes in all accounts = " + sizetext(everything));
        // The title is cut before ":H:", and fields absent from the record show "Undefined".
        QCOMPARE(rows(dialog.findChild<QTreeWidget*>("postinfo")),
                 QStringList({"Title = Trip", "Filename = a.qlf", "Server = My blog",
                              "Blog = Travel", "Location = local", "Creation date = Undefined",
                              "Edit date = 1-2-2024 10:00:00", "Retrieval date = Undefined"}));
    }

    void openFilesWithoutDocumentsSaysSo()
    {
        // Only a document of another server is present, so the list must stay empty and the
        // account label blank.
        writeStoredDocument(m_folder, "x", keys("Foreign", "x", "A", "Another"), "text");
        Tfrm_openfile dialog(Account, m_folder);
        dialog.show();
        QCOMPARE(dialog.findChild<QTreeWidget*>("ListView1")->topLevelItemCount(), 0);
        QCOMPARE(dialog.findChild<QLabel*>("accountpanel")->text(), QString());
        QCOMPARE(dialog.findChild<QLabel*>("countpanel")->text(),
                 QStringLiteral("No Quillora files for this server found."));
        // Without the preview the dialog keeps its list-only height.
        QCOMPARE(dialog.height(), Tfrm_openfile::ListHeight);
    }

    void openFilesFilterKeepsOneBlog()
    {
        writeStoredDocument(m_folder, "1", keys("First:H:head", "1", "A"), "one");
        writeStoredDocument(m_folder, "2", keys("Second", "2", "B"), "two");
        writeStoredDocument(m_folder, "3", keys("Third", "3", "A"), "three");
        Tfrm_openfile dialog(Account, m_folder);
        dialog.show();
        auto* list = dialog.findChild<QTreeWidget*>("ListView1");
        auto* filter = dialog.findChild<QComboBox*>("filterbox");
        // The list shows the raw title with its ":H:" part, unlike the properties dialog.
        QCOMPARE(column(list, 0), QStringList({"First:H:head", "Second", "Third"}));
        QCOMPARE(column(list, 1), QStringList({"1.qlf", "2.qlf", "3.qlf"}));
        // First entry is the show-all choice, followed by exactly the two distinct blog names.
        QCOMPARE(comboItems(filter).first(), QStringLiteral("Show all blog names"));
        QCOMPARE(comboItems(filter).mid(1, 2).size(), 2);
        QVERIFY(comboItems(filter).contains("A") && comboItems(filter).contains("B"));
        QCOMPARE(dialog.findChild<QLabel*>("accountpanel")->text(), Account);
        QCOMPARE(dialog.findChild<QLabel*>("countpanel")->text(),
                 QStringLiteral("3 Quillora files found."));

        // Choosing a blog keeps only its rows and disables the box, while the count text keeps the
        // unfiltered number.
        emit filter->activated(filter->findText("A"));
        QCOMPARE(column(list, 2), QStringList({"A", "A"}));
        QVERIFY(!filter->isEnabled());
        QCOMPARE(dialog.findChild<QLabel*>("countpanel")->text(),
                 QStringLiteral("3 Quillora files found."));

        // Showing the dialog again re-enables the filter and brings back all three rows.
        dialog.hide();
        dialog.show();
        QVERIFY(filter->isEnabled());
        QCOMPARE(list->topLevelItemCount(), 3);
    }

    void openFilesDoubleClickChoosesTheRow()
    {
        writeStoredDocument(m_folder, "1", keys("Only:H:x", "1", "A"), "one");
        Tfrm_openfile dialog(Account, m_folder);
        dialog.show();
        auto* list = dialog.findChild<QTreeWidget*>("ListView1");
        // A double click accepts the dialog and exposes the clicked row's filename and raw title.
        emit list->itemDoubleClicked(list->topLevelItem(0), 0);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosenFilename(), QStringLiteral("1.qlf"));
        QCOMPARE(dialog.chosenTitle(), QStringLiteral("Only:H:x"));
    }

    void previewWritesAnInertCopyBesideTheBody()
    {
        auto& p = ScriptedPrompter::install();
        // If the script ran it would set the page title to "ran", which the check after loading
        // rules out.
        const QString body = "<p>Hi</p>\n<script>document.title='ran'</script>";
        writeStoredDocument(m_folder, "1", keys("One", "1", "A"), body);
        const QByteArray stored = readAllOf(m_folder + "1.qlf");
        Tfrm_openfile dialog(Account, m_folder);
        dialog.show();
        auto* list = dialog.findChild<QTreeWidget*>("ListView1");
        auto* browser = dialog.findChild<QWebEngineView*>("browser");
        // JavaScript is already off in the preview view before anything is loaded.
        QVERIFY(!browser->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));

        QSignalSpy loaded(browser, &QWebEngineView::loadFinished);
        // A single click writes bodyText's result to a .htm beside the body, leaves the stored
        // .qlf byte for byte unchanged and points the browser at the .htm.
        emit list->itemClicked(list->topLevelItem(0), 0);
        QCOMPARE(readAllOf(m_folder + "1.htm"), bodyText(body));
        QCOMPARE(readAllOf(m_folder + "1.qlf"), stored);
        QCOMPARE(browser->url(), QUrl::fromLocalFile(m_folder + "1.htm"));
        // Allows up to 20 seconds for the web engine to finish loading the local file.
        QVERIFY(loaded.wait(20000));
        QVERIFY(browser->title() != QStringLiteral("ran"));

        // The written .htm is not a record, so reopening still lists one document.
        dialog.hide();
        dialog.show();
        QCOMPARE(list->topLevelItemCount(), 1);
        QUILLORA_VERIFY_PROMPTER(p);
    }

    void previewOfAMissingBodyReportsAndStaysOpen()
    {
        auto& p = ScriptedPrompter::install();
        writeStoredDocument(m_folder, "1", keys("One", "1", "A"), "one");
        // The record stays while its body is gone, so the click has nothing to preview.
        QFile::remove(m_folder + "1.qlf");
        Tfrm_openfile dialog(Account, m_folder);
        dialog.show();
        auto* list = dialog.findChild<QTreeWidget*>("ListView1");
        // One message is scripted and answered Ok; afterwards the dialog must still be visible and
        // no .htm may exist.
        p.expectMessage(QString(), Answer::Ok);
        emit list->itemClicked(list->topLevelItem(0), 0);
        QVERIFY(dialog.isVisible());
        QVERIFY(!QFile::exists(m_folder + "1.htm"));
        QUILLORA_VERIFY_PROMPTER(p);
    }

    void previewButtonTogglesTheHeight()
    {
        Tfrm_openfile dialog(Account, m_folder);
        dialog.show();
        auto* button = dialog.findChild<QToolButton*>("SpeedButton1");
        auto* browser = dialog.findChild<QWebEngineView*>("browser");
        // The preview starts hidden; each button click switches between PreviewHeight with the
        // browser shown and ListHeight with it hidden.
        QVERIFY(!browser->isVisible());
        button->click();
        QCOMPARE(dialog.height(), Tfrm_openfile::PreviewHeight);
        QVERIFY(browser->isVisible());
        dialog.grab().save(QString(QUILLORA_BINARY_DIR) + "/openfiles-preview.png");
        button->click();
        QCOMPARE(dialog.height(), Tfrm_openfile::ListHeight);
        QVERIFY(!browser->isVisible());
    }

    void notificationShowsItsTextThenFadesAway()
    {
        // The QPointer turns null once the popup deletes itself, which is how the end of the fade
        // is detected below.
        QPointer<NotificationPopup> popup = NotificationPopup::notify("Document saved to disk");
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->windowTitle(), QStringLiteral("Information"));
        QCOMPARE(popup->text(), QStringLiteral("Document saved to disk"));
        QVERIFY(popup->windowFlags().testFlag(Qt::FramelessWindowHint));
        popup->grab().save(QString(QUILLORA_BINARY_DIR) + "/notification-popup.png");
        // Waits up to 10 seconds for the popup to be gone.
        QTRY_VERIFY_WITH_TIMEOUT(popup.isNull(), 10000);
    }

private:
    // Folder of Account's documents, recreated by init before every test.
    QString m_folder;
};

int main(int argc, char* argv[])
{
    // Qt WebEngine needs shared OpenGL contexts, and the attribute has to be set before the
    // QApplication exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    DocumentDialogsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_document_dialogs.moc"
