#pragma once

#include <QToolBar>

class QMenu;
class QToolButton;

// The main toolbar: six large buttons with their captions under the
// pictures. "Account manager" drops down the account list, "Save document"
// the publish menu.
class MainToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit MainToolbar(QWidget* parent = nullptr);

    QAction* accountManager() const { return m_accountManager; }
    QAction* newDocument() const { return m_newDocument; }
    QAction* openDocument() const { return m_openDocument; }
    QAction* saveDocument() const { return m_saveDocument; }
    QAction* setup() const { return m_setup; }
    QAction* livePreview() const { return m_livePreview; }

    // The account drop-down of "Account manager".
    QMenu* accountsDropDown() const { return m_accountsDropDown; }
    // The drop-down of "Save document".
    QMenu* publishMenu() const { return m_publishMenu; }

    // Captions under the pictures, or pictures only.
    void setCaptionsShown(bool shown);
    // The size of every button; the toolbar fits itself to them.
    void setButtonSize(const QSize& size);
    QSize buttonSize() const { return m_buttonSize; }

    QToolButton* button(QAction* action) const;

private:
    QAction* addButton(const char* name, const QString& caption, const QString& hint,
                       const QString& icon);
    void buildPublishMenu();

    QSize m_buttonSize{91, 52};
    QMenu* m_accountsDropDown;
    QMenu* m_publishMenu;
    QAction* m_accountManager;
    QAction* m_newDocument;
    QAction* m_openDocument;
    QAction* m_saveDocument;
    QAction* m_setup;
    QAction* m_livePreview;
};
