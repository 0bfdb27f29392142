#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <functional>

class EditorDocument;
class HtmlEditor;

// Takes dropped files into the entry: a page or a stored document body
// replaces the document (the title box and the document state stay as they
// are), a picture goes in as an image element at the selection, any other
// file is passed over without a word.
class EntryDrop : public QObject {
    Q_OBJECT
public:
    // `mayReplaceEntry` is asked before a document replaces the entry; it
    // asks about unsaved changes and is true when the entry may go.
    EntryDrop(EditorDocument& document, HtmlEditor& editor, std::function<bool()> mayReplaceEntry,
              QObject* parent = nullptr);

    void take(const QList<QUrl>& urls);

private:
    EditorDocument& m_document;
    HtmlEditor& m_editor;
    std::function<bool()> m_mayReplaceEntry;
};
