#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class HtmlEditor;
class QMenu;
class SpellEngine;
class SpellMenuEntries;
class SpellUnderline;

// Spelling for the entry in the visual editor: the dictionary of the chosen
// language (from the data folder's "dictionaries" folder, else the
// system's), the personal word list, the underlines while typing, the
// suggestions in the context menu and the correction dialog.
class Spelling : public QObject {
    Q_OBJECT
public:
    Spelling(HtmlEditor& editor, QMenu& contextMenu);
    ~Spelling() override;

    // Where dictionaries are looked for, in order.
    static QStringList dictionaryFolders();
    static QString personalListPath();
    // The languages there are dictionaries for, sorted.
    static QStringList languages();
    // The stored choice when there is a dictionary for it, else "en_US" when
    // there is one, else the first language; empty without dictionaries.
    static QString chosenLanguage();

    // Loads the language's dictionary; it is remembered as the choice.
    void setLanguage(const QString& language);
    QString language() const;
    SpellEngine* engine() const { return m_engine.get(); }
    SpellUnderline* underline() const { return m_underline; }

    // Tools › "Spellcheck entry": the correction dialog over the document;
    // the corrected document replaces it and counts as a change.
    void checkEntry();

private:
    HtmlEditor& m_editor;
    std::unique_ptr<SpellEngine> m_engine;
    SpellUnderline* m_underline;
    SpellMenuEntries* m_menuEntries;
};
