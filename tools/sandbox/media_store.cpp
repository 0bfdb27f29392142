/*
 * Keeps files uploaded to blogs and serves them back as HTTP replies. With no data folder they
 * live in m_memory, keyed by their /media/ path; otherwise they live on disk under
 * dataFolder/media/<blog id>/. Each of store, exists and bytes picks memory or disk from whether
 * m_dataFolder is empty. store finds a free name through exists before writing. reply parses the
 * request path, checks the name with acceptableName and loads the content through bytes.
 */
#include "media_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSaveFile>

MediaStore::MediaStore(QString dataFolder)
    : m_dataFolder(std::move(dataFolder))
{
}

bool MediaStore::acceptableName(const QString& name)
{
    // Forbids slash, backslash, colon and the control characters U+0000 to U+001F. The leading-dot
    // test rules out ".", ".." and hidden names, and names are capped at 200 characters.
    static const QRegularExpression forbidden(QStringLiteral("[/\\\\:\\x00-\\x1f]"));
    return !name.isEmpty() && !name.startsWith(u'.') && !name.contains(forbidden) &&
           name.size() <= 200;
}

QString MediaStore::path(const QString& blogId, const QString& name)
{
    return QStringLiteral("/media/%1/%2").arg(blogId, name);
}

std::optional<QString> MediaStore::store(const QString& blogId, const QString& name,
                                         const QByteArray& bytes, QString* error)
{
    const QFileInfo parts(name);
    // The suffix is what follows the last dot, so "photo.tar.gz" gives suffix ".gz" and stem
    // "photo.tar". A name without a dot has an empty suffix and the whole name as its stem.
    const QString suffix = parts.suffix().isEmpty() ? QString() : u'.' + parts.suffix();
    const QString stem = name.chopped(suffix.size());
    QString chosen = name;
    // Numbering starts at 1 and stops at the first free name: with "a.png" and "a-1.png" present,
    // the upload becomes "a-2.png".
    for (int number = 1; exists(blogId, chosen); ++number)
        chosen = QStringLiteral("%1-%2%3").arg(stem).arg(number).arg(suffix);

    if (m_dataFolder.isEmpty()) {
        m_memory.insert(path(blogId, chosen), bytes);
        return chosen;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no partial file behind. The folder is created before open because a blog's
    // first upload finds none.
    QSaveFile file(QDir(folder(blogId)).filePath(chosen));
    if (!QDir().mkpath(folder(blogId)) || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return std::nullopt;
    }
    return chosen;
}

std::optional<HttpReply> MediaStore::reply(const QString& path) const
{
    // The blog id may hold letters, digits, underscore and hyphen, and the name may hold no slash.
    // A non-matching path yields nothing, so other handlers can answer it; a matching path whose
    // file is missing or whose name is not acceptable gets a 404.
    static const QRegularExpression mediaPath(QStringLiteral("^/media/([A-Za-z0-9_-]+)/([^/]+)$"));
    const QRegularExpressionMatch match = mediaPath.match(path);
    if (!match.hasMatch())
        return std::nullopt;
    const QString name = match.captured(2);
    const std::optional<QByteArray> content =
        acceptableName(name) ? bytes(match.captured(1), name) : std::nullopt;
    if (!content)
        return HttpReply::text(404, "No such file.");
    // The type is sniffed from the bytes, not from the name's extension.
    const QMimeType type = QMimeDatabase().mimeTypeForData(*content);
    return HttpReply{200, type.name().toUtf8(), *content, {}};
}

bool MediaStore::exists(const QString& blogId, const QString& name) const
{
    // The key is built by path(), the same way store built it, so lookups match what was stored.
    if (m_dataFolder.isEmpty())
        return m_memory.contains(path(blogId, name));
    return QFileInfo::exists(QDir(folder(blogId)).filePath(name));
}

std::optional<QByteArray> MediaStore::bytes(const QString& blogId, const QString& name) const
{
    if (m_dataFolder.isEmpty()) {
        const auto found = m_memory.constFind(path(blogId, name));
        return found == m_memory.cend() ? std::nullopt : std::optional(*found);
    }
    QFile file(QDir(folder(blogId)).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QString MediaStore::folder(const QString& blogId) const
{
    return QDir(m_dataFolder).filePath(QStringLiteral("media/") + blogId);
}
