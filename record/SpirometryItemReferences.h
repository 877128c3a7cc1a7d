#pragma once

#include "record/SpirometryList.h"

// Lists of references to timeline items, with which the analysis collects
// items of a timeline without owning them. They never own, free or notify;
// the items must outlive the list. Their read-only view is a
// TSpirometryListReadOnly, so every timeline query works on them.

class TSpirometryItemReadOnlyObjectListReadOnly : public TSpirometryListReadOnly
{ };

class TSpirometryItemReadOnlyObjectList : public TSpirometryQueries<TVaskReadOnlyObjectList>
{
public:
    // Refer to c's item (c stays its timeline's).
    void Add(TSpirometryContainer* c) { AddObject(c); }
    void Insert(int index, TSpirometryContainer* c) { InsertObject(index, c); }
    // Clears, then refers to every item of list in order.
    void Copy(const TVaskListReadOnly& list) { CopyObjects(list); }
    const TSpirometryItemReadOnly& getByIndex(int i) const { return getSpirometryReadOnly(i); }
    void setByIndex(int i, TSpirometryContainer* c) { SetObject(i, c); }

    using TVaskReadOnlyObjectList::CheckClasses;
    void CheckClasses() const override;

protected:
    // Orders by CompareKDFRecords.
    void DoSort() override;
};

class TSpirometryItemReadOnlyObjectListContainer : public TVaskReadOnlyObjectListContainer
{
public:
    TSpirometryItemReadOnlyObjectListContainer();

    const TSpirometryItemReadOnly& getByIndex(int i) const { return Editable().getByIndex(i); }
    const TSpirometryItemReadOnlyObjectListReadOnly& Locked() const
    {
        return static_cast<const TSpirometryItemReadOnlyObjectListReadOnly&>(*FReadOnly);
    }
    TSpirometryItemReadOnlyObjectList& Editable() const
    {
        return static_cast<TSpirometryItemReadOnlyObjectList&>(*FEditable);
    }

    using TVaskReadOnlyObjectListContainer::CheckClasses;
    void CheckClasses() const override;
};
