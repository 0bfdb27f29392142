// The post properties dialog (Tfrm_postinfo).
#pragma once

#include <QDialog>
#include <QString>

class QTreeWidget;

// What the post properties dialog looks at: the active account, its document
// folder, the article tree's counts and the record of one document, if any.
struct PostInfoSource {
    QString account;
    QString documentFolder;
    int blogGroups = 0; // level-1 nodes of the article tree, the local group included
    int posts = 0;      // level-2 nodes
    QString recordPath; // empty when no document is chosen
};

// Figures about the active account's documents and one document's record.
class Tfrm_postinfo : public QDialog {
    Q_OBJECT
public:
    Tfrm_postinfo(const PostInfoSource& source, QWidget* parent = nullptr);

private:
    void fillAccountRows(const PostInfoSource& source);
    void fillPostRows(const QString& recordPath);

    QTreeWidget* m_account;
    QTreeWidget* m_post;
};

// Bytes of the body files of the folder's records that belong to the account
// (server compared without regard to case); missing bodies count 0.
qint64 accountDocumentBytes(const QString& documentFolder, const QString& account);
// Bytes of the files directly inside each folder directly under the root,
// hidden and system files not counted.
qint64 allAccountsBytes(const QString& postsRoot);
