/*
 * Compares a working PEF curve with a rest curve bin by bin and marks the bins where the working
 * mean is significantly lower. Both MarkDrops overloads run the one template Mark, which reaches
 * either kind of curve through the small Pef and BinCount overloads, so the steps are the same by
 * clock and from waking. Mark fills a TDropMarks in stages and returns early with what it has so
 * far. SetTimepointScalars later reads the reached field to decide which results it may write.
 */
#include "analysis/TimepointDrops.h"

#include "analysis/AveragePefByHour.h"
#include "analysis/AveragePefByHourFromWaking.h"
#include "analysis/HourBins.h"
#include "analysis/TimepointScalars.h"
#include "foundation/core/OneWayAnova.h"
#include "foundation/core/SignificantDrop.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The PEF statistics of a bin, and how many bins a curve has.
const TExtendedMaxMinMeanTotalSDReadOnly& Pef(const TAveragePefByHourReadOnly& curve, int bin)
{
    return curve.getPEF(bin);
}

const TExtendedMaxMinMeanTotalSDReadOnly& Pef(const TAveragePefByHourFromWakingReadOnly& curve, int step)
{
    return *curve.Averages().getByIndex(step);
}

int BinCount(const TAveragePefByHourReadOnly&)
{
    return HourBinCount;
}

int BinCount(const TAveragePefByHourFromWakingReadOnly& curve)
{
    return curve.StepCount();
}

template <class Curve> bool Comparable(const Curve& curve, int bin)
{
    return Pef(curve, bin).Count() >= ComparableBinReadings;
}

// The distinct days that contributed to any of the bins.
template <class Curve> Extended DaysOf(const Curve& curve, const std::vector<int>& bins)
{
    // A set, because one day can contribute to several bins and must count once: bins with days 1,
    // 2 and days 2, 3 give 3, not 4.
    std::set<int32_t> days;
    for (int bin : bins) {
        const TIntegerListReadOnly& list = curve.getContributingDays(bin);
        for (int i = 0; i < list.Count(); ++i)
            days.insert(list.getInteger(i));
    }
    return static_cast<Extended>(days.size());
}

// Whether a drop in the bin is one at waking, by the rules.
template <class Curve>
bool AtWaking(const Curve& rest, const Curve& work, int bin, const TDropMarkingRules& rules)
{
    if (rules.waking == TWakingDrops::FirstDropInModalWakingBin)
        return HourInBinSpan(bin, rules.modalWakingHours[0]) || HourInBinSpan(bin, rules.modalWakingHours[1]);
    // Either curve is enough: with first adequate steps 2 and 3, a drop at step 3 still counts as
    // one at waking.
    return bin <= rest.StartIndex() || bin <= work.StartIndex();
}

template <class Curve>
TDropMarks Mark(
    const Curve& rest, const Curve& work, const TOneWayAnovaReadOnly& anova, const TDropMarkingRules& rules)
{
    TDropMarks marks;
    if (anova.groups()->Count() == 0)
        return marks;
    int start = rules.firstBin;
    // The shorter curve sets the limit, so that a bin index is valid in both; end is inclusive,
    // hence the -1.
    int end = std::min(BinCount(rest), BinCount(work)) - 1;
    if (rules.bins == TComparedBins::AdequateOverlap) {
        // Rest bins 2 to 9 and working bins 4 to 11 leave 4 to 9. Ranges that do not meet give
        // start > end, so the loop below finds nothing.
        start = std::max({rest.StartIndex(), work.StartIndex(), start});
        end = std::min({rest.EndIndex(), work.EndIndex(), end});
    }
    for (int bin = start; bin <= end; ++bin)
        if (Comparable(rest, bin) && Comparable(work, bin))
            marks.compared.push_back(bin);
    // Leaving here also keeps the 1/k below from dividing by zero. Four compared bins give a level
    // of about 0.9873 each.
    if (marks.compared.empty())
        return marks;

    // Each of k bins at 0.95 to the power 1/k, so that all of them together hold at 0.95.
    marks.level = std::pow(static_cast<Extended>(0.95), 1.0L / static_cast<int>(marks.compared.size()));
    marks.reached = TDropMarking::LevelOnly;
    if (anova.withindf() == 0)
        return marks;
    const TSignificantDropTest test(anova, marks.level);
    marks.tStat = test.TStat();
    marks.reached = TDropMarking::Marked;
    const bool eachBin = rules.test == TTimepointTest::Second;
    if (!eachBin)
        marks.drop = test.Drop(DaysOf(work, marks.compared), DaysOf(rest, marks.compared));

    // Sized to end + 1 so that a bin number indexes the list directly; bins skipped before or
    // between the compared ones keep tsNotSure.
    marks.flags.assign(end + 1, tsNotSure);
    if (eachBin)
        marks.required.assign(end + 1, -1);
    for (int bin : marks.compared) {
        Extended required = marks.drop;
        if (eachBin) {
            required =
                test.Drop(work.getContributingDays(bin).Count(), rest.getContributingDays(bin).Count());
            marks.required[bin] = required;
        }
        // The comparison is strict: with a rest mean of 400 and a required drop of 30, a working
        // mean of 370 is no drop but 369 is.
        const bool dropped = Pef(work, bin).Mean() < Pef(rest, bin).Mean() - required;
        marks.flags[bin] = dropped ? tsYes : tsNo;
        if (!dropped)
            continue;
        ++marks.drops;
        if (rules.waking == TWakingDrops::NotJudged)
            continue;
        // By clock a later drop ends "only at waking"; from waking the last drop decides.
        const bool decides = rules.waking == TWakingDrops::LastDropUpToFirstAdequateStep || marks.drops == 1;
        // The bins come in ascending order, which gives first and last their meaning. By clock, a
        // second drop makes decides false and so sets tsNo, even if it lies at waking too.
        marks.wakeDropsOnly = decides && AtWaking(rest, work, bin, rules) ? tsYes : tsNo;
    }
    // When waking is not judged, wakeDropsOnly is still tsNotSure, so that case has to be accepted
    // separately and any drop makes the test positive.
    const bool positive =
        marks.drops > 0 && (rules.waking == TWakingDrops::NotJudged || marks.wakeDropsOnly == tsNo);
    marks.positive = positive ? tsYes : tsNo;
    return marks;
}

} // namespace

T3S TDropMarks::Flag(int bin) const
{
    // The list is empty until the bins are marked, so before that every bin answers tsNotSure. The
    // bin must not be negative.
    return bin < static_cast<int>(flags.size()) ? flags[bin] : tsNotSure;
}

TDropMarks MarkDrops(const TAveragePefByHourReadOnly& rest, const TAveragePefByHourReadOnly& work,
    const TOneWayAnovaReadOnly& restAnova, const TDropMarkingRules& rules)
{
    return Mark(rest, work, restAnova, rules);
}

TDropMarks MarkDrops(const TAveragePefByHourFromWakingReadOnly& rest,
    const TAveragePefByHourFromWakingReadOnly& work, const TOneWayAnovaReadOnly& restAnova,
    const TDropMarkingRules& rules)
{
    return Mark(rest, work, restAnova, rules);
}

void SetTimepointScalars(TTimepointScalars& scalars, TTimepointTest test, const TDropMarks& marks)
{
    if (marks.reached == TDropMarking::Stopped)
        return;
    const bool first = test == TTimepointTest::First;
    (first ? scalars.FTProb : scalars.FTProbTimepointv2) = marks.level;
    if (marks.reached == TDropMarking::LevelOnly)
        return;
    (first ? scalars.FTStat : scalars.FTStatTimepointv2) = marks.tStat;
    (first ? scalars.FNumDrops : scalars.FNumDropsTimepointv2) = marks.drops;
    (first ? scalars.FNumDropComparisons : scalars.FNumDropComparisonsTimepointv2) =
        static_cast<int32_t>(marks.compared.size());
    (first ? scalars.FTimepointPositive : scalars.FTimepointPositivev2) = marks.positive;
    // These two have no counterpart for the second test, which keeps its required drops per bin in
    // TDropMarks.
    if (first) {
        scalars.FDrop = marks.drop;
        scalars.FWakeDropsOnly = marks.wakeDropsOnly;
    }
}
