#pragma once

#include "analysis/DVTypes.h"
#include "foundation/core/ExtendedMaxMinMeanTotalSD.h"
#include "foundation/core/VaskSimpleList.h"
#include "foundation/core/VaskTypes.h"
#include "record/TarvoEnumerations.h"

#include <cstdint>
#include <memory>

// Statistics of the n-th day of the work and rest periods and of the runs of
// each shift: the days' mean PEF and diurnal variation.

class TAverageDayOfPeriodBase : public TVaskSimpleBaseListObject
{
public:
    TAverageDayOfPeriodBase();

    std::unique_ptr<TExtendedMaxMinMeanTotalSDContainer> FPef;
    // Diurnal variation as percent of predicted.
    std::unique_ptr<TExtendedMaxMinMeanTotalSDContainer> FMeanDVP;
    // Diurnal variation as percent of the whole-record mean.
    std::unique_ptr<TExtendedMaxMinMeanTotalSDContainer> FMeanDVWR;
    int32_t FNumDays = 0;
};

class TAverageDayOfPeriodReadOnly : public TVaskSimpleAccessListObject
{
public:
    explicit TAverageDayOfPeriodReadOnly(TAverageDayOfPeriodBase* base)
        : FBase(base)
    { }

    const TExtendedMaxMinMeanTotalSDReadOnly& Pef() const { return *FBase->FPef->Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& MeanDVP() const { return *FBase->FMeanDVP->Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& MeanDVWR() const { return *FBase->FMeanDVWR->Locked(); }
    int32_t NumDays() const { return FBase->FNumDays; }

protected:
    TAverageDayOfPeriodBase* FBase;
};

class TAverageDayOfPeriod : public TAverageDayOfPeriodReadOnly
{
public:
    using TAverageDayOfPeriodReadOnly::TAverageDayOfPeriodReadOnly;

    TExtendedMaxMinMeanTotalSD& Pef() const { return *FBase->FPef->Editable(); }
    TExtendedMaxMinMeanTotalSD& MeanDVP() const { return *FBase->FMeanDVP->Editable(); }
    TExtendedMaxMinMeanTotalSD& MeanDVWR() const { return *FBase->FMeanDVWR->Editable(); }
    void CountDay() const { ++FBase->FNumDays; }
};

class TAverageDayOfPeriodContainer : public TVaskSimpleContainerListObjectOf<TAverageDayOfPeriodBase,
                                         TAverageDayOfPeriodReadOnly, TAverageDayOfPeriod>
{ };

// Entry i holds the (i + 1)-th days of the periods. Indexes outside the list
// raise the list's index error.
class TAverageDayOfPeriodListReadOnly : public TVaskSimpleListReadOnly
{
public:
    using TVaskSimpleListReadOnly::TVaskSimpleListReadOnly;

    TAverageDayOfPeriodReadOnly* getByIndex(int i) const;

    using TVaskSimpleListReadOnly::CheckClasses;
    void CheckClasses() const override;
};

class TAverageDayOfPeriodList : public TVaskSimpleList
{
public:
    using TVaskSimpleList::TVaskSimpleList;

    TAverageDayOfPeriod* getByIndex(int i) const;
    void Add(TAverageDayOfPeriodContainer* entry);
    void Insert(int i, TAverageDayOfPeriodContainer* entry);
    // Counts one day at position Index (0: first day of a period), adding
    // empty entries up to it; a mean PEF of exactly 0 is ignored. A negative
    // Index raises the list's index error.
    void Update(int Index, const TDVTypes& DV, Extended MeanPEF);
    void Initialise() const;
    void Finalise() const;

    using TVaskSimpleListReadOnly::CheckClasses;
    void CheckClasses() const override;
};

class TAverageDayOfPeriodListContainer
    : public TVaskSimpleListContainerOf<TAverageDayOfPeriodListReadOnly, TAverageDayOfPeriodList>
{ };

class TAverageDayOfPeriodByShift : public TObject
{
public:
    TAverageDayOfPeriodByShift();

    const TAverageDayOfPeriodListReadOnly& Work() const { return *FWork->Locked(); }
    const TAverageDayOfPeriodListReadOnly& Rest() const { return *FRest->Locked(); }
    const TAverageDayOfPeriodListReadOnly& Day() const { return *FDay->Locked(); }
    const TAverageDayOfPeriodListReadOnly& Afternoon() const { return *FAfternoon->Locked(); }
    const TAverageDayOfPeriodListReadOnly& Night() const { return *FNight->Locked(); }

    // Empties the five lists.
    void Initialise();
    // One analysed day: working decides work (tsYes) or rest (tsNo) at
    // dayInPeriod - 1; a day, afternoon or night shift also counts in that
    // shift's list at dayInShiftRun - 1. Positions count from 1.
    void Update(T3S working, int dayInPeriod, const TDVTypes& DV, Extended MeanPEF, int dayInShiftRun,
        TarvoShiftType shift);
    void Finalise();

private:
    std::unique_ptr<TAverageDayOfPeriodListContainer> FWork;
    std::unique_ptr<TAverageDayOfPeriodListContainer> FRest;
    std::unique_ptr<TAverageDayOfPeriodListContainer> FDay;
    std::unique_ptr<TAverageDayOfPeriodListContainer> FAfternoon;
    std::unique_ptr<TAverageDayOfPeriodListContainer> FNight;
};
