/*
 * Wraps one Hunspell dictionary, found by searching folders in order, together with a set of words
 * accepted this run or read from a personal list. The constructor finds and loads the dictionary,
 * picks converters for its declared encoding, and then reads the list. Without a dictionary the
 * engine stays unloaded and every word passes. Checks consult the accepted set before Hunspell,
 * and words pass to Hunspell through the encoder and back through the decoder.
 */
#include "platform/spell_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <hunspell/hunspell.hxx>

namespace {

// A folder counts only when it holds both files, and an empty string means none does. For example,
// folders {a, b} where only b has en_US.aff and en_US.dic give b/en_US.
QString dictionaryStem(const QStringList& folders, const QString& language)
{
    for (const QString& folder : folders) {
        const QString stem = QDir(folder).filePath(language);
        if (QFileInfo::exists(stem + ".aff") && QFileInfo::exists(stem + ".dic"))
            return stem;
    }
    return {};
}

} // namespace

QStringList SpellEngine::languages(const QStringList& folders)
{
    QStringList found;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QFileInfo& dic : dir.entryInfoList({"*.dic"}, QDir::Files)) {
            // completeBaseName strips only the final suffix, so dots inside a language name are
            // kept.
            const QString language = dic.completeBaseName();
            if (dir.exists(language + ".aff") && !found.contains(language))
                found << language;
        }
    }
    found.sort();
    return found;
}

SpellEngine::SpellEngine(const QStringList& folders, const QString& language,
                         const QString& personalListPath)
    : m_language(language)
    , m_personalListPath(personalListPath)
{
    const QString stem = dictionaryStem(folders, language);
    if (stem.isEmpty())
        return;
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(stem + ".aff").constData(),
                                            QFile::encodeName(stem + ".dic").constData());
    // Dictionaries name their own encoding; one that Qt cannot convert is
    // read as Latin-1, which at least keeps ASCII words right.
    const QByteArray encoding = QByteArray::fromStdString(m_hunspell->get_dict_encoding());
    m_encoder.emplace(encoding.constData());
    m_decoder.emplace(encoding.constData());
    if (!m_encoder->isValid() || !m_decoder->isValid()) {
        m_encoder.emplace(QStringConverter::Latin1);
        m_decoder.emplace(QStringConverter::Latin1);
    }
    readPersonalList();
}

SpellEngine::~SpellEngine() = default;

void SpellEngine::readPersonalList()
{
    QFile file(m_personalListPath);
    if (m_personalListPath.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // The list is read as UTF-8 whatever the dictionary's encoding, matching the UTF-8 that
    // addToPersonalList appends.
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QString word = line.trimmed();
        if (!word.isEmpty())
            m_accepted.insert(word);
    }
}

std::string SpellEngine::encoded(const QString& word)
{
    // Reached only when m_hunspell exists, which is exactly when the constructor set m_encoder.
    return QByteArray((*m_encoder)(word)).toStdString();
}

bool SpellEngine::isCorrect(const QString& word)
{
    // Accepted words are matched as Qt strings before any encoding, so they pass even where the
    // dictionary's encoding cannot represent them.
    if (!m_hunspell || m_accepted.contains(word))
        return true;
    return m_hunspell->spell(encoded(word));
}

QStringList SpellEngine::suggestions(const QString& word)
{
    QStringList result;
    if (!m_hunspell)
        return result;
    for (const std::string& suggestion : m_hunspell->suggest(encoded(word)))
        result << (*m_decoder)(QByteArray::fromStdString(suggestion));
    return result;
}

void SpellEngine::ignore(const QString& word)
{
    m_accepted.insert(word);
}

bool SpellEngine::addToPersonalList(const QString& word)
{
    m_accepted.insert(word);
    // The folder is created first so the first added word can create the file. If open fails, as
    // with an empty path, the word stays accepted for this run because it was inserted above.
    QDir().mkpath(QFileInfo(m_personalListPath).absolutePath());
    QFile file(m_personalListPath);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return false;
    const QByteArray line = word.toUtf8() + '\n';
    // Success needs every byte written; after a short write the result is false, yet the word
    // remains accepted.
    return file.write(line) == line.size();
}
