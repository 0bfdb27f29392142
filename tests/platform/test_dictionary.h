#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>

// Writes a small Hunspell dictionary "<language>.aff" / "<language>.dic"
// into the folder, knowing exactly the words given (in UTF-8).
inline bool writeTestDictionary(const QString& folder, const QString& language,
                                const QStringList& words)
{
    QDir().mkpath(folder);
    QFile aff(folder + "/" + language + ".aff");
    QFile dic(folder + "/" + language + ".dic");
    if (!aff.open(QIODevice::WriteOnly) || !dic.open(QIODevice::WriteOnly))
        return false;
    aff.write("SET UTF-8\nTRY esiaénrtolcdugmfphbyvkwxqjz\n");
    dic.write((QString::number(words.size()) + "\n" + words.join("\n") + "\n").toUtf8());
    return true;
}
