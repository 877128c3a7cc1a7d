#pragma once

#include <QString>

#include <functional>

class PlatformStringList;
class QSqlQuery;

// Routines over a dataset: a query that is either active or prepared with its
// bound values, so that it can be (re)opened.

// Walks the dataset from its first row to its end, calling back for every
// row. With reopen the dataset runs again first; it runs when it is not
// active. A failure to run raises EDatabaseError.
void ForEachRecord(
    const std::function<void(const QSqlQuery& row)>& callback, QSqlQuery& dataset, bool reopen);

// Appends the text of the field of every row to the list; with sort the
// collected texts are appended in order ignoring case.
void AddStringsFromDataSet(
    PlatformStringList& list, QSqlQuery& dataset, const QString& fieldName, bool reopen, bool sort);
// Empties the list, then AddStringsFromDataSet.
void FillStringsFromDataSet(
    PlatformStringList& list, QSqlQuery& dataset, const QString& fieldName, bool reopen, bool sort);
