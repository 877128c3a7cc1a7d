#include "analysis/ShiftData.h"

namespace {

// The shift's accumulator among day, afternoon and night; null for others.
TExtendedMaxMinMeanTotalSD* ByShift(TarvoShiftType shift, TExtendedMaxMinMeanTotalSDContainer& day,
    TExtendedMaxMinMeanTotalSDContainer& afternoon, TExtendedMaxMinMeanTotalSDContainer& night)
{
    switch (shift) {
    case osDay:
        return day.Editable();
    case osAfternoon:
        return afternoon.Editable();
    case osNight:
        return night.Editable();
    default:
        return nullptr;
    }
}

void UpdateByShift(const TMeanExtendedByShift& dvs, Extended value, TarvoShiftType shift, T3S working)
{
    dvs.WholeRecord().Update(value);
    if (working == tsYes)
        dvs.Work().Update(value);
    else if (working == tsNo)
        dvs.Rest().Update(value);
    if (shift == osDay)
        dvs.Day().Update(value);
    else if (shift == osAfternoon)
        dvs.Afternoon().Update(value);
    else if (shift == osNight)
        dvs.Night().Update(value);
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
    if (TExtendedMaxMinMeanTotalSD* s = ByShift(shift, FDay, FAfternoon, FNight))
        s->Update(value);
}

void TShiftData::UpdateSleeps(const TAverageEverythingByDay& day, TarvoShiftType shift)
{
    const TDateTime slept = day.Sleeps().TotalTimeSlept();
    if (shift == osRest) {
        FRestSleeps.Editable()->Update(slept);
    } else if (TExtendedMaxMinMeanTotalSD* s = ByShift(shift, FDaySleeps, FAfternoonSleeps, FNightSleeps)) {
        s->Update(slept);
        FWorkSleeps.Editable()->Update(slept);
    }
}

void TShiftData::UpdateWorks(const TAverageEverythingByDay& day, TarvoShiftType shift)
{
    if (TExtendedMaxMinMeanTotalSD* s = ByShift(shift, FDayWorks, FAfternoonWorks, FNightWorks)) {
        const TDateTime worked = day.WorkExposures().TotalTimeWorked();
        s->Update(worked);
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
