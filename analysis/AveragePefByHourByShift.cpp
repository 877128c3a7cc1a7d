/*
 * Sorts dated readings, custom values and clock times by shift into a rest curve, a curve for each
 * of three shifts and one for work as a whole, then marks where the work curves drop below rest.
 * Initialise comes first, then the updates, then Finalise, and the marking last, since it reads
 * the finished curves and the waking modes. The same bins serve both timepoint tests, whose
 * results are written back into the work curves. FBase holds the shared state that the read-only
 * and editing classes work on.
 */
#include "analysis/AveragePefByHourByShift.h"

#include "analysis/ShiftMembers.h"
#include "analysis/TimepointDrops.h"

// Rounds half hours up and ignores seconds: 7:29:59 gives 7 and 7:30 gives 8. From 23:30 on the
// result is 24, not 0, so the range is 0 to 24.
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
    // The curves have already been set up by their own constructors; this call also brings the
    // mode times, the mean waking times and the last wake to their starting state.
    Editable()->Initialise(numberOfCustoms);
}

// The rest curve has a type without test results, so it can be returned only through the common
// read-only base and is handled before WorkCurve.
const TAveragePefByHourReadOnly& TAveragePefByHourByShiftReadOnly::Curve(TarvoShiftType shift) const
{
    if (shift == osRest)
        return Rest();
    return WorkCurve(shift);
}

const TAverageWorkPefByHourReadOnly& TAveragePefByHourByShiftReadOnly::WorkCurve(TarvoShiftType shift) const
{
    // The four arguments share one type, so a swapped order would still compile and silently pick
    // the wrong curve. Keep the order work, day, afternoon, night.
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

// The shift and the working flag are judged separately. A day-shift reading with working tsYes
// goes into both the day and the work curve, while one with tsNotSure goes into the day curve
// only. A reading with a date of 0 is dropped.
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
    // The routing must stay the same as in Update, so that a custom value lands in the same curves
    // as the PEF reading of that time and shift.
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
    // Stands before the test for 0, so a wake-up event without a date resets the last wake instead
    // of leaving an older one in place.
    if (eType == oeWakeUp)
        FBase->FLastWake = date;
    if (date == 0)
        return;
    TModeWorkTimesByShift* target = nullptr;
    // Index 0 holds the start of a pair (start of work, waking) and index 1 its end (end of work,
    // going to bed). The marking methods rely on index 0 being the waking time.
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
        // Other events leave here, so target is never null below.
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
    // The time becomes a fraction of the day, so 6:00 is 0.25. The cast comes before the division
    // to keep it from being done in integers, which would lose the fraction.
    const Extended clock = static_cast<Extended>(TimeOfDayMSecs(date)) / MSecsPerDay;
    // The whole record takes every dated waking time, even one whose shift fits none of the groups
    // below.
    m.WholeRecord().Update(clock);
    if (shift == osRest) {
        m.Rest().Update(clock);
    } else if (TExtendedMaxMinMeanTotalSD* times = OfShift(shift, m.Day(), m.Afternoon(), m.Night())) {
        times->Update(clock);
        m.Work().Update(clock);
    }
}

// Call it after the last update and before the marking methods, which take the modes of the waking
// times from here.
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

// Tests the four work curves one after another against the same rest curve, each with the waking
// times of its own group. The qualified Rest call selects the read-only view, as the rest curve is
// only read.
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
    // The first test also depends on the modal waking hours, passed as rest first and work second,
    // in step with the order of the curves.
    const TDropMarks marks = MarkDrops(Rest, Work, RestOneWayAnovaReadOnly(),
        {.waking = TWakingDrops::FirstDropInModalWakingBin,
            .modalWakingHours = {RestWakingTimes.Mode(), WorkWakingTimes.Mode()}});
    // Flags are written for all twelve bins, so none from an earlier run remains.
    for (int bin = 0; bin < HourBinCount; ++bin)
        Work.setSignificantDrop(bin, marks.Flag(bin));
    Work.setTimepointMarks(TTimepointTest::First, marks);
}

// The second test takes no account of waking times, so those two parameters are unnamed, and it
// asks for all bins to be compared.
void TAveragePefByHourByShift::FMarkSignificantHourlyDropsTimepointv2(const TAveragePefByHourReadOnly& Rest,
    const TAverageWorkPefByHour& Work, const TIntegerMaxMinModeTotalReadOnly&,
    const TIntegerMaxMinModeTotalReadOnly&) const
{
    const TDropMarks marks = MarkDrops(
        Rest, Work, RestOneWayAnovaReadOnly(), {.test = TTimepointTest::Second, .bins = TComparedBins::All});
    for (int bin = 0; bin < HourBinCount; ++bin)
        Work.setSignificantDropTimepointv2(bin, marks.Flag(bin));
    // Required drops are stored only when the marking was reached, and only for compared bins. The
    // other bins keep their value, which is -1 after Initialise.
    if (marks.reached == TDropMarking::Marked)
        for (int bin : marks.compared)
            Work.setRequiredDropsTimespointv2(bin, static_cast<float>(marks.required[bin]));
    Work.setTimepointMarks(TTimepointTest::Second, marks);
}

// Copies finished results, including test marks and area differences, so no Finalise or marking is
// needed on the copy to read them.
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
