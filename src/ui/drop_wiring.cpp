#include "ui/drop_wiring.h"

#include "documents/document_commands.h"
#include "editing/editor_host.h"
#include "editing/entry_drop.h"
#include "editing/file_drop_catcher.h"

#include <QWidget>

void connectFileDrops(QWidget& window, EditorHost& host, DocumentCommands& documents)
{
    auto* catcher = new FileDropCatcher(&window);
    auto* drop = new EntryDrop(
        host, *host.editor(), [&documents] { return documents.entryMayBeReplaced(); }, &window);
    // Taken after the drop has ended: the question and the load wait for the
    // user and the page, and the program that the files came from should not
    // wait with them.
    QObject::connect(catcher, &FileDropCatcher::filesDropped, drop, &EntryDrop::take,
                     Qt::QueuedConnection);
}
