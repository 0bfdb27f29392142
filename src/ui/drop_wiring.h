#pragma once

class DocumentCommands;
class EditorHost;
class QWidget;

// Makes the main window, the visual editor included, take files dropped on
// it into the entry. A page or document dropped on an entry with unsaved
// changes asks first, as opening a document does.
void connectFileDrops(QWidget& window, EditorHost& host, DocumentCommands& documents);
