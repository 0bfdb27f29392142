#pragma once

#include <QList>
#include <QObject>

class HtmlEditor;
class QAction;
class QMenu;
class SpellEngine;
class SpellUnderline;

// Puts the suggestions for the misspelt word under the pointer at the top
// of the editor's context menu, with "Add to dictionary" and "Ignore all".
// The page cannot answer while it is still asking for the menu, so the
// editor's context menu event is handed on only once that request is over.
class SpellMenuEntries : public QObject {
    Q_OBJECT
public:
    static constexpr int MostSuggestions = 6;

    SpellMenuEntries(QMenu& menu, HtmlEditor& editor, SpellUnderline& underline);

    void setEngine(SpellEngine* engine) { m_engine = engine; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void menuOpening();
    QAction* addEntry(QAction* before, const char* name, const QString& caption);

    QMenu& m_menu;
    HtmlEditor& m_editor;
    SpellUnderline& m_underline;
    SpellEngine* m_engine = nullptr;
    QList<QAction*> m_entries;
    bool m_reposting = false;
};
