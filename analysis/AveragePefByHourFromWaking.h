#pragma once

#include "analysis/AveragePefByHour.h"
#include "analysis/TimepointScalars.h"
#include "foundation/core/ExtendedMaxMinMeanTotalSDLists.h"
#include "foundation/core/IntegerMaxMinModeTotal.h"
#include "foundation/core/OneWayAnova.h"
#include "foundation/core/VaskTypedLists.h"
#include "record/SpirometryItem.h"
#include "record/TarvoEnumerations.h"

#include <memory>
#include <vector>

// The average course of PEF over the waking day: every reading after a
// waking falls into a two-hour step counted from that waking (step 0 the
// first two hours), as many steps as the readings need. Going to bed forgets
// the waking; readings with no known waking are ignored, and so are readings
// of 0 (not measured). Each step keeps the PEF statistics, the custom-measure
// statistics and the contributing days; the curve also keeps the minutes from
// waking to starting and ending work, the trapezoid areas between steps (no
// wrap) and the total area over the adequate steps.

class TAveragePEFByHourFromWakingBase : public TVaskSimpleBaseListObject
{
public:
    TAveragePEFByHourFromWakingBase();

    TDateTime FLastWakeUp = 0;
    std::unique_ptr<TIntegerMaxMinModeTotalContainer> FModeStartTimes;
    std::unique_ptr<TIntegerMaxMinModeTotalContainer> FModeEndTimes;
    std::unique_ptr<TExtendedMaxMinMeanTotalSDListContainer> FAverages;
    TExtendedMaxMinMeanTotalSDListOfLists FCustoms;
    // Per step, each day once, ascending (ContributingDays.h).
    std::vector<std::unique_ptr<TIntegerListContainer>> FContributingDays;
    int32_t FStartIndex = -1;
    int32_t FEndIndex = -1;
    // Area i lies between step i and step i + 1.
    std::unique_ptr<TExtendedListContainer> FAreas;
    float FTotalArea = 0;
    float FTotalAreaPerHour = 0;
    int32_t FTotalAreaPoints = 0;
    int32_t FAreaAdequatePoints = 0;
};

class TAverageWorkPEFByHourFromWakingBase : public TAveragePEFByHourFromWakingBase, public TTimepointScalars
{
public:
    TAverageWorkPEFByHourFromWakingBase();

    std::unique_ptr<TT3SListContainer> FSignificantDrops;
    std::unique_ptr<TT3SListContainer> FSignificantDropsTimepointv2;
    // -1 where the step was not compared.
    std::unique_ptr<TExtendedListContainer> FRequiredDropsTimepointv2;

    void ResetTestResults();
};

class TAveragePefByHourFromWakingReadOnly : public TVaskSimpleAccessListObject
{
public:
    explicit TAveragePefByHourFromWakingReadOnly(TAveragePEFByHourFromWakingBase* base)
        : FBase(base)
    { }

    // One accumulator per step.
    const TExtendedMaxMinMeanTotalSDListReadOnly& Averages() const { return *FBase->FAverages->Locked(); }
    int StepCount() const { return FBase->FAverages->Count(); }
    // Per step, one accumulator per custom measure.
    const TExtendedMaxMinMeanTotalSDListOfLists& Customs() const { return FBase->FCustoms; }
    const TExtendedListReadOnly& Areas() const { return FBase->FAreas->Locked(); }
    // A step outside the list raises the list's index error.
    const TIntegerListReadOnly& getContributingDays(int i) const;
    float TotalArea() const { return FBase->FTotalArea; }
    float TotalAreaPerHour() const { return FBase->FTotalAreaPerHour; }
    int32_t TotalAreaPoints() const { return FBase->FTotalAreaPoints; }
    int32_t AreaAdequatePoints() const { return FBase->FAreaAdequatePoints; }
    int32_t StartIndex() const { return FBase->FStartIndex; }
    int32_t EndIndex() const { return FBase->FEndIndex; }
    TDateTime LastWakeUp() const { return FBase->FLastWakeUp; }
    // Minutes from waking to the start and to the end of work.
    const TIntegerMaxMinModeTotalReadOnly& ModeStartTimes() const
    {
        return *FBase->FModeStartTimes->Locked();
    }
    const TIntegerMaxMinModeTotalReadOnly& ModeEndTimes() const { return *FBase->FModeEndTimes->Locked(); }
    bool ABCPositive() const { return FBase->FTotalAreaPerHour >= 15; }

    // The step's mean when adequate, else the linear interpolation between the
    // nearest adequate steps below and above it; 0 when either is missing.
    float InterpolatedMean(int step) const;

protected:
    TAveragePEFByHourFromWakingBase* FBase;
};

class TAverageWorkPefByHourFromWaking;

class TAverageWorkPefByHourFromWakingReadOnly
    : public TAveragePefByHourFromWakingReadOnly,
      public TTimepointScalarsReadOnly<TAverageWorkPefByHourFromWakingReadOnly>
{
    friend class TTimepointScalarsReadOnly<TAverageWorkPefByHourFromWakingReadOnly>;
    friend class TTimepointScalarsEditing<TAverageWorkPefByHourFromWaking>;

public:
    explicit TAverageWorkPefByHourFromWakingReadOnly(TAverageWorkPEFByHourFromWakingBase* base)
        : TAveragePefByHourFromWakingReadOnly(base)
    { }

    // End + 1 entries after a test that got that far, else none.
    const TT3SListReadOnly& SignificantDrops() const { return WorkBase().FSignificantDrops->Locked(); }
    const TT3SListReadOnly& SignificantDropsTimepointv2() const
    {
        return WorkBase().FSignificantDropsTimepointv2->Locked();
    }
    const TExtendedListReadOnly& RequiredDropsTimepointv2() const
    {
        return WorkBase().FRequiredDropsTimepointv2->Locked();
    }

protected:
    TAverageWorkPEFByHourFromWakingBase& WorkBase() const
    {
        return static_cast<TAverageWorkPEFByHourFromWakingBase&>(*FBase);
    }
};

template <class TReadOnly> class TAveragePefByHourFromWakingEditing : public TReadOnly
{
public:
    using TReadOnly::TReadOnly;

    TExtendedMaxMinMeanTotalSDList& EditableAverages() const { return *this->FBase->FAverages->Editable(); }
    TExtendedList& EditableAreas() const { return this->FBase->FAreas->Editable(); }
    TIntegerList& getEditableContributingDays(int i) const;
    void setTotalArea(float v) const { this->FBase->FTotalArea = v; }
    void setTotalAreaPerHour(float v) const { this->FBase->FTotalAreaPerHour = v; }
    void setTotalAreaPoints(int32_t v) const { this->FBase->FTotalAreaPoints = v; }
    void setAreaAdequatePoints(int32_t v) const { this->FBase->FAreaAdequatePoints = v; }
    void setStartIndex(int32_t v) const { this->FBase->FStartIndex = v; }
    void setEndIndex(int32_t v) const { this->FBase->FEndIndex = v; }

    void Initialise() const;
    // Going to bed forgets the waking, a waking sets it; starts and ends of
    // work add their whole minutes from waking; readings other than 0 and
    // custom values go to their step. Other items are ignored.
    void UpdateItem(const TSpirometryItemReadOnly& item, int32_t DayIndex, int NumberOfCustoms) const;
    void Finalise() const;

protected:
    void AssignCurve(const TAveragePefByHourFromWakingReadOnly& other) const;
};

class TAveragePefByHourFromWaking
    : public TAveragePefByHourFromWakingEditing<TAveragePefByHourFromWakingReadOnly>
{
public:
    using TAveragePefByHourFromWakingEditing::TAveragePefByHourFromWakingEditing;
    void AssignData(const TAveragePefByHourFromWakingReadOnly& other) const { AssignCurve(other); }
    void Copy(const TAveragePefByHourFromWakingReadOnly& other) const { AssignData(other); }
};

class TAverageWorkPefByHourFromWaking
    : public TAveragePefByHourFromWakingEditing<TAverageWorkPefByHourFromWakingReadOnly>,
      public TTimepointScalarsEditing<TAverageWorkPefByHourFromWaking>
{
public:
    using TAveragePefByHourFromWakingEditing::TAveragePefByHourFromWakingEditing;

    // Also empties the test flags and required drops and resets every scalar
    // test result.
    void Initialise() const;
    void AssignData(const TAverageWorkPefByHourFromWakingReadOnly& other) const;
    void Copy(const TAverageWorkPefByHourFromWakingReadOnly& other) const { AssignData(other); }

    TT3SList& EditableSignificantDrops() const { return WorkBase().FSignificantDrops->Editable(); }
    TT3SList& EditableSignificantDropsTimepointv2() const
    {
        return WorkBase().FSignificantDropsTimepointv2->Editable();
    }
    TExtendedList& EditableRequiredDropsTimepointv2() const
    {
        return WorkBase().FRequiredDropsTimepointv2->Editable();
    }

    // Area of the rest curve minus the area of this curve, step by step,
    // over the overlap of the two curves' adequate steps.
    void calcAreaDifferences(
        const TAveragePefByHourFromWakingReadOnly& rest, TAreaDifferences& areaDifs) const;
};

class TAveragePefByHourFromWakingContainer
    : public TVaskSimpleContainerListObjectOf<TAveragePEFByHourFromWakingBase,
          TAveragePefByHourFromWakingReadOnly, TAveragePefByHourFromWaking>
{ };

class TAverageWorkPefByHourFromWakingContainer
    : public TVaskSimpleContainerListObjectOf<TAverageWorkPEFByHourFromWakingBase,
          TAverageWorkPefByHourFromWakingReadOnly, TAverageWorkPefByHourFromWaking>
{ };

// The five curves from waking of a record, the rest-day analyses of variance
// by step with and without the waking step (filled by the owner), the areas
// between each working curve and the rest curve, and the two timepoint tests.
class TAveragePefByHourFromWakingByShiftBase : public TVaskSimpleBaseListObject
{
public:
    TAveragePefByHourFromWakingByShiftBase();

    std::unique_ptr<TAveragePefByHourFromWakingContainer> FRest;
    std::unique_ptr<TAverageWorkPefByHourFromWakingContainer> FDay;
    std::unique_ptr<TAverageWorkPefByHourFromWakingContainer> FNight;
    std::unique_ptr<TAverageWorkPefByHourFromWakingContainer> FAfternoon;
    std::unique_ptr<TAverageWorkPefByHourFromWakingContainer> FWork;
    std::unique_ptr<TOneWayAnovaContainer> FRestOneWayAnova;
    std::unique_ptr<TOneWayAnovaContainer> FRestOneWayAnovaExcludingWakingReading;
    TAreaDifferences FWorkRestAreas;
    TAreaDifferences FDayRestAreas;
    TAreaDifferences FAfternoonRestAreas;
    TAreaDifferences FNightRestAreas;
};

class TAveragePefByHourFromWakingByShiftReadOnly : public TVaskSimpleAccessListObject
{
public:
    explicit TAveragePefByHourFromWakingByShiftReadOnly(TAveragePefByHourFromWakingByShiftBase* base)
        : FBase(base)
    { }

    const TAveragePefByHourFromWakingReadOnly& Rest() const { return *FBase->FRest->Locked(); }
    const TAverageWorkPefByHourFromWakingReadOnly& Work() const { return *FBase->FWork->Locked(); }
    const TAverageWorkPefByHourFromWakingReadOnly& Day() const { return *FBase->FDay->Locked(); }
    const TAverageWorkPefByHourFromWakingReadOnly& Afternoon() const { return *FBase->FAfternoon->Locked(); }
    const TAverageWorkPefByHourFromWakingReadOnly& Night() const { return *FBase->FNight->Locked(); }
    const TAreaDifferences& WorkRestAreas() const { return FBase->FWorkRestAreas; }
    const TAreaDifferences& DayRestAreas() const { return FBase->FDayRestAreas; }
    const TAreaDifferences& AfternoonRestAreas() const { return FBase->FAfternoonRestAreas; }
    const TAreaDifferences& NightRestAreas() const { return FBase->FNightRestAreas; }
    // The curve of a kind of day: osRest, osGenericWork (every working day),
    // osDay, osAfternoon or osNight; a blank day raises ERangeError.
    const TAveragePefByHourFromWakingReadOnly& Curve(TarvoShiftType shift) const;
    // The curve of a working shift, osGenericWork included; a rest or blank
    // day raises ERangeError.
    const TAverageWorkPefByHourFromWakingReadOnly& WorkCurve(TarvoShiftType shift) const;
    // The areas between a working shift's curve and the rest curve, for the
    // shifts of WorkCurve.
    const TAreaDifferences& RestAreas(TarvoShiftType shift) const;
    const TOneWayAnovaReadOnly& RestOneWayAnovaReadOnly() const { return *FBase->FRestOneWayAnova->Locked(); }
    const TOneWayAnovaReadOnly& RestOneWayAnovaExcludingWakingReadingReadOnly() const
    {
        return *FBase->FRestOneWayAnovaExcludingWakingReading->Locked();
    }

protected:
    TAveragePefByHourFromWakingByShiftBase* FBase;
};

class TAveragePefByHourFromWakingByShift : public TAveragePefByHourFromWakingByShiftReadOnly
{
public:
    using TAveragePefByHourFromWakingByShiftReadOnly::TAveragePefByHourFromWakingByShiftReadOnly;

    const TAveragePefByHourFromWaking& Rest() const { return *FBase->FRest->Editable(); }
    const TAverageWorkPefByHourFromWaking& Work() const { return *FBase->FWork->Editable(); }
    const TAverageWorkPefByHourFromWaking& Day() const { return *FBase->FDay->Editable(); }
    const TAverageWorkPefByHourFromWaking& Afternoon() const { return *FBase->FAfternoon->Editable(); }
    const TAverageWorkPefByHourFromWaking& Night() const { return *FBase->FNight->Editable(); }
    TOneWayAnova& RestOneWayAnova() const { return *FBase->FRestOneWayAnova->Editable(); }
    TOneWayAnova& RestOneWayAnovaExcludingWakingReading() const
    {
        return *FBase->FRestOneWayAnovaExcludingWakingReading->Editable();
    }
    TAreaDifferences& WorkRestAreas() const { return FBase->FWorkRestAreas; }
    TAreaDifferences& DayRestAreas() const { return FBase->FDayRestAreas; }
    TAreaDifferences& AfternoonRestAreas() const { return FBase->FAfternoonRestAreas; }
    TAreaDifferences& NightRestAreas() const { return FBase->FNightRestAreas; }
    const TAverageWorkPefByHourFromWaking& WorkCurve(TarvoShiftType shift) const;

    void Initialise() const;
    // One item of analysed day DayIndex: wakings and goings to bed reach all
    // five curves; other items the work (tsYes) or rest (tsNo) curve and the
    // curve of a day, afternoon or night shift.
    void Update(TarvoShiftType shift, T3S Working, int32_t DayIndex, int NumberOfCustoms,
        const TSpirometryItemReadOnly& item) const;
    void Finalise() const;

    // Test 1 (TimepointDrops.h) on the work, day, afternoon and night
    // curves: day counts pooled over the compared steps; the last drop
    // decides whether only the waking step dropped.
    void MarkSignificantHourlyDrops() const;
    // Test 2: from step 1 on, each step with its own day counts.
    void MarkSignificantHourlyDropsTimepointv2() const;
    void FMarkSignificantHourlyDrops(const TAveragePefByHourFromWakingReadOnly& localRest,
        const TAverageWorkPefByHourFromWaking& localWork) const;
    void FMarkSignificantHourlyDropsTimepointv2(const TAveragePefByHourFromWakingReadOnly& localRest,
        const TAverageWorkPefByHourFromWaking& localWork) const;

    void AssignData(const TAveragePefByHourFromWakingByShiftReadOnly& other) const;
    void Copy(const TAveragePefByHourFromWakingByShiftReadOnly& other) const { AssignData(other); }
};

class TAveragePefByHourFromWakingByShiftContainer
    : public TVaskSimpleContainerListObjectOf<TAveragePefByHourFromWakingByShiftBase,
          TAveragePefByHourFromWakingByShiftReadOnly, TAveragePefByHourFromWakingByShift>
{ };

// The two-hour step from waking of a date-time (whole periods, towards zero);
// negative more than two hours before the waking.
int32_t StepFromWaking(TDateTime wake, TDateTime date);

extern template class TAveragePefByHourFromWakingEditing<TAveragePefByHourFromWakingReadOnly>;
extern template class TAveragePefByHourFromWakingEditing<TAverageWorkPefByHourFromWakingReadOnly>;
