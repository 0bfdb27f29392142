#pragma once

#include <QWidget>

class ArticleTree;
class MainCommands;
class Session;
class TreeButtons;
class TreePopupMenu;

// The article tree with its buttons and pop-up menu, as the main window's
// side panel holds it. Opening, deleting and the properties of a document are
// the main window's commands: the panel asks for them by its signals, and
// they read the focused node from tree().
class ArticlePanel : public QWidget {
    Q_OBJECT
public:
    ArticlePanel(MainCommands& commands, Session& session, QWidget* parent = nullptr);

    // Rebuilds the tree from the active account's document folder.
    void scanarticles();

    ArticleTree& tree() { return *m_tree; }
    TreePopupMenu& popupMenu() { return *m_menu; }

signals:
    // Double-click in the tree: open the focused document (openfromtree).
    void openFromTreeRequested();
    // deletearticle; from the button and the Delete key only when the focused
    // node is not the account node, from the pop-up menu always.
    void deleteArticleRequested();
    // "Show post properties".
    void postPropertiesRequested();

private:
    void connectButtons();
    void connectMenu();
    void deleteUnlessAccountNode();
    void askForDocuments();

    MainCommands& m_commands;
    Session& m_session;
    TreeButtons* m_buttons;
    ArticleTree* m_tree;
    TreePopupMenu* m_menu;
    // Counts the scans started, so that one that let events run can tell
    // whether another began meanwhile.
    int m_scans = 0;
};
