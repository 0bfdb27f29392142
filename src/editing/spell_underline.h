#pragma once

#include <QObject>
#include <QTimer>

class HtmlEditor;
class SpellEngine;

// Underlines the misspelt words of the visual editor as the user types.
// A short pause after a change starts rounds: each takes a batch of words
// that have no verdict yet from the page, judges them and hands the
// verdicts back, and the next round waits for the event loop, so that a long
// entry is checked in slices without holding up the window.
class SpellUnderline : public QObject {
    Q_OBJECT
public:
    static constexpr int WordsPerRound = 400;

    explicit SpellUnderline(HtmlEditor& editor);

    // Judges every word again with the engine; none: no underlines.
    void setEngine(SpellEngine* engine);
    // The word was judged correct after all (added or ignored).
    void accept(const QString& word);

signals:
    // Every word of the text has its verdict and the underlines are drawn.
    void checked();

private:
    void round();

    HtmlEditor& m_editor;
    SpellEngine* m_engine = nullptr;
    bool m_restart = false;
    QTimer m_rounds;
};
