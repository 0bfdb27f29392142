/*
 * Builds the Account manager's table of catalogue entries. fill reads every entry name, sorts the
 * names ascending without regard to case, and for each row reads the price kind from `freeservice`
 * and a subscribed flag from whether a password is stored. insertEntry and removeEntryAt keep that
 * sorted list in step one row at a time, each change wrapped in the model's begin and end calls so
 * attached views follow. data and headerData turn each row into the Type, Subscribed and Blog
 * Service columns, with a picture beside the Type text.
 */
#include "accounts/entry_list_model.h"

#include "accounts/server_catalogue.h"

#include <QCoreApplication>
#include <QIcon>
#include <algorithm>

namespace {
bool lessIgnoringCase(const QString& a, const QString& b)
{
    // The one ordering used both by the sort in fill and by the binary search in sortedPosition;
    // the search is only right on a list sorted by this same rule.
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

void letEventsRun()
{
    // User input stays queued, so no click or key reaches the dialog while the list is only partly
    // filled.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString kindText(ServiceKind kind)
{
    switch (kind) {
    case ServiceKind::Free:
        return QStringLiteral("Free");
    case ServiceKind::Paid:
        return QStringLiteral("Paid");
    case ServiceKind::Unknown:
        return QStringLiteral("???");
    case ServiceKind::Other:
        break;
    }
    return QString();
}

// The picture of the "Type" column; none for a value the column leaves blank.
QVariant kindPicture(ServiceKind kind)
{
    switch (kind) {
    case ServiceKind::Free:
        return QIcon(QStringLiteral(":/icons/accounts/free.svg"));
    case ServiceKind::Paid:
        return QIcon(QStringLiteral(":/icons/accounts/paid.svg"));
    case ServiceKind::Unknown:
        return QIcon(QStringLiteral(":/icons/accounts/unknown.svg"));
    case ServiceKind::Other:
        break;
    }
    return QVariant();
}
} // namespace

ServiceKind serviceKind(const QString& freeservice)
{
    // Compared in upper case, so "yes", "Yes" and "YES" all give Free; blanks are not trimmed, so
    // " yes" gives Other.
    const QString value = freeservice.toUpper();
    if (value == QLatin1String("YES"))
        return ServiceKind::Free;
    if (value == QLatin1String("NO"))
        return ServiceKind::Paid;
    // Only an empty value is Unknown, since toUpper keeps an empty string empty.
    if (value.isEmpty())
        return ServiceKind::Unknown;
    return ServiceKind::Other;
}

EntryListModel::EntryListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

EntryListModel::Row EntryListModel::readRow(const QString& name, const ServerCatalogue& catalogue)
{
    Row row;
    row.name = name;
    row.kind = serviceKind(catalogue.readKey(name, QStringLiteral("freeservice")));
    // Subscribed depends only on a stored password; the entry's user name is not looked at.
    row.subscribed = !catalogue.password(name).isEmpty();
    return row;
}

void EntryListModel::fill(const ServerCatalogue& catalogue)
{
    // The view is emptied at once, so the rows then appear one by one as they are read rather than
    // all at the end.
    beginResetModel();
    m_rows.clear();
    endResetModel();
    // Without servers.ini the list stays empty.
    if (!catalogue.exists())
        return;
    QStringList names = catalogue.entries();
    // stable_sort keeps names equal without regard to case in catalogue order, e.g. "Blog" stays
    // before "blog" when the file lists them so.
    std::stable_sort(names.begin(), names.end(), lessIgnoringCase);
    for (const QString& name : names) {
        letEventsRun();
        // The names arrive sorted, so appending at the end keeps the list sorted.
        const int row = int(m_rows.size());
        beginInsertRows(QModelIndex(), row, row);
        m_rows.append(readRow(name, catalogue));
        endInsertRows();
        letEventsRun();
    }
}

int EntryListModel::sortedPosition(const QString& name) const
{
    // upper_bound gives the place after every name equal to the new one without regard to case, as
    // the stable sort in fill would place it. Example: rows "alpha", "Beta", "beta", "gamma" and
    // new name "BETA" give row 3.
    const auto after = std::upper_bound(
        m_rows.cbegin(), m_rows.cend(), name,
        [](const QString& value, const Row& row) { return lessIgnoringCase(value, row.name); });
    return int(after - m_rows.cbegin());
}

int EntryListModel::insertEntry(const QString& name, const ServerCatalogue& catalogue)
{
    const int row = sortedPosition(name);
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(row, readRow(name, catalogue));
    endInsertRows();
    return row;
}

void EntryListModel::removeEntryAt(int row)
{
    // Rows out of range, -1 among them, change nothing.
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

QString EntryListModel::entryAt(int row) const
{
    // An empty name stands for a row out of range.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).name : QString();
}

int EntryListModel::rowOf(const QString& name) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        // The first match in sorted order wins when several names differ only in case.
        if (m_rows.at(row).name.compare(name, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

QStringList EntryListModel::entryNames() const
{
    QStringList names;
    names.reserve(m_rows.size());
    for (const Row& row : m_rows)
        names.append(row.name);
    return names;
}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int EntryListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const Row& row = m_rows.at(index.row());
    // Only the Type column carries a picture, shown beside its text.
    if (role == Qt::DecorationRole && index.column() == TypeColumn)
        return kindPicture(row.kind);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case TypeColumn:
        return kindText(row.kind);
    case SubscribedColumn:
        return row.subscribed ? QStringLiteral("Yes") : QStringLiteral("No");
    case ServiceColumn:
        return row.name;
    default:
        return QVariant();
    }
}

QVariant EntryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case TypeColumn:
        return QStringLiteral("Type");
    case SubscribedColumn:
        return QStringLiteral("Subscribed");
    case ServiceColumn:
        return QStringLiteral("Blog Service");
    default:
        return QVariant();
    }
}
