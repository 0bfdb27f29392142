/*
 * Runs the Open files dialog. It lists the document records of one folder that belong to the given
 * account, lets the user narrow the list to one blog, previews a document's body, and keeps the
 * double-clicked row's filename and title. Each show re-reads every record. A click writes a
 * category-free .htm copy of the body beside it and loads that copy into a web view, which stays
 * hidden until the preview is toggled open.
 */
#include "documents/ql_openfiles.h"

#include "documents/document_folders.h"
#include "documents/document_readers.h"
#include "documents/document_record.h"
#include "documents/post_categories.h"
#include "platform/general_error.h"
#include "platform/prompter.h"
#include "shell/dialog_frame.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
const QString ShowAll = QStringLiteral("Show all blog names");
enum Column { TitleColumn, FilenameColumn, BlogColumn };

// Reads the whole body file as UTF-8. A file that cannot be opened throws, with its native path
// and the system's reason.
QString readBodyText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw GeneralError(QStringLiteral("Cannot open file \"%1\". %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    return QString::fromUtf8(file.readAll());
}

void writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // QSaveFile writes aside and renames only on commit, so a short write or a failed commit
    // throws and leaves any earlier copy in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw GeneralError(QStringLiteral("Cannot create file \"%1\". %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
}
} // namespace

Tfrm_openfile::Tfrm_openfile(const QString& account, const QString& documentFolder, QWidget* parent)
    : QDialog(parent)
    , m_account(account)
    , m_folder(documentFolder)
{
    setObjectName(QStringLiteral("frm_openfile"));
    setWindowTitle(QStringLiteral("Open files"));
    // buildList and buildPreview add to this->layout() cast to QVBoxLayout, so a layout of that
    // type must exist when they run. The list, the controls and the preview are stacked in call
    // order, before the status bar.
    const DialogFrame frame(this, QStringLiteral("Open files stored for current active blog"),
                            DialogFrame::Side::Plain);
    QVBoxLayout* layout = frame.layout();
    layout->setContentsMargins(0, 0, 0, 0);
    buildList();
    buildPreview();

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    m_accountPanel = new QLabel(status);
    m_accountPanel->setObjectName(QStringLiteral("accountpanel"));
    m_accountPanel->setTextFormat(Qt::PlainText);
    m_countPanel = new QLabel(status);
    m_countPanel->setObjectName(QStringLiteral("countpanel"));
    status->addWidget(m_accountPanel, 1);
    status->addWidget(m_countPanel, 2);
    layout->addWidget(status);
    // The dialog starts at the list's height with the preview hidden; togglePreview switches
    // between the two fixed heights.
    setFixedSize(560, ListHeight);
}

void Tfrm_openfile::buildList()
{
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setToolTip(QStringLiteral("Double click to select file"));
    m_list->setHeaderLabels(
        {QStringLiteral("Title"), QStringLiteral("Filename"), QStringLiteral("Posted in blog")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->resizeSection(TitleColumn, 240);
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* row) { preview(row); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row) { choose(row); });

    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("filterbox"));
    m_filter->setToolTip(QStringLiteral("Filter blognames"));
    connect(m_filter, &QComboBox::activated, this, &Tfrm_openfile::filterChosen);
    m_previewButton = new QToolButton(this);
    m_previewButton->setObjectName(QStringLiteral("SpeedButton1"));
    m_previewButton->setToolTip(QStringLiteral("Toggle preview window"));
    m_previewButton->setArrowType(Qt::DownArrow);
    connect(m_previewButton, &QToolButton::clicked, this, &Tfrm_openfile::togglePreview);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* open = new QPushButton(QStringLiteral("&Open"), this);
    open->setObjectName(QStringLiteral("openbutton"));
    open->setEnabled(false);

    auto* controls = new QHBoxLayout;
    controls->setContentsMargins(6, 0, 6, 0);
    controls->addWidget(m_filter, 1);
    controls->addWidget(m_previewButton);
    controls->addWidget(open);
    controls->addWidget(cancel);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(m_list, 1);
    layout->addLayout(controls);
}

void Tfrm_openfile::buildPreview()
{
    m_browser = new QWebEngineView(this);
    m_browser->setObjectName(QStringLiteral("browser"));
    // A body file is the user's text, never a program: its scripts stay inert.
    m_browser->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    // A local page also cannot reach addresses on the network.
    m_browser->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // The view takes up the extra height that togglePreview adds, less 6 pixels.
    m_browser->setFixedHeight(PreviewHeight - ListHeight - 6);
    m_browser->hide();
    static_cast<QVBoxLayout*>(layout())->addWidget(m_browser);
}

void Tfrm_openfile::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each show enables the filter again and refills from disk, undoing any narrowing from an
    // earlier show.
    m_filter->setEnabled(true);
    fillList();
}

void Tfrm_openfile::fillList()
{
    m_list->clear();
    m_filter->clear();
    m_filter->addItem(ShowAll);
    m_filter->setCurrentIndex(0);
    for (const QString& recordPath : recordFiles(m_folder)) {
        // Events run between records, so a large folder does not freeze the dialog.
        QApplication::processEvents();
        const DocumentRecord record = DocumentRecord::read(recordPath);
        const OpenFilesFields fields = readOpenFilesFields(record);
        // Records of other accounts are left out, compared exactly against the account name.
        if (fields.server != m_account)
            continue;
        // Each blog name enters the filter once, matched exactly and with case.
        if (m_filter->findText(fields.blog, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
            m_filter->addItem(fields.blog);
        const QString filename = QFileInfo(bodyFileOf(recordPath)).fileName();
        // The list shows the whole title, a ":H:" part included.
        const QString title =
            record.value(QStringLiteral("title"), QStringLiteral("No title found"));
        // The filename column holds the body file's name, which preview and choose use to find the
        // body in the folder.
        auto* row = new QTreeWidgetItem(m_list, {title, filename, fields.blog});
        row->setIcon(TitleColumn, style()->standardIcon(QStyle::SP_FileIcon));
    }
    const int rows = m_list->topLevelItemCount();
    // With no rows, the account panel stays empty and the count panel says that no files were
    // found.
    m_accountPanel->setText(rows > 0 ? m_account : QString());
    m_countPanel->setText(rows == 0
                              ? QStringLiteral("No Quillora files for this server found.")
                              : QString::number(rows) + QStringLiteral(" Quillora files found."));
}

void Tfrm_openfile::filterChosen(int index)
{
    // The first entry, Show all, rebuilds the whole list from the records. Any other entry removes
    // the rows of other blogs.
    if (index <= 0) {
        fillList();
        return;
    }
    const QString blog = m_filter->itemText(index);
    for (int i = m_list->topLevelItemCount() - 1; i >= 0; --i) {
        if (m_list->topLevelItem(i)->text(BlogColumn) != blog)
            delete m_list->takeTopLevelItem(i);
    }
    // The box stays disabled until the next show, so the narrowed list cannot be narrowed again to
    // another blog, which would leave it empty.
    m_filter->setEnabled(false);
}

QString Tfrm_openfile::previewCopyPath(const QString& bodyPath)
{
    const QFileInfo body(bodyPath);
    // The copy keeps the same folder and complete base name with a .htm suffix: "post.txt" gives
    // "post.htm" and "a.b.txt" gives "a.b.htm".
    return body.dir().filePath(body.completeBaseName() + QStringLiteral(".htm"));
}

void Tfrm_openfile::preview(QTreeWidgetItem* row)
{
    const QString body = QDir(m_folder).filePath(row->text(FilenameColumn));
    const QString copy = previewCopyPath(body);
    try {
        // The copy is a separate ".htm" file next to the body; it is never listed
        // as a document and never written over the body itself.
        if (QFileInfo(copy).absoluteFilePath() == QFileInfo(body).absoluteFilePath())
            throw GeneralError(QStringLiteral("The preview copy would replace the document."));
        // The copy holds the body file's text without its category run, passed through bodyText.
        writeWhole(copy, bodyText(withoutCategoryRun(readBodyText(body))));
    } catch (const GeneralError& error) {
        // On any read or write failure, the user sees the message and the view keeps its previous
        // page.
        prompter().message(MessageIcon::Error, error.message());
        return;
    }
    m_browser->setUrl(QUrl::fromLocalFile(copy));
}

void Tfrm_openfile::choose(QTreeWidgetItem* row)
{
    // Filename and title come from the row's text, so the title is the record's full title as
    // listed.
    m_chosenFilename = row->text(FilenameColumn);
    m_chosenTitle = row->text(TitleColumn);
    accept();
}

void Tfrm_openfile::togglePreview()
{
    // Only the two known heights toggle; any other height leaves the dialog and the view as they
    // are.
    if (height() == ListHeight) {
        setFixedHeight(PreviewHeight);
        m_browser->show();
    } else if (height() == PreviewHeight) {
        m_browser->hide();
        setFixedHeight(ListHeight);
    }
}
