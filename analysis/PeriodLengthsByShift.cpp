/*
 * Finishes the length statistics in two stages: those filled by the owner are closed at once,
 * while the preceding rest lengths are first gathered from neighbouring periods and then closed.
 */
#include "analysis/PeriodLengthsByShift.h"

#include "analysis/ShiftMembers.h"

void TPeriodLengthsByShift::Initialise()
{
    for (auto* c :
        {&FRest, &FWork, &FDay, &FDayPreceding, &FAfternoon, &FAfternoonPreceding, &FNight, &FNightPreceding})
        c->Editable()->Initialise();
}

void TPeriodLengthsByShift::Finalise(const TPeriodListReadOnly& periods)
{
    for (auto* c : {&FRest, &FWork, &FDay, &FAfternoon, &FNight})
        c->Editable()->Finalise();
    // Starts at 1 because the first period has none before it.
    for (int i = 1; i < periods.Count(); ++i) {
        const TOnePeriod& period = periods.getByIndex(i);
        if (period.Working() != tsYes)
            continue;
        const TOnePeriod& before = periods.getByIndex(i - 1);
        // A day-shift period after 3 rest days adds 3; after another working period it adds 0,
        // which counts as a value in the statistics.
        const int32_t preceding = before.Working() == tsNo ? before.Length() : 0;
        // Null means a shift without preceding statistics, and the period is skipped.
        if (TIntegerMaxMinMeanTotalSDContainer* shift =
                OfShift(period.FirstPseudoDay().Shift(), FDayPreceding, FAfternoonPreceding, FNightPreceding))
            shift->Editable()->Update(preceding);
    }
    for (auto* c : {&FDayPreceding, &FAfternoonPreceding, &FNightPreceding})
        c->Editable()->Finalise();
}
