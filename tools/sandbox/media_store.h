#pragma once

#include "http_reply.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

// Files uploaded to the blogs, served at /media/<blog id>/<name>. With a data
// folder they are kept in dataFolder/media/<blog id>/, else in memory.
class MediaStore {
public:
    // An empty folder keeps the files in memory only.
    explicit MediaStore(QString dataFolder);

    // A name that stays inside the blog's folder: no separators, no "..",
    // nothing hidden, no control characters.
    static bool acceptableName(const QString& name);

    // Stores the bytes under the name, or under name-1, name-2, ... when a
    // file of that name is there already, as a blog keeps earlier uploads.
    // The name used, or nothing when the file could not be written.
    std::optional<QString> store(const QString& blogId, const QString& name,
                                 const QByteArray& bytes, QString* error);

    // The file at a /media/ path, with the type its content shows; nothing
    // for other paths.
    std::optional<HttpReply> reply(const QString& path) const;

    static QString path(const QString& blogId, const QString& name);

private:
    bool exists(const QString& blogId, const QString& name) const;
    std::optional<QByteArray> bytes(const QString& blogId, const QString& name) const;
    QString folder(const QString& blogId) const;

    QString m_dataFolder;
    QHash<QString, QByteArray> m_memory;
};
