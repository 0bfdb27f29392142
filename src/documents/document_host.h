#pragma once

#include "core/account_details.h"

#include <QString>
#include <memory>
#include <optional>

class QWidget;
class TBlogger;

// The focused node of the article tree as the document commands see it.
struct FocusedNode {
    int level = 0;     // 0 account, 1 blog group, 2 document
    QString filename;  // the record's `filename`: a bare name or a full path
    QString text;      // what the node shows
    QString location;  // the record's `location`
};

// What the document commands need from the main window: the active account,
// the editing area, the document display, the article tree, the current
// client of the last refresh and the notification pop-up.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    virtual QWidget* dialogParent() = 0;
    virtual QString activeAccount() const = 0;
    virtual AccountDetails& accountDetails() = 0;

    // The editing area.
    virtual bool isDirty() = 0;
    virtual void clearDirty() = 0;
    virtual void newEditorDocument() = 0;
    // Loads the file with the editor's time limit for documents.
    virtual void loadDocument(const QString& path) = 0;
    virtual QString documentHtml() = 0;
    virtual void setDocumentHtml(const QString& html) = 0;
    virtual bool saveDocumentToFile(const QString& path) = 0;
    virtual QString bodyContent() = 0;
    virtual void setDocumentTitle(const QString& title) = 0;
    // The hidden source buffer.
    virtual void setSourceText(const QString& text) = 0;
    // The title box above the editor.
    virtual QString titleText() = 0;
    virtual void setTitleText(const QString& title) = 0;

    // The post-state panel, the caption label and the edit-post controls
    // (the "Change edit post to new post" entry and `changebutton`).
    virtual void showDocumentState(const QString& panel, const QString& caption, bool editPost) = 0;

    virtual std::optional<FocusedNode> focusedTreeNode() = 0;
    // Nodes at that level of the article tree; with no level, every node.
    virtual int treeNodeCount(std::optional<int> level = std::nullopt) = 0;
    virtual void scanarticles() = 0;

    // The client of the last refresh of remote posts; nullptr before one.
    virtual TBlogger* currentClient() = 0;
    virtual void setCurrentClient(std::unique_ptr<TBlogger> client) = 0;

    virtual void playeventsound(const QString& event) = 0;
    virtual void notify(const QString& text) = 0;
};
