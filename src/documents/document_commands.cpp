/*
 * Carries an entry between the editor and the account's document folder. It starts a blank entry,
 * opens a body file from the Open files dialog or the article tree, saves it as a body file plus
 * record, deletes both, and shows a post's properties. Every command that replaces the editor's
 * content first goes through entryMayBeReplaced, which may save a dirty entry under a chosen name.
 * The shared DocumentState records which body file and record the editor holds and whether
 * publishing creates or edits a post. A single-shot timer finishes a new entry, and a load that
 * starts while that timer is pending stops it so the skeleton does not overwrite the loaded text.
 */
#include "documents/document_commands.h"

#include "documents/article_tree.h"
#include "documents/document_folders.h"
#include "documents/document_readers.h"
#include "documents/document_record.h"
#include "documents/document_writers.h"
#include "documents/editor_document.h"
#include "documents/post_categories.h"
#include "documents/ql_global.h"
#include "documents/ql_openfiles.h"
#include "documents/ql_postinfo.h"
#include "documents/storage_id.h"
#include "documents/unsaved_entry_question.h"
#include "platform/general_error.h"
#include "platform/prompter.h"
#include "protocol/tblogger.h"
#include "shell/main_commands.h"
#include "shell/notification_popup.h"
#include "shell/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// The focused node of the article tree as the commands see it.
struct FocusedNode {
    int level = 0;    // 0 account, 1 blog group, 2 document
    QString filename; // the record's `filename`: a bare name or a full path
    QString text;     // what the node shows
    QString location; // the record's `location`
};

// Returns nullopt when the tree has no focused node; a node whose record cannot be read still
// reports its level and text but keeps an empty filename and location.
std::optional<FocusedNode> focusedNodeOf(const ArticleTree& tree)
{
    const QTreeWidgetItem* node = tree.focusedNode();
    if (!node)
        return std::nullopt;
    FocusedNode focused;
    focused.level = ArticleTree::level(node);
    focused.text = node->text(0);
    if (const std::optional<Ttree_records> record = ArticleTree::recordOf(node)) {
        focused.filename = record->filename;
        focused.location = record->location;
    }
    return focused;
}

const QString QlfFilter = QStringLiteral("Quillora files (*.qlf)");
const QString DefaultTitle = QStringLiteral("Enter title here");
// The caption above the editor shows this much of a title opened from the tree.
constexpr int CaptionTitleLength = 24;

// A name with either separator is taken as a path already; inFolder puts any other name under the
// account folder.
bool hasSeparator(const QString& path)
{
    return path.contains(QLatin1Char('/')) || path.contains(QLatin1Char('\\'));
}

// The path with its extension (after the last dot of the file name) replaced.
QString withExtension(const QString& path, const QString& extension)
{
    // The later of the two separators is used so a dot in a folder name is not taken for the
    // extension: for "a.b/post" the dot at 1 lies before the separator at 3, so ".ttl" is
    // appended, giving "a.b/post.ttl"; "a/post.qlf" gives "a/post.ttl".
    const int separator =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot > separator ? path.left(dot) : path) + extension;
}

QString withDefaultExtension(const QString& path)
{
    // Only a name with no suffix at all gets ".qlf"; "notes.txt" is kept as typed.
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".qlf") : path;
}

bool containsHtmlTag(const QString& path)
{
    // An unreadable file counts as having no tag. Each line is upper-cased, so "<html>" and
    // "<HTML>" both match, but a tag with attributes does not.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    while (!file.atEnd()) {
        if (QString::fromUtf8(file.readLine()).toUpper().contains(QLatin1String("<HTML>")))
            return true;
    }
    return false;
}

// The text of the body file's first non-empty title element: where a server
// keeps a post's title inside its content, that is the post's title.
QString titleElementText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Built once; the lazy capture with dot matching line breaks lets a title span lines and stop
    // at its own closing tag, and the blanks sit outside the group, so a title of only blanks
    // captures nothing and the next element is tried.
    static const QRegularExpression element(QStringLiteral("<title>\\s*(.*?)\\s*</title>"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch& match :
         element.globalMatch(QString::fromUtf8(file.readAll()))) {
        if (!match.capturedView(1).isEmpty())
            return match.captured(1);
    }
    return QString();
}

// Removes one file of a document; a file that is already gone counts as
// removed. A failure is shown with the file and the reason.
bool removeDocumentFile(const QString& path)
{
    QFile file(path);
    const QFileInfo info(path);
    // A missing path that is not a dangling symbolic link counts as removed without touching the
    // disk; a dangling link still exists as an entry, so it goes to remove().
    if ((!info.exists() && !info.isSymLink()) || file.remove())
        return true;
    const QString text = QStringLiteral("The file \"%1\" could not be deleted: %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString());
    prompter().message(MessageIcon::Error, text);
    return false;
}

QString withoutNbsp(QString text)
{
    // Only the exact spellings "&nbsp;" and "&NBSP;" become spaces; mixed case stays.
    return text.replace(QLatin1String("&nbsp;"), QLatin1String(" "))
        .replace(QLatin1String("&NBSP;"), QLatin1String(" "));
}

QString saveFileName(const QString& folder)
{
    // The callers treat an empty name as no file chosen.
    return prompter().saveFileName({QStringLiteral("Save document"), folder, QlfFilter});
}
} // namespace

// The empty page a new entry starts with, every line ending CR LF.
const QString DocumentCommands::Skeleton =
    QStringLiteral("<html>\r\n <head>\r\n </head>\r\n  <body>\r\n  </body>\r\n</html>\r\n");

DocumentCommands::DocumentCommands(MainCommands& commands, Session& session,
                                   EditorDocument& document, ArticleTree& tree, QObject* parent)
    : QObject(parent)
    , m_commands(commands)
    , m_session(session)
    , m_document(document)
    , m_tree(tree)
    , m_state(session.document)
{
    // Single shot, so each start schedules one finishNewDocument; starting it again while it is
    // pending restarts the delay.
    m_newDocumentTimer.setSingleShot(true);
    m_newDocumentTimer.setInterval(NewDocumentDelayMs);
    connect(&m_newDocumentTimer, &QTimer::timeout, this, &DocumentCommands::finishNewDocument);
}

QString DocumentCommands::folder() const
{
    // The folder path ends in a slash, so file names can be appended directly.
    return documentFolder(accountFolderName(m_session.accountName));
}

QString DocumentCommands::inFolder(const QString& filename) const
{
    // A bare "post.qlf" becomes the account folder plus that name; "a/post.qlf" or "C:\x\post.qlf"
    // is kept as given.
    return hasSeparator(filename) ? filename : folder() + filename;
}

bool DocumentCommands::entryMayBeReplaced()
{
    // A clean editor is replaced without asking.
    if (!m_document.isDirty())
        return true;
    // The folder is created first so the save dialog that may follow opens in a folder that
    // exists.
    QDir().mkpath(folder());
    // saveModifiedEntry is handed over as the save action; it returns false when no name is chosen
    // or the write fails.
    return askToSaveEntry(
        {QStringLiteral("This entry has not been saved, do you want to save it now?"),
         MessageIcon::Information},
        [this] { return saveModifiedEntry(); });
}

void DocumentCommands::newdocument()
{
    if (!entryMayBeReplaced())
        return;
    // The skeleton goes into the source buffer now and into the editor only when the timer fires;
    // currentDocument and treeRecord are cleared so the next save asks for a file name.
    m_document.newDocument();
    m_document.setSourceText(Skeleton);
    m_document.setTitleText(QString());
    m_state.postMode = PostMode::NewPost;
    m_state.currentDocument.clear();
    m_state.treeRecord.clear();
    m_commands.showDocumentState(QStringLiteral("New post"), QStringLiteral("New post"), false);
    // finishNewDocument runs after NewDocumentDelayMs (500 ms) unless a load cancels it first.
    m_newDocumentTimer.start();
}

bool DocumentCommands::saveModifiedEntry()
{
    const QString chosen = saveFileName(folder());
    // A chosen name without a suffix gets ".qlf" before the editor writes to it.
    return !chosen.isEmpty() && saveEditorTo(withDefaultExtension(chosen));
}

bool DocumentCommands::saveEditorTo(const QString& file)
{
    if (m_document.saveToFile(file))
        return true;
    prompter().message(MessageIcon::Error,
                       QStringLiteral("The document could not be saved to \"%1\".")
                           .arg(QDir::toNativeSeparators(file)));
    return false;
}

void DocumentCommands::finishNewDocument()
{
    // The dirty flag is cleared after the content is set, so the blank entry is not left marked as
    // changed.
    m_document.setDocumentHtml(Skeleton);
    m_document.clearDirty();
    emit newDocumentReady();
}

// A document loaded right after newdocument must not be replaced by the
// pending empty skeleton; start-up still learns that the entry is in place.
void DocumentCommands::cancelPendingNewDocument()
{
    // With no timer pending nothing is emitted, so each pending new entry leads to one
    // newDocumentReady.
    if (!m_newDocumentTimer.isActive())
        return;
    m_newDocumentTimer.stop();
    emit newDocumentReady();
}

void DocumentCommands::opendocument()
{
    Tfrm_openfile dialog(m_session.accountName, folder(), m_commands.dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return;
    openChosen(dialog.chosenFilename(), dialog.chosenTitle());
}

void DocumentCommands::openChosen(const QString& filename, const QString& rowTitle)
{
    // The dialog's filename is taken as a bare name inside the account folder.
    const QString path = folder() + filename;
    // The row may show a snippet of a post's text; the post's own title wins.
    QString title = titleElementText(path);
    if (title.isEmpty())
        title = shownTitle(rowTitle);
    // Asked after the title lookup but before any change to the editor or state, so a refusal
    // leaves both untouched.
    if (!entryMayBeReplaced())
        return;
    cancelPendingNewDocument();
    // Checked before loading: a body file with its own <html> tag keeps the title the load gives
    // it, while a fragment gets the title found above.
    const bool hasHtml = containsHtmlTag(path);
    m_document.loadFromFile(path);
    if (!hasHtml)
        m_document.setDocumentTitle(title);
    // The category run is stripped from the editor only when the file holds one; storeWrite puts
    // it back from the file on the next save.
    if (!storedCategoryRun(path).isEmpty())
        m_document.setDocumentHtml(withoutCategoryRun(m_document.documentHtml()));
    m_state.currentDocument = path;
    // The post id is the body file's base name, so "/x/1234.qlf" gives "1234".
    m_state.currentPostId = QFileInfo(path).completeBaseName();
    // An open from the dialog is not a tree open, so a tree record from before is dropped.
    m_state.treeRecord.clear();
    m_document.setTitleText(title);
    const OpenFields fields =
        readOpenFields(DocumentRecord::read(withExtension(path, QStringLiteral(".ttl"))));
    documentLoaded(title, fields.location != QLatin1String("local"));
}

void DocumentCommands::documentLoaded(const QString& captionTitle, bool editPost)
{
    m_state.postMode = editPost ? PostMode::EditPost : PostMode::NewPost;
    m_commands.showDocumentState(QStringLiteral("Edited post"),
                                 QStringLiteral("Editing : ") + captionTitle, editPost);
}

void DocumentCommands::openfromtree()
{
    const std::optional<FocusedNode> node = focusedNodeOf(m_tree);
    // Only document nodes (level 2) open, and only when the tree holds more than one node; the
    // unsaved-changes question comes last, so it is asked only when a document would open.
    if (!node || node->level < 2 || m_tree.nodeCount() <= 1 || !entryMayBeReplaced())
        return;
    cancelPendingNewDocument();
    // The record name is the node's filename with ".ttl", so "post.qlf" gives "post.ttl", bare or
    // full as the filename was.
    m_state.treeRecord = withExtension(node->filename, QStringLiteral(".ttl"));
    m_state.currentDocument = node->filename;
    const OpenFields fields = readOpenFields(DocumentRecord::read(inFolder(m_state.treeRecord)));
    // The post id comes from the record's own filename key, not the node's; a record without that
    // key gives an empty id.
    m_state.currentPostId = QFileInfo(fields.filename).completeBaseName();
    // The tree may list a post by a snippet of its text; publishing sends
    // the title box, so it holds the post's own title, whole.
    QString title = titleElementText(inFolder(m_state.currentDocument));
    if (title.isEmpty())
        title = striptags(shownTitle(node->text));

    m_document.loadFromFile(inFolder(m_state.currentDocument));
    // The post's categories stay in its body file, out of the user's way.
    m_document.setDocumentHtml(withoutCategoryRun(m_document.documentHtml())
                                   .replace(QLatin1String("&NBSP;"), QLatin1String(" ")));
    // Both spellings of the non-breaking space entity become plain spaces, one in each of the two
    // passes over the editor's HTML.
    m_document.setDocumentHtml(
        m_document.documentHtml().replace(QLatin1String("&nbsp;"), QLatin1String(" ")));
    m_document.setTitleText(title);
    // The caption gets the title shortened to CaptionTitleLength characters, while the title box
    // keeps it whole.
    documentLoaded(firstCharacters(title, CaptionTitleLength),
                   fields.location != QLatin1String("local"));
}

QString DocumentCommands::askedTitle()
{
    QString title = m_document.titleText();
    // Repeats until the title is not empty: a cancelled prompt gives DefaultTitle, so only an
    // empty answer asks again.
    while (title.isEmpty())
        title =
            prompter()
                .input({QStringLiteral("Please enter title of post"), DefaultTitle, DefaultTitle})
                .value_or(DefaultTitle);
    return title;
}

bool DocumentCommands::savedocument()
{
    const QString f = folder();
    // The title is asked before the file name, even when the save dialog is then cancelled.
    const QString title = askedTitle();
    // An entry never saved first needs a file: the editor writes there, then currentDocument
    // becomes the account folder plus only the chosen file's name.
    if (m_state.currentDocument.isEmpty()) {
        QDir().mkpath(f);
        const QString chosen = saveFileName(f);
        if (chosen.isEmpty())
            return false;
        const QString file = withDefaultExtension(chosen);
        if (!saveEditorTo(file))
            return false;
        m_state.currentDocument = f + QFileInfo(file).fileName();
    }
    // storeWrite then writes the body file and record under that file's base name.
    if (!storeWrite(title))
        return false;
    m_commands.scanarticles();
    return true;
}

// The entry counts as saved only once its record and body file are written.
bool DocumentCommands::storeWrite(const QString& title)
{
    // The base name names both files, so "post.qlf" gives "post.qlf" and "post.ttl" in the account
    // folder.
    const QString base = QFileInfo(m_state.currentDocument).completeBaseName();
    // The categories the editor never showed are kept with the document.
    const QString body = withCategoryRun(withoutNbsp(m_document.bodyContent()),
                                         storedCategoryRun(inFolder(m_state.currentDocument)));
    // storedCategoryRun reads the run from the body file on disk before that file is written
    // again, and withCategoryRun joins it to the editor's content.
    try {
        // A GeneralError from the write is shown and returns false before clearDirty, so the entry
        // stays dirty.
        writeLocalDocument(folder(), {base, m_session.accountName, title, body});
    } catch (const GeneralError& error) {
        prompter().message(MessageIcon::Error, error.message());
        return false;
    }
    m_document.clearDirty();
    // The source buffer gets the written body, categories included.
    m_document.setSourceText(body);
    NotificationPopup::notify(QStringLiteral("Document saved to disk"), m_commands.dialogParent());
    m_commands.playeventsound(QStringLiteral("successound"), SoundMode::NoWait);
    return true;
}

void DocumentCommands::saveAs()
{
    // Clearing both makes savedocument ask for a new file name; the tree is scanned again even
    // when that save is cancelled.
    m_state.currentDocument.clear();
    m_state.treeRecord.clear();
    savedocument();
    m_commands.scanarticles();
}

bool DocumentCommands::confirmServerDeletion()
{
    // A reference, so a Yes sets allowsDelete in the session's details and the question is not
    // repeated while it stays set.
    AccountDetails& details = m_session.details;
    if (details.allowsDelete)
        return true;
    const QString text =
        QStringLiteral("This server does not allow you to delete posts from server,You \n"
                       "can however delete documents stored on your harddrive.\n\n"
                       "Do you still want to go ahead and try to delete the document \n"
                       "from the server? (this might result in a error message!!)");
    if (prompter().message(MessageIcon::Warning, text, MessageButtons::YesNo) == Answer::Yes)
        details.allowsDelete = true;
    return details.allowsDelete;
}

void DocumentCommands::deletearticle()
{
    // The server question comes first, before any check of the focused node.
    const bool serverDeletion = confirmServerDeletion();
    const std::optional<FocusedNode> node = focusedNodeOf(m_tree);
    if (!node || node->level == 0)
        return;
    if (node->level == 1) {
        prompter().message(MessageIcon::Error, QStringLiteral("You cannot delete a whole blog"));
        return;
    }
    if (m_tree.nodeCount() <= 1)
        return;
    // Only an explicit Yes deletes: a box closed without an answer keeps the files.
    if (prompter().message(MessageIcon::Warning,
                           QStringLiteral("Are you sure you want to delete this article?"),
                           MessageButtons::YesNo) != Answer::Yes)
        return;

    // Both files come from the node's filename: the body, then its record with ".ttl".
    const QString body = inFolder(node->filename);
    const QString record = withExtension(body, QStringLiteral(".ttl"));
    // A file left behind keeps the rest: the entry, the other file and the post.
    if (!removeDocumentFile(body) || !removeDocumentFile(record))
        return;
    // Paths are compared in absolute form, as currentDocument may be bare or full; when the
    // deleted document is in the editor, clearing its dirty flag lets newdocument replace it
    // without asking.
    if (!m_state.currentDocument.isEmpty() &&
        QFileInfo(inFolder(m_state.currentDocument)).absoluteFilePath() ==
            QFileInfo(body).absoluteFilePath()) {
        m_document.clearDirty();
        newdocument();
    }
    // The server copy is offered only for a record whose location is not "local" in any case, and
    // only when server deletion was allowed above.
    if (node->location.toUpper() != QLatin1String("LOCAL") && serverDeletion &&
        prompter().message(MessageIcon::Warning, QStringLiteral("  Delete on server also?   "),
                           MessageButtons::YesNo) == Answer::Yes)
        deleteOnServer(record);
    m_commands.scanarticles();
}

void DocumentCommands::deleteOnServer(const QString& recordPath)
{
    const AccountDetails& details = m_session.details;
    try {
        TBlogger& client = m_session.client();
        // The post id is derived from the record's base name by postIdFromStorageId.
        const QString postId = postIdFromStorageId(QFileInfo(recordPath).completeBaseName());
        // A GeneralError from getting the client or deleting is shown; the local files are removed
        // by then either way.
        client.DeletePost(postId, details.username, details.password, true);
    } catch (const GeneralError& error) {
        prompter().message(MessageIcon::Error, error.message());
    }
}

std::optional<QString> DocumentCommands::postPropertiesRecord()
{
    const std::optional<FocusedNode> node = focusedNodeOf(m_tree);
    // Only a focused document node gives a record; postProperties passes nullopt on as an empty
    // path.
    if (!node || node->level != 2)
        return std::nullopt;
    return inFolder(withExtension(node->filename, QStringLiteral(".ttl")));
}

void DocumentCommands::postProperties()
{
    // The dialog gets the account, its folder, the counts of group (level 1) and document (level
    // 2) nodes, and the focused document's record.
    Tfrm_postinfo dialog({m_session.accountName, folder(), m_tree.nodeCount(1), m_tree.nodeCount(2),
                          postPropertiesRecord().value_or(QString())},
                         m_commands.dialogParent());
    dialog.exec();
}
