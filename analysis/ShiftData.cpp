/*
 * Sorts the figures of an analysis into running statistics for rest, work and each shift. Readings
 * and diurnal variations are filed by two independent arguments: working chooses rest or work,
 * while shift chooses day, afternoon or night through OfShift. Sleeps and works go by shift alone.
 * Initialise and Finalise reach the fourteen containers through All, so one missing from that list
 * would be neither reset nor completed.
 */
#include "analysis/ShiftData.h"

#include "analysis/ShiftMembers.h"

namespace {

void UpdateByShift(const TMeanExtendedByShift& dvs, Extended value, TarvoShiftType shift, T3S working)
{
    // Each value counts once for the whole record whatever its kind of day; tsNotSure adds to
    // neither work nor rest, yet a named shift still receives it.
    dvs.WholeRecord().Update(value);
    if (working == tsYes)
        dvs.Work().Update(value);
    else if (working == tsNo)
        dvs.Rest().Update(value);
    if (TExtendedMaxMinMeanTotalSD* s = OfShift(shift, dvs.Day(), dvs.Afternoon(), dvs.Night()))
        s->Update(value);
}

} // namespace

std::array<TExtendedMaxMinMeanTotalSDContainer*, 14> TShiftData::All()
{
    return {&FRest, &FWork, &FDay, &FAfternoon, &FNight, &FRestSleeps, &FWorkSleeps, &FDaySleeps,
        &FAfternoonSleeps, &FNightSleeps, &FWorkWorks, &FDayWorks, &FAfternoonWorks, &FNightWorks};
}

void TShiftData::Initialise()
{
    for (TExtendedMaxMinMeanTotalSDContainer* c : All())
        c->Editable()->Initialise();
    FDVsWholeRecord.Editable()->Initialise();
    FDVsPredicted.Editable()->Initialise();
    FPeriodLengths.Initialise();
}

void TShiftData::UpdateReading(T3S working, TarvoShiftType shift, float value)
{
    if (working == tsNo)
        FRest.Editable()->Update(value);
    else if (working == tsYes)
        FWork.Editable()->Update(value);
    // OfShift gives null for rest, blank and generic work, so a generic working reading enters
    // FWork and no shift.
    if (TExtendedMaxMinMeanTotalSDContainer* s = OfShift(shift, FDay, FAfternoon, FNight))
        s->Editable()->Update(value);
}

void TShiftData::UpdateSleeps(const TAverageEverythingByDay& day, TarvoShiftType shift)
{
    const TDateTime slept = day.Sleeps().TotalTimeSlept();
    if (shift == osRest) {
        FRestSleeps.Editable()->Update(slept);
    } else if (TExtendedMaxMinMeanTotalSDContainer* s =
                   OfShift(shift, FDaySleeps, FAfternoonSleeps, FNightSleeps)) {
        // The working total is filled only beside a named shift, so osGenericWork and osBlank days
        // leave every sleep statistic unchanged.
        s->Editable()->Update(slept);
        FWorkSleeps.Editable()->Update(slept);
    }
}

void TShiftData::UpdateWorks(const TAverageEverythingByDay& day, TarvoShiftType shift)
{
    if (TExtendedMaxMinMeanTotalSDContainer* s = OfShift(shift, FDayWorks, FAfternoonWorks, FNightWorks)) {
        const TDateTime worked = day.WorkExposures().TotalTimeWorked();
        s->Editable()->Update(worked);
        FWorkWorks.Editable()->Update(worked);
    }
}

void TShiftData::UpdateDV(const TDVTypes& DV, TarvoShiftType shift, T3S working)
{
    UpdateByShift(*FDVsWholeRecord.Editable(), DV.WR, shift, working);
    UpdateByShift(*FDVsPredicted.Editable(), DV.P, shift, working);
}

void TShiftData::Finalise(const TPeriodListReadOnly& periods)
{
    for (TExtendedMaxMinMeanTotalSDContainer* c : All())
        c->Editable()->Finalise();
    FDVsWholeRecord.Editable()->Finalise();
    FDVsPredicted.Editable()->Finalise();
    FPeriodLengths.Finalise(periods);
}
