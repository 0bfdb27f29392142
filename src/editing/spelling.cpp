/*
 * Owns the spell engine and hands it to the typing underlines and the context-menu entries. The
 * chosen language is kept in the settings. setLanguage builds a new engine, passes it (or null
 * when it fails to load) to both users, and only then takes ownership, which frees the previous
 * engine. checkEntry walks the document with a SpellPass through the dialog and writes the
 * document back only when a word was changed.
 */
#include "editing/spelling.h"

#include "editing/html_editor.h"
#include "editing/spell_dialog.h"
#include "editing/spell_menu_entries.h"
#include "editing/spell_pass.h"
#include "editing/spell_underline.h"
#include "platform/prompter.h"
#include "platform/spell_engine.h"
#include "shell/data_folder.h"
#include "shell/settings_store.h"

namespace {
const QString languageSetting = QStringLiteral("spellinglanguage");
} // namespace

// m_menuEntries is given *m_underline, which works because m_underline is declared before it and
// so is built first.
Spelling::Spelling(HtmlEditor& editor, QMenu& contextMenu)
    : QObject(&editor)
    , m_editor(editor)
    , m_underline(new SpellUnderline(editor))
    , m_menuEntries(new SpellMenuEntries(contextMenu, editor, *m_underline))
{
}

// Defined here, where SpellEngine is a complete type, as the unique_ptr member requires.
Spelling::~Spelling() = default;

QStringList Spelling::dictionaryFolders()
{
    return {dataFolder() + QStringLiteral("dictionaries"), QStringLiteral("/usr/share/hunspell")};
}

QString Spelling::personalListPath()
{
    return dataFolder() + QStringLiteral("dictionaries/personal.txt");
}

QStringList Spelling::languages()
{
    return SpellEngine::languages(dictionaryFolders());
}

QString Spelling::chosenLanguage()
{
    const QStringList found = languages();
    const QString stored = readSetting(languageSetting);
    if (found.contains(stored))
        return stored;
    if (found.contains(QStringLiteral("en_US")))
        return QStringLiteral("en_US");
    // value(0) is an empty string when no dictionary was found.
    return found.value(0);
}

void Spelling::setLanguage(const QString& language)
{
    auto engine = std::make_unique<SpellEngine>(dictionaryFolders(), language, personalListPath());
    // A dictionary that fails to load leaves the stored choice as it was. Both users then get
    // null, which means no underlines.
    if (!engine->isLoaded())
        engine.reset();
    else
        writeSetting(languageSetting, language);
    // Both users switch to the new engine (or null) before the move below frees the old one, so
    // neither ever holds a freed engine.
    m_underline->setEngine(engine.get());
    m_menuEntries->setEngine(engine.get());
    m_engine = std::move(engine);
}

QString Spelling::language() const
{
    return m_engine ? m_engine->language() : QString();
}

void Spelling::checkEntry()
{
    if (!m_engine) {
        prompter().message(MessageIcon::Warning,
                           QStringLiteral("No dictionary was found for the spell check."));
        return;
    }
    SpellPass pass(m_editor.documentHtml(), *m_engine);
    if (!pass.atEnd()) {
        SpellDialog dialog(pass, m_editor.window());
        // Closing the dialog without accepting throws away every answer: nothing is written and no
        // completion message is shown.
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    // Without a changed word the document is neither reset nor marked dirty.
    if (pass.hasChanges()) {
        m_editor.setDocumentHtml(pass.correctedHtml());
        m_editor.markDirty();
    }
    prompter().message(MessageIcon::Information, QStringLiteral("The spell check is complete."));
}
