/*
 * Turns query rows into list items, with or without the list's own sorting. The unsorted fill
 * wraps the plain one in TUnsortedBatch, whose destructor restores the list even when reading a
 * row raises. Both add to what the list holds unless clear is set.
 */
#include "windows/epr/ListViewFromQuery.h"

#include "foundation/ui/ApplicationMessageBox.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QVariant>

namespace {

// Holds a list's sorting and painting for a scope.
class TUnsortedBatch
{
public:
    explicit TUnsortedBatch(QTreeWidget& list)
        : FList(list)
        , FSorting(list.isSortingEnabled())
        , FUpdates(list.updatesEnabled())
    {
        FList.setUpdatesEnabled(false);
        FList.setSortingEnabled(false);
    }
    ~TUnsortedBatch()
    {
        // Sorting comes back while painting is still held, so the re-sorted list is painted once.
        FList.setSortingEnabled(FSorting);
        FList.setUpdatesEnabled(FUpdates);
    }
    TUnsortedBatch(const TUnsortedBatch&) = delete;
    TUnsortedBatch& operator=(const TUnsortedBatch&) = delete;

private:
    QTreeWidget& FList;
    bool FSorting;
    bool FUpdates;
};

} // namespace

void FillListViewFromQuery(QTreeWidget* listView, QSqlQuery& query, bool clear, int rowLimit, int imageColumn,
    int imageOffset, bool dataFlag, bool topFlag, int topValue)
{
    if (clear)
        listView->clear();
    if (!query.isActive() && !query.exec()) {
        ShowMessageBox(QStringLiteral("Cannot connect to the database"), MB_OK | MB_ICONERROR);
        return;
    }
    const int captionField = dataFlag ? 1 : 0;
    // Items already in the list count towards the limit: with 8 kept and a rowLimit of 10, two
    // rows are added.
    for (bool more = query.first(); more && (rowLimit == 0 || listView->topLevelItemCount() < rowLimit);
         more = query.next()) {
        const int first = query.value(0).toInt();
        auto* item = new QTreeWidgetItem;
        // Several matching rows end up in reverse order, as each goes in above the last.
        if (topFlag && first == topValue)
            listView->insertTopLevelItem(0, item);
        else
            listView->addTopLevelItem(item);
        if (dataFlag)
            item->setData(0, ListViewItemDataRole, first);
        if (imageColumn == 0)
            item->setData(0, ListViewImageIndexRole, first + imageOffset);
        item->setText(0, query.value(captionField).toString());
        int column = 1;
        const int fields = query.record().count();
        // With dataFlag, imageColumn 2 and four fields, field 0 is the data, 1 the caption, 2 the
        // image and 3 the text of column 1.
        for (int field = captionField + 1; field < fields; ++field) {
            if (field == imageColumn)
                item->setData(0, ListViewImageIndexRole, query.value(field).toInt() + imageOffset);
            else
                item->setText(column++, query.value(field).toString());
        }
    }
}

void FillListViewFromQueryUnsorted(QTreeWidget* listView, QSqlQuery& query, bool clear, int rowLimit,
    int imageColumn, int imageOffset, bool dataFlag, bool topFlag, int topValue)
{
    if (!listView)
        return;
    const TUnsortedBatch batch(*listView);
    FillListViewFromQuery(
        listView, query, clear, rowLimit, imageColumn, imageOffset, dataFlag, topFlag, topValue);
}
