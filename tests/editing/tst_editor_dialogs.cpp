/*
 * Drives one shown HtmlEditor through its modal dialogs, printing, display markers and context
 * menu. Because runCommand, print and printPreview block inside a modal dialog, each test first
 * arms whenShown with the actions a user would take, then starts the command and checks the page
 * afterwards through the editor's accessors and pageValue. Every test sets its own document on the
 * shared editor, and a fresh ScriptedPrompter per test answers file and message prompts and is
 * checked in cleanup.
 */
#include "editor_test_main.h"
#include "editor_test_support.h"

#include "editing/find_dialog.h"
#include "editing/html_editor.h"
#include "editing/hyperlink_dialog.h"
#include "editing/image_dialog.h"
#include "support/scripted_prompter.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Runs action on the next modal dialog of type T once it shows. The editor
// talks to its page before the dialog opens, so the dialog is looked for
// until it is there.
template <typename T> void whenShown(std::function<void(T*)> action)
{
    // The timer has no parent and polls every 20 ms; it keeps running until a modal dialog of type
    // T is active, then deletes itself.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopping before the action keeps it from running twice when the action spins the
            // event loop, as the print preview one does with QTRY_VERIFY.
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start();
}

QLineEdit* field(QWidget* dialog, const char* name)
{
    // Looks the field up by object name; a dialog without that name gives null.
    return dialog->findChild<QLineEdit*>(name);
}

} // namespace

// The editor's own dialogs (link, image, find), printing, the markers of the
// display settings and the context menu.
class TestEditorDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // A 40 by 30 picture; later tests expect its natural width of 40.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(m_folder.filePath("red.png")));
        m_editor = std::make_unique<HtmlEditor>();
        m_editor->resize(640, 480);
        m_editor->show();
    }
    void init() { m_prompter = &ScriptedPrompter::install(); }
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    void hyperlink_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("caretOnly");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // caretOnly collapses the selection to its start, so for "o" in "Hello" the caret sits
        // between "Hell" and "o" and the link gets the typed address as its text; "offered" is
        // what the url field holds on opening.
        QTest::newRow("selection becomes a link")
            << "<p>Hello world</p>"
            << "world" << false << "http://"
            << "http://example.com/"
            << "Hello <a href=\"http://example.com/\">world</a>";
        QTest::newRow("caret gets the address as its text")
            << "<p>Hello</p>"
            << "o" << true << "http://"
            << "http://x.org/"
            << "Hell<a href=\"http://x.org/\">http://x.org/</a>o";
        QTest::newRow("existing link is edited")
            << "<p>See <a href=\"old.html\">the link</a> here</p>"
            << "link" << true << "old.html"
            << "new.html"
            << "See <a href=\"new.html\">the link</a> here";
        QTest::newRow("whole link selected is edited")
            << "<p>See <a href=\"old.html\">the link</a> here</p>"
            << "the link" << false << "old.html"
            << "other.html"
            << "See <a href=\"other.html\">the link</a> here";
        // Clearing the address of an existing link unwraps it and keeps its text.
        QTest::newRow("empty address removes the link")
            << "<p>See <a href=\"old.html\">the link</a> here</p>"
            << "link" << true << "old.html"
            << ""
            << "See the link here";
    }
    void hyperlink()
    {
        QFETCH(QString, html);
        QFETCH(QString, selection);
        QFETCH(bool, caretOnly);
        QFETCH(QString, offered);
        QFETCH(QString, typed);
        m_editor->setDocumentHtml(html);
        QVERIFY(selectText(*m_editor, selection));
        if (caretOnly)
            pageValue(*m_editor, "getSelection().collapseToStart(); true");
        QString shown;
        // The action must be armed before runCommand, which does not return until the dialog
        // closes.
        whenShown<HyperlinkDialog>([&](HyperlinkDialog* dialog) {
            shown = field(dialog, "url")->text();
            field(dialog, "url")->setText(typed);
            dialog->accept();
        });
        m_editor->runCommand(EditCommand::Hyperlink);
        QCOMPARE(shown, offered);
        QTEST(m_editor->bodyContent(), "expected");
        QVERIFY(m_editor->isDirty());
    }

    void hyperlinkCancelledChangesNothing()
    {
        m_editor->setDocumentHtml("<p>Hello world</p>");
        QVERIFY(selectText(*m_editor, "world"));
        whenShown<HyperlinkDialog>([](HyperlinkDialog* dialog) {
            field(dialog, "url")->setText("http://example.com/");
            dialog->reject();
        });
        m_editor->runCommand(EditCommand::Hyperlink);
        QCOMPARE(m_editor->bodyContent(), QString("Hello world"));
        // Setting a document leaves the editor clean, so a rejected dialog must not mark it dirty.
        QVERIFY(!m_editor->isDirty());
    }

    void imageDialogInsertsChosenPicture()
    {
        const QString picture = m_folder.filePath("red.png");
        const QString address = QUrl::fromLocalFile(picture).toString();
        m_editor->setDocumentHtml("<p>Look: here</p>");
        QVERIFY(selectText(*m_editor, " here"));
        // The caret ends right after "Look:", where the picture goes in before " here".
        pageValue(*m_editor, "getSelection().collapseToStart(); true");
        // The browse button asks for a file, and the prompter answers with the red picture.
        m_prompter->expectOpenFile(picture);
        whenShown<ImageDialog>([](ImageDialog* dialog) {
            QVERIFY(field(dialog, "source")->text().isEmpty());
            dialog->findChild<QPushButton*>("browse")->click();
            field(dialog, "alternate")->setText("A \"red\" square");
            dialog->accept();
        });
        m_editor->runCommand(EditCommand::Image);
        QCOMPARE(
            m_editor->bodyContent(),
            QString("Look:<img src=\"%1\" alt=\"A &quot;red&quot; square\"> here").arg(address));
        QCOMPARE(m_editor->imageSources(), QStringList{address});
        // The picture loads asynchronously, so the width is polled until it reaches 40.
        QTRY_COMPARE(pageValue(*m_editor, "document.images[0].naturalWidth").toInt(), 40);

        // With the image selected as an object, the command edits it instead of inserting, and the
        // dialog offers its current source and alt text.
        QVERIFY(selectElement(*m_editor, "img"));
        QString offered;
        whenShown<ImageDialog>([&](ImageDialog* dialog) {
            offered = field(dialog, "source")->text() + "|" + field(dialog, "alternate")->text();
            field(dialog, "alternate")->setText("Square");
            dialog->accept();
        });
        m_editor->runCommand(EditCommand::Image);
        QCOMPARE(offered, address + "|A \"red\" square");
        QCOMPARE(m_editor->bodyContent(),
                 QString("Look:<img src=\"%1\" alt=\"Square\"> here").arg(address));
    }

    void findDialogSelectsMatches()
    {
        m_editor->setDocumentHtml("<p>One two <b>three</b> two</p>");
        caretAtEnd(*m_editor);
        // caretAtEnd then collapsing to the body start leaves the caret at the very beginning, so
        // the first search starts from there.
        pageValue(*m_editor, "getSelection().collapse(document.body, 0); true");
        QStringList found;
        m_prompter->expectMessage("Cannot find \"TWO\".", Answer::Ok);
        whenShown<FindDialog>([&](FindDialog* dialog) {
            auto* next = dialog->findChild<QPushButton*>("findnext");
            // Find next stays disabled while the search field is empty.
            QVERIFY(!next->isEnabled());
            field(dialog, "findwhat")->setText("thr");
            next->click();
            found << m_editor->selectedText();
            field(dialog, "findwhat")->setText("two");
            // The search goes on from the current selection, so "two" finds the one after "three".
            next->click();
            found << m_editor->selectedHtml();
            field(dialog, "findwhat")->setText("TWO");
            dialog->findChild<QCheckBox*>("matchcase")->setChecked(true);
            // Case-sensitive "TWO" matches nothing: the prompter answers the not-found message and
            // the previous selection stays.
            next->click();
            found << m_editor->selectedText();
            dialog->reject();
        });
        m_editor->runCommand(EditCommand::FindText);
        QCOMPARE(found, QStringList({"thr", "two", "two"}));
        QVERIFY(!m_editor->isDirty());

        // The dialog offers the last search again.
        QString offered;
        whenShown<FindDialog>([&](FindDialog* dialog) {
            offered = field(dialog, "findwhat")->text();
            dialog->reject();
        });
        m_editor->runCommand(EditCommand::FindText);
        QCOMPARE(offered, QString("TWO"));
    }

    void printsToPdf()
    {
        m_editor->setDocumentHtml("<h1>Printed</h1><p>Some <b>text</b> to print.</p>");
        const QString path = m_folder.filePath("printed.pdf");
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QVERIFY(m_editor->printTo(&printer));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The PDF magic bytes and a size above 1000 bytes show that a real document was written.
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(pdf.size() > 1000);
    }

    void printPreviewShowsPages()
    {
        m_editor->setDocumentHtml("<p>Preview me</p>");
        int pages = 0;
        whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
            auto* preview = dialog->findChild<QPrintPreviewWidget*>();
            // Pages render after the dialog shows, so the count is polled, which spins the event
            // loop inside the action.
            QTRY_VERIFY(preview->pageCount() > 0);
            pages = preview->pageCount();
            dialog->reject();
        });
        m_editor->printPreview();
        QCOMPARE(pages, 1);
    }

    void printDialogPrints()
    {
        m_editor->setDocumentHtml("<p>Through the dialog</p>");
        const QString path = m_folder.filePath("dialog.pdf");
        whenShown<QPrintDialog>([&](QPrintDialog* dialog) {
            // The dialog's own printer is redirected to a PDF file before accepting, so no real
            // printer is used.
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(path);
            dialog->done(QDialog::Accepted);
        });
        m_editor->print();
        // The file is checked right after print returns.
        QVERIFY(QFileInfo(path).size() > 1000);
    }

    void markersShowWithoutEnteringTheDocument()
    {
        const QString body = "<p>a<!-- note -->b<br>c</p><a name=\"top\"></a>";
        m_editor->setDocumentHtml(body);
        // The markup as stored, taken before any markers are shown, to compare with it once they
        // are.
        const QString html = m_editor->documentHtml();
        const auto markers = [this] {
            return pageValue(*m_editor, "Array.from(document.querySelectorAll('quillora-mark'), "
                                        "m => m.getAttribute('kind')).join(',')")
                .toString();
        };
        QCOMPARE(markers(), QString());

        m_editor->setShowComments(true);
        // Comments alone give comment markers; details add markers for line breaks and named
        // anchors, in document order.
        QCOMPARE(markers(), QString("comment"));
        m_editor->setShowDetails(true);
        QCOMPARE(markers(), QString("comment,br,anchor"));
        // Markers live only in the page: stored markup, the dirty flag and the selected markup all
        // leave them out.
        QCOMPARE(m_editor->documentHtml(), html);
        QVERIFY(!m_editor->isDirty());
        QVERIFY(selectText(*m_editor, "abc"));
        QCOMPARE(m_editor->selectedHtml(), QString("<p>a<!-- note -->b<br>c</p>"));

        // Markers follow the user's changes and new documents.
        pageValue(*m_editor, "getSelection().collapseToEnd(); true");
        // Enter after "c", with the caret at the end of the earlier "abc" selection.
        QTest::keyClick(keyTarget(*m_editor), Qt::Key_Return);
        // The page ends the paragraph with a second line break to show the new line.
        QTRY_COMPARE(m_editor->bodyContent(),
                     QString("a<!-- note -->b<br>c<br><br></p><a name=\"top\"></a>"));
        // Three br markers now, one for each line break in the body.
        QCOMPARE(markers(), QString("comment,br,br,br,anchor"));
        // A new document gets markers for its own content at once.
        m_editor->setDocumentHtml("<p>x<br>y</p>");
        QCOMPARE(markers(), QString("br"));
        m_editor->setShowDetails(false);
        QCOMPARE(markers(), QString());
        QVERIFY(m_editor->showsComments());
        QVERIFY(!m_editor->showsDetails());
        // Turned off so later tests on the shared editor see no markers.
        m_editor->setShowComments(false);
    }

    void rightClickAsksOwnerForMenu()
    {
        m_editor->setDocumentHtml("<p>Click me</p>");
        // With this policy the editor emits customContextMenuRequested, leaving the menu to its
        // owner.
        m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
        QSignalSpy asked(m_editor.get(), &QWidget::customContextMenuRequested);
        QTest::mouseClick(keyTarget(*m_editor), Qt::RightButton, {}, QPoint(20, 12));
        QTRY_COMPARE(asked.count(), 1);
        // The reported position is in the editor's own coordinates, inside its rectangle.
        QVERIFY(m_editor->rect().contains(asked.at(0).at(0).toPoint()));
    }

private:
    // Declared before the editor, so the editor is destroyed before the folder is removed.
    QTemporaryDir m_folder;
    std::unique_ptr<HtmlEditor> m_editor;
    ScriptedPrompter* m_prompter = nullptr;
};

QUILLORA_EDITOR_TEST_MAIN(TestEditorDialogs)
#include "tst_editor_dialogs.moc"
