#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/VaskListFamily.h"

#include <memory>

// The marks of a date-time indicator: each a date-time, the object it stands
// for (not owned; none for a mark that cannot be moved) and the vertical
// pixel position the indicator gives it. The list keeps the marks in time
// order, earliest first.

class TVaskDTMarkBase : public TVaskBaseListObject
{
public:
    TDateTime FDT = 0;
    TObject* FDTObject = nullptr;
    int FY = 0;
};

class TVaskDTMarkReadOnly : public TVaskItemReadOnly<TVaskDTMarkBase>
{
public:
    TDateTime DT() const { return Fields().FDT; }
    TObject* DTObject() const { return Fields().FDTObject; }
    int Y() const { return Fields().FY; }
    // Same date-time, same object and same position.
    bool EqualTo(const TVaskDTMarkReadOnly& other) const
    {
        return DT() == other.DT() && DTObject() == other.DTObject() && Y() == other.Y();
    }
};

class TVaskDTMark : public TVaskItem<TVaskDTMarkReadOnly>
{
public:
    void SetDT(TDateTime v) { SetField(&TVaskDTMarkBase::FDT, v); }
    void SetDTObject(TObject* v) { SetField(&TVaskDTMarkBase::FDTObject, v); }
    void SetY(int v) { SetField(&TVaskDTMarkBase::FY, v); }
};

class TVaskDTMarkContainer : public TVaskItemContainer<TVaskDTMark>
{
public:
    using TVaskItemContainer::TVaskItemContainer;
    TVaskDTMarkContainer(TObject* object, TDateTime dt)
    {
        Fields().FDTObject = object;
        Fields().FDT = dt;
    }
    const TVaskDTMarkReadOnly& Locked() const { return ReadOnlyItem(); }
    TVaskDTMark& Editable() const { return EditableItem(); }
};

class TVaskDTMarkListBaseReadOnly : public TVaskFamilyListBaseReadOnly<TVaskDTMarkContainer>
{
public:
    bool Equal(const TVaskDTMarkReadOnly& a, const TVaskDTMarkReadOnly& b) const override
    {
        return a.EqualTo(b);
    }
};
class TVaskDTMarkListBase : public TVaskFamilyListBase<TVaskDTMarkContainer>
{ };
class TVaskDTMarkListReadOnly
    : public TVaskFamilyListReadOnly<TVaskDTMarkListBaseReadOnly, TVaskDTMarkListBase>
{
public:
    const TVaskDTMarkReadOnly& getDTMarkReadOnly(int i) const { return ReadOnlyItem(i); }
};
class TVaskDTMarkList : public TVaskFamilyList<TVaskDTMarkListReadOnly>
{
public:
    TVaskDTMark& getDTMark(int i) const { return EditableItem(i); }
    using TVaskFamilyList::Add;
    // A new mark for object at dt.
    bool Add(TObject* object, TDateTime dt)
    {
        return Add(std::make_unique<TVaskDTMarkContainer>(object, dt));
    }

protected:
    void DoSort() override { SortBy(&CompareDT); }
    static int CompareDT(const TVaskDTMarkReadOnly& a, const TVaskDTMarkReadOnly& b)
    {
        return (a.DT() > b.DT()) - (a.DT() < b.DT());
    }
};
// Owns the marks: sorted by date-time, duplicates allowed.
class TVaskDTMarkListContainer : public TVaskFamilyListContainer<TVaskDTMarkList>
{
public:
    TVaskDTMarkListContainer()
    {
        Editable().SetAllowDuplicates(true);
        Editable().SetSorted(true);
    }
};
