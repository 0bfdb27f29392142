/*
 * Builds the post properties dialog and fills it once, in the constructor. The constructor lays
 * out two fixed-height lists under the frame's heading, sizes the dialog, and only then adds rows:
 * fillAccountRows takes the source's counts and two byte totals, and fillPostRows reads one
 * record. accountDocumentBytes adds up the body files of the records whose server is the account.
 * allAccountsBytes adds up the plain files one level below each folder of the posts root.
 */
#include "documents/ql_postinfo.h"

#include "documents/document_folders.h"
#include "documents/document_readers.h"
#include "documents/document_record.h"
#include "documents/size_text.h"
#include "shell/dialog_frame.h"
#include "shell/heading_bar.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QTreeWidget* makeList(const QString& name, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setColumnCount(2);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    // Rows only show figures, so nothing in the lists can be selected.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // With a fixed height, rows added after the dialog is sized cannot grow it; a long list
    // scrolls instead.
    list->setFixedHeight(120);
    return list;
}

void addRow(QTreeWidget* list, const QString& caption, const QString& value)
{
    new QTreeWidgetItem(list, {caption, value});
}

} // namespace

Tfrm_postinfo::Tfrm_postinfo(const PostInfoSource& source, QWidget* parent)
    : QDialog(parent)
    , m_account(makeList(QStringLiteral("accountinfo"), this))
    , m_post(makeList(QStringLiteral("postinfo"), this))
{
    setObjectName(QStringLiteral("frm_postinfo"));
    setWindowTitle(QStringLiteral("Information"));

    const DialogFrame frame(this, QStringLiteral("Account information"));
    QVBoxLayout* lists = frame.body();
    lists->addWidget(m_account);
    lists->addWidget(new HeadingBar(QStringLiteral("Post information"), this));
    lists->addWidget(m_post);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    lists->addLayout(buttons);
    // The size hint is taken before any row exists, which is safe only because both lists have
    // fixed heights; setFixedSize then stops the user from resizing the dialog.
    resize(460, frame.layout()->sizeHint().height());
    setFixedSize(size());

    fillAccountRows(source);
    fillPostRows(source.recordPath);
}

void Tfrm_postinfo::fillAccountRows(const PostInfoSource& source)
{
    addRow(m_account, QStringLiteral("Account name"), source.account);
    // The level-1 count includes the local group, so one is taken off: 3 level-1 nodes show as 2
    // blogs.
    addRow(m_account, QStringLiteral("Amount of blogs in account"),
           QString::number(source.blogGroups - 1));
    addRow(m_account, QStringLiteral("Amount of posts in account"), QString::number(source.posts));
    addRow(m_account, QStringLiteral("Total bytes in this account"),
           sizetext(accountDocumentBytes(source.documentFolder, source.account)));
    addRow(m_account, QStringLiteral("Total bytes in all accounts"),
           sizetext(allAccountsBytes(postsRoot())));
}

void Tfrm_postinfo::fillPostRows(const QString& recordPath)
{
    // With no record chosen, or a path that is not a plain file, the list gets one placeholder row
    // instead of the eight fields.
    if (recordPath.isEmpty() || !QFileInfo(recordPath).isFile()) {
        addRow(m_post, QStringLiteral("No post selected"), QStringLiteral("No data available"));
        return;
    }
    const PropertyFields fields = readPropertyFields(DocumentRecord::read(recordPath));
    addRow(m_post, QStringLiteral("Title"), shownTitle(fields.title));
    addRow(m_post, QStringLiteral("Filename"), fields.filename);
    addRow(m_post, QStringLiteral("Server"), fields.server);
    addRow(m_post, QStringLiteral("Blog"), fields.blog);
    addRow(m_post, QStringLiteral("Location"), fields.location);
    addRow(m_post, QStringLiteral("Creation date"), fields.creationdate);
    addRow(m_post, QStringLiteral("Edit date"), fields.edited);
    addRow(m_post, QStringLiteral("Retrieval date"), fields.retrievaldate);
}

qint64 accountDocumentBytes(const QString& documentFolder, const QString& account)
{
    qint64 total = 0;
    for (const QString& record : recordFiles(documentFolder)) {
        const TotalFields fields = readTotalFields(DocumentRecord::read(record));
        // Servers are compared without regard to case, so "MyBlog" and "myblog" count as the same
        // account.
        if (fields.server.compare(account, Qt::CaseInsensitive) != 0)
            continue;
        // Any folder part of the stored filename is dropped, and the body is looked for in
        // documentFolder itself; a record without a filename adds nothing.
        const QString body = QFileInfo(fields.filename).fileName();
        if (body.isEmpty())
            continue;
        const QFileInfo file(QDir(documentFolder).filePath(body));
        if (file.isFile())
            total += file.size();
    }
    return total;
}

qint64 allAccountsBytes(const QString& postsRoot)
{
    qint64 total = 0;
    // The default filters leave out hidden and system entries; only account folders directly under
    // the root are visited.
    const QFileInfoList folders = QDir(postsRoot).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : folders) {
        // Files in deeper subfolders are not counted.
        const QFileInfoList files = QDir(folder.filePath()).entryInfoList(QDir::Files);
        for (const QFileInfo& file : files)
            total += file.size();
    }
    return total;
}
