#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// One lookup table of the EPR (integer "id", text "name"), held in memory.
// The table name comes only from the module's fixed list, never from input.
class TEprLookupTable
{
public:
    explicit TEprLookupTable(QString table);

    const QString& Table() const { return FTable; }
    bool Active() const { return FActive; }

    // Reads every row ("id", "name") in the database's order; raises EDatabaseError.
    void Open(const QSqlDatabase& database);
    void Close();

    // The id of the row whose name equals `name` ignoring case (Unicode case
    // folding); none when no row has it.
    std::optional<int32_t> Locate(const QString& name) const;
    // Locate; on a miss the table is read again once and searched again, so
    // values added by other workstations are seen.
    std::optional<int32_t> LocateRefreshing(const QSqlDatabase& database, const QString& name);
    // The name of the row with that id; none when no row has it.
    std::optional<QString> NameOf(int32_t id) const;
    // Every name, in the table's order.
    QStringList Names() const;
    int Count() const { return int(FRows.size()); }

    // Adds a row with that name and answers its new id. The insert and the
    // read-back of the id run in one transaction.
    int32_t InsertValue(const QSqlDatabase& database, const QString& name);
    // The same inside the caller's transaction, which decides whether the
    // row stays; after a rollback the table is to be read again.
    int32_t AddValue(const QSqlDatabase& database, const QString& name);

private:
    struct TRow
    {
        int32_t Id = 0;
        QString Name;
    };

    QString FTable;
    std::vector<TRow> FRows;
    bool FActive = false;
};

// The EPR's configuration table ("varname", "varvalue"), held in memory.
class TEprConfiguration
{
public:
    void Open(const QSqlDatabase& database);
    void Close();
    bool Active() const { return FActive; }
    // The value of the variable of that name, ignoring case; empty when the
    // table has no such variable.
    QString Value(const QString& name) const;

private:
    std::vector<std::pair<QString, QString>> FRows;
    bool FActive = false;
};
