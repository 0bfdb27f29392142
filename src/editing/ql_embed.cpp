/*
 * Tfrm_embed picks a media file for embedding from a folder tree and a filtered file list. A click
 * fills fname and, for ".SWF" files, fills h and w with the size from swfSize. On accept,
 * embedHtml turns the fields into m_result. The last clicked extension is a function-local static,
 * readable through pickedExtension().
 */
#include "editing/ql_embed.h"

#include "editing/cancel_ok_row.h"
#include "editing/swf_size.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
struct MediaFilter {
    const char* name;
    QStringList masks;
};

// The order must match filterlist's items, because filterChosen indexes this array with the combo
// index. "?" stands for any one character.
const MediaFilter filters[] = {
    {"All media files", {"*.swf", "*.wmv", "*.wma", "*.avi", "*.mp3"}},
    {"Flash", {"*.swf"}},
    {"MP3", {"*.mp?"}},
    {"Windows media", {"*.wm?", "*.avi"}},
    {"All files (*.*", {"*"}},
};

// Shared by every dialog and kept after one closes; it starts empty and only fileClicked sets it.
QString& lastExtension()
{
    static QString extension;
    return extension;
}

const QString sizeFieldHint = QStringLiteral(
    "In some cases the program will try to automatically fill in the data needed, if this "
    "editbox stays empty you can enter them manually,  leave them blank if you are unsure "
    "about height and width.");

QLineEdit* makeField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}
} // namespace

Tfrm_embed::Tfrm_embed(QWidget* parent)
    : QDialog(parent)
    , filterlist(new QComboBox(this))
    , drivelist(new QComboBox(this))
    , foldertree(new QTreeView(this))
    , filelist(new QListView(this))
    , fname(makeField("fname", this))
    , h(makeField("h", this))
    , w(makeField("w", this))
    , alignbox(new QComboBox(this))
    , m_folders(new QFileSystemModel(this))
    , m_files(new QFileSystemModel(this))
{
    setObjectName("frm_embed");
    setWindowTitle("Insert Embedded Object");
    resize(640, 400);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("splitter");
    splitter->addWidget(buildBrowser());
    splitter->addWidget(buildFields());
    splitter->setStretchFactor(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(makeCancelOkRow(this));
    // Opens on the home folder.
    showFolder(QDir::homePath());
}

QWidget* Tfrm_embed::buildBrowser()
{
    auto* browser = new QWidget(this);
    filterlist->setObjectName("filterlist");
    for (const MediaFilter& filter : filters)
        filterlist->addItem(QString::fromLatin1(filter.name));
    drivelist->setObjectName("drivelist");
    for (const QFileInfo& drive : QDir::drives())
        drivelist->addItem(drive.absoluteFilePath());

    foldertree->setObjectName("foldertree");
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    foldertree->setModel(m_folders);
    // Only the name column stays visible.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        foldertree->hideColumn(column);
    foldertree->header()->hide();

    filelist->setObjectName("filelist");
    m_files->setFilter(QDir::Files);
    // Files failing the name filters are hidden rather than shown greyed.
    m_files->setNameFilterDisables(false);
    filelist->setModel(m_files);

    auto* layout = new QVBoxLayout(browser);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(filterlist);
    layout->addWidget(drivelist);
    layout->addWidget(foldertree, 1);
    layout->addWidget(filelist, 1);

    connect(filterlist, &QComboBox::currentIndexChanged, this, &Tfrm_embed::filterChosen);
    connect(drivelist, &QComboBox::currentIndexChanged, this, &Tfrm_embed::driveChosen);
    connect(foldertree, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { showFolder(m_folders->filePath(index)); });
    connect(filelist, &QListView::clicked, this, &Tfrm_embed::fileClicked);
    // Called directly, because item 0 was already current before the connect, so no change signal
    // reports it.
    filterChosen(0);
    return browser;
}

QWidget* Tfrm_embed::buildFields()
{
    auto* fields = new QWidget(this);
    h->setToolTip(sizeFieldHint);
    w->setToolTip(sizeFieldHint);
    alignbox->setObjectName("alignbox");
    alignbox->addItems({"No alignment", "Left", "Center", "Right"});
    auto* form = new QFormLayout(fields);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow("Filename", fname);
    form->addRow("Height", h);
    form->addRow("Width", w);
    form->addRow("Alignment", alignbox);
    return fields;
}

void Tfrm_embed::showFolder(const QString& path)
{
    const QString root = QFileInfo(path).absoluteFilePath();
    // The tree is rooted at the path's filesystem root, for example "/" for /home/u, so the folder
    // shows among its parents. The file list is rooted at the folder itself.
    foldertree->setRootIndex(m_folders->setRootPath(QDir(root).rootPath()));
    const QModelIndex folder = m_folders->index(root);
    foldertree->setCurrentIndex(folder);
    foldertree->scrollTo(folder);
    filelist->setRootIndex(m_files->setRootPath(root));
}

void Tfrm_embed::filterChosen(int index)
{
    // The combo reports -1 when emptied; the check keeps it from indexing the array.
    if (index >= 0)
        m_files->setNameFilters(filters[index].masks);
}

void Tfrm_embed::driveChosen(int index)
{
    if (index >= 0)
        showFolder(drivelist->itemText(index));
}

void Tfrm_embed::fileClicked(const QModelIndex& index)
{
    h->clear();
    w->clear();
    // Shown with native separators; the size read below uses the model's own path.
    const QString path = QDir::toNativeSeparators(m_files->filePath(index));
    fname->setText(path);
    const QString suffix = QFileInfo(path).suffix();
    // Example: "clip.swf" gives ".SWF", and a name with no suffix gives an empty string.
    // Uppercasing makes the check below ignore case.
    lastExtension() = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix.toUpper();
    if (lastExtension() != QLatin1String(".SWF"))
        return;
    // Without a size, both fields stay empty after the clearing above, for manual entry.
    if (const std::optional<QSize> size = swfSize(m_files->filePath(index))) {
        h->setText(QString::number(size->height()));
        w->setText(QString::number(size->width()));
    }
}

EmbedFields Tfrm_embed::fields() const
{
    // The combo index maps straight onto EmbedFields::Alignment, so the item order must match that
    // enum.
    return {fname->text(), h->text(), w->text(),
            static_cast<EmbedFields::Alignment>(alignbox->currentIndex()), lastExtension()};
}

void Tfrm_embed::accept()
{
    // Built before QDialog::accept, so m_result is set once the dialog reports Accepted.
    m_result = embedHtml(fields());
    QDialog::accept();
}

QString Tfrm_embed::pickedExtension()
{
    // Reflects the last file clicked in any instance, whether or not that dialog was accepted.
    return lastExtension();
}
