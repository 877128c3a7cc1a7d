#pragma once

#include "analysis/AverageEverythingByDay.h"
#include "analysis/DVTypes.h"
#include "analysis/MeanExtendedByShift.h"
#include "analysis/PeriodLengthsByShift.h"
#include "analysis/Periods.h"
#include "foundation/core/ExtendedMaxMinMeanTotalSD.h"
#include "foundation/core/TObject.h"

// Statistics of an analysis by kind of day: PEF readings of rest, all
// working, day, afternoon and night-shift days; time slept and time worked
// per day (in days); the daily diurnal variation as percent of the record's
// mean and of predicted; and the lengths of runs by shift. Use: Initialise;
// UpdateReading per reading; per analysed day UpdateSleeps, UpdateWorks and
// UpdateDV; the owner adds run lengths to PeriodLengths; Finalise.
class TShiftData : public TObject
{
public:
    const TExtendedMaxMinMeanTotalSDReadOnly& RestPef() const { return *FRest.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& WorkPef() const { return *FWork.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& DayPef() const { return *FDay.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& AfternoonPef() const { return *FAfternoon.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& NightPef() const { return *FNight.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& RestSleeps() const { return *FRestSleeps.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& WorkSleeps() const { return *FWorkSleeps.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& DaySleeps() const { return *FDaySleeps.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& AfternoonSleeps() const { return *FAfternoonSleeps.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& NightSleeps() const { return *FNightSleeps.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& WorkWorks() const { return *FWorkWorks.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& DayWorks() const { return *FDayWorks.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& AfternoonWorks() const { return *FAfternoonWorks.Locked(); }
    const TExtendedMaxMinMeanTotalSDReadOnly& NightWorks() const { return *FNightWorks.Locked(); }
    const TMeanExtendedByShiftReadOnly& DVsWholeRecord() const { return *FDVsWholeRecord.Locked(); }
    const TMeanExtendedByShiftReadOnly& DVsPredicted() const { return *FDVsPredicted.Locked(); }
    const TPeriodLengthsByShift& PeriodLengths() const { return FPeriodLengths; }
    TPeriodLengthsByShift& EditablePeriodLengths() { return FPeriodLengths; }

    void Initialise();
    // tsNo adds the value to the rest statistics, tsYes to the working ones;
    // a day, afternoon or night shift also to that shift's.
    void UpdateReading(T3S working, TarvoShiftType shift, float value);
    // The day's total time slept: to rest for a rest day, to the shift's and
    // the working statistics for a day, afternoon or night shift.
    void UpdateSleeps(const TAverageEverythingByDay& day, TarvoShiftType shift);
    // The day's total time worked, for a day, afternoon or night shift, to
    // the shift's and the working statistics.
    void UpdateWorks(const TAverageEverythingByDay& day, TarvoShiftType shift);
    // WR to the whole-record diurnal variations and P to the predicted ones;
    // also to work or rest by working, and to the day's shift.
    void UpdateDV(const TDVTypes& DV, TarvoShiftType shift, T3S working);
    void Finalise(const TPeriodListReadOnly& periods);

private:
    TExtendedMaxMinMeanTotalSDContainer FRest, FWork, FDay, FAfternoon, FNight;
    TExtendedMaxMinMeanTotalSDContainer FRestSleeps, FWorkSleeps, FDaySleeps, FAfternoonSleeps, FNightSleeps;
    TExtendedMaxMinMeanTotalSDContainer FWorkWorks, FDayWorks, FAfternoonWorks, FNightWorks;
    TMeanExtendedByShiftContainer FDVsWholeRecord;
    TMeanExtendedByShiftContainer FDVsPredicted;
    TPeriodLengthsByShift FPeriodLengths;

    std::array<TExtendedMaxMinMeanTotalSDContainer*, 14> All();
};
