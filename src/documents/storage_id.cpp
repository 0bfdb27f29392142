/*
 * Maps post ids to file base names and back. storageId rejects any id that cannot stand as one
 * file name inside a folder, and replaces ':' with "_$_". postIdFromStorageId reverses that
 * replacement.
 */
#include "documents/storage_id.h"

namespace {
// Longest file name most file systems accept, in bytes, and the longest
// extension a document file gets.
constexpr qsizetype NameLimit = 255;
constexpr qsizetype ExtensionLength = 4;

bool refusedByFileSystem(QChar c)
{
#ifdef Q_OS_WIN
    // On Windows, control characters and reserved characters are refused. Elsewhere only the NUL
    // character is.
    return c.unicode() < 0x20 || QStringLiteral("<>\"|?*").contains(c);
#else
    return c.isNull();
#endif
}
} // namespace

std::optional<QString> storageId(const QString& postId)
{
    if (postId.isEmpty() || postId == QLatin1String(".") || postId == QLatin1String(".."))
        return std::nullopt;
    for (const QChar c : postId) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || refusedByFileSystem(c))
            return std::nullopt;
    }
    QString id = postId;
    id.replace(QLatin1Char(':'), QLatin1String("_$_"));
    // Length is counted in UTF-8 bytes after the replacement, so each ':' costs 3 bytes, and 4
    // bytes are kept for the extension.
    if (id.toUtf8().size() + ExtensionLength > NameLimit)
        return std::nullopt;
    return id;
}

QString postIdFromStorageId(const QString& storageId)
{
    QString id = storageId;
    return id.replace(QLatin1String("_$_"), QLatin1String(":"));
}
