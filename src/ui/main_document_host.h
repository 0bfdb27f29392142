/*
 * Declares the adapter through which the document commands reach the main window's editor, article
 * tree, account data, client and notifications. It keeps only a reference to the window, so the
 * Tfrm_main it is given must outlive it.
 */
#pragma once

#include "documents/document_host.h"

class Tfrm_main;

// The main window as the document commands see it: its editing area, the
// article tree, the active account and the client of the last refresh.
class MainDocumentHost : public DocumentHost {
public:
    explicit MainDocumentHost(Tfrm_main& window);

    QWidget* dialogParent() override;
    QString activeAccount() const override;
    AccountDetails& accountDetails() override;

    bool isDirty() override;
    void clearDirty() override;
    void newEditorDocument() override;
    void loadDocument(const QString& path) override;
    QString documentHtml() override;
    void setDocumentHtml(const QString& html) override;
    bool saveDocumentToFile(const QString& path) override;
    QString bodyContent() override;
    void setDocumentTitle(const QString& title) override;
    void setSourceText(const QString& text) override;
    QString titleText() override;
    void setTitleText(const QString& title) override;

    void showDocumentState(const QString& panel, const QString& caption, bool editPost) override;

    std::optional<FocusedNode> focusedTreeNode() override;
    // A default argument on an override applies only to calls made through MainDocumentHost
    // itself; a call through a DocumentHost pointer uses the base declaration's default.
    int treeNodeCount(std::optional<int> level = std::nullopt) override;
    void scanarticles() override;

    TBlogger* currentClient() override;
    void setCurrentClient(std::unique_ptr<TBlogger> client) override;

    void playeventsound(const QString& event) override;
    void notify(const QString& text) override;

private:
    // A reference, so the host cannot be pointed at another window once constructed.
    Tfrm_main& m_window;
};
