#pragma once

#include "documents/editor_document.h"

#include <QObject>
#include <QSet>

class EditorPanel;
class FontLists;
class HtmlEditor;
class PageSwitch;
class QAction;
class QPlainTextEdit;
class QWidget;
class TitleBox;

// The editing area's parts and what ties them to the window: the editing
// panel, the font and size lists, the page switch with "Switch tabs", the
// indent and unindent keys, the modified indicator and the view keys
// released in the visual editor. It is the document the other windows work
// on.
class EditorHost : public QObject, public EditorDocument {
    Q_OBJECT
public:
    // The panel goes into `area`; the lists, the page switch and the window
    // actions belong to `window`.
    EditorHost(QWidget* window, QWidget* area);
    ~EditorHost() override;

    EditorPanel* panel() const { return m_panel; }
    HtmlEditor* editor() const;
    TitleBox* title() const;
    FontLists* fontLists() const { return m_fontLists; }
    PageSwitch* pageSwitch() const { return m_pageSwitch; }

    // Fills the font list, the font menu and the size menu.
    void fillFontLists();

    bool isDirty() override;
    void clearDirty() override;
    void newDocument() override;
    void loadFromFile(const QString& path) override;
    void loadFromAddress(const QString& address) override;
    QString documentHtml() override;
    void setDocumentHtml(const QString& html) override;
    QString bodyContent() override;
    bool saveToFile(const QString& path) override;
    void setDocumentTitle(const QString& title) override;
    QString titleText() override;
    void setTitleText(const QString& title) override;
    void setSourceText(const QString& text) override;
    QStringList imageAddresses() override;
    void markDirty() override;

signals:
    // The visual editor's display changed; `dirty` is its dirty state now.
    void dirtyStateReported(bool dirty);
    // F8 or F12 was released in the visual editor after being pressed there,
    // that is, without a window shortcut taking the press.
    void viewKeyReleased(int key);
    void livePreviewToggleRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addWindowAction(QWidget* window, const char* name, const QString& text,
                             const QKeySequence& shortcut);
    void keyReleased(int key);
    void reportDirtyStateSoon();

    EditorPanel* m_panel;
    FontLists* m_fontLists;
    PageSwitch* m_pageSwitch;
    QPlainTextEdit* m_sourceBuffer;
    QSet<int> m_pressedInEditor;
    bool m_dirtyReportPending = false;
};
