#pragma once

#include "core/document_state.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

class ArticleTree;
class EditorDocument;
class MainCommands;
class Session;

// Moves entries between the editor and the document store: new entries,
// opening from the Open files dialog or the article tree, saving, deleting,
// and the properties of a document.
class DocumentCommands : public QObject {
    Q_OBJECT
public:
    static constexpr int NewDocumentDelayMs = 500;
    static const QString Skeleton;

    // The session's document state is shared with publishing; the tree is
    // the one whose focused node the tree commands work on.
    DocumentCommands(MainCommands& commands, Session& session, EditorDocument& document,
                     ArticleTree& tree, QObject* parent = nullptr);

    const DocumentState& state() const { return m_state; }

    void newdocument();
    // Shows the Open files dialog and opens the chosen document.
    void opendocument();
    // Opens a body file of the document folder under the row title it was listed with.
    void openChosen(const QString& filename, const QString& rowTitle);
    void openfromtree();
    // True when the entry's record and body file were written.
    bool savedocument();
    void saveAs();
    void deletearticle();
    // The record the post properties dialog shows; nullopt for none.
    std::optional<QString> postPropertiesRecord();
    void postProperties();
    // Asks about unsaved changes; true when the entry in the editor may go.
    bool entryMayBeReplaced();

signals:
    // The new empty entry is in place (the new-document timer ran or a loaded
    // document replaced it).
    void newDocumentReady();

private:
    QString folder() const;
    QString inFolder(const QString& filename) const;
    void documentLoaded(const QString& captionTitle, bool editPost);
    void finishNewDocument();
    void cancelPendingNewDocument();
    bool saveModifiedEntry();
    bool saveEditorTo(const QString& file);
    QString askedTitle();
    bool storeWrite(const QString& title);
    bool confirmServerDeletion();
    void deleteOnServer(const QString& recordPath);

    MainCommands& m_commands;
    Session& m_session;
    EditorDocument& m_document;
    ArticleTree& m_tree;
    DocumentState& m_state;
    QTimer m_newDocumentTimer;
};
