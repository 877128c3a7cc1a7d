/*
 * Walks query results row by row and collects one field of them into string lists; the two list
 * routines both rest on ForEachRecord.
 */
#include "epr/DatasetRoutines.h"

#include "epr/EprConnection.h"
#include "foundation/core/PlatformStringList.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>

void ForEachRecord(const std::function<void(const QSqlQuery& row)>& callback, QSqlQuery& dataset, bool reopen)
{
    // finish() makes the query inactive but keeps its preparation and bound values, so the test
    // below runs it again.
    if (reopen)
        dataset.finish();
    if (!dataset.isActive())
        ExecQuery(dataset);
    if (!dataset.first())
        return;
    do
        callback(dataset);
    while (dataset.next());
}

void AddStringsFromDataSet(
    PlatformStringList& list, QSqlQuery& dataset, const QString& fieldName, bool reopen, bool sort)
{
    // Collected apart from the list, so that sorting leaves the entries already there in place.
    QStringList texts;
    ForEachRecord(
        [&](const QSqlQuery& row) { texts.append(row.value(fieldName).toString()); }, dataset, reopen);
    if (sort)
        std::stable_sort(texts.begin(), texts.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& text : texts)
        list.Add(text);
}

void FillStringsFromDataSet(
    PlatformStringList& list, QSqlQuery& dataset, const QString& fieldName, bool reopen, bool sort)
{
    list.Clear();
    AddStringsFromDataSet(list, dataset, fieldName, reopen, sort);
}
