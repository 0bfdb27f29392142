/*
 * Routes a drop by the first path firstDroppedPath gives: droppedFileUse decides whether it is
 * loaded as the document, inserted as an image element, or ignored.
 */
#include "editing/entry_drop.h"

#include "documents/editor_document.h"
#include "editing/drop_rules.h"
#include "editing/html_editor.h"

EntryDrop::EntryDrop(EditorDocument& document, HtmlEditor& editor,
                     std::function<bool()> mayReplaceEntry, QObject* parent)
    : QObject(parent)
    , m_document(document)
    , m_editor(editor)
    , m_mayReplaceEntry(std::move(mayReplaceEntry))
{
}

void EntryDrop::take(const QList<QUrl>& urls)
{
    const QString path = firstDroppedPath(urls);
    switch (droppedFileUse(path)) {
    case DroppedFileUse::LoadDocument:
        // The callback is asked first, so a refused replacement leaves the entry untouched.
        if (m_mayReplaceEntry())
            m_document.loadFromFile(path);
        break;
    case DroppedFileUse::InsertImage:
        // With an object selected nothing goes in, as for every insertion.
        m_editor.insertHtml(droppedImageElement(path));
        break;
    case DroppedFileUse::Ignore:
        break;
    }
}
