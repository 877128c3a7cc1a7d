/*
 * Keeps an owning list of records ordered by text, with the selection flag stored in each item so
 * that it moves along when items shift. Adding and taking out run the itemsChanged callback once
 * the list is in its new state; changing a text or the selection does not.
 */
#include "session/OpenRecordList.h"

#include "foundation/core/ListIndexError.h"
#include "record/SpirometryRecord.h"

#include <algorithm>
#include <iterator>
#include <utility>

TOpenRecordList::TOpenRecordList(ISerialSpirometryRecordClient& owner, std::function<void()> itemsChanged)
    : FOwner(owner)
    , FItemsChanged(std::move(itemsChanged))
{ }

// Defined here, where the record type is complete, because unique_ptr needs that to delete the
// records.
TOpenRecordList::~TOpenRecordList() = default;

TOpenRecordList::TItem& TOpenRecordList::Item(int index)
{
    CheckListIndex(index, Count());
    return FItems[size_t(index)];
}

const TOpenRecordList::TItem& TOpenRecordList::Item(int index) const
{
    return const_cast<TOpenRecordList*>(this)->Item(index);
}

int TOpenRecordList::IndexOf(const TSpirometryRecordContainer& record) const
{
    const auto found = std::find_if(
        FItems.begin(), FItems.end(), [&record](const TItem& item) { return item.Record.get() == &record; });
    return found == FItems.end() ? -1 : int(std::distance(FItems.begin(), found));
}

int TOpenRecordList::Add(const QString& text, std::unique_ptr<TSpirometryRecordContainer> record)
{
    // In a list of "adams" and "Baker", a new "ADAMS" ties with the first and sorts before the
    // second, so it goes in at index 1.
    const auto place = std::upper_bound(FItems.begin(), FItems.end(), text,
        [](const QString& t, const TItem& item) { return CompareItemTexts(t, item.Text) < 0; });
    const int added =
        int(std::distance(FItems.begin(), FItems.insert(place, TItem{text, std::move(record), false})));
    FItemsChanged();
    return added;
}

std::unique_ptr<TSpirometryRecordContainer> TOpenRecordList::Take(int index)
{
    // Moved out before the erase, so the record outlives its item and still exists while the
    // callback runs.
    std::unique_ptr<TSpirometryRecordContainer> record = std::move(Item(index).Record);
    FItems.erase(FItems.begin() + index);
    FItemsChanged();
    return record;
}

std::vector<std::unique_ptr<TSpirometryRecordContainer>> TOpenRecordList::TakeAll()
{
    std::vector<std::unique_ptr<TSpirometryRecordContainer>> records;
    for (TItem& item : FItems)
        records.push_back(std::move(item.Record));
    FItems.clear();
    FItemsChanged();
    return records;
}

std::vector<int> TOpenRecordList::SelectedIndexes() const
{
    std::vector<int> selected;
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)].Selected)
            selected.push_back(i);
    return selected;
}

int TOpenRecordList::FirstSelected() const
{
    const std::vector<int> selected = SelectedIndexes();
    return selected.empty() ? -1 : selected.front();
}

void TOpenRecordList::SetItem(int index)
{
    for (TItem& item : FItems)
        item.Selected = false;
    // Must come before the clamp, whose upper bound would be -1 here. With three items, 7 selects
    // index 2 and -1 selects index 0.
    if (FItems.empty())
        return;
    FItems[size_t(std::clamp(index, 0, Count() - 1))].Selected = true;
}

int CompareItemTexts(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}
