/*
 * Holds object pointers in a vector and, while the owning flag is on, deletes objects as they are
 * removed or replaced. Adding an item or switching the sorted flag on calls the virtual Sort,
 * which a descendant implements through SortWithCompare. Copying either shares the other list's
 * pointers or, in the owning variant, fills the list with newly made objects.
 */
#include "foundation/core/VerySimpleList.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/ListIndexError.h"

#include <algorithm>

TVerySimpleList::~TVerySimpleList()
{
    if (FFreeObjects)
        FreeAll();
}

void TVerySimpleList::SetSorted(bool value)
{
    if (value == FSorted)
        return;
    FSorted = value;
    if (FSorted)
        Sort();
}

void TVerySimpleList::AddItem(TObject* o)
{
    FList.push_back(o);
    if (FSorted)
        Sort();
}

void TVerySimpleList::InsertItem(int i, TObject* o)
{
    // The limit is one above Count so that i == Count is accepted and appends.
    CheckListIndex(i, Count() + 1);
    FList.insert(FList.begin() + i, o);
}

TObject* TVerySimpleList::GetItem(int i) const
{
    if (i < 0 || i >= Count())
        throw EVaskListException(QStringLiteral("%1 item %2 is not available, possible range is %3 to %4")
                                     .arg(ClassName())
                                     .arg(i)
                                     .arg(0)
                                     .arg(Count() - 1));
    return FList[static_cast<size_t>(i)];
}

void TVerySimpleList::SetItem(int i, TObject* o)
{
    CheckListIndex(i, Count());
    TObject*& slot = FList[static_cast<size_t>(i)];
    // Storing the object already in the slot must not delete it, or the slot would dangle.
    if (FFreeObjects && slot != o)
        delete slot;
    slot = o;
}

void TVerySimpleList::Delete(int i)
{
    CheckListIndex(i, Count());
    TObject* o = FList[static_cast<size_t>(i)];
    // The pointer leaves the list before the object dies, so a destructor that looks at the list
    // cannot find it there.
    FList.erase(FList.begin() + i);
    if (FFreeObjects)
        delete o;
}

void TVerySimpleList::Clear()
{
    if (FFreeObjects)
        FreeAll();
    FList.clear();
}

void TVerySimpleList::FreeAll()
{
    for (TObject*& slot : FList) {
        TObject* o = slot;
        // Nulled before the delete for the same reason; the slots themselves stay until the caller
        // drops them.
        slot = nullptr;
        delete o;
    }
}

void TVerySimpleList::CopyItems(const TVerySimpleList& other)
{
    if (&other == this)
        return;
    // Must run while the old ownership flag still holds: with the flag already off, the owned
    // objects would leak.
    Clear();
    FSorted = other.FSorted;
    FFreeObjects = false;
    FList = other.FList;
}

void TVerySimpleList::SortWithCompare(const std::function<int(const TObject*, const TObject*)>& compare)
{
    std::stable_sort(FList.begin(), FList.end(),
        [&compare](const TObject* a, const TObject* b) { return compare(a, b) < 0; });
}

void TVerySimpleListWithCopy::CopyItems(const TVerySimpleList& other)
{
    // Clear would otherwise destroy the very objects about to be copied.
    if (&other == this)
        return;
    if (!FreeObjects()) {
        TVerySimpleList::CopyItems(other);
        return;
    }
    Clear();
    for (int i = 0; i < other.Count(); ++i)
        AddItem(FCreateObjectAndAssign(other.GetItem(i)));
}
