#pragma once

#include <QSet>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

class Hunspell;

// One Hunspell dictionary with the user's own words on top. Dictionaries
// are pairs of "<language>.aff" and "<language>.dic" files; the folders are
// searched in order, so a dictionary in an earlier folder hides one of the
// same language further on.
class SpellEngine {
public:
    // The languages of every complete dictionary in the folders, sorted.
    static QStringList languages(const QStringList& folders);

    // Loads the language's dictionary from the first folder that holds it,
    // and the words of the personal list (one a line) when that file exists.
    SpellEngine(const QStringList& folders, const QString& language,
                const QString& personalListPath);
    ~SpellEngine();
    SpellEngine(const SpellEngine&) = delete;
    SpellEngine& operator=(const SpellEngine&) = delete;

    // False when no folder holds the language: then every word is correct.
    bool isLoaded() const { return m_hunspell != nullptr; }
    QString language() const { return m_language; }

    bool isCorrect(const QString& word);
    QStringList suggestions(const QString& word);
    // Correct for the rest of this run only.
    void ignore(const QString& word);
    // Correct from now on: the word is appended to the personal list.
    // False when the list cannot be written (the word still counts this run).
    bool addToPersonalList(const QString& word);

private:
    void readPersonalList();
    std::string encoded(const QString& word);

    QString m_language;
    QString m_personalListPath;
    std::unique_ptr<Hunspell> m_hunspell;
    QSet<QString> m_accepted;
    std::optional<QStringEncoder> m_encoder;
    std::optional<QStringDecoder> m_decoder;
};
