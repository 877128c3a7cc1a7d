#pragma once

#include "analysis/Periods.h"
#include "foundation/core/IntegerMaxMinMeanTotalSD.h"
#include "foundation/core/TObject.h"

// Lengths (in analysed days) of the runs of rest, work and each shift, and of
// the rest run before each run of a shift. The owner adds the rest, work and
// shift lengths; Finalise works out the preceding rest runs from the periods.
class TPeriodLengthsByShift : public TObject
{
public:
    const TIntegerMaxMinMeanTotalSDReadOnly& Rest() const { return *FRest.Locked(); }
    const TIntegerMaxMinMeanTotalSDReadOnly& Work() const { return *FWork.Locked(); }
    const TIntegerMaxMinMeanTotalSDReadOnly& Day() const { return *FDay.Locked(); }
    const TIntegerMaxMinMeanTotalSDReadOnly& DayPreceding() const { return *FDayPreceding.Locked(); }
    const TIntegerMaxMinMeanTotalSDReadOnly& Afternoon() const { return *FAfternoon.Locked(); }
    const TIntegerMaxMinMeanTotalSDReadOnly& AfternoonPreceding() const
    {
        return *FAfternoonPreceding.Locked();
    }
    const TIntegerMaxMinMeanTotalSDReadOnly& Night() const { return *FNight.Locked(); }
    const TIntegerMaxMinMeanTotalSDReadOnly& NightPreceding() const { return *FNightPreceding.Locked(); }

    TIntegerMaxMinMeanTotalSD& EditableRest() { return *FRest.Editable(); }
    TIntegerMaxMinMeanTotalSD& EditableWork() { return *FWork.Editable(); }
    TIntegerMaxMinMeanTotalSD& EditableDay() { return *FDay.Editable(); }
    TIntegerMaxMinMeanTotalSD& EditableAfternoon() { return *FAfternoon.Editable(); }
    TIntegerMaxMinMeanTotalSD& EditableNight() { return *FNight.Editable(); }

    void Initialise();
    // For every working period after the first whose first day is a day,
    // afternoon or night shift: the length of the period before it when that
    // is a rest period, else 0, goes to the shift's preceding statistics.
    void Finalise(const TPeriodListReadOnly& periods);

private:
    TIntegerMaxMinMeanTotalSDContainer FRest;
    TIntegerMaxMinMeanTotalSDContainer FWork;
    TIntegerMaxMinMeanTotalSDContainer FDay;
    TIntegerMaxMinMeanTotalSDContainer FDayPreceding;
    TIntegerMaxMinMeanTotalSDContainer FAfternoon;
    TIntegerMaxMinMeanTotalSDContainer FAfternoonPreceding;
    TIntegerMaxMinMeanTotalSDContainer FNight;
    TIntegerMaxMinMeanTotalSDContainer FNightPreceding;
};
