// The publish dialog: a blog list for one entry or several drafts (Tfrm_publish).
#pragma once

#include "protocol/tblog.h"
#include "publishing/publish_context.h"
#include "publishing/single_post.h"

#include <QDialog>
#include <memory>
#include <optional>

class DraftsPanel;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class TBlogger;

// What the publish dialog sends: the entry in the editor, or drafts.
enum class PublishMode { SingleEntry = 0, Drafts = 1 };

// The publish dialog: lists the active account's blogs once it is drawn and
// posts to the chosen one, either the entry it holds (as a new post or as the
// edit of the post the entry came from) or the drafts the user ticks. It
// closes after posting.
class Tfrm_publish : public QDialog {
    Q_OBJECT
public:
    Tfrm_publish(const PublishContext& context, PublishMode mode, QWidget* parent = nullptr);
    ~Tfrm_publish() override;

    PublishMode publishMode() const { return m_mode; }
    // The entry that single-entry mode posts.
    QString entryText() const { return m_entryText; }
    void setEntryText(const QString& text) { m_entryText = text; }
    // The entry's local pictures go to the chosen blog before the entry.
    void setUploadImagesToBlog(bool upload) { m_imagesToBlog = upload; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildBlogArea();
    QWidget* buildButtons();
    void setStatus(const QString& text);
    void updatePostButton();
    std::optional<TBlog> selectedBlog() const;
    Posting posting();

    void loadtimerTimer();
    bool fillBlogList();
    void postbuttonClick();
    void postEntry();
    void postSelectedDrafts();
    void cancelpostingClick();

    const PublishContext m_context;
    const PublishMode m_mode;
    QString m_entryText;
    bool m_imagesToBlog = false;
    std::unique_ptr<TBlogger> m_blogger;
    bool m_blogsListed = false;
    bool m_cancelFlag = false;
    bool m_shown = false;

    QListWidget* bloglist;
    QLabel* statuslabel;
    QProgressBar* progressbar;
    QPushButton* postbutton;
    QPushButton* cancelposting;
    DraftsPanel* drafts = nullptr;
    QTimer* loadtimer;
};
