/*
 * Builds periods by folding each analysed day into the last period of the list or opening a new
 * one. A period stores just its first day index and length, so its dates come from the day list on
 * each request. The searches walk forward from the caller's position, which lets ascending lookups
 * resume where the last one matched.
 */
#include "analysis/Periods.h"

#include <algorithm>

TOnePeriod::TOnePeriod(const TPseudoDayListReadOnly& days, int32_t firstDay, T3S working)
    : FDays(&days)
    , FFirstDay(firstDay)
    , FWorking(working)
{ }

const TPseudoDayReadOnly& TOnePeriod::getPseudoDay(int32_t day) const
{
    return FDays->getPseudoDayReadOnly(FFirstDay + day);
}

const TOnePeriod* TPeriodListReadOnly::getByDate(int& startat, TDateTime dt) const
{
    for (int i = std::max(startat, 0); i < Count(); ++i) {
        const TOnePeriod& p = getByIndex(i);
        if (p.StartDT() <= dt && dt <= p.EndDT()) {
            startat = i;
            return &p;
        }
    }
    return nullptr;
}

const TOnePeriod* TPeriodListReadOnly::getByDayIndex(int32_t dayindex, int& startat) const
{
    for (int i = std::max(startat, 0); i < Count(); ++i) {
        const TOnePeriod& p = getByIndex(i);
        if (p.FirstDay() <= dayindex && dayindex <= p.LastDay()) {
            startat = i;
            return &p;
        }
    }
    return nullptr;
}

void TPeriodList::Initialise(const TPseudoDayListReadOnly& days)
{
    Clear();
    Data().FDays = &days;
    Data().PWorking = tsNotSure;
}

void TPeriodList::Update(const TExtendedMaxMinMeanTotalSDReadOnly& dayPef, int32_t dayIndex, T3S working)
{
    // PWorking starts as tsNotSure, so without the Count test a first day flagged tsNotSure would
    // find no period to extend.
    if (Count() == 0 || working != Data().PWorking)
        AddObject(new TOnePeriod(*Data().FDays, dayIndex, working));
    Data().PWorking = working;
    TOnePeriod& last = getByIndex(Count() - 1);
    if (dayPef.Count() > 0) {
        last.FMins.Editable()->Update(dayPef.Min());
        last.FMeans.Editable()->Update(dayPef.Mean());
        last.FMaxs.Editable()->Update(dayPef.Max());
    }
    // Length starts at 0: first day 10 and three updates give LastDay 10 + 3 - 1 = 12.
    ++last.FLength;
}

void TPeriodList::FinaliseOne(int i)
{
    TOnePeriod& p = getByIndex(i);
    p.FMins.Editable()->Finalise();
    p.FMeans.Editable()->Finalise();
    p.FMaxs.Editable()->Finalise();
}

void TPeriodList::Finalise()
{
    for (int i = 0; i < Count(); ++i)
        FinaliseOne(i);
}
