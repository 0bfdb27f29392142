#pragma once

#include <QString>
#include <QStringList>

// The document in the editing area as the document commands, publishing and
// the start-up see it: its HTML, its title, its dirty state and its file.
class EditorDocument {
public:
    virtual ~EditorDocument() = default;

    // The entry has changes not saved yet.
    virtual bool isDirty() = 0;
    virtual void clearDirty() = 0;
    // Puts the empty document into the editor, marked as not modified.
    virtual void newDocument() = 0;
    // Loads the file, waiting no longer than the editor's limit for documents.
    virtual void loadFromFile(const QString& path) = 0;
    // Lets the editor load the web page at `address` as the document.
    virtual void loadFromAddress(const QString& address) = 0;
    virtual QString documentHtml() = 0;
    virtual void setDocumentHtml(const QString& html) = 0;
    // The HTML inside the body element.
    virtual QString bodyContent() = 0;
    // Writes the document as UTF-8 and clears the dirty state; false when the
    // file cannot be written.
    virtual bool saveToFile(const QString& path) = 0;
    // The title element of the document.
    virtual void setDocumentTitle(const QString& title) = 0;
    // The title box above the editor.
    virtual QString titleText() = 0;
    virtual void setTitleText(const QString& title) = 0;
    // The hidden plain-text scratch buffer `txt_editor`.
    virtual void setSourceText(const QString& text) = 0;
    // The address of every image in document order, as the editor resolves
    // it: local images as file:// addresses in their encoded form.
    virtual QStringList imageAddresses() = 0;
    // Marks the entry as changed since it was last saved, as an edit does.
    virtual void markDirty() = 0;
};
