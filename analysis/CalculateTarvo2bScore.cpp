/*
 * Turns the days of one record into averages, curves, comparisons of work with rest, and scores.
 * Calculate takes over the days, Initialise empties the accumulators, Pass walks the readings and
 * events day by day to fill them, and Finalise derives what needs complete totals. Finalise also
 * runs after a failed or empty pass. Its steps build on one another: averages, then rest and work
 * differences, then quality, and last the shift to report and the scores. The loops here skip
 * readings of 0.
 */
#include "analysis/CalculateTarvo2bScore.h"

#include "analysis/AnalysisDumps.h"
#include "analysis/HourBins.h"
#include "analysis/ShiftMembers.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/TellUser.h"
#include "record/SpirometryCustom.h"
#include "record/SpirometryInterpretedReading.h"

#include <vector>

namespace {

// Readings up to and including this long after the last waking are left out of the no-wake curves.
constexpr int64_t NoWakeWindowMSecs = 90 * int64_t(MSecsPerMinute);
constexpr int64_t StepMSecs = 2 * int64_t(MSecsPerHour);

} // namespace

// Scores each work shift, lets ChooseWorkShiftToReport pick one, and then points at that shift's
// curve and areas. The pointers lead into hours and fromWake, so both must outlive their use
// through this object.
void TCalculateWorkShiftToReport::Calculate(const TAveragePefByHourByShiftReadOnly& hours,
    const TAveragePefByHourFromWakingByShiftReadOnly& fromWake, const TTarvoQuality& quality,
    const TShiftData& shiftData)
{
    // A positive result counts only if its quality is good too; each row adds the shift's number
    // of readings. The rows stand in the order day, afternoon, night.
    const std::array<TShiftReportScore, 3> scores{{
        {hours.Day().TimepointPositive() == tsYes && quality.TimepointDay().Quality(),
            hours.DayRestAreas().ABCPositive() && quality.ABCDay().Quality(), shiftData.DayPef().Count()},
        {hours.Afternoon().TimepointPositive() == tsYes && quality.TimepointAfternoon().Quality(),
            hours.AfternoonRestAreas().ABCPositive() && quality.ABCAfternoon().Quality(),
            shiftData.AfternoonPef().Count()},
        {hours.Night().TimepointPositive() == tsYes && quality.TimepointNight().Quality(),
            hours.NightRestAreas().ABCPositive() && quality.ABCNight().Quality(),
            shiftData.NightPef().Count()},
    }};
    FShiftType = ChooseWorkShiftToReport(shiftData.WorkPef().Count(), scores);
    FAverageHour = &hours.WorkCurve(FShiftType);
    FAreaDifferences = &hours.RestAreas(FShiftType);
    FAreaDifferencesFromWake = &fromWake.RestAreas(FShiftType);
    FTimepointQuality =
        OfShift(FShiftType, quality.TimepointDay(), quality.TimepointAfternoon(), quality.TimepointNight());
    FABCQuality = OfShift(FShiftType, quality.ABCDay(), quality.ABCAfternoon(), quality.ABCNight());
}

TCalculateTarvo2bScore::TCalculateTarvo2bScore()
    : FInterpreter(std::make_unique<TInterpreter>())
{ }

TCalculateTarvo2bScore::~TCalculateTarvo2bScore() = default;

int TCalculateTarvo2bScore::CustomCount() const
{
    return FCustomTimelines != nullptr ? FCustomTimelines->Count() : 0;
}

// Interpreting comes first, since it yields the days. It stands outside the try block of the other
// overload, so an exception from it reaches the caller. The address of p's custom timelines is
// kept, so p must stay alive as long as this object may count them.
void TCalculateTarvo2bScore::Calculate(const TSpirometryRecordReadOnly& p, IProcessUserMessage* messages)
{
    FInterpreter->Interpret(p, messages);
    Calculate(*FInterpreter->PseudoDays(), &p.Demographic().CustomTimelinesReadOnly(), messages);
}

// An Exception raised while calculating is told to the user and goes no further; another kind of
// exception passes on to the caller.
void TCalculateTarvo2bScore::Calculate(const TPseudoDayListReadOnly& days,
    const TCustomTimelineListReadOnly* customTimelines, IProcessUserMessage* messages)
{
    FPseudoDayList.Editable().Copy(days);
    FCustomTimelines = customTimelines;
    FDataValid = false;
    try {
        try {
            Initialise();
            Pass();
            FDataValid = true;
        } catch (...) {
            // The finalisation runs after the pass in every case.
            try {
                Finalise();
            } catch (const Exception&) {
                // The first failure is the one reported.
            }
            throw;
        }
        Finalise();
    } catch (const Exception& e) {
        TellUser(messages, QStringLiteral("Unexpected Calculation Error"),
            QStringLiteral(
                "An unexpected error has occurred while analysing the spirometry data. The message "
                "returned is: ")
                + e.Message());
    }
}

// Clears the accumulators, so that one object can calculate again. The days must already be
// copied, as the periods are set up from them.
void TCalculateTarvo2bScore::Initialise()
{
    FNarel = FNarelDay = FNarelAfternoon = FNarelNight = {};
    FScores = {};
    FAverageShift.Initialise();
    FExtremeValues.Clear();
    FExtremeValues.setLimits(0, 0);
    FXYAnalysis.Editable()->Initialise();
    FNumberFrequencies.Ones().Initialise();
    FNumberFrequencies.Tens().Initialise();
    FPeriods.Editable()->Initialise(PseudoDays());
    // No days yet; Pass prepares the list again with the real number, and a record without days
    // keeps it empty.
    FAverageDay.Editable()->Prepare(0, CustomCount());
    FAverageDayOfPeriod.Initialise();
    FComplexes.Editable()->Clear();
    FAverageHour.Editable()->Initialise(CustomCount());
    // Pass does not feed custom values to these curves, so they get no slots for them.
    FAverageHourNoWakeReadings.Editable()->Initialise(0);
    FAverageHourFromWake.Editable()->Initialise();
}

// Gives the day's spread of PEF as a percentage of the record's mean reading (WR) and of the
// predicted value (P). With a highest reading of 450, a lowest of 360, a mean of 400 and a
// predicted value of 500, WR is 22.5 and P is 18. A divisor that is not positive leaves its figure
// at its default.
TDVTypes TCalculateTarvo2bScore::GetPefsDV(int index) const
{
    const TExtendedMaxMinMeanTotalSDReadOnly& pef = AverageDay().getByIndex(index).PEF();
    const Extended range = pef.Max() - pef.Min();
    TDVTypes dv;
    const Extended mean = XYAnalysis().MeanY();
    if (mean > 0)
        dv.WR = static_cast<float>(range * 100 / mean);
    const float predicted = PseudoDays().Predicted();
    if (predicted > 0)
        dv.P = static_cast<float>(range * 100 / predicted);
    return dv;
}

// Goes over the readings twice: first for the statistics of the whole record, then day by day for
// the rest. The second round needs the first, for the limits of extreme values and for the mean in
// GetPefsDV.
void TCalculateTarvo2bScore::Pass()
{
    const TPseudoDayListReadOnly& days = PseudoDays();
    const int dayCount = days.Count();
    if (dayCount == 0)
        return;
    const int customs = CustomCount();
    TAverageEverythingByDayList& averageDay = *FAverageDay.Editable();
    averageDay.Prepare(dayCount, customs);

    TXYAnalysis& xy = *FXYAnalysis.Editable();
    days.SyncLinearList();
    const TSpirometryItemReadOnlyObjectListReadOnly& flat = days.Linearlist();
    for (int k = 0; k < flat.Count(); ++k) {
        const TSpirometryItemReadOnly& item = flat.getSpirometryReadOnly(k);
        if (item.ItemType() == oeInterpretedReading && item.AsInterpretedReading().Reading() != 0)
            xy.Update(item.DateTime(), item.AsInterpretedReading().Reading());
    }
    xy.Finalise();
    // Each limit is chosen on its own: one set with the days wins, and 0 means not set, so a lower
    // limit of 200 with an upper of 0 pairs 200 with the upper limit calculated from the readings.
    FExtremeValues.setLimits(
        days.LowerReadingLimit() != 0 ? days.LowerReadingLimit() : static_cast<float>(xy.Lower95SDNormalY()),
        days.UpperReadingLimit() != 0 ? days.UpperReadingLimit() : static_cast<float>(xy.Upper95SDNormalY()));

    const KDFReadingType readingType = days.ReadingType();
    const TAveragePefByHourByShift& hours = *FAverageHour.Editable();
    const TAveragePefByHourByShift& noWake = *FAverageHourNoWakeReadings.Editable();
    const TAveragePefByHourFromWakingByShift& fromWake = *FAverageHourFromWake.Editable();
    TPeriodLengthsByShift& lengths = FAverageShift.EditablePeriodLengths();

    // Files the length of a finished run of days with one shift. Other shifts are passed over;
    // rest is counted by closeWorkingRun.
    auto closeShiftRun = [&lengths](TarvoShiftType shift, int length) {
        if (shift == osDay)
            lengths.EditableDay().Update(length);
        else if (shift == osAfternoon)
            lengths.EditableAfternoon().Update(length);
        else if (shift == osNight)
            lengths.EditableNight().Update(length);
    };
    // Days whose work state is not sure count neither as work nor as rest.
    auto closeWorkingRun = [&lengths](T3S working, int length) {
        if (working == tsYes)
            lengths.EditableWork().Update(length);
        else if (working == tsNo)
            lengths.EditableRest().Update(length);
    };

    // The shifts day, day, rest, day give day runs of 2 and 1. Shift and work state have separate
    // counters, as work can go on across a change of shift.
    int shiftRun = 0;
    int workingRun = 0;
    TarvoShiftType previousShift = osBlank;
    T3S previousWorking = tsNotSure;
    for (int i = 0; i < dayCount; ++i) {
        const TPseudoDayReadOnly& day = days.getPseudoDayReadOnly(i);
        const TarvoShiftType s = day.Shift();
        const T3S w = day.IsShiftWorking();
        const TSpirometryListReadOnly& items = day.Records();
        for (int k = 0; k < items.Count(); ++k) {
            const TSpirometryItemReadOnly& item = items.getSpirometryReadOnly(k);
            const TarvoEventType type = item.ItemType();
            const TDateTime dt = item.DateTime();
            fromWake.Update(s, w, i, customs, item);
            if (item.IsEventMarker()) {
                hours.UpdateModeTimes(s, type, dt);
                hours.UpdateMeanTimes(s, type, dt);
                noWake.UpdateModeTimes(s, type, dt);
                noWake.UpdateMeanTimes(s, type, dt);
                averageDay.UpdateEvent(i, k, item);
            } else if (type == oeCustom) {
                const auto& custom = static_cast<const TSpirometryCustomReadOnly&>(item);
                averageDay.UpdateCustom(i, custom.CustomIndex(), custom.Value());
                hours.UpdateCustom(custom.CustomIndex(), i, custom.Value(), dt, s, w);
            } else if (type == oeInterpretedReading) {
                const float value = item.AsInterpretedReading().Reading();
                if (value == 0)
                    continue;
                const float digits = DigitCountValue(readingType, value);
                FNumberFrequencies.Ones().UpdateOnes(digits);
                FNumberFrequencies.Tens().UpdateTens(digits);
                averageDay.UpdateReading(i, value);
                FAverageShift.UpdateReading(w, s, value);
                hours.Update(i, value, dt, s, w);
                // With waking at 06:00, a reading at 07:30 is left out and one at 07:31 counts.
                if (DurationMSecs(dt - noWake.LastWake()) > NoWakeWindowMSecs)
                    noWake.Update(i, value, dt, s, w);
                FExtremeValues.CheckReading(static_cast<TSpirometryContainer*>(items.getItem(k)));
            }
        }

        if (i == 0) {
            shiftRun = 1;
            workingRun = 1;
        } else {
            if (s == previousShift) {
                ++shiftRun;
            } else {
                closeShiftRun(previousShift, shiftRun);
                shiftRun = 1;
            }
            // After this step workingRun is the day's place in its run, counted from 1, as
            // shiftRun is already. FAverageDayOfPeriod is given both below, so the runs must be
            // updated before that call.
            if (w == previousWorking) {
                ++workingRun;
            } else {
                closeWorkingRun(previousWorking, workingRun);
                workingRun = 1;
            }
        }
        previousShift = s;
        previousWorking = w;

        averageDay.FinaliseDay(days, i);
        const TAverageEverythingByDay& stats = AverageDay().getByIndex(i);
        FAverageShift.UpdateSleeps(stats, s);
        FAverageShift.UpdateWorks(stats, s);
        FPeriods.Editable()->Update(stats.PEF(), i, w);
        const TDVTypes dv = GetPefsDV(i);
        FAverageDayOfPeriod.Update(w, workingRun, dv, stats.PEF().Mean(), shiftRun, s);
        // A day without readings has no diurnal variation (not one of 0),
        // as the average day of period leaves it out too.
        if (stats.PEF().Count() > 0)
            FAverageShift.UpdateDV(dv, s, w);
    }
    // The last runs have no following day to close them.
    closeWorkingRun(previousWorking, workingRun);
    closeShiftRun(previousShift, shiftRun);
}

// Compares the rest-day readings of different clock hours by a one-way analysis of variance. A
// first step numbers the hour bins that have enough readings, since the number of groups must be
// known before readings are added. allBins widens the search from the range of the rest curve to
// the whole set of bins.
void TCalculateTarvo2bScore::RestAnovaByClock(const TAveragePefByHourByShift& curves, bool allBins)
{
    const TAveragePefByHourReadOnly& rest =
        static_cast<const TAveragePefByHourByShiftReadOnly&>(curves).Rest();
    const int first = allBins ? 0 : std::max(rest.StartIndex(), 0);
    const int last = allBins ? HourBinCount - 1 : std::min(rest.EndIndex(), HourBinCount - 1);
    // -1 marks a bin without a group. Groups are numbered without gaps: if bins 6 and 8 are the
    // ones that qualify, they become 0 and 1, and bin 7 stays -1.
    std::array<int, HourBinCount> group{};
    group.fill(-1);
    int groups = 0;
    for (int b = first; b <= last; ++b)
        if (rest.getPEF(b).Count() >= ComparableBinReadings)
            group[b] = groups++;
    TOneWayAnova& anova = curves.RestOneWayAnova();
    anova.Initialise(groups);
    curves.setRestOneWayAnovaGroup(groups);
    const TPseudoDayListReadOnly& days = PseudoDays();
    for (int i = 0; i < days.Count(); ++i) {
        const TPseudoDayReadOnly& day = days.getPseudoDayReadOnly(i);
        if (day.Shift() != osRest)
            continue;
        const TSpirometryListReadOnly& items = day.Records();
        for (int k = 0; k < items.Count(); ++k) {
            const TSpirometryItemReadOnly& item = items.getSpirometryReadOnly(k);
            if (item.ItemType() != oeInterpretedReading || item.AsInterpretedReading().Reading() == 0)
                continue;
            // By clock time, whatever the date: a day cut from waking to waking
            // ends on the next date.
            const int b = RestAnovaBinIndex(item.DateTime());
            if (b >= 0 && group[b] >= 0)
                anova.Update(group[b], item.AsInterpretedReading().Reading());
        }
    }
    try {
        anova.Finalise();
    } catch (const Exception&) {
        // Too few groups or readings leave the analysis at its initial values.
    }
}

// Works like RestAnovaByClock, but groups the rest-day readings by two-hour steps since the last
// waking. It goes over the days twice, with and without the first step.
void TCalculateTarvo2bScore::RestAnovasFromWaking()
{
    const TAveragePefByHourFromWakingByShift& fromWake = *FAverageHourFromWake.Editable();
    const TAveragePefByHourFromWakingReadOnly& rest =
        static_cast<const TAveragePefByHourFromWakingByShiftReadOnly&>(fromWake).Rest();
    std::vector<int> group;
    int groups = 0;
    for (int k = 0; k <= rest.EndIndex() && k < rest.StepCount(); ++k)
        group.push_back(rest.Averages().getByIndex(k)->Count() >= ComparableBinReadings ? groups++ : -1);
    for (bool excludeWaking : {false, true}) {
        TOneWayAnova& anova =
            excludeWaking ? fromWake.RestOneWayAnovaExcludingWakingReading() : fromWake.RestOneWayAnova();
        std::vector<int> g = group;
        int count = groups;
        // Drops step 0 and closes the gap: groups 0, -1, 1, 2 become -1, -1, 0, 1, and the count
        // falls from 3 to 2. If step 0 has no group, both analyses use the same groups.
        if (excludeWaking && !g.empty() && g[0] >= 0) {
            g[0] = -1;
            for (int& v : g)
                if (v > 0)
                    --v;
            --count;
        }
        anova.Initialise(count);
        // Kept across the days, so a reading before the day's own waking is timed from an earlier
        // one; started anew for each of the two analyses.
        bool woken = false;
        TDateTime lastWake = 0;
        const TPseudoDayListReadOnly& days = PseudoDays();
        for (int i = 0; i < days.Count(); ++i) {
            const TPseudoDayReadOnly& day = days.getPseudoDayReadOnly(i);
            const TSpirometryListReadOnly& items = day.Records();
            for (int k = 0; k < items.Count(); ++k) {
                const TSpirometryItemReadOnly& item = items.getSpirometryReadOnly(k);
                // Taken on working days too, before the test for rest, since the last waking
                // before a rest-day reading may belong to a working day.
                if (item.ItemType() == oeWakeUp) {
                    woken = true;
                    lastWake = item.DateTime();
                    continue;
                }
                if (!woken || day.Shift() != osRest || item.ItemType() != oeInterpretedReading
                    || item.AsInterpretedReading().Reading() == 0)
                    continue;
                // Whole division: a waking at 06:00 and a reading at 09:30 give 3.5 hours, so step
                // 1.
                const int64_t step = DurationMSecs(item.DateTime() - lastWake) / StepMSecs;
                if (step >= 0 && step < static_cast<int64_t>(g.size()) && g[step] >= 0)
                    anova.Update(g[step], item.AsInterpretedReading().Reading());
            }
        }
        try {
            anova.Finalise();
        } catch (const Exception&) {
            // Too few groups or readings leave the analysis at its initial values.
        }
    }
}

// Collects what the quality checks need from figures that Finalise has completed, so it must be
// called late there. The input points into this object's members and is valid only while they
// live.
TQualityInput TCalculateTarvo2bScore::QualityInput()
{
    TQualityInput input;
    input.days = &PseudoDays();
    for (int i = 0; i < AverageDay().Count(); ++i)
        input.readingsPerDay.push_back(AverageDay().getByIndex(i).PEF().Count());
    input.periods = FPeriods.Editable();
    input.complexes = FComplexes.Editable();
    input.readings = FXYAnalysis.Locked();
    input.readingType = PseudoDays().ReadingType();
    for (int d = 0; d < 10; ++d) {
        input.ones[d] = FNumberFrequencies.Ones().getFrequency(d);
        input.tens[d] = FNumberFrequencies.Tens().getFrequency(d);
    }
    const TPeriodLengthsByShift& lengths = FAverageShift.PeriodLengths();
    // Run lengths added up give numbers of days: runs of 2 and 1 are 3 days. The order day,
    // afternoon, night, work is the same in the arrays below, which share the index s.
    input.shiftDays = {Extended(lengths.Day().Total()), Extended(lengths.Afternoon().Total()),
        Extended(lengths.Night().Total()), Extended(lengths.Work().Total())};
    input.restDays = lengths.Rest().Total();
    input.meanReadingsPerDay = AverageDay().Readings().Mean();
    const TAveragePefByHourByShiftReadOnly& hours = AverageHour();
    const TModeWakingTimesByShift& waking = hours.ModeWakingTimes();
    const std::array<const TAverageWorkPefByHourReadOnly*, 4> curves{
        &hours.Day(), &hours.Afternoon(), &hours.Night(), &hours.Work()};
    const std::array<const TIntegerMaxMinModeTotalReadOnly*, 4> wakes{
        &waking.getDay(0), &waking.getAfternoon(0), &waking.getNight(0), &waking.getWork(0)};
    for (int s = 0; s < QualityShiftCount; ++s)
        input.timepoint[s] = {curves[s]->NumDropComparisons(), curves[s]->NumDrops(),
            curves[s]->TimepointPositive(), wakes[s]->Mode()};
    input.restModalWakingHour = waking.getRest(0).Mode();
    return input;
}

void TCalculateTarvo2bScore::Finalise()
{
    FNumberFrequencies.Ones().Finalise();
    FNumberFrequencies.Tens().Finalise();

    for (const TAveragePefByHourByShift* curves :
        {FAverageHour.Editable(), FAverageHourNoWakeReadings.Editable()}) {
        curves->Finalise();
        const TAveragePefByHourReadOnly& rest =
            static_cast<const TAveragePefByHourByShiftReadOnly&>(*curves).Rest();
        curves->Work().calcAreaDifferences(rest, curves->WorkRestAreas());
        curves->Day().calcAreaDifferences(rest, curves->DayRestAreas());
        curves->Afternoon().calcAreaDifferences(rest, curves->AfternoonRestAreas());
        // By clock time the night shift has its own comparison; from waking, below, it shares that
        // of the other shifts.
        curves->Night().calcNSAreaDifferences(rest, curves->NightRestAreas());
    }

    FAverageDayOfPeriod.Finalise();
    FAverageDay.Editable()->Finalise();

    // Periods go first, since the complexes and the shift averages are finalised from them.
    FPeriods.Editable()->Finalise();
    FComplexes.Editable()->Finalise(Periods());
    FAverageShift.Finalise(Periods());

    const float predicted = PseudoDays().Predicted();
    // The four differences share this rest mean, which is read once FAverageShift is finalised.
    const Extended rest = FAverageShift.RestPef().Mean();
    FNarel = CalculateRestMinusWork(rest, FAverageShift.WorkPef().Mean(), predicted);
    FNarelDay = CalculateRestMinusWork(rest, FAverageShift.DayPef().Mean(), predicted);
    FNarelAfternoon = CalculateRestMinusWork(rest, FAverageShift.AfternoonPef().Mean(), predicted);
    FNarelNight = CalculateRestMinusWork(rest, FAverageShift.NightPef().Mean(), predicted);

    // Each set of curves gets its rest analysis before its drops are marked. The first looks only
    // at the range of the rest curve, the second at the whole set of hour bins.
    RestAnovaByClock(*FAverageHour.Editable(), false);
    FAverageHour.Editable()->MarkSignificantHourlyDrops();
    RestAnovaByClock(*FAverageHourNoWakeReadings.Editable(), true);
    FAverageHourNoWakeReadings.Editable()->MarkSignificantHourlyDropsTimepointv2();

    const TAveragePefByHourFromWakingByShift& fromWake = *FAverageHourFromWake.Editable();
    fromWake.Finalise();
    RestAnovasFromWaking();
    const TAveragePefByHourFromWakingReadOnly& wakeRest =
        static_cast<const TAveragePefByHourFromWakingByShiftReadOnly&>(fromWake).Rest();
    fromWake.Work().calcAreaDifferences(wakeRest, fromWake.WorkRestAreas());
    fromWake.Day().calcAreaDifferences(wakeRest, fromWake.DayRestAreas());
    fromWake.Afternoon().calcAreaDifferences(wakeRest, fromWake.AfternoonRestAreas());
    fromWake.Night().calcAreaDifferences(wakeRest, fromWake.NightRestAreas());
    fromWake.MarkSignificantHourlyDrops();
    fromWake.MarkSignificantHourlyDropsTimepointv2();

    TSuspectPatternInput suspect;
    suspect.days = &PseudoDays();
    // Means and counts stay side by side for each day, and days without readings are kept with a
    // count of 0.
    for (int i = 0; i < AverageDay().Count(); ++i) {
        suspect.dailyMeans.push_back(AverageDay().getByIndex(i).PEF().Mean());
        suspect.dailyCounts.push_back(AverageDay().getByIndex(i).PEF().Count());
    }
    suspect.dailyMeansSD = AverageDay().Means().SD();
    suspect.restMinusWork = FNarel.WR;
    suspect.readingsMean = XYAnalysis().MeanY();
    suspect.readingsSEM = XYAnalysis().SEMY();
    FSuspectPatterns.Analyse(suspect);
    // Quality goes before the choice of shift, which disregards positive results of poor quality.
    FQuality.CheckQuality(QualityInput());
    FWorkShiftToReport.Calculate(AverageHour(), AverageHourFromWake(), FQuality, FAverageShift);

    FScores = CalculateComplexScores(Complexes());
}

// The leading :: calls the free function; the bare name would find this method. It is given the
// limits in use, those set with the days and those calculated from the readings.
QString TCalculateTarvo2bScore::ExtremeValueRangeExplanation() const
{
    return ::ExtremeValueRangeExplanation(PseudoDays().ReadingType(), FExtremeValues.LowerReadingLimit(),
        FExtremeValues.UpperReadingLimit(), PseudoDays().LowerReadingLimit(),
        PseudoDays().UpperReadingLimit(), XYAnalysis().Lower95SDNormalY(), XYAnalysis().Upper95SDNormalY());
}

void TCalculateTarvo2bScore::DumpDayMinMeanMax(TextFile& F) const
{
    std::vector<const TExtendedMaxMinMeanTotalSDReadOnly*> days;
    for (int i = 0; i < AverageDay().Count(); ++i)
        days.push_back(&AverageDay().getByIndex(i).PEF());
    ::DumpDayMinMeanMax(F, days);
}

void TCalculateTarvo2bScore::DumpPeriodMinMeanMax(TextFile& F) const
{
    ::DumpPeriodMinMeanMax(F, Periods());
}

void TCalculateTarvo2bScore::DumpScoreData(TextFile& F) const
{
    ::DumpScoreData(F, Complexes());
}

// Works out each day's variation again with GetPefsDV, with an entry for each day whether it has
// readings or not.
void TCalculateTarvo2bScore::DumpDiurnalVariations(TextFile& F) const
{
    std::vector<TDVTypes> dvs;
    for (int i = 0; i < AverageDay().Count(); ++i)
        dvs.push_back(GetPefsDV(i));
    ::DumpDiurnalVariations(F, dvs);
}

void TCalculateTarvo2bScore::DumpHourlyPEFs(TextFile& F) const
{
    ::DumpHourlyPEFs(F, AverageHour());
}

void TCalculateTarvo2bScore::DumpPEFsByDayOfPeriod(TextFile& F) const
{
    ::DumpPEFsByDayOfPeriod(F, FAverageDayOfPeriod);
}

void TCalculateTarvo2bScore::DumpNumberPreference(TextFile& F) const
{
    ::DumpNumberPreference(F, FNumberFrequencies);
}
