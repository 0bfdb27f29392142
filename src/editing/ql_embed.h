// The Insert Embedded Object dialog (Tfrm_embed).
#pragma once

#include "editing/format_rules.h"

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QModelIndex;
class QTreeView;

// "Insert Embedded Object": a media file picked from a folder, with its
// size and alignment, becomes an embed element.
class Tfrm_embed : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_embed(QWidget* parent = nullptr);

    // Shows that folder in the folder tree and its files in the file list.
    void showFolder(const QString& path);
    EmbedFields fields() const;
    // The line to insert once the dialog was closed with "&Ok"; empty before.
    QString resultText() const { return m_result; }

    // The upper-cased extension of the file clicked last in any use of the
    // dialog during this run (".SWF"), empty before the first click.
    static QString pickedExtension();

private:
    QWidget* buildBrowser();
    QWidget* buildFields();
    void filterChosen(int index);
    void driveChosen(int index);
    void fileClicked(const QModelIndex& index);
    void accept() override;

    QComboBox* filterlist;
    QComboBox* drivelist;
    QTreeView* foldertree;
    QListView* filelist;
    QLineEdit* fname;
    QLineEdit* h;
    QLineEdit* w;
    QComboBox* alignbox;
    QFileSystemModel* m_folders;
    QFileSystemModel* m_files;
    QString m_result;
};
