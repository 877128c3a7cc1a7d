#pragma once

#include "analysis/PseudoDay.h"
#include "foundation/core/ExtendedMaxMinMeanTotalSD.h"
#include "foundation/core/VaskSimpleList.h"
#include "foundation/core/VaskTypes.h"

#include <cstdint>

// Work and rest periods: runs of analysed days with the same working flag
// (tsNotSure runs included), each with the statistics over its days with
// readings of the daily minimum, mean and maximum PEF. The list is rebuilt by
// every analysis: Initialise, Update once per analysed day in day order,
// Finalise. A period refers to the analysis' day list, which must outlive it.

class TOnePeriod : public TVaskSimpleContainerListObjectReadOnly
{
public:
    TOnePeriod(const TPseudoDayListReadOnly& days, int32_t firstDay, T3S working);

    int32_t FirstDay() const { return FFirstDay; }
    int32_t LastDay() const { return FFirstDay + FLength - 1; }
    int32_t Length() const { return FLength; }
    T3S Working() const { return FWorking; }
    bool Quality() const { return FQuality; }
    void setQuality(bool v) { FQuality = v; }

    const TExtendedMaxMinMeanTotalSDReadOnly& Mins() const { return *FMins.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& Means() const { return *FMeans.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& Maxs() const { return *FMaxs.Locked(); }

    // Analysed day FirstDay + day; outside the analysis' days raises.
    const TPseudoDayReadOnly& getPseudoDay(int32_t day) const;
    const TPseudoDayReadOnly& FirstPseudoDay() const { return getPseudoDay(0); }
    const TPseudoDayReadOnly& LastPseudoDay() const { return getPseudoDay(FLength - 1); }
    // Start of the first day and end of the last day.
    TDateTime StartDT() const { return FirstPseudoDay().StartDT(); }
    TDateTime EndDT() const { return LastPseudoDay().EndDT(); }

private:
    friend class TPeriodList;

    const TPseudoDayListReadOnly* FDays;
    int32_t FFirstDay;
    int32_t FLength = 0;
    T3S FWorking;
    TExtendedMaxMinMeanTotalSDContainer FMins;
    TExtendedMaxMinMeanTotalSDContainer FMeans;
    TExtendedMaxMinMeanTotalSDContainer FMaxs;
    bool FQuality = false;
};

class TPeriodListBase : public TVaskSimpleListBase
{
public:
    using TVaskSimpleListBase::TVaskSimpleListBase;

    const TPseudoDayListReadOnly* FDays = nullptr;
    T3S PWorking = tsNotSure;
};

class TPeriodListReadOnly : public TVaskSimpleListReadOnly
{
public:
    using TVaskSimpleListReadOnly::TVaskSimpleListReadOnly;

    // Outside 0 .. Count - 1 raises the list's index error.
    const TOnePeriod& getByIndex(int i) const { return static_cast<const TOnePeriod&>(*getObject(i)); }

    // From startat on, the first period with StartDT <= dt <= EndDT, startat
    // then being its index; null (startat unchanged) when there is none.
    const TOnePeriod* getByDate(int& startat, TDateTime dt) const;
    // The same with FirstDay <= dayindex <= LastDay.
    const TOnePeriod* getByDayIndex(int32_t dayindex, int& startat) const;
};

class TPeriodList : public TVaskSimpleList
{
public:
    using TVaskSimpleList::TVaskSimpleList;

    TOnePeriod& getByIndex(int i) const { return static_cast<TOnePeriod&>(*getObject(i)); }

    // Empties the list and remembers the analysed days.
    void Initialise(const TPseudoDayListReadOnly& days);
    // One analysed day, given its PEF statistics: a new period starts when
    // the list is empty or the working flag changed; a day with readings adds
    // its minimum, mean and maximum; every day lengthens the last period.
    void Update(const TExtendedMaxMinMeanTotalSDReadOnly& dayPef, int32_t dayIndex, T3S working);
    void FinaliseOne(int i);
    void Finalise();

private:
    TPeriodListBase& Data() const { return static_cast<TPeriodListBase&>(*FBase); }
};

class TPeriodListContainer
    : public TVaskSimpleListContainerOf<TPeriodListReadOnly, TPeriodList, TPeriodListBase>
{ };
