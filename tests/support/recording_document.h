#pragma once

#include "documents/editor_document.h"

#include <QFile>
#include <QStringList>

// The document in the editing area for tests: the HTML, the title box and the
// scratch buffer are texts held in memory; files are read and written for
// real, and the files loaded are written down.
class RecordingDocument : public EditorDocument {
public:
    QString html;
    bool dirty = false;
    QString title;
    QString sourceText;
    QString documentTitle;
    QStringList loaded;
    // What the editor reports as the entry's image addresses.
    QStringList images;

    bool isDirty() override { return dirty; }
    void clearDirty() override { dirty = false; }
    void newDocument() override
    {
        html.clear();
        dirty = false;
    }
    void loadFromFile(const QString& path) override
    {
        loaded << path;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            html = QString::fromUtf8(file.readAll());
        dirty = false;
    }
    void loadFromAddress(const QString& address) override { loaded << address; }
    QString documentHtml() override { return html; }
    void setDocumentHtml(const QString& text) override
    {
        html = text;
        dirty = false;
    }
    QString bodyContent() override { return html; }
    bool saveToFile(const QString& path) override
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(html.toUtf8());
        dirty = false;
        return true;
    }
    void setDocumentTitle(const QString& text) override { documentTitle = text; }
    QString titleText() override { return title; }
    void setTitleText(const QString& text) override { title = text; }
    void setSourceText(const QString& text) override { sourceText = text; }
    QStringList imageAddresses() override { return images; }
    void markDirty() override { dirty = true; }

    // The user typed into the editor.
    void edit(const QString& text)
    {
        html = text;
        dirty = true;
    }
};
