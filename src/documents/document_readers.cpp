/*
 * Turns one read record into the fields each view of the document store needs, each view with its
 * own defaults for missing keys. Every title goes through shownTitle, so it comes cut at ":H:".
 */
#include "documents/document_readers.h"

namespace {
const QString NoTitle = QStringLiteral("No title found");
const QString NoServer = QStringLiteral("no servername");
const QString NotAvailable = QStringLiteral("n/a");
const QString Undefined = QStringLiteral("Undefined");

// The fallback is returned when the key is missing from the record.
QString key(const DocumentRecord& record, const char* name, const QString& fallback = QString())
{
    return record.value(QLatin1String(name), fallback);
}

QString title(const DocumentRecord& record, const QString& fallback)
{
    return shownTitle(key(record, "title", fallback));
}
} // namespace

GroupingFields readGroupingFields(const DocumentRecord& record)
{
    return {key(record, "server"), key(record, "blog")};
}

TreeFields readTreeFields(const DocumentRecord& record)
{
    return {title(record, NoTitle), key(record, "server", NoServer),
            key(record, "filename", NotAvailable), key(record, "blog"),
            key(record, "location", NotAvailable)};
}

OpenFields readOpenFields(const DocumentRecord& record)
{
    // A record without a location counts as local, which makes an opened document a new post.
    return {key(record, "location", QStringLiteral("local")), key(record, "filename")};
}

OpenFilesFields readOpenFilesFields(const DocumentRecord& record)
{
    return {title(record, NoTitle), key(record, "server", NoServer),
            key(record, "blog", QStringLiteral("no blogname"))};
}

// Every missing key shows as "Undefined" except edited, which shows "Not yet".
PropertyFields readPropertyFields(const DocumentRecord& record)
{
    return {
        key(record, "filename", Undefined),     title(record, Undefined),
        key(record, "server", Undefined),       key(record, "blog", Undefined),
        key(record, "location", Undefined),     key(record, "retrievaldate", Undefined),
        key(record, "creationdate", Undefined), key(record, "edited", QStringLiteral("Not yet"))};
}

TotalFields readTotalFields(const DocumentRecord& record)
{
    // Here a missing key gives an empty string rather than a placeholder.
    return {key(record, "server"), key(record, "filename")};
}

QString readDraftTitle(const DocumentRecord& record)
{
    return title(record, NoTitle);
}
