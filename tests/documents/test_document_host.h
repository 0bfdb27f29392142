/*
 * An in-memory DocumentHost for the document command tests: the editor is the html string plus the
 * dirty flag, while loading and saving go through real files. The setters the commands call store
 * into public fields. Tree, scan, sound, notification and client calls are kept there too, so a
 * test reads back what the commands did. edit is the only method that sets dirty, standing in for
 * typing; new, load, replace and a successful save all clear it.
 */
#pragma once

#include "documents/document_host.h"
#include "protocol/tblogger.h"

#include <QFile>
#include <QStringList>

// A main window stand-in for the document commands: the editing area is a
// text held in memory, files are read and written for real.
class TestDocumentHost : public DocumentHost {
public:
    QString account = QStringLiteral("My blog");
    AccountDetails details;
    QString html;
    bool dirty = false;
    QString title;
    QString sourceText;
    QString documentTitle;
    QString panel;
    QString caption;
    bool editPostControls = false;
    std::optional<FocusedNode> node;
    // treeNodeCount counts the entries equal to the level asked for, or all entries without one:
    // {0, 1, 2, 2} gives 2 for level 2 and 4 overall.
    QList<int> levels; // the level of each tree node
    int scans = 0;
    QStringList sounds;
    QStringList notices;
    QStringList loaded;
    std::unique_ptr<TBlogger> client;

    QWidget* dialogParent() override { return nullptr; }
    QString activeAccount() const override { return account; }
    AccountDetails& accountDetails() override { return details; }
    bool isDirty() override { return dirty; }
    void clearDirty() override { dirty = false; }
    void newEditorDocument() override
    {
        html.clear();
        dirty = false;
    }
    void loadDocument(const QString& path) override
    {
        loaded << path;
        QFile file(path);
        // An unreadable path leaves the previous html in place, yet the path is still recorded and
        // dirty is cleared.
        if (file.open(QIODevice::ReadOnly))
            html = QString::fromUtf8(file.readAll());
        dirty = false;
    }
    QString documentHtml() override { return html; }
    void setDocumentHtml(const QString& text) override
    {
        html = text;
        dirty = false;
    }
    bool saveDocumentToFile(const QString& path) override
    {
        QFile file(path);
        // A failed open returns before dirty is cleared, so the document stays unsaved.
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(html.toUtf8());
        dirty = false;
        return true;
    }
    QString bodyContent() override { return html; }
    void setDocumentTitle(const QString& text) override { documentTitle = text; }
    void setSourceText(const QString& text) override { sourceText = text; }
    QString titleText() override { return title; }
    void setTitleText(const QString& text) override { title = text; }
    void showDocumentState(const QString& statePanel, const QString& stateCaption, bool editPost) override
    {
        panel = statePanel;
        caption = stateCaption;
        editPostControls = editPost;
    }
    std::optional<FocusedNode> focusedTreeNode() override { return node; }
    int treeNodeCount(std::optional<int> level) override
    {
        return level ? int(levels.count(*level)) : int(levels.size());
    }
    void scanarticles() override { ++scans; }
    TBlogger* currentClient() override { return client.get(); }
    void setCurrentClient(std::unique_ptr<TBlogger> made) override { client = std::move(made); }
    void playeventsound(const QString& event) override { sounds << event; }
    void notify(const QString& text) override { notices << text; }

    // The user typed into the editor.
    void edit(const QString& text)
    {
        html = text;
        dirty = true;
    }
};
