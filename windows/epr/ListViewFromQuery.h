#pragma once

#include <QtGlobal>

class QSqlQuery;
class QTreeWidget;

// Roles of the items that a fill gives: the record id (item data) and the
// image index, both on column 0.
inline constexpr int ListViewItemDataRole = Qt::UserRole;
inline constexpr int ListViewImageIndexRole = Qt::UserRole + 1;

// Fills a report-style list from a query's rows:
//   1. with clear, the list is emptied;
//   2. the query runs when it is not active; a failure shows "Cannot connect
//      to the database" and ends the fill (the list stays as step 1 left it);
//   3. from the first row, while rows remain and either rowLimit is 0 or the
//      list holds fewer than rowLimit items, one item per row: inserted at
//      the top when topFlag is set and the first field equals topValue,
//      appended otherwise; with dataFlag its data is the first field and its
//      caption the second, without it the caption is the first field; with
//      imageColumn 0 its image index is the first field plus imageOffset;
//      each later field becomes the image index (plus imageOffset) at the
//      position imageColumn and a sub-item's text otherwise.
// The query stays active. Failures while reading rows go to the caller.
void FillListViewFromQuery(QTreeWidget* listView, QSqlQuery& query, bool clear, int rowLimit, int imageColumn,
    int imageOffset, bool dataFlag, bool topFlag, int topValue);

// The same fill with the list's sorting off and its painting held while it
// runs; sorting is switched back as it was (sorting the list again) also
// when the fill raises. Nothing happens without a list.
void FillListViewFromQueryUnsorted(QTreeWidget* listView, QSqlQuery& query, bool clear, int rowLimit,
    int imageColumn, int imageOffset, bool dataFlag, bool topFlag, int topValue);
