#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class ISerialSpirometryRecordClient;
class TSpirometryRecordContainer;

// One of the open-records registry's two lists ("Don't use these files:",
// "Use these files:"): items of a text (the record's description) and the
// record container, which the list owns. Items are kept in the order of
// CompareItemTexts; the user may select any number of them. The record
// chooser shows the list as it is.
class TOpenRecordList
{
public:
    // owner: the registry, which follows the listed records as their client;
    // closing a record unregisters it. itemsChanged runs after every item
    // added or taken out, before a taken record can go.
    TOpenRecordList(ISerialSpirometryRecordClient& owner, std::function<void()> itemsChanged);
    TOpenRecordList(const TOpenRecordList&) = delete;
    TOpenRecordList& operator=(const TOpenRecordList&) = delete;
    ~TOpenRecordList();

    ISerialSpirometryRecordClient& Owner() const { return FOwner; }

    int Count() const { return int(FItems.size()); }
    QString Text(int index) const { return Item(index).Text; }
    // Replaces the item's text where it stands (the order is not restored).
    void SetText(int index, const QString& text) { Item(index).Text = text; }
    TSpirometryRecordContainer& Record(int index) const { return *Item(index).Record; }
    // The position of the record; -1 when the list does not hold it.
    int IndexOf(const TSpirometryRecordContainer& record) const;

    // Inserts the item at its place in the order, after equal texts; answers its index.
    int Add(const QString& text, std::unique_ptr<TSpirometryRecordContainer> record);
    // Takes the item out of the list and hands its record to the caller.
    std::unique_ptr<TSpirometryRecordContainer> Take(int index);
    // Removes every item, handing the records over in list order.
    std::vector<std::unique_ptr<TSpirometryRecordContainer>> TakeAll();

    bool Selected(int index) const { return Item(index).Selected; }
    void SetSelected(int index, bool selected) { Item(index).Selected = selected; }
    // The selected positions, first to last.
    std::vector<int> SelectedIndexes() const;
    // The first selected position; -1 when none is.
    int FirstSelected() const;
    // Selects just the item at index, brought into the list: -1 becomes 0 and
    // an index past the end the last one. Nothing is selected in an empty list.
    void SetItem(int index);

private:
    struct TItem
    {
        QString Text;
        std::unique_ptr<TSpirometryRecordContainer> Record;
        bool Selected = false;
    };

    TItem& Item(int index);
    const TItem& Item(int index) const;

    ISerialSpirometryRecordClient& FOwner;
    std::function<void()> FItemsChanged;
    std::vector<TItem> FItems;
};

// The order of both lists: the texts compared without regard to case
// (negative, 0 or positive).
int CompareItemTexts(const QString& a, const QString& b);
