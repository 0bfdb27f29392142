#pragma once

#include <QObject>
#include <QStringList>

class DocumentCommands;
class EditorDocument;
class StartupSequence;
class QWidget;

// Takes what later starts of the program hand over to this running instance
// ("blog this" from a browser while the program is open). The window comes to
// the front; a start with arguments then replaces the entry, after asking
// about unsaved changes, exactly as a first start with them would begin.
// Listens only in the process that holds the instance lock.
class HandoverWiring : public QObject {
    Q_OBJECT
public:
    HandoverWiring(QWidget& window, DocumentCommands& documents, EditorDocument& document,
                   StartupSequence& startup);

private:
    void takeArguments(const QStringList& arguments);
    void startEntry();
    void bringWindowToFront();

    QWidget& m_window;
    DocumentCommands& m_documents;
    EditorDocument& m_document;
    StartupSequence& m_startup;
    // The arguments waiting for the new empty entry or for an open dialog.
    QStringList m_pending;
};
