// The dialog that fetches the recent posts of a chosen blog (Tfrm_getposts).
#pragma once

#include "protocol/tblog.h"

#include <QDialog>
#include <memory>

class DurableBatch;
class MainCommands;
class QLabel;
class QListWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class Session;
struct TBlogPost;
class TBlogger;

// The Retrieve previous posts dialog: the active account's blogs, the recent
// posts of the chosen one with tick boxes, deletion of the ticked posts on
// the server and their download into the drafts folder. Its client serves
// every call while it is open.
class Tfrm_getposts : public QDialog {
    Q_OBJECT
public:
    // Columns of the post list.
    enum Column { SnippetColumn = 0, DateColumn = 1, IdColumn = 2 };

    Tfrm_getposts(MainCommands& commands, Session& session, QWidget* parent = nullptr);
    ~Tfrm_getposts() override;

protected:
    void showEvent(QShowEvent* event) override;
    // The Delete key in the post list deletes the ticked posts.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildLists();
    QWidget* buildButtons();
    void setStatus(const QString& text);

    void Timer1Timer();
    void ListBox1Click();
    void fillPosts(const TBlog& blog, int fill);
    void addRow(const TBlogPost& post);
    void tickAll(bool ticked);
    void SpeedButton4Click();
    void deleteRow(QTreeWidgetItem* row);
    void SpeedButton3Click();
    void downloadRow(DurableBatch& drafts, const QTreeWidgetItem* row, const QString& blogName);

    MainCommands& m_commands;
    Session& m_session;
    std::unique_ptr<TBlogger> m_client;
    QListWidget* ListBox1;
    QTreeWidget* ListView1;
    QLabel* m_status;
    QTimer* Timer1;
    // Counts the fillings of the post list, so that a loop that let events
    // run notices that another blog was chosen meanwhile.
    int m_fill = 0;
    bool m_shown = false;
};
