#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One blog of one account that crossposting may post to.
struct PresetRow {
    QString blogName;
    QString serverAddress;
    QString blogId;
    QString accountName;
    bool ticked = false;
    QString path;

    bool operator==(const PresetRow&) const = default;
};

// presetlist.slv in the data folder.
QString presetListPath();

// The rows of a preset list file: six lines per row, a row ticked when its
// fifth line is exactly "true". A file that ends inside a row gives that row
// empty values for the lines it lacks.
QList<PresetRow> parsePresetList(const QByteArray& bytes);
// The file's text: six lines per row, each ended by CR LF. A value holding a
// line break would shift every later row, so each break becomes one blank.
QByteArray presetListText(const QList<PresetRow>& rows);

// A missing or unreadable file gives no rows.
QList<PresetRow> readPresetList(const QString& path);
// Writes the whole file or leaves the old one; throws FileWriteError.
void writePresetList(const QString& path, const QList<PresetRow>& rows);
