#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/VaskListFamily.h"

#include <QString>

// Date ranges: a start, an end and a description, for example the periods the
// record windows suggest or the ranges a record is split at. An item family
// of the observable lists: owned, duplicates allowed until a list is switched
// to refuse them, unsorted until asked (then by start, earlier first).

class TVaskDateRangeBase : public TVaskBaseListObject
{
public:
    TDateTime FStartDT = 0;
    TDateTime FEndDT = 0;
    QString FDescription;
};

class TVaskDateRangeReadOnly : public TVaskItemReadOnly<TVaskDateRangeBase>
{
public:
    TDateTime StartDT() const { return Fields().FStartDT; }
    TDateTime EndDT() const { return Fields().FEndDT; }
    QString Description() const { return Fields().FDescription; }
    // Start and end exactly equal, and the same description (letter case significant).
    bool EqualTo(const TVaskDateRangeReadOnly& cdr) const
    {
        return StartDT() == cdr.StartDT() && EndDT() == cdr.EndDT() && Description() == cdr.Description();
    }
};

class TVaskDateRange : public TVaskItem<TVaskDateRangeReadOnly>
{
public:
    void SetStartDT(TDateTime value) { SetField(&TVaskDateRangeBase::FStartDT, value); }
    void SetEndDT(TDateTime value) { SetField(&TVaskDateRangeBase::FEndDT, value); }
    void SetDescription(const QString& value) { SetField(&TVaskDateRangeBase::FDescription, value); }
};

class TVaskDateRangeContainer : public TVaskItemContainer<TVaskDateRange>
{
public:
    using TVaskItemContainer::TVaskItemContainer;
    TVaskDateRangeContainer(TDateTime startdt, TDateTime enddt, const QString& desc)
    {
        Fields().FStartDT = startdt;
        Fields().FEndDT = enddt;
        Fields().FDescription = desc;
    }

    const TVaskDateRangeReadOnly& ReadOnlyDateRange() const { return ReadOnlyItem(); }
    TVaskDateRange& EditableDateRange() const { return EditableItem(); }
};

class TVaskDateRangeListBaseReadOnly : public TVaskFamilyListBaseReadOnly<TVaskDateRangeContainer>
{
public:
    bool Equal(const TVaskDateRangeReadOnly& a, const TVaskDateRangeReadOnly& b) const override
    {
        return a.EqualTo(b);
    }
};

class TVaskDateRangeListBase : public TVaskFamilyListBase<TVaskDateRangeContainer>
{ };

class TVaskDateRangeListReadOnly
    : public TVaskFamilyListReadOnly<TVaskDateRangeListBaseReadOnly, TVaskDateRangeListBase>
{
public:
    const TVaskDateRangeReadOnly& getDateRangeReadOnly(int i) const { return ReadOnlyItem(i); }
};

class TVaskDateRangeList : public TVaskFamilyList<TVaskDateRangeListReadOnly>
{
public:
    TVaskDateRange& getDateRange(int i) const { return EditableItem(i); }
    bool setDateRange(int i, TVaskDateRangeContainer* cdr) { return Set(i, cdr); }
    using TVaskFamilyList::Add;
    // A new range under the list's duplicate rule.
    bool Add(TDateTime startdate, TDateTime enddate, const QString& Description)
    {
        return Add(std::make_unique<TVaskDateRangeContainer>(startdate, enddate, Description));
    }

protected:
    void DoSort() override { SortBy(&CompareStart); }

private:
    static int CompareStart(const TVaskDateRangeReadOnly& a, const TVaskDateRangeReadOnly& b)
    {
        return (a.StartDT() > b.StartDT()) - (a.StartDT() < b.StartDT());
    }
};

class TVaskDateRangeListContainer : public TVaskFamilyListContainer<TVaskDateRangeList>
{ };
