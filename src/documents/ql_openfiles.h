// The Open files dialog over the active account's documents (Tfrm_openfile).
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWebEngineView;

// Lists the stored documents of the active account, previews one and returns
// the one the user double-clicks.
class Tfrm_openfile : public QDialog {
    Q_OBJECT
public:
    static constexpr int ListHeight = 300;
    static constexpr int PreviewHeight = 500;

    Tfrm_openfile(const QString& account, const QString& documentFolder, QWidget* parent = nullptr);

    // The chosen row: its body file name inside the document folder, and its title.
    QString chosenFilename() const { return m_chosenFilename; }
    QString chosenTitle() const { return m_chosenTitle; }

    // The preview copy of a body file: the same name with ".htm".
    static QString previewCopyPath(const QString& bodyPath);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildList();
    void buildPreview();
    void fillList();
    void filterChosen(int index);
    void preview(QTreeWidgetItem* row);
    void choose(QTreeWidgetItem* row);
    void togglePreview();

    QString m_account;
    QString m_folder;
    QTreeWidget* m_list = nullptr;
    QComboBox* m_filter = nullptr;
    QToolButton* m_previewButton = nullptr;
    QWebEngineView* m_browser = nullptr;
    QLabel* m_accountPanel = nullptr;
    QLabel* m_countPanel = nullptr;
    QString m_chosenFilename;
    QString m_chosenTitle;
};
