#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

class ServerCatalogue;

// How the catalogue describes a service's price in `freeservice`.
enum class ServiceKind { Free, Paid, Unknown, Other };
ServiceKind serviceKind(const QString& freeservice);

// The entry names of servers.ini, sorted ascending without regard to case,
// one row each. Holding the names and the rows in one list keeps row N and
// entry name N the same entry whatever is added or removed.
class EntryListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { TypeColumn, SubscribedColumn, ServiceColumn, ColumnCount };

    explicit EntryListModel(QObject* parent = nullptr);

    // Empties the list and fills it from the catalogue's entries, letting
    // pending events run around every row so the dialog keeps painting while
    // the keyring is asked for each password.
    void fill(const ServerCatalogue& catalogue);
    // Adds a row for the entry at its sorted place; returns that row.
    int insertEntry(const QString& name, const ServerCatalogue& catalogue);
    void removeEntryAt(int row);

    QString entryAt(int row) const;
    // The row of an entry, matched without regard to case as servers.ini
    // matches section names; -1 when it is not listed.
    int rowOf(const QString& name) const;
    QStringList entryNames() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Row {
        QString name;
        ServiceKind kind = ServiceKind::Other;
        bool subscribed = false;
    };
    static Row readRow(const QString& name, const ServerCatalogue& catalogue);
    int sortedPosition(const QString& name) const;

    QVector<Row> m_rows;
};
