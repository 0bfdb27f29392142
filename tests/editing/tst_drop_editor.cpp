#include "editor_test_main.h"
#include "editor_test_support.h"
#include "file_drag.h"

#include "editing/drop_rules.h"
#include "editing/editor_host.h"
#include "editing/entry_drop.h"
#include "editing/file_drop_catcher.h"
#include "editing/html_editor.h"
#include "support/scripted_prompter.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void writePicture(const QString& path)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path, "PNG"));
}

// Widths of the document's images as shown; 0 for an image that did not load.
QVariantList shownImageWidths(HtmlEditor& editor)
{
    return pageValue(editor, "Array.from(document.images, image => image.complete ? "
                             "image.naturalWidth : -1)")
        .toList();
}

// Counts the drags that get as far as the widget it watches, and keeps them
// from the widget itself (the view would hold on to the test's drag data).
struct DragsSeen : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::DragEnter)
            return false;
        ++count;
        return true;
    }
};

// An editing area in a window that catches dropped files and takes them into
// the entry, as the main window does.
struct DropWindow {
    QWidget window;
    QWidget* area = new QWidget(&window);
    EditorHost* host;
    FileDropCatcher* catcher = new FileDropCatcher(&window);
    int questions = 0;
    bool entryMayGo = true;

    DropWindow()
    {
        (new QVBoxLayout(&window))->addWidget(area);
        (new QVBoxLayout(area))->setContentsMargins(0, 0, 0, 0);
        host = new EditorHost(&window, area);
        auto* drop = new EntryDrop(
            *host, *host->editor(),
            [this] {
                ++questions;
                return entryMayGo;
            },
            &window);
        QObject::connect(catcher, &FileDropCatcher::filesDropped, drop, &EntryDrop::take);
        window.resize(640, 480);
    }

    HtmlEditor& editor() { return *host->editor(); }
};

} // namespace

// Files dropped straight onto the visual editor: the catcher takes every drop
// of files before the web view can, so the view neither inserts the file's
// address nor opens the file, and the drop's rules act once.
class TestDropEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(QDir().mkpath(m_folder.filePath("pics dir")));
        writePicture(m_folder.filePath("pics dir/a b.png"));
        writeFile(m_folder.filePath("page.htm"),
                  "<html><head><title>Page</title></head><body><p>From the page</p></body></html>");
        writeFile(m_folder.filePath("notes.txt"), "Plain notes");
        m_window.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window.window));
    }

    void init()
    {
        m_prompter = &ScriptedPrompter::install();
        m_window.editor().setDocumentHtml("<p>Before</p>");
        caretAtEnd(m_window.editor());
        m_window.questions = 0;
        m_window.entryMayGo = true;
    }
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    void dropOnTheViewActsOnce_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("questions");
        QTest::newRow("picture with a blank")
            << "pics dir/a b.png"
            << QString("Before%1").arg(droppedImageElement(m_folder.filePath("pics dir/a b.png")))
            << 0;
        QTest::newRow("page") << "page.htm"
                              << "From the page" << 1;
        QTest::newRow("unknown extension") << "notes.txt"
                                           << "Before" << 0;
    }
    void dropOnTheViewActsOnce()
    {
        QFETCH(QString, file);
        HtmlEditor& editor = m_window.editor();
        QSignalSpy drops(m_window.catcher, &FileDropCatcher::filesDropped);

        QVERIFY(dropFile(keyTarget(editor), m_folder.filePath(file)));
        QCOMPARE(drops.count(), 1);
        QTEST(editor.bodyContent(), "body");
        QTEST(m_window.questions, "questions");
        // Whatever the view would have done arrives after the drop; give it
        // the time to show itself.
        QTest::qWait(500);
        QTEST(editor.bodyContent(), "body");
        QCOMPARE(pageValue(editor, "location.protocol").toString(), QString("file:"));
    }

    void droppedPictureIsShown()
    {
        HtmlEditor& editor = m_window.editor();
        const QString picture = m_folder.filePath("pics dir/a b.png");
        QVERIFY(dropFile(keyTarget(editor), picture));
        // The address the editor reports, which publishing decodes to find the file.
        QCOMPARE(editor.imageSources(),
                 QStringList{QString::fromUtf8(QUrl::fromLocalFile(picture).toEncoded())});
        QTRY_COMPARE(shownImageWidths(editor), QVariantList{40});
        QVERIFY(editor.isDirty());
    }

    void pageStaysWhenTheEntryMayNotGo()
    {
        m_window.entryMayGo = false;
        QVERIFY(dropFile(keyTarget(m_window.editor()), m_folder.filePath("page.htm")));
        QCOMPARE(m_window.questions, 1);
        QCOMPARE(m_window.editor().bodyContent(), QString("Before"));
    }

    void pictureOnASelectedObjectChangesNothing()
    {
        HtmlEditor& editor = m_window.editor();
        const QString picture = m_folder.filePath("pics dir/a b.png");
        editor.setDocumentHtml("<p>Old <img src=\"old.png\"></p>");
        QVERIFY(selectElement(editor, "img"));
        QVERIFY(dropFile(keyTarget(editor), picture));
        QCOMPARE(editor.bodyContent(), QString("Old <img src=\"old.png\">"));
    }

    void otherDragsStayWithTheEditor_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::newRow("web link") << QList<QUrl>{QUrl("http://127.0.0.1:9/a.png")};
        QTest::newRow("text only") << QList<QUrl>{};
    }
    void otherDragsStayWithTheEditor()
    {
        QFETCH(QList<QUrl>, urls);
        QSignalSpy drops(m_window.catcher, &FileDropCatcher::filesDropped);
        QMimeData data;
        if (!urls.isEmpty())
            data.setUrls(urls);
        data.setText("dragged words");
        // The drag goes up from the widget under the pointer to the view,
        // which takes drops for the editor.
        QWidget* target = keyTarget(m_window.editor());
        auto* view = m_window.editor().findChild<QWebEngineView*>();
        DragsSeen seen;
        view->installEventFilter(&seen);
        QDragEnterEvent enter(target->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        view->removeEventFilter(&seen);
        QCOMPARE(seen.count, 1);
        QCOMPARE(drops.count(), 0);
    }

private:
    QTemporaryDir m_folder;
    DropWindow m_window;
    ScriptedPrompter* m_prompter = nullptr;
};

QUILLORA_EDITOR_TEST_MAIN(TestDropEditor)
#include "tst_drop_editor.moc"
