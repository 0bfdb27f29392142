/*
 * Tests the Tfrm_embed dialog against a temporary folder of four files: a readable movie, a
 * three-byte .swf, an mp3 and a text file. Tests point the dialog at the folder with showFolder,
 * then pick a filter or click a file in its list view. They read the name and size line edits, the
 * static pickedExtension and resultText. The private helpers reach widgets by object name, so they
 * depend on names such as "filelist", "fname", "h" and "w".
 */
#include "editing/ql_embed.h"

#include <QComboBox>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// An uncompressed movie of 320 by 240 pixels: the frame rectangle uses
// 15-bit fields (0, 6400, 0, 4800 twips).
QByteArray flashMovie()
{
    const QByteArray rectangle = QByteArray::fromHex("780003200000096000");
    return QByteArray("FWS\x0a", 4) + QByteArray("\x40\x00\x00\x00", 4) + rectangle +
           QByteArray(40, '\0');
}

void writeFile(const QString& path, const QByteArray& content)
{
    // A failed open is recorded by QVERIFY, which returns only from this helper; the file is
    // closed when QFile leaves scope.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}
} // namespace

// "Insert Embedded Object": its file list, the size read from Flash movies
// and the line it builds.
class TestQlEmbed : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // broken.swf holds only three bytes, too short for a frame rectangle, which the
        // size-clearing check relies on.
        writeFile(m_folder.filePath("clip.swf"), flashMovie());
        writeFile(m_folder.filePath("song.mp3"), "ID3");
        writeFile(m_folder.filePath("broken.swf"), "FWS");
        // notes.txt matches no media filter and is listed only under the all-files row.
        writeFile(m_folder.filePath("notes.txt"), "text");
    }

    void fileListShowsTheFilteredMedia_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("all media")
            << "All media files" << QStringList{"broken.swf", "clip.swf", "song.mp3"};
        QTest::newRow("flash") << "Flash" << QStringList{"broken.swf", "clip.swf"};
        QTest::newRow("mp3") << "MP3" << QStringList{"song.mp3"};
        // No file of this kind is written, so this filter must leave the list empty.
        QTest::newRow("windows media") << "Windows media" << QStringList{};
        QTest::newRow("all files")
            << "All files (*.*" << QStringList{"broken.swf", "clip.swf", "notes.txt", "song.mp3"};
    }
    void fileListShowsTheFilteredMedia()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, files);
        Tfrm_embed dialog;
        dialog.showFolder(m_folder.path());
        dialog.findChild<QComboBox*>("filterlist")->setCurrentText(filter);
        // QTRY_COMPARE retries because QFileSystemModel loads the folder asynchronously after
        // showFolder.
        QTRY_COMPARE(shownFiles(dialog), files);
    }

    void clickingAMovieFillsItsSize()
    {
        Tfrm_embed dialog;
        // show() gives the list view a geometry, which clickFile needs in order to click where a
        // row is drawn.
        dialog.show();
        dialog.showFolder(m_folder.path());
        QTRY_VERIFY(shownFiles(dialog).contains("clip.swf"));
        // h is pre-set to "1" so the check below proves the click overwrites the field.
        field(dialog, "h")->setText("1");
        clickFile(dialog, "clip.swf");
        QCOMPARE(field(dialog, "fname")->text(), m_folder.filePath("clip.swf"));
        QCOMPARE(field(dialog, "h")->text(), QString("240"));
        QCOMPARE(field(dialog, "w")->text(), QString("320"));
        // The extension is kept in upper case with its leading dot.
        QCOMPARE(Tfrm_embed::pickedExtension(), QString(".SWF"));

        // A movie too short to read clears both size fields instead of keeping 240 and 320 from
        // the previous click.
        clickFile(dialog, "broken.swf");
        QCOMPARE(field(dialog, "h")->text(), QString());
        QCOMPARE(field(dialog, "w")->text(), QString());
    }

    // The picked extension outlives the dialog and wins over a typed name.
    void anMp3NeverGetsASize()
    {
        {
            // This first dialog is destroyed at the closing brace; only the static extension it
            // set carries on.
            Tfrm_embed dialog;
            dialog.show();
            dialog.showFolder(m_folder.path());
            QTRY_VERIFY(shownFiles(dialog).contains("song.mp3"));
            clickFile(dialog, "song.mp3");
            QCOMPARE(Tfrm_embed::pickedExtension(), QString(".MP3"));
        }
        Tfrm_embed dialog;
        // A new dialog starts with no result text until OK is pressed.
        QCOMPARE(dialog.resultText(), QString());
        field(dialog, "fname")->setText("song.mp3");
        field(dialog, "h")->setText("10");
        field(dialog, "w")->setText("20");
        dialog.findChild<QComboBox*>("alignbox")->setCurrentText("Center");
        dialog.findChild<QPushButton*>("btn_ok")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Worked result: height 10 and width 20 are left out, "Center" becomes align="center", and
        // the typed name is used as src with showcontrols off.
        QCOMPARE(
            dialog.resultText(),
            QString(" <embed  align=\"center\"  src=\"song.mp3\" showcontrols=\"false\">\r\n"));
    }

private:
    static QLineEdit* field(Tfrm_embed& dialog, const char* name)
    {
        return dialog.findChild<QLineEdit*>(name);
    }

    QStringList shownFiles(Tfrm_embed& dialog)
    {
        auto* list = dialog.findChild<QListView*>("filelist");
        auto* model = static_cast<QFileSystemModel*>(list->model());
        QStringList names;
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, 0, list->rootIndex());
            // A name filter can either hide rows or leave them listed but disabled, so a file
            // counts as shown only if it is neither.
            if (!list->isRowHidden(row) && (model->flags(index) & Qt::ItemIsEnabled))
                names << model->fileName(index);
        }
        // Sorted so the comparison does not depend on the model's row order.
        names.sort();
        return names;
    }

    void clickFile(Tfrm_embed& dialog, const QString& name)
    {
        auto* list = dialog.findChild<QListView*>("filelist");
        auto* model = static_cast<QFileSystemModel*>(list->model());
        // The index is looked up by full path, so the file must be inside the folder the model
        // shows.
        const QModelIndex index = model->index(m_folder.filePath(name));
        // Scrolling first keeps the row in the viewport, so the centre of its visual rectangle is
        // a point that hits it.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }

    // Removed with its files when the test object is destroyed; every test shows this one folder.
    QTemporaryDir m_folder;
};

QTEST_MAIN(TestQlEmbed)
#include "tst_ql_embed.moc"
