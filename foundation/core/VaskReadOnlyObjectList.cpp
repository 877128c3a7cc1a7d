/*
 * Edits and sorts a vector of pointers to items that belong to other lists, so removing an entry
 * only drops a pointer. SetParts hands one storage pointer to the read-only base and both views,
 * so a change made through the editable list shows in the read-only one at once.
 */
#include "foundation/core/VaskReadOnlyObjectList.h"

#include <algorithm>

void TVaskSupportsReadOnlyObjectListReadOnly::CheckClasses() const
{
    // The explicit template arguments select the generic check; a plain call would come back to
    // this override.
    CheckClasses<TVaskListBaseReadOnly, TVaskAccessListObject>();
}

void TVaskSupportsReadOnlyObjectListReadOnly::Attach(TVaskStorage* list, TVaskListBaseReadOnly* readOnlyBase)
{
    FList = list;
    FReadOnlyBase = readOnlyBase;
}

void TVaskReadOnlyObjectList::Clear()
{
    FList->clear();
}

void TVaskReadOnlyObjectList::Delete(int index)
{
    CheckIndex(index, Count());
    FList->erase(FList->begin() + index);
}

void TVaskReadOnlyObjectList::AddObject(TVaskContainerListObject* c)
{
    FList->push_back(c);
}

void TVaskReadOnlyObjectList::InsertObject(int index, TVaskContainerListObject* c)
{
    // The bound is one past the last position: with three items, index 3 is accepted and appends.
    CheckIndex(index, Count() + 1);
    FList->insert(FList->begin() + index, c);
}

void TVaskReadOnlyObjectList::SetObject(int index, TVaskContainerListObject* c)
{
    CheckIndex(index, Count());
    (*FList)[static_cast<size_t>(index)] = c;
}

void TVaskReadOnlyObjectList::CopyObjects(const TVaskListReadOnly& other)
{
    // Storage is compared, not view objects, so another view of this same list is caught too.
    // Without this, Clear would empty the source before it was read.
    if (&other.getBaseList() == FList)
        return;
    Clear();
    for (int p = 0; p < other.Count(); ++p)
        FList->push_back(other.getItem(p));
}

void TVaskReadOnlyObjectList::SortWithCompare(const TVaskListCompare& compare)
{
    // Stable, so items that compare equal keep their present order. Both pointers are
    // dereferenced, so no entry may be null here.
    std::stable_sort(FList->begin(), FList->end(),
        [&compare](const TVaskContainerListObject* a, const TVaskContainerListObject* b) {
            return compare(*a, *b) < 0;
        });
}

void TVaskReadOnlyObjectList::Sort()
{
    // The reset outlasts this call: later ApplySort calls use the default order until the mode
    // changes.
    FSortMode = -1;
    ApplySort();
}

TVaskReadOnlyObjectListContainer::TVaskReadOnlyObjectListContainer()
    : FList(std::make_unique<TVaskStorage>())
{ }

TVaskReadOnlyObjectListContainer::~TVaskReadOnlyObjectListContainer()
{
    // The views and the base hold raw pointers to the storage, so it goes last.
    FEditable.reset();
    FReadOnly.reset();
    FReadOnlyBase.reset();
    FList.reset();
}

void TVaskReadOnlyObjectListContainer::SetParts(std::unique_ptr<TVaskListBaseReadOnly> readOnlyBase,
    std::unique_ptr<TVaskSupportsReadOnlyObjectListReadOnly> readOnly,
    std::unique_ptr<TVaskReadOnlyObjectList> editable)
{
    FReadOnlyBase = std::move(readOnlyBase);
    FReadOnly = std::move(readOnly);
    FEditable = std::move(editable);
    FReadOnlyBase->FList = FList.get();
    // Reported as it is: a reference list never owns what it refers to.
    FReadOnlyBase->FFreeObjects = false;
    FReadOnly->Attach(FList.get(), FReadOnlyBase.get());
    FEditable->Attach(FList.get(), FReadOnlyBase.get());
}

void TVaskReadOnlyObjectListContainer::CheckClasses() const
{
    CheckClasses<TVaskListBaseReadOnly, TVaskSupportsReadOnlyObjectListReadOnly, TVaskReadOnlyObjectList,
        TVaskAccessListObject>();
}
