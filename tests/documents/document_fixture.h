/*
 * Test helpers that write a stored document's ".ttl" record and ".qlf" body under one base name,
 * and read a file back for comparison.
 */
#pragma once

#include "documents/document_record.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

// Writes a record and its body into a document folder, as the store would.
inline void writeStoredDocument(const QString& folder, const QString& base, const RecordKeys& keys,
                                const QString& body)
{
    QDir().mkpath(folder);
    QFile record(folder + base + QStringLiteral(".ttl"));
    QVERIFY(record.open(QIODevice::WriteOnly));
    record.write(recordText(keys));
    QFile bodyFile(folder + base + QStringLiteral(".qlf"));
    QVERIFY(bodyFile.open(QIODevice::WriteOnly));
    bodyFile.write(bodyText(body));
}

inline QByteArray readAllOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as "<missing>" rather than as empty bytes, so a failed
    // comparison shows why.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
