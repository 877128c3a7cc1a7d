/*
 * Sorts reference lists in the timeline's own order, and gives their container the matching base,
 * read-only and editable parts.
 */
#include "record/SpirometryItemReferences.h"

#include "record/SpirometryOrder.h"

void TSpirometryItemReadOnlyObjectList::CheckClasses() const
{
    TVaskSupportsReadOnlyObjectListReadOnly::CheckClasses<TSpirometryListBaseReadOnly,
        TSpirometryItemReadOnly>();
}

void TSpirometryItemReadOnlyObjectList::DoSort()
{
    // The casts are unchecked, so the order relies on each entry being a container of a timeline
    // item.
    SortWithCompare([](const TVaskContainerListObject& a, const TVaskContainerListObject& b) {
        return CompareKDFRecords(static_cast<const TSpirometryItemReadOnly&>(*a.ReadOnly()),
            static_cast<const TSpirometryItemReadOnly&>(*b.ReadOnly()));
    });
}

TSpirometryItemReadOnlyObjectListContainer::TSpirometryItemReadOnlyObjectListContainer()
{
    // The parts go in as base, read-only view, editable view; Locked and Editable cast them back
    // without a check, so these types must match those casts.
    SetParts(std::make_unique<TSpirometryListBaseReadOnly>(),
        std::make_unique<TSpirometryItemReadOnlyObjectListReadOnly>(),
        std::make_unique<TSpirometryItemReadOnlyObjectList>());
}

void TSpirometryItemReadOnlyObjectListContainer::CheckClasses() const
{
    TVaskReadOnlyObjectListContainer::CheckClasses<TSpirometryListBaseReadOnly,
        TSpirometryItemReadOnlyObjectListReadOnly, TSpirometryItemReadOnlyObjectList,
        TSpirometryItemReadOnly>();
}
