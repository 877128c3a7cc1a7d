#include "analysis/AveragePefByHourByShift.h"

#include "analysis/ShiftMembers.h"
#include "foundation/core/SignificantDrop.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

bool Comparable(const TAveragePefByHourReadOnly& curve, int bin)
{
    return curve.getPEF(bin).Count() >= ComparableBinReadings;
}

void AddDays(std::set<int32_t>& days, const TIntegerListReadOnly& list)
{
    for (int i = 0; i < list.Count(); ++i)
        days.insert(list.getInteger(i));
}

// Per-bin confidence level for k comparisons, so that all k together hold
// at 0.95.
Extended LevelFor(int k)
{
    return std::pow(static_cast<Extended>(0.95), 1.0L / k);
}

} // namespace

int32_t RoundedHourOfDay(TDateTime date)
{
    const int32_t ms = TimeOfDayMSecs(date);
    const int32_t hour = ms / MSecsPerHour;
    const int32_t minute = (ms % MSecsPerHour) / MSecsPerMinute;
    return minute >= 30 ? hour + 1 : hour;
}

TAveragePefByHourByShiftbase::TAveragePefByHourByShiftbase(int numberOfCustoms)
    : FRest(std::make_unique<TAveragePefByHourContainer>(numberOfCustoms))
    , FDay(std::make_unique<TAverageWorkPefByHourContainer>(numberOfCustoms))
    , FNight(std::make_unique<TAverageWorkPefByHourContainer>(numberOfCustoms))
    , FAfternoon(std::make_unique<TAverageWorkPefByHourContainer>(numberOfCustoms))
    , FWork(std::make_unique<TAverageWorkPefByHourContainer>(numberOfCustoms))
    , FRestOneWayAnova(std::make_unique<TOneWayAnovaContainer>())
    , FMeanWakingTimes(std::make_unique<TMeanExtendedByShiftContainer>())
{ }

TAveragePefByHourByShiftContainer::TAveragePefByHourByShiftContainer(int numberOfCustoms)
    : TVaskSimpleContainerListObjectOf(numberOfCustoms)
{
    Editable()->Initialise(numberOfCustoms);
}

const TAveragePefByHourReadOnly& TAveragePefByHourByShiftReadOnly::Curve(TarvoShiftType shift) const
{
    if (shift == osRest)
        return Rest();
    return WorkCurve(shift);
}

const TAverageWorkPefByHourReadOnly& TAveragePefByHourByShiftReadOnly::WorkCurve(TarvoShiftType shift) const
{
    return *OfWorkShift(shift, FBase->FWork, FBase->FDay, FBase->FAfternoon, FBase->FNight)->Locked();
}

const TAreaDifferences& TAveragePefByHourByShiftReadOnly::RestAreas(TarvoShiftType shift) const
{
    return OfWorkShift(shift, FBase->FWorkRestAreas, FBase->FDayRestAreas, FBase->FAfternoonRestAreas,
        FBase->FNightRestAreas);
}

const TAverageWorkPefByHour& TAveragePefByHourByShift::WorkCurve(TarvoShiftType shift) const
{
    return *OfWorkShift(shift, FBase->FWork, FBase->FDay, FBase->FAfternoon, FBase->FNight)->Editable();
}

void TAveragePefByHourByShift::Initialise(int numberOfCustoms) const
{
    Rest().Initialise(numberOfCustoms);
    Work().Initialise(numberOfCustoms);
    Day().Initialise(numberOfCustoms);
    Afternoon().Initialise(numberOfCustoms);
    Night().Initialise(numberOfCustoms);
    for (TAreaDifferences* a : {&WorkRestAreas(), &DayRestAreas(), &AfternoonRestAreas(), &NightRestAreas()})
        a->Clear();
    FBase->FMeanWakingTimes->Editable()->Initialise();
    FBase->FModeWorkTimes.InitialiseAll();
    FBase->FModeWakingTimes.InitialiseAll();
    FBase->FLastWake = 0;
}

void TAveragePefByHourByShift::Update(
    int32_t DayIndex, float Value, TDateTime cDate, TarvoShiftType shift, T3S working) const
{
    if (cDate == 0)
        return;
    if (shift == osRest)
        Rest().Update(DayIndex, cDate, Value);
    else if (IsDayAfternoonOrNight(shift))
        WorkCurve(shift).Update(DayIndex, cDate, Value);
    if (working == tsYes)
        Work().Update(DayIndex, cDate, Value);
}

void TAveragePefByHourByShift::UpdateCustom(int32_t CustomIndex, int32_t DayIndex, float Value,
    TDateTime cDate, TarvoShiftType shift, T3S working) const
{
    if (cDate == 0)
        return;
    if (shift == osRest)
        Rest().UpdateCustom(CustomIndex, DayIndex, cDate, Value);
    else if (IsDayAfternoonOrNight(shift))
        WorkCurve(shift).UpdateCustom(CustomIndex, DayIndex, cDate, Value);
    if (working == tsYes)
        Work().UpdateCustom(CustomIndex, DayIndex, cDate, Value);
}

void TAveragePefByHourByShift::UpdateModeTimes(
    TarvoShiftType shift, TarvoEventType eType, TDateTime date) const
{
    if (eType == oeWakeUp)
        FBase->FLastWake = date;
    if (date == 0)
        return;
    TModeWorkTimesByShift* target = nullptr;
    int index = 0;
    switch (eType) {
    case oeStartWork:
        target = &FBase->FModeWorkTimes;
        break;
    case oeEndWork:
        target = &FBase->FModeWorkTimes;
        index = 1;
        break;
    case oeWakeUp:
        target = &FBase->FModeWakingTimes;
        break;
    case oeGoToBed:
        target = &FBase->FModeWakingTimes;
        index = 1;
        break;
    default:
        return;
    }
    const int32_t hour = RoundedHourOfDay(date);
    if (shift == osRest) {
        target->EditableRest(index).Update(hour);
    } else if (TIntegerMaxMinModeTotal* times = OfShift(shift, target->EditableDay(index),
                   target->EditableAfternoon(index), target->EditableNight(index))) {
        times->Update(hour);
        target->EditableWork(index).Update(hour);
    }
}

void TAveragePefByHourByShift::UpdateMeanTimes(
    TarvoShiftType shift, TarvoEventType eType, TDateTime date) const
{
    if (eType != oeWakeUp || date == 0)
        return;
    const TMeanExtendedByShift& m = *FBase->FMeanWakingTimes->Editable();
    const Extended clock = static_cast<Extended>(TimeOfDayMSecs(date)) / MSecsPerDay;
    m.WholeRecord().Update(clock);
    if (shift == osRest) {
        m.Rest().Update(clock);
    } else if (TExtendedMaxMinMeanTotalSD* times = OfShift(shift, m.Day(), m.Afternoon(), m.Night())) {
        times->Update(clock);
        m.Work().Update(clock);
    }
}

void TAveragePefByHourByShift::Finalise() const
{
    Rest().Finalise();
    Work().Finalise();
    Day().Finalise();
    Afternoon().Finalise();
    Night().Finalise();
    FBase->FModeWorkTimes.FinaliseAll();
    FBase->FModeWakingTimes.FinaliseAll();
    FBase->FMeanWakingTimes->Editable()->Finalise();
}

void TAveragePefByHourByShift::MarkSignificantHourlyDrops() const
{
    const TModeWakingTimesByShift& waking = FBase->FModeWakingTimes;
    FMarkSignificantHourlyDrops(
        TAveragePefByHourByShiftReadOnly::Rest(), Work(), waking.getRest(0), waking.getWork(0));
    FMarkSignificantHourlyDrops(
        TAveragePefByHourByShiftReadOnly::Rest(), Day(), waking.getRest(0), waking.getDay(0));
    FMarkSignificantHourlyDrops(
        TAveragePefByHourByShiftReadOnly::Rest(), Afternoon(), waking.getRest(0), waking.getAfternoon(0));
    FMarkSignificantHourlyDrops(
        TAveragePefByHourByShiftReadOnly::Rest(), Night(), waking.getRest(0), waking.getNight(0));
}

void TAveragePefByHourByShift::MarkSignificantHourlyDropsTimepointv2() const
{
    const TModeWakingTimesByShift& waking = FBase->FModeWakingTimes;
    const TAveragePefByHourReadOnly& rest = TAveragePefByHourByShiftReadOnly::Rest();
    FMarkSignificantHourlyDropsTimepointv2(rest, Work(), waking.getRest(0), waking.getWork(0));
    FMarkSignificantHourlyDropsTimepointv2(rest, Day(), waking.getRest(0), waking.getDay(0));
    FMarkSignificantHourlyDropsTimepointv2(rest, Afternoon(), waking.getRest(0), waking.getAfternoon(0));
    FMarkSignificantHourlyDropsTimepointv2(rest, Night(), waking.getRest(0), waking.getNight(0));
}

void TAveragePefByHourByShift::FMarkSignificantHourlyDrops(const TAveragePefByHourReadOnly& Rest,
    const TAverageWorkPefByHour& Work, const TIntegerMaxMinModeTotalReadOnly& RestWakingTimes,
    const TIntegerMaxMinModeTotalReadOnly& WorkWakingTimes) const
{
    for (int bin = 0; bin < HourBinCount; ++bin)
        Work.setSignificantDrop(bin, tsNotSure);
    const TOneWayAnovaReadOnly& anova = RestOneWayAnovaReadOnly();
    if (anova.groups()->Count() == 0)
        return;

    const int start = std::max({Rest.StartIndex(), Work.StartIndex(), 0});
    const int end = std::min({Rest.EndIndex(), Work.EndIndex(), 11});
    if (end < start)
        return;
    std::vector<int> compared;
    for (int bin = start; bin <= end; ++bin)
        if (Comparable(Rest, bin) && Comparable(Work, bin))
            compared.push_back(bin);
    const int k = static_cast<int>(compared.size());
    if (k == 0)
        return;

    std::set<int32_t> restDays, workDays;
    for (int bin : compared) {
        AddDays(restDays, Rest.getContributingDays(bin));
        AddDays(workDays, Work.getContributingDays(bin));
    }
    const Extended nRest = static_cast<Extended>(restDays.size());
    const Extended nWork = static_cast<Extended>(workDays.size());

    Work.setTProb(LevelFor(k));
    const int32_t df = anova.withindf();
    if (df == 0)
        return;
    const TSignificantDropTest test(anova, Work.TProb());
    Work.setTStat(test.TStat());
    Work.setDrop(test.Drop(nWork, nRest));

    int32_t numDrops = 0;
    int32_t comparisons = 0;
    T3S wakeDropsOnly = tsNotSure;
    for (int bin : compared) {
        ++comparisons;
        if (Work.getPEF(bin).Mean() < Rest.getPEF(bin).Mean() - Work.Drop()) {
            Work.setSignificantDrop(bin, tsYes);
            ++numDrops;
            const bool wakingBin =
                HourInBinSpan(bin, RestWakingTimes.Mode()) || HourInBinSpan(bin, WorkWakingTimes.Mode());
            wakeDropsOnly = (wakingBin && wakeDropsOnly == tsNotSure) ? tsYes : tsNo;
        } else {
            Work.setSignificantDrop(bin, tsNo);
        }
    }
    Work.setNumDrops(numDrops);
    Work.setNumDropComparisons(comparisons);
    Work.setWakeDropsOnly(wakeDropsOnly);
    if (numDrops > 0 && wakeDropsOnly == tsNo)
        Work.setTimepointPositive(tsYes);
    else
        Work.setTimepointPositive(comparisons > 0 ? tsNo : tsNotSure);
}

void TAveragePefByHourByShift::FMarkSignificantHourlyDropsTimepointv2(const TAveragePefByHourReadOnly& Rest,
    const TAverageWorkPefByHour& Work, const TIntegerMaxMinModeTotalReadOnly&,
    const TIntegerMaxMinModeTotalReadOnly&) const
{
    for (int bin = 0; bin < HourBinCount; ++bin)
        Work.setSignificantDropTimepointv2(bin, tsNotSure);
    const TOneWayAnovaReadOnly& anova = RestOneWayAnovaReadOnly();
    if (anova.groups()->Count() == 0)
        return;

    std::vector<int> compared;
    for (int bin = 0; bin < HourBinCount; ++bin)
        if (Comparable(Rest, bin) && Comparable(Work, bin))
            compared.push_back(bin);
    const int k = static_cast<int>(compared.size());
    if (k == 0)
        return;

    Work.setTProbTimepointv2(LevelFor(k));
    const int32_t df = anova.withindf();
    if (df == 0)
        return;
    const TSignificantDropTest test(anova, Work.TProbTimepointv2());
    Work.setTStatTimepointv2(test.TStat());

    int32_t numDrops = 0;
    Work.setNumDropComparisonsTimepointv2(k);
    for (int bin : compared) {
        const Extended required =
            test.Drop(Work.getContributingDays(bin).Count(), Rest.getContributingDays(bin).Count());
        Work.setRequiredDropsTimespointv2(bin, static_cast<float>(required));
        if (Work.getPEF(bin).Mean() < Rest.getPEF(bin).Mean() - required) {
            Work.setSignificantDropTimepointv2(bin, tsYes);
            ++numDrops;
        } else {
            Work.setSignificantDropTimepointv2(bin, tsNo);
        }
    }
    Work.setNumDropsTimepointv2(numDrops);
    Work.setTimepointPositivev2(numDrops >= 1 ? tsYes : tsNo);
}

void TAveragePefByHourByShift::AssignData(const TAveragePefByHourByShiftReadOnly& other) const
{
    Rest().Copy(other.Rest());
    Work().Copy(other.Work());
    Day().Copy(other.Day());
    Afternoon().Copy(other.Afternoon());
    Night().Copy(other.Night());
    RestOneWayAnova().Copy(other.RestOneWayAnovaReadOnly());
    FBase->FRestOneWayAnovaGroup = other.RestOneWayAnovaGroup();
    WorkRestAreas().Assign(other.WorkRestAreas());
    DayRestAreas().Assign(other.DayRestAreas());
    AfternoonRestAreas().Assign(other.AfternoonRestAreas());
    NightRestAreas().Assign(other.NightRestAreas());
    FBase->FModeWorkTimes.Assign(other.ModeWorkTimes());
    FBase->FModeWakingTimes.Assign(other.ModeWakingTimes());
    FBase->FMeanWakingTimes->Editable()->Copy(other.MeanWakingTimes());
}
