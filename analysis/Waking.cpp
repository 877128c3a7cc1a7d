/*
 * Copies the values of single wakings and keeps the list of them for a day. The list holds shared
 * pointers, so copying a list duplicates the pointers while TWaking::Copy duplicates the values.
 */
#include "analysis/Waking.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/ListIndexError.h"

void TWaking::Copy(const TReadOnlyWaking& inwr)
{
    FWRExists = inwr.WRExists();
    FWIndex = inwr.WIndex();
    FWDT = inwr.WDT();
    FWRIndex = inwr.WRIndex();
    FWRDT = inwr.WRDT();
    FWakingReading = inwr.WakingReading();
    FCreatedWR = inwr.CreatedWR();
    FWRAtWork = inwr.WRAtWork();
}

void TWakingList::Add(std::shared_ptr<TWaking> v)
{
    FItems.push_back(std::move(v));
}

void TWakingList::Insert(int i, std::shared_ptr<TWaking> v)
{
    // The bound is Count() + 1 because inserting at Count() is allowed and appends.
    CheckListIndex(i, Count() + 1);
    FItems.insert(FItems.begin() + i, std::move(v));
}

void TWakingList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EVaskListException(
            QStringLiteral("TWakingList item %1 is not available, possible range is 0 to %2")
                .arg(index)
                .arg(Count() - 1));
}

TWaking& TWakingList::getByIndex(int index) const
{
    CheckIndex(index);
    return *FItems[static_cast<size_t>(index)];
}

void TWakingList::setByIndex(int index, std::shared_ptr<TWaking> v)
{
    CheckIndex(index);
    FItems[static_cast<size_t>(index)] = std::move(v);
}

void TWakingList::Copy(const TWakingList& inlist)
{
    // Assigning the vector drops this list's own references; a waking that no other holder shares
    // is destroyed here.
    if (&inlist != this)
        FItems = inlist.FItems;
}
