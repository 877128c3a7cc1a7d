/*
 * Holds the lookup tables and the configuration table as rows in memory, so that searches need no
 * query. Open fills the rows; Locate, NameOf, Names and Value read only what is held.
 * LocateRefreshing goes back to the database on a miss, and AddValue writes to the database first
 * and then to the held rows, which keeps the two in step.
 */
#include "epr/EprLookupTables.h"

#include "epr/EprConnection.h"
#include "epr/EprExceptions.h"

#include <QSqlQuery>
#include <QVariant>

#include <utility>

TEprLookupTable::TEprLookupTable(QString table)
    : FTable(std::move(table))
{ }

void TEprLookupTable::Open(const QSqlDatabase& database)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    PrepareQuery(query, QStringLiteral("SELECT id, name FROM ") + FTable);
    ExecQuery(query);
    // The rows gather in a local vector and replace FRows only after the last one is read, so an
    // exception on the way leaves the old rows usable.
    std::vector<TRow> rows;
    while (query.next())
        rows.push_back({query.value(0).toInt(), query.value(1).toString()});
    FRows = std::move(rows);
    FActive = true;
}

void TEprLookupTable::Close()
{
    FRows.clear();
    FActive = false;
}

std::optional<int32_t> TEprLookupTable::Locate(const QString& name) const
{
    // The first match wins, so of two names that differ only in case the one read earlier gives
    // the id.
    for (const TRow& row : FRows)
        if (row.Name.compare(name, Qt::CaseInsensitive) == 0)
            return row.Id;
    return std::nullopt;
}

std::optional<int32_t> TEprLookupTable::LocateRefreshing(const QSqlDatabase& database, const QString& name)
{
    if (const std::optional<int32_t> id = Locate(name))
        return id;
    Open(database);
    return Locate(name);
}

std::optional<QString> TEprLookupTable::NameOf(int32_t id) const
{
    for (const TRow& row : FRows)
        if (row.Id == id)
            return row.Name;
    return std::nullopt;
}

QStringList TEprLookupTable::Names() const
{
    QStringList names;
    names.reserve(int(FRows.size()));
    for (const TRow& row : FRows)
        names.append(row.Name);
    return names;
}

int32_t TEprLookupTable::InsertValue(const QSqlDatabase& database, const QString& name)
{
    // Commit is reached only when insert and read-back have both succeeded; an exception from
    // AddValue passes it by.
    TEprTransaction transaction(database);
    const int32_t id = AddValue(database, name);
    transaction.Commit();
    return id;
}

int32_t TEprLookupTable::AddValue(const QSqlDatabase& database, const QString& name)
{
    // An empty value is stored as empty text: "name" allows no NULL.
    const QString text = name.isNull() ? QStringLiteral("") : name;
    int32_t id = 0;
    {
        QSqlQuery insert(database);
        PrepareQuery(insert, QStringLiteral("INSERT INTO ") + FTable + QStringLiteral(" (name) VALUES (?)"));
        insert.addBindValue(text);
        ExecQuery(insert);

        QSqlQuery readBack(database);
        readBack.setForwardOnly(true);
        // The new id is found by name, highest first: if the name already had row 4 and the insert
        // made row 9, this answers 9.
        PrepareQuery(readBack,
            QStringLiteral("SELECT id FROM ") + FTable + QStringLiteral(" WHERE name = ? ORDER BY id DESC"));
        readBack.addBindValue(text);
        ExecQuery(readBack);
        if (!readBack.next())
            throw EDatabaseError(QStringLiteral("The new value was not found in ") + FTable);
        id = readBack.value(0).toInt();
    }
    // Appending the row lets the next Locate find it without reading the table again.
    FRows.push_back({id, text});
    return id;
}

void TEprConfiguration::Open(const QSqlDatabase& database)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    PrepareQuery(query, QStringLiteral("SELECT varname, varvalue FROM tblConfiguration"));
    ExecQuery(query);
    std::vector<std::pair<QString, QString>> rows;
    while (query.next())
        rows.emplace_back(query.value(0).toString(), query.value(1).toString());
    FRows = std::move(rows);
    FActive = true;
}

void TEprConfiguration::Close()
{
    FRows.clear();
    FActive = false;
}

// A missing variable and one stored with empty text both come back empty, so a caller cannot tell
// them apart by isEmpty.
QString TEprConfiguration::Value(const QString& name) const
{
    for (const auto& [varname, varvalue] : FRows)
        if (varname.compare(name, Qt::CaseInsensitive) == 0)
            return varvalue;
    return QString();
}
