#include "editing/spell_underline.h"

#include "editing/html_editor.h"
#include "platform/spell_engine.h"

namespace {
// Long enough to let a word be typed out before it is judged.
constexpr int pauseMs = 300;
} // namespace

SpellUnderline::SpellUnderline(HtmlEditor& editor)
    : QObject(&editor)
    , m_editor(editor)
{
    m_rounds.setSingleShot(true);
    connect(&m_rounds, &QTimer::timeout, this, &SpellUnderline::round);
    connect(&editor, &HtmlEditor::displayChanged, this, [this] {
        if (m_engine)
            m_rounds.start(pauseMs);
    });
}

// The page is told at the next round, so that setting up the spelling never
// waits for the editor's first document.
void SpellUnderline::setEngine(SpellEngine* engine)
{
    m_engine = engine;
    m_restart = true;
    m_rounds.start(0);
}

void SpellUnderline::accept(const QString& word)
{
    m_editor.control(QStringLiteral("spellAccept"), {word});
}

void SpellUnderline::round()
{
    if (m_restart) {
        m_editor.control(QStringLiteral("spellRestart"));
        m_restart = false;
    }
    if (!m_engine)
        return;
    const QStringList pending =
        m_editor.control(QStringLiteral("spellPending"), {WordsPerRound}).toStringList();
    QStringList misspelt;
    for (const QString& word : pending) {
        if (!m_engine->isCorrect(word))
            misspelt << word;
    }
    const bool more =
        m_editor.control(QStringLiteral("spellVerdicts"), {pending, misspelt}).toBool();
    if (more)
        m_rounds.start(0);
    else
        emit checked();
}
