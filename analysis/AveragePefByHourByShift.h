#pragma once

#include "analysis/AveragePefByHour.h"
#include "analysis/MeanExtendedByShift.h"
#include "analysis/ModeTimesByShift.h"
#include "foundation/core/OneWayAnova.h"
#include "record/TarvoEnumerations.h"

#include <memory>

// The five hourly curves of a record (rest days, all working days, day,
// afternoon and night shift), the modal hours of waking, going to bed and
// work per kind of day, the mean waking time, the rest-day analysis of
// variance by bin (filled by the owner), the areas between each working curve
// and the rest curve, and the two timepoint tests of working against rest
// PEF bin by bin.

class TAveragePefByHourByShiftbase : public TVaskSimpleBaseListObject
{
public:
    explicit TAveragePefByHourByShiftbase(int numberOfCustoms);

    TDateTime FLastWake = 0;
    std::unique_ptr<TAveragePefByHourContainer> FRest;
    std::unique_ptr<TAverageWorkPefByHourContainer> FDay;
    std::unique_ptr<TAverageWorkPefByHourContainer> FNight;
    std::unique_ptr<TAverageWorkPefByHourContainer> FAfternoon;
    std::unique_ptr<TAverageWorkPefByHourContainer> FWork;
    std::unique_ptr<TOneWayAnovaContainer> FRestOneWayAnova;
    int32_t FRestOneWayAnovaGroup = 0;
    TAreaDifferences FWorkRestAreas;
    TAreaDifferences FDayRestAreas;
    TAreaDifferences FAfternoonRestAreas;
    TAreaDifferences FNightRestAreas;
    TModeWorkTimesByShift FModeWorkTimes;
    TModeWakingTimesByShift FModeWakingTimes;
    std::unique_ptr<TMeanExtendedByShiftContainer> FMeanWakingTimes;
};

class TAveragePefByHourByShiftReadOnly : public TVaskSimpleAccessListObject
{
public:
    explicit TAveragePefByHourByShiftReadOnly(TAveragePefByHourByShiftbase* base)
        : FBase(base)
    { }

    const TAveragePefByHourReadOnly& Rest() const { return *FBase->FRest->Locked(); }
    const TAverageWorkPefByHourReadOnly& Work() const { return *FBase->FWork->Locked(); }
    const TAverageWorkPefByHourReadOnly& Day() const { return *FBase->FDay->Locked(); }
    const TAverageWorkPefByHourReadOnly& Afternoon() const { return *FBase->FAfternoon->Locked(); }
    const TAverageWorkPefByHourReadOnly& Night() const { return *FBase->FNight->Locked(); }
    const TAreaDifferences& WorkRestAreas() const { return FBase->FWorkRestAreas; }
    const TAreaDifferences& DayRestAreas() const { return FBase->FDayRestAreas; }
    const TAreaDifferences& AfternoonRestAreas() const { return FBase->FAfternoonRestAreas; }
    const TAreaDifferences& NightRestAreas() const { return FBase->FNightRestAreas; }
    // The curve of a kind of day: osRest, osGenericWork (every working day),
    // osDay, osAfternoon or osNight; a blank day raises ERangeError.
    const TAveragePefByHourReadOnly& Curve(TarvoShiftType shift) const;
    // The curve of a working shift, osGenericWork included; a rest or blank
    // day raises ERangeError.
    const TAverageWorkPefByHourReadOnly& WorkCurve(TarvoShiftType shift) const;
    // The areas between a working shift's curve and the rest curve, for the
    // shifts of WorkCurve.
    const TAreaDifferences& RestAreas(TarvoShiftType shift) const;
    const TModeWorkTimesByShift& ModeWorkTimes() const { return FBase->FModeWorkTimes; }
    const TModeWakingTimesByShift& ModeWakingTimes() const { return FBase->FModeWakingTimes; }
    const TMeanExtendedByShiftReadOnly& MeanWakingTimes() const { return *FBase->FMeanWakingTimes->Locked(); }
    const TOneWayAnovaReadOnly& RestOneWayAnovaReadOnly() const { return *FBase->FRestOneWayAnova->Locked(); }
    int32_t RestOneWayAnovaGroup() const { return FBase->FRestOneWayAnovaGroup; }
    TDateTime LastWake() const { return FBase->FLastWake; }

protected:
    TAveragePefByHourByShiftbase* FBase;
};

class TAveragePefByHourByShift : public TAveragePefByHourByShiftReadOnly
{
public:
    using TAveragePefByHourByShiftReadOnly::TAveragePefByHourByShiftReadOnly;

    const TAveragePefByHour& Rest() const { return *FBase->FRest->Editable(); }
    const TAverageWorkPefByHour& Work() const { return *FBase->FWork->Editable(); }
    const TAverageWorkPefByHour& Day() const { return *FBase->FDay->Editable(); }
    const TAverageWorkPefByHour& Afternoon() const { return *FBase->FAfternoon->Editable(); }
    const TAverageWorkPefByHour& Night() const { return *FBase->FNight->Editable(); }
    TOneWayAnova& RestOneWayAnova() const { return *FBase->FRestOneWayAnova->Editable(); }
    TAreaDifferences& WorkRestAreas() const { return FBase->FWorkRestAreas; }
    TAreaDifferences& DayRestAreas() const { return FBase->FDayRestAreas; }
    TAreaDifferences& AfternoonRestAreas() const { return FBase->FAfternoonRestAreas; }
    TAreaDifferences& NightRestAreas() const { return FBase->FNightRestAreas; }
    const TAverageWorkPefByHour& WorkCurve(TarvoShiftType shift) const;
    void setRestOneWayAnovaGroup(int32_t v) const { FBase->FRestOneWayAnovaGroup = v; }

    void Initialise(int numberOfCustoms) const;
    // One reading of analysed day DayIndex; a date-time of 0 is ignored. Rest
    // days go to the rest curve, day, afternoon and night shifts to their
    // curves, and every working day (tsYes) also to the all-working curve.
    void Update(int32_t DayIndex, float Value, TDateTime cDate, TarvoShiftType shift, T3S working) const;
    void UpdateCustom(int32_t CustomIndex, int32_t DayIndex, float Value, TDateTime cDate,
        TarvoShiftType shift, T3S working) const;
    // One event: the hour of waking, going to bed, starting or ending work,
    // rounded to the nearest whole hour with half hours upwards (0 .. 24).
    void UpdateModeTimes(TarvoShiftType shift, TarvoEventType eType, TDateTime date) const;
    // The clock time of a waking.
    void UpdateMeanTimes(TarvoShiftType shift, TarvoEventType eType, TDateTime date) const;
    void Finalise() const;

    // The first timepoint test on the work, day, afternoon and night curves.
    void MarkSignificantHourlyDrops() const;
    // The second timepoint test on the same curves.
    void MarkSignificantHourlyDropsTimepointv2() const;
    // Test 1 (TimepointDrops.h): pooled day counts over the bins both curves
    // cover adequately; a single drop in a bin holding the modal waking hour
    // does not count.
    void FMarkSignificantHourlyDrops(const TAveragePefByHourReadOnly& Rest, const TAverageWorkPefByHour& Work,
        const TIntegerMaxMinModeTotalReadOnly& RestWakingTimes,
        const TIntegerMaxMinModeTotalReadOnly& WorkWakingTimes) const;
    // Test 2 (TimepointDrops.h): every bin both curves can compare, each with
    // its own day counts.
    void FMarkSignificantHourlyDropsTimepointv2(const TAveragePefByHourReadOnly& Rest,
        const TAverageWorkPefByHour& Work, const TIntegerMaxMinModeTotalReadOnly& RestWakingTimes,
        const TIntegerMaxMinModeTotalReadOnly& WorkWakingTimes) const;

    void AssignData(const TAveragePefByHourByShiftReadOnly& other) const;
    void Copy(const TAveragePefByHourByShiftReadOnly& other) const { AssignData(other); }
};

class TAveragePefByHourByShiftContainer
    : public TVaskSimpleContainerListObjectOf<TAveragePefByHourByShiftbase, TAveragePefByHourByShiftReadOnly,
          TAveragePefByHourByShift>
{
public:
    explicit TAveragePefByHourByShiftContainer(int numberOfCustoms);
};

// The whole hour of a clock time, plus 1 from half past (0 .. 24).
int32_t RoundedHourOfDay(TDateTime date);
