/*
 * Builds the average course of PEF over the waking day in two-hour steps counted from the latest
 * waking, for rest days, all working days and the day, afternoon and night shifts, and compares
 * the working curves with the rest curve. Initialise comes first, then Update for one item at a
 * time in time order, because each curve remembers the latest waking and places later items
 * relative to it. Finalise then derives the interpolated means, the areas and the range of
 * adequate steps, on which the area differences depend. The two timepoint tests also read the
 * rest-day analyses of variance, so the owner has to fill those before marking drops.
 */
#include "analysis/AveragePefByHourFromWaking.h"

#include "analysis/ContributingDays.h"
#include "analysis/ShiftMembers.h"
#include "analysis/TimepointDrops.h"
#include "foundation/core/ListIndexError.h"
#include "record/SpirometryCustom.h"
#include "record/SpirometryInterpretedReading.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int64_t TwoHours = MSecsOfTime(2, 0);

// Makes the custom-measure accumulators of one new step. The raw pointer is handed straight to
// FCustoms by UpdateItem.
TExtendedMaxMinMeanTotalSDListContainer* NewCustomList(int numberOfCustoms)
{
    auto* list = new TExtendedMaxMinMeanTotalSDListContainer();
    for (int c = 0; c < numberOfCustoms; ++c)
        list->Editable()->Add(new TExtendedMaxMinMeanTotalSDContainer());
    return list;
}

} // namespace

// Works on whole milliseconds, so the limits between steps are exact: 1 h 59 min after waking
// gives step 0, 2 h gives step 1, and 3 h 30 min gives 210 / 120, also step 1.
int32_t StepFromWaking(TDateTime wake, TDateTime date)
{
    return static_cast<int32_t>((DateTimeToMSecs(date) - DateTimeToMSecs(wake)) / TwoHours);
}

// The accessors dereference these containers without a null check, so all of them must exist from
// construction on, even while the curve is empty.
TAveragePEFByHourFromWakingBase::TAveragePEFByHourFromWakingBase()
    : FModeStartTimes(std::make_unique<TIntegerMaxMinModeTotalContainer>())
    , FModeEndTimes(std::make_unique<TIntegerMaxMinModeTotalContainer>())
    , FAverages(std::make_unique<TExtendedMaxMinMeanTotalSDListContainer>())
    , FAreas(std::make_unique<TExtendedListContainer>())
{ }

TAverageWorkPEFByHourFromWakingBase::TAverageWorkPEFByHourFromWakingBase()
    : FSignificantDrops(std::make_unique<TT3SListContainer>())
    , FSignificantDropsTimepointv2(std::make_unique<TT3SListContainer>())
    , FRequiredDropsTimepointv2(std::make_unique<TExtendedListContainer>())
{ }

// Empties the lists of both tests together with the scalar results, so that flags from an earlier
// run cannot stand beside reset counts.
void TAverageWorkPEFByHourFromWakingBase::ResetTestResults()
{
    FSignificantDrops->Editable().Clear();
    FSignificantDropsTimepointv2->Editable().Clear();
    FRequiredDropsTimepointv2->Editable().Clear();
    ResetTimepointScalars();
}

const TIntegerListReadOnly& TAveragePefByHourFromWakingReadOnly::getContributingDays(int i) const
{
    // The vector's own indexing does not check its range, so the check has to come first.
    CheckListIndex(i, static_cast<int>(FBase->FContributingDays.size()));
    return FBase->FContributingDays[i]->Locked();
}

// Expects finalised statistics. An inadequate step takes its value from the line between its
// nearest adequate neighbours: with means of 400 at step 1 and 430 at step 4, step 2 gives 400 +
// 30 * 1 / 3 = 410.
float TAveragePefByHourFromWakingReadOnly::InterpolatedMean(int step) const
{
    const TExtendedMaxMinMeanTotalSDListReadOnly& averages = Averages();
    const auto adequate = [&](int s) { return averages.getByIndex(s)->Count() >= AdequateBinReadings; };
    if (adequate(step))
        return static_cast<float>(averages.getByIndex(step)->Mean());
    int p = step - 1;
    while (p >= 0 && !adequate(p))
        --p;
    int n = step + 1;
    while (n < averages.Count() && !adequate(n))
        ++n;
    // A step before the first or after the last adequate one has a neighbour on one side only.
    // Nothing is extrapolated; the 0 marks the value as absent, and Finalise relies on that when
    // it forms the areas.
    if (p < 0 || n >= averages.Count())
        return 0;
    const Extended mp = averages.getByIndex(p)->Mean();
    const Extended mn = averages.getByIndex(n)->Mean();
    return static_cast<float>(mp + (mn - mp) * (step - p) / (n - p));
}

// --- Editing ---------------------------------------------------------------------

template <class R>
TIntegerList& TAveragePefByHourFromWakingEditing<R>::getEditableContributingDays(int i) const
{
    CheckListIndex(i, static_cast<int>(this->FBase->FContributingDays.size()));
    return this->FBase->FContributingDays[i]->Editable();
}

// Returns the curve to its state before the first item, including the remembered waking, so a new
// record cannot be placed relative to the last waking of the previous one.
template <class R> void TAveragePefByHourFromWakingEditing<R>::Initialise() const
{
    TAveragePEFByHourFromWakingBase& b = *this->FBase;
    b.FModeStartTimes->Editable()->Initialise();
    b.FModeEndTimes->Editable()->Initialise();
    b.FAreas->Editable().Clear();
    b.FAverages->Editable()->Clear();
    b.FCustoms.Clear();
    // FAverages, FCustoms and FContributingDays share the step as their index, so they have to be
    // emptied together.
    b.FContributingDays.clear();
    b.FLastWakeUp = 0;
    b.FStartIndex = -1;
    b.FEndIndex = -1;
    b.FTotalArea = 0;
    b.FTotalAreaPerHour = 0;
    b.FTotalAreaPoints = 0;
    b.FAreaAdequatePoints = 0;
}

// Handles bedtimes, wakings and work times at once; only interpreted readings and custom values go
// on to the part that finds a step. The filtering comes before the lists grow, so an ignored item
// never creates a step.
template <class R>
void TAveragePefByHourFromWakingEditing<R>::UpdateItem(
    const TSpirometryItemReadOnly& item, int32_t DayIndex, int NumberOfCustoms) const
{
    TAveragePEFByHourFromWakingBase& b = *this->FBase;
    switch (item.ItemType()) {
    case oeGoToBed:
        // 0 stands for no known waking. Until the next waking, work times, readings and custom
        // values are dropped.
        b.FLastWakeUp = 0;
        return;
    case oeWakeUp:
        b.FLastWakeUp = item.DateTime();
        return;
    case oeStartWork:
    case oeEndWork: {
        if (b.FLastWakeUp == 0)
            return;
        const int64_t ms = DateTimeToMSecs(item.DateTime()) - DateTimeToMSecs(b.FLastWakeUp);
        // Rounded to the nearest minute: 90 min 40 s is 5,440,000 ms, or 90.67 minutes, and counts
        // as 91.
        const auto minutes = static_cast<int32_t>(Round(static_cast<Extended>(ms) / MSecsPerMinute));
        auto& target = item.ItemType() == oeStartWork ? b.FModeStartTimes : b.FModeEndTimes;
        target->Editable()->Update(minutes);
        return;
    }
    case oeInterpretedReading:
        // A reading of 0 was not measured.
        if (static_cast<const TSpirometryInterpretedReadingReadOnly&>(item).Reading() == 0)
            return;
        break;
    case oeCustom:
        break;
    default:
        return;
    }
    if (b.FLastWakeUp == 0)
        return;
    const int32_t step = StepFromWaking(b.FLastWakeUp, item.DateTime());
    // Items dated two hours or more before the waking give a negative step, which cannot be used
    // as an index.
    if (step < 0)
        return;
    TExtendedMaxMinMeanTotalSDList& averages = *b.FAverages->Editable();
    // Adds every step up to the one needed, not just that one, and extends the three lists in
    // parallel. If the first reading falls in step 3, steps 0 to 2 are created empty, and their
    // count of 0 is what later marks them as gaps.
    while (averages.Count() <= step) {
        averages.Add(new TExtendedMaxMinMeanTotalSDContainer());
        // The number of custom measures is fixed when the step is created; a larger number in a
        // later call does not widen it. CustomIndex must therefore be below the number given at
        // that time.
        b.FCustoms.Add(NewCustomList(NumberOfCustoms));
        b.FContributingDays.push_back(NewContributingDayList());
    }
    if (item.ItemType() == oeInterpretedReading) {
        averages.getByIndex(step)->Update(
            static_cast<const TSpirometryInterpretedReadingReadOnly&>(item).Reading());
        // Only PEF readings count a day as contributing; a custom value leaves the day list of its
        // step unchanged.
        AddContributingDay(b.FContributingDays[step]->Editable(), DayIndex);
    } else {
        const auto& custom = static_cast<const TSpirometryCustomReadOnly&>(item);
        b.FCustoms.getByIndex(step)->Editable()->getByIndex(custom.CustomIndex())->Update(custom.Value());
    }
}

// Can be repeated as far as the areas, range and totals go, since each is reset before it is
// derived again.
template <class R> void TAveragePefByHourFromWakingEditing<R>::Finalise() const
{
    TAveragePEFByHourFromWakingBase& b = *this->FBase;
    b.FModeStartTimes->Editable()->Finalise();
    b.FModeEndTimes->Editable()->Finalise();
    const TExtendedMaxMinMeanTotalSDList& averages = *b.FAverages->Editable();
    const int steps = averages.Count();
    for (int s = 0; s < steps; ++s) {
        // The statistics are closed before the loop below reads their means through
        // InterpolatedMean.
        averages.getByIndex(s)->Finalise();
        const TExtendedMaxMinMeanTotalSDList& customs = *b.FCustoms.getByIndex(s)->Editable();
        for (int c = 0; c < customs.Count(); ++c)
            customs.getByIndex(c)->Finalise();
    }

    // Interpolated once per step, because each inner value is used by two neighbouring areas.
    std::vector<float> v(steps);
    for (int s = 0; s < steps; ++s)
        v[s] = this->InterpolatedMean(s);
    TExtendedList& areas = b.FAreas->Editable();
    areas.Clear();
    // A trapezoid two hours wide has the area (a + b) / 2 * 2, which is simply a + b: means of 400
    // and 420 give 820. An absent value at either end makes the area 0. There is one area fewer
    // than there are steps.
    for (int i = 0; i + 1 < steps; ++i)
        areas.Add(v[i] != 0 && v[i + 1] != 0 ? static_cast<Extended>(v[i]) + v[i + 1] : 0);

    // The range runs from the first to the last adequate step, gaps included, while the point
    // count leaves the gaps out. With steps 1, 2 and 4 adequate, the start is 1, the end 4 and the
    // count 3. With none adequate both indices stay -1.
    b.FStartIndex = -1;
    b.FEndIndex = -1;
    b.FAreaAdequatePoints = 0;
    for (int s = 0; s < steps; ++s)
        if (averages.getByIndex(s)->Count() >= AdequateBinReadings) {
            if (b.FStartIndex < 0)
                b.FStartIndex = s;
            b.FEndIndex = s;
            ++b.FAreaAdequatePoints;
        }

    b.FTotalArea = 0;
    b.FTotalAreaPoints = 0;
    b.FTotalAreaPerHour = 0;
    // A single adequate step encloses no area; the totals then stay 0 and the division below is
    // never reached with 0 points.
    if (b.FStartIndex >= 0 && b.FEndIndex >= 0 && b.FStartIndex != b.FEndIndex) {
        // Area i reaches to step i + 1, so the end step itself is excluded.
        for (int i = b.FStartIndex; i < b.FEndIndex; ++i)
            b.FTotalArea = static_cast<float>(b.FTotalArea + areas.getExtended(i));
        b.FTotalAreaPoints = b.FEndIndex - b.FStartIndex;
        // Each area covers two hours. Values of 400, 420 and 440 give 820 + 860 = 1680 over 2
        // areas, and 1680 / 4 = 420 per hour.
        b.FTotalAreaPerHour = b.FTotalArea / (2 * b.FTotalAreaPoints);
    }
}

// The source must not be a view of this same curve: the day lists and custom lists are cleared
// here before the source's are read.
template <class R>
void TAveragePefByHourFromWakingEditing<R>::AssignCurve(
    const TAveragePefByHourFromWakingReadOnly& other) const
{
    TAveragePEFByHourFromWakingBase& b = *this->FBase;
    b.FTotalArea = other.TotalArea();
    b.FTotalAreaPerHour = other.TotalAreaPerHour();
    b.FTotalAreaPoints = other.TotalAreaPoints();
    b.FAreaAdequatePoints = other.AreaAdequatePoints();
    b.FStartIndex = other.StartIndex();
    b.FEndIndex = other.EndIndex();
    b.FLastWakeUp = other.LastWakeUp();
    b.FContributingDays.clear();
    // Counts by the averages and reads the day lists, which relies on both having one entry per
    // step.
    for (int s = 0; s < other.StepCount(); ++s) {
        b.FContributingDays.push_back(NewContributingDayList());
        b.FContributingDays.back()->Editable().Copy(other.getContributingDays(s));
    }
    b.FAverages->Editable()->Copy(other.Averages());
    b.FCustoms.Clear();
    for (int s = 0; s < other.Customs().Count(); ++s) {
        auto* list = new TExtendedMaxMinMeanTotalSDListContainer();
        list->Editable()->Copy(*other.Customs().getByIndex(s)->Locked());
        b.FCustoms.Add(list);
    }
    b.FAreas->Editable().Copy(other.Areas());
    b.FModeStartTimes->Editable()->Copy(other.ModeStartTimes());
    b.FModeEndTimes->Editable()->Copy(other.ModeEndTimes());
}

// The member templates are defined in this file only and the header declares these two
// instantiations extern, so other units link against the ones made here. A further read-only type
// would need its own line.
template class TAveragePefByHourFromWakingEditing<TAveragePefByHourFromWakingReadOnly>;
template class TAveragePefByHourFromWakingEditing<TAverageWorkPefByHourFromWakingReadOnly>;

void TAverageWorkPefByHourFromWaking::Initialise() const
{
    // The base version must be named; an unqualified call would call this method again without
    // end.
    TAveragePefByHourFromWakingEditing::Initialise();
    WorkBase().ResetTestResults();
}

void TAverageWorkPefByHourFromWaking::AssignData(const TAverageWorkPefByHourFromWakingReadOnly& other) const
{
    TAverageWorkPEFByHourFromWakingBase& b = WorkBase();
    b.FSignificantDrops->Editable().Copy(other.SignificantDrops());
    b.FSignificantDropsTimepointv2->Editable().Copy(other.SignificantDropsTimepointv2());
    b.FRequiredDropsTimepointv2->Editable().Copy(other.RequiredDropsTimepointv2());
    b.FWakeDropsOnly = other.WakeDropsOnly();
    b.FNumDrops = other.NumDrops();
    b.FNumDropComparisons = other.NumDropComparisons();
    b.FNumNonWakingDropComparisons = other.NumDropComparisons();
    b.FTimepointPositive = other.TimepointPositive();
    b.FTProb = other.TProb();
    b.FTStat = other.TStat();
    b.FDrop = other.Drop();
    b.FNumDropsTimepointv2 = other.NumDropsTimepointv2();
    b.FNumDropComparisonsTimepointv2 = other.NumDropComparisonsTimepointv2();
    b.FTimepointPositivev2 = other.TimepointPositivev2();
    b.FTProbTimepointv2 = other.TProbTimepointv2();
    b.FTStatTimepointv2 = other.TStatTimepointv2();
    // The curve part is shared with the rest curve, which has no test results, so it is copied
    // separately from the fields above.
    AssignCurve(other);
}

// Both curves must be finalised first, since their ranges and areas are read here. A positive
// difference means the rest curve lies higher. With rest adequate from 0 to 6 and work from 1 to
// 5, areas 1 to 4 are filled and the points are 4.
void TAverageWorkPefByHourFromWaking::calcAreaDifferences(
    const TAveragePefByHourFromWakingReadOnly& rest, TAreaDifferences& areaDifs) const
{
    areaDifs.Reset(std::min(rest.StepCount(), StepCount()));
    const int start = std::max(rest.StartIndex(), StartIndex());
    const int end = std::min(rest.EndIndex(), EndIndex());
    // Without an overlap of at least two steps the differences stay as Reset left them, and no
    // points are set.
    if (start < 0 || end < 0 || start >= end)
        return;
    for (int s = start; s < end; ++s)
        areaDifs.Fill(s, rest.Areas().getExtended(s) - Areas().getExtended(s));
    areaDifs.SetPoints(end - start);
}

// --- By shift ----------------------------------------------------------------------

TAveragePefByHourFromWakingByShiftBase::TAveragePefByHourFromWakingByShiftBase()
    : FRest(std::make_unique<TAveragePefByHourFromWakingContainer>())
    , FDay(std::make_unique<TAverageWorkPefByHourFromWakingContainer>())
    , FNight(std::make_unique<TAverageWorkPefByHourFromWakingContainer>())
    , FAfternoon(std::make_unique<TAverageWorkPefByHourFromWakingContainer>())
    , FWork(std::make_unique<TAverageWorkPefByHourFromWakingContainer>())
    , FRestOneWayAnova(std::make_unique<TOneWayAnovaContainer>())
    , FRestOneWayAnovaExcludingWakingReading(std::make_unique<TOneWayAnovaContainer>())
{ }

// A blank day is not caught here; it falls through to WorkCurve, which raises the error.
const TAveragePefByHourFromWakingReadOnly& TAveragePefByHourFromWakingByShiftReadOnly::Curve(
    TarvoShiftType shift) const
{
    if (shift == osRest)
        return Rest();
    return WorkCurve(shift);
}

const TAverageWorkPefByHourFromWakingReadOnly& TAveragePefByHourFromWakingByShiftReadOnly::WorkCurve(
    TarvoShiftType shift) const
{
    // The arguments are told apart by position: all work, day, afternoon, night. The three calls
    // of OfWorkShift in this file must keep the same order.
    return *OfWorkShift(shift, FBase->FWork, FBase->FDay, FBase->FAfternoon, FBase->FNight)->Locked();
}

const TAreaDifferences& TAveragePefByHourFromWakingByShiftReadOnly::RestAreas(TarvoShiftType shift) const
{
    return OfWorkShift(shift, FBase->FWorkRestAreas, FBase->FDayRestAreas, FBase->FAfternoonRestAreas,
        FBase->FNightRestAreas);
}

const TAverageWorkPefByHourFromWaking& TAveragePefByHourFromWakingByShift::WorkCurve(
    TarvoShiftType shift) const
{
    return *OfWorkShift(shift, FBase->FWork, FBase->FDay, FBase->FAfternoon, FBase->FNight)->Editable();
}

// The two rest-day analyses of variance are not reset here; they belong to the owner that fills
// them.
void TAveragePefByHourFromWakingByShift::Initialise() const
{
    Rest().Initialise();
    Work().Initialise();
    Day().Initialise();
    Afternoon().Initialise();
    Night().Initialise();
    for (TAreaDifferences* a : {&WorkRestAreas(), &DayRestAreas(), &AfternoonRestAreas(), &NightRestAreas()})
        a->Clear();
}

void TAveragePefByHourFromWakingByShift::Update(TarvoShiftType shift, T3S Working, int32_t DayIndex,
    int NumberOfCustoms, const TSpirometryItemReadOnly& item) const
{
    // Each curve keeps its own latest waking, so all five must hear of wakings and bedtimes
    // whatever the shift. If only the matching curve were told, another could place later readings
    // relative to an outdated waking or drop them.
    if (item.ItemType() == oeWakeUp || item.ItemType() == oeGoToBed) {
        Rest().UpdateItem(item, DayIndex, NumberOfCustoms);
        Work().UpdateItem(item, DayIndex, NumberOfCustoms);
        Day().UpdateItem(item, DayIndex, NumberOfCustoms);
        Afternoon().UpdateItem(item, DayIndex, NumberOfCustoms);
        Night().UpdateItem(item, DayIndex, NumberOfCustoms);
        return;
    }
    // The working state and the shift are judged separately. A reading on a working day with a day
    // shift enters both the work and the day curve; one whose state is neither tsYes nor tsNo
    // enters neither work nor rest, but still reaches the curve of its shift.
    if (Working == tsYes)
        Work().UpdateItem(item, DayIndex, NumberOfCustoms);
    else if (Working == tsNo)
        Rest().UpdateItem(item, DayIndex, NumberOfCustoms);
    if (IsDayAfternoonOrNight(shift))
        WorkCurve(shift).UpdateItem(item, DayIndex, NumberOfCustoms);
}

// Leaves the area differences alone; they are worked out by calcAreaDifferences, which needs the
// curves finalised here.
void TAveragePefByHourFromWakingByShift::Finalise() const
{
    Rest().Finalise();
    Work().Finalise();
    Day().Finalise();
    Afternoon().Finalise();
    Night().Finalise();
}

void TAveragePefByHourFromWakingByShift::MarkSignificantHourlyDrops() const
{
    // The qualified call picks the read-only accessor, which the editable Rest of this class would
    // otherwise hide.
    const TAveragePefByHourFromWakingReadOnly& rest = TAveragePefByHourFromWakingByShiftReadOnly::Rest();
    for (const TAverageWorkPefByHourFromWaking* work : {&Work(), &Day(), &Afternoon(), &Night()})
        FMarkSignificantHourlyDrops(rest, *work);
}

void TAveragePefByHourFromWakingByShift::MarkSignificantHourlyDropsTimepointv2() const
{
    const TAveragePefByHourFromWakingReadOnly& rest = TAveragePefByHourFromWakingByShiftReadOnly::Rest();
    for (const TAverageWorkPefByHourFromWaking* work : {&Work(), &Day(), &Afternoon(), &Night()})
        FMarkSignificantHourlyDropsTimepointv2(rest, *work);
}

void TAveragePefByHourFromWakingByShift::FMarkSignificantHourlyDrops(
    const TAveragePefByHourFromWakingReadOnly& localRest,
    const TAverageWorkPefByHourFromWaking& localWork) const
{
    // Here the waking step takes part in the comparison, so the analysis of variance that includes
    // it is used; the second test leaves the step out and uses the other one.
    const TDropMarks marks = MarkDrops(localRest, localWork, RestOneWayAnovaReadOnly(),
        {.waking = TWakingDrops::LastDropUpToFirstAdequateStep});
    TT3SList& flags = localWork.EditableSignificantDrops();
    // Cleared first, so that a repeated run replaces the flags instead of appending to them.
    flags.Clear();
    for (T3S flag : marks.flags)
        flags.Add(flag);
    localWork.setTimepointMarks(TTimepointTest::First, marks);
}

void TAveragePefByHourFromWakingByShift::FMarkSignificantHourlyDropsTimepointv2(
    const TAveragePefByHourFromWakingReadOnly& localRest,
    const TAverageWorkPefByHourFromWaking& localWork) const
{
    // The waking step is never compared.
    const TDropMarks marks = MarkDrops(localRest, localWork, RestOneWayAnovaExcludingWakingReadingReadOnly(),
        {.test = TTimepointTest::Second, .firstBin = 1});
    // Flags and required drops are filled in step with each other, so the same index in both lists
    // means the same step from waking.
    TT3SList& flags = localWork.EditableSignificantDropsTimepointv2();
    TExtendedList& required = localWork.EditableRequiredDropsTimepointv2();
    flags.Clear();
    required.Clear();
    for (std::size_t step = 0; step < marks.flags.size(); ++step) {
        flags.Add(marks.flags[step]);
        required.Add(marks.required[step]);
    }
    localWork.setTimepointMarks(TTimepointTest::Second, marks);
}

// Copies the analyses of variance and the area differences along with the curves, so the copy need
// not be finalised or tested again. As in AssignCurve, the source must be a different object.
void TAveragePefByHourFromWakingByShift::AssignData(
    const TAveragePefByHourFromWakingByShiftReadOnly& other) const
{
    Rest().Copy(other.Rest());
    Work().Copy(other.Work());
    Day().Copy(other.Day());
    Afternoon().Copy(other.Afternoon());
    Night().Copy(other.Night());
    RestOneWayAnova().Copy(other.RestOneWayAnovaReadOnly());
    RestOneWayAnovaExcludingWakingReading().Copy(other.RestOneWayAnovaExcludingWakingReadingReadOnly());
    WorkRestAreas().Assign(other.WorkRestAreas());
    DayRestAreas().Assign(other.DayRestAreas());
    AfternoonRestAreas().Assign(other.AfternoonRestAreas());
    NightRestAreas().Assign(other.NightRestAreas());
}
