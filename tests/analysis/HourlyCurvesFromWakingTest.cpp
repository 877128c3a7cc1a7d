/*
 * Feeds hand-made timelines into the curves of peak flow by two-hour step from waking and checks
 * the averages, areas and significance tests that come out. Items owns the timeline items while
 * the curves run. FeedCurves drives a by-shift set in its working order: Initialise, Update day by
 * day, Finalise, then the rest ANOVAs that give the drop tests their error term. Tests of a single
 * curve call UpdateItem and Finalise directly instead. Expected t values come from Boost,
 * independently of the tested code.
 */
#include "analysis/AveragePefByHourFromWaking.h"
#include "record/SpirometryCustom.h"
#include "record/SpirometryEvents.h"
#include "record/SpirometryInterpretedReading.h"

#include <boost/math/distributions/students_t.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

TDateTime At(int day, int hour, int minute)
{
    return EncodeDate(2021, 3, day) + EncodeTime(hour, minute, 0, 0);
}

// A TDateTime counts days, so 1.5 hours becomes 0.0625.
TDateTime Hours(double h)
{
    return h / 24;
}

// Half of the two-tailed probability goes in the upper tail, so 0.1 with df 4 gives the one-tailed
// 5 % point, about 2.132. The complement avoids the digits that 1 - p would lose for a small tail.
double IndependentT(double twoTailedP, int df)
{
    const boost::math::students_t dist(df);
    return boost::math::quantile(boost::math::complement(dist, twoTailedP / 2));
}

// Items of a timeline, kept alive for the curves' run.
class Items
{
public:
    const TSpirometryItemReadOnly& Event(TarvoEventType kind, TDateTime when)
    {
        return Keep(std::make_unique<TSpirometryEventContainer>(kind, when));
    }
    const TSpirometryItemReadOnly& StartWork(TDateTime when)
    {
        return Keep(std::make_unique<TSpirometryStartWorkContainer>(when, 0));
    }
    const TSpirometryItemReadOnly& Reading(TDateTime when, float value)
    {
        auto c = std::make_unique<TSpirometryInterpretedReadingContainer>();
        c->Editable().SetDateTime(when);
        c->Editable().SetReading(value);
        return Keep(std::move(c));
    }
    const TSpirometryItemReadOnly& Custom(TDateTime when, int index, float value)
    {
        return Keep(std::make_unique<TSpirometryCustomContainer>(when, index, value));
    }

private:
    // Takes ownership and returns the read-only side. The vector may move its pointers when it
    // grows, but the containers stay where they are on the heap, so references returned earlier
    // remain valid as long as this Items lives.
    const TSpirometryItemReadOnly& Keep(std::unique_ptr<TSpirometryContainer> c)
    {
        FKept.push_back(std::move(c));
        return FKept.back()->Locked();
    }
    std::vector<std::unique_ptr<TSpirometryContainer>> FKept;
};

// Three days (rest: days 0..2, values 390, 400, 410 in every step; work:
// days 10..12, the step's mean -10, +0, +10), each waking at 06:00 and
// reading one hour into each of its steps. ANOVAs of two groups 390, 400,
// 410: within df 4, within mean square 100.
struct Feed
{
    // Both ends are inclusive. Step s is read at 7 + 2 * s o'clock, so step 7 falls at 21:00,
    // before both bedtimes; a step above 8 would give an hour past 23.
    int restFirst, restLast, workFirst, workLast;
    std::map<int, float> workMeans;
};

// Leaves s finalised with both ANOVAs ready but runs neither drop test, so the caller picks the
// one to check.
void FeedCurves(const TAveragePefByHourFromWakingByShift& s, Items& items, const Feed& feed)
{
    s.Initialise();
    for (int d = 0; d < 3; ++d) {
        // Waking comes first in each day: steps are counted from it, and a reading before any
        // waking is dropped.
        s.Update(osRest, tsNo, d, 0, items.Event(oeWakeUp, At(1 + d, 6, 0)));
        for (int step = feed.restFirst; step <= feed.restLast; ++step)
            s.Update(osRest, tsNo, d, 0, items.Reading(At(1 + d, 7 + 2 * step, 0), 390.0f + 10 * d));
        s.Update(osRest, tsNo, d, 0, items.Event(oeGoToBed, At(1 + d, 23, 0)));
    }
    for (int d = 0; d < 3; ++d) {
        s.Update(osDay, tsYes, 10 + d, 0, items.Event(oeWakeUp, At(11 + d, 6, 0)));
        for (int step = feed.workFirst; step <= feed.workLast; ++step) {
            const auto it = feed.workMeans.find(step);
            const float mean = it == feed.workMeans.end() ? 400 : it->second;
            // A mean of 350 becomes 340, 350 and 360 over the three days, the same spread as at
            // rest.
            s.Update(osDay, tsYes, 10 + d, 0, items.Reading(At(11 + d, 7 + 2 * step, 0), mean - 10 + 10 * d));
        }
        s.Update(osDay, tsYes, 10 + d, 0, items.Event(oeGoToBed, At(11 + d, 23, 30)));
    }
    s.Finalise();
    // Filled by hand so that the error term is known: each group has a sum of squares of 200,
    // together 400 over 6 - 2 = 4 degrees of freedom. Both ANOVAs get the same values, so either
    // drop test works with the same mean square.
    for (TOneWayAnova* anova : {&s.RestOneWayAnova(), &s.RestOneWayAnovaExcludingWakingReading()}) {
        anova->Initialise(2);
        for (int g = 0; g < 2; ++g)
            for (float v : {390.0f, 400.0f, 410.0f})
                anova->Update(g, v);
        anova->Finalise();
    }
}

} // namespace

TEST(HourlyCurvesFromWaking, StepsFromWaking)
{
    const TDateTime wake = At(3, 6, 0);
    // The quotient is cut towards zero, not floored: 1 h 59 min is step 0 and 2 h is step 1, while
    // one hour before waking is still step 0 and 2 h 1 min before is step -1.
    const struct
    {
        double hours;
        int step;
    } cases[] = {
        {0, 0}, {1 + 59 / 60.0, 0}, {2, 1}, {2 + 1 / 60.0, 1}, {25, 12}, {-1, 0}, {-(2 + 1 / 60.0), -1}};
    for (const auto& c : cases)
        EXPECT_EQ(StepFromWaking(wake, wake + Hours(c.hours)), c.step) << c.hours;
}

// One waking at 07:00 carries on past midnight, so the reading 25 hours later lands in step 12 and
// does not start again at step 0. Items before waking or after going to bed must leave no trace; a
// 999 that slipped in would show in the means or the step count.
TEST(HourlyCurvesFromWaking, ReadingsEventsAndCustoms)
{
    TAverageWorkPefByHourFromWakingContainer c;
    const auto& curve = *c.Editable();
    Items items;
    const TDateTime wake = At(2, 7, 0);
    curve.UpdateItem(items.Reading(At(2, 6, 0), 999), 0, 2); // no waking yet
    curve.UpdateItem(items.StartWork(At(2, 6, 30)), 0, 2); // no waking yet
    curve.UpdateItem(items.Event(oeWakeUp, wake), 0, 2);
    curve.UpdateItem(items.Reading(wake + Hours(1 + 59 / 60.0), 400), 0, 2);
    curve.UpdateItem(items.StartWork(wake + Hours(1.5)), 0, 2);
    curve.UpdateItem(items.Event(oeEndWork, wake + Hours(9.5)), 0, 2);
    curve.UpdateItem(items.Reading(wake + Hours(2 + 1 / 60.0), 410), 0, 2);
    // Three hours is step 1, and the custom's index 1 picks the second slot there; the last
    // argument, 2, leaves room for indexes 0 and 1.
    curve.UpdateItem(items.Custom(wake + Hours(3), 1, 2.5f), 0, 2);
    curve.UpdateItem(items.Reading(wake + Hours(25), 420), 1, 2);
    // At 26 hours this would be step 13, but events add no step, so the count stays at 13 (steps 0
    // to 12).
    curve.UpdateItem(items.Event(oeMedication, wake + Hours(26)), 1, 2);
    curve.UpdateItem(items.Event(oeGoToBed, wake + Hours(26)), 1, 2);
    curve.UpdateItem(items.Reading(wake + Hours(27), 999), 1, 2); // asleep
    curve.UpdateItem(items.Event(oeEndWork, wake + Hours(27)), 1, 2);
    curve.Finalise();

    const auto& r = *c.Locked();
    ASSERT_EQ(r.StepCount(), 13);
    EXPECT_EQ(r.Averages().getByIndex(0)->Count(), 1);
    EXPECT_DOUBLE_EQ(r.Averages().getByIndex(0)->Mean(), 400);
    EXPECT_DOUBLE_EQ(r.Averages().getByIndex(1)->Mean(), 410);
    EXPECT_DOUBLE_EQ(r.Averages().getByIndex(12)->Mean(), 420);
    for (int s = 2; s < 12; ++s)
        EXPECT_EQ(r.Averages().getByIndex(s)->Count(), 0) << s;
    EXPECT_EQ(r.getContributingDays(12).getInteger(0), 1);
    EXPECT_EQ(r.getContributingDays(5).Count(), 0);
    EXPECT_THROW(r.getContributingDays(13), Exception);
    ASSERT_EQ(r.Customs().Count(), 13);
    EXPECT_EQ(r.Customs().getByIndex(1)->Locked()->getByIndex(1)->Count(), 1);
    EXPECT_EQ(r.Customs().getByIndex(1)->Locked()->getByIndex(0)->Count(), 0);
    EXPECT_EQ(r.ModeStartTimes().Count(), 1);
    // Work times are kept as minutes from waking: 1.5 hours is 90, and the 9.5 hours below are
    // 570.
    EXPECT_EQ(r.ModeStartTimes().Mode(), 90);
    EXPECT_EQ(r.ModeEndTimes().Count(), 1);
    EXPECT_EQ(r.ModeEndTimes().Mode(), 570);
    EXPECT_EQ(r.LastWakeUp(), 0);
    // No step is adequate, since the measured ones have a single reading each, so there is no
    // first index.
    EXPECT_EQ(r.StartIndex(), -1);
    EXPECT_EQ(r.Areas().Count(), 12);

    curve.Initialise();
    EXPECT_EQ(r.StepCount(), 0);
    EXPECT_EQ(r.Customs().Count(), 0);
    EXPECT_EQ(r.ModeStartTimes().Count(), 0);
}

TEST(HourlyCurvesFromWaking, ReadingsOfZeroAreNotMeasured)
{
    // Only the 400 counts: the 0 in step 0 (day 3) adds no value and no day,
    // the 0 in step 2 adds no step.
    TAverageWorkPefByHourFromWakingContainer c;
    const auto& curve = *c.Editable();
    Items items;
    const TDateTime wake = At(2, 7, 0);
    curve.UpdateItem(items.Event(oeWakeUp, wake), 0, 0);
    curve.UpdateItem(items.Reading(wake + Hours(1), 400), 0, 0);
    // Day 3 differs from the day of the 400, so a zero counted by mistake would show up as a
    // second contributing day.
    curve.UpdateItem(items.Reading(wake + Hours(1.5), 0), 3, 0);
    curve.UpdateItem(items.Reading(wake + Hours(5), 0), 3, 0);
    curve.Finalise();
    const auto& r = *c.Locked();
    ASSERT_EQ(r.StepCount(), 1);
    EXPECT_EQ(r.Averages().getByIndex(0)->Count(), 1);
    EXPECT_DOUBLE_EQ(r.Averages().getByIndex(0)->Mean(), 400);
    ASSERT_EQ(r.getContributingDays(0).Count(), 1);
    EXPECT_EQ(r.getContributingDays(0).getInteger(0), 0);
}

TEST(HourlyCurvesFromWaking, InterpolatesWithoutWrap)
{
    // Steps 0, 1, 3 adequate at 300, 320, 360; step 2 two readings; step 4
    // one reading (nothing above it, so 0). v: 300, 320, 340, 360, 0.
    TAveragePefByHourFromWakingContainer c;
    const auto& curve = *c.Editable();
    Items items;
    const std::map<int, std::vector<float>> steps = {
        {0, {290, 300, 310}}, {1, {320, 320, 320}}, {2, {999, 999}}, {3, {350, 360, 370}}, {4, {500}}};
    // Day d supplies the d-th value of each step, so step 2 gets readings on two days and step 4
    // on the first alone.
    for (int d = 0; d < 3; ++d) {
        const TDateTime wake = At(1 + d, 6, 0);
        curve.UpdateItem(items.Event(oeWakeUp, wake), d, 0);
        for (const auto& [step, values] : steps)
            if (d < static_cast<int>(values.size()))
                curve.UpdateItem(items.Reading(wake + Hours(2 * step + 1), values[d]), d, 0);
    }
    curve.Finalise();
    const auto& r = *c.Locked();
    // Step 2 ignores its own 999s and lies halfway between its adequate neighbours: (320 + 360) /
    // 2 = 340. Wrapping step 4 round to step 0 would give 330 instead of 0.
    const float v[5] = {300, 320, 340, 360, 0};
    for (int s = 0; s < 5; ++s)
        EXPECT_FLOAT_EQ(r.InterpolatedMean(s), v[s]) << s;
    ASSERT_EQ(r.Areas().Count(), 4);
    // A trapezium over two hours: (300 + 320) / 2 * 2 = 620. Area 3 needs step 4, which has no
    // value, so it is 0 and not 360.
    EXPECT_DOUBLE_EQ(r.Areas().getExtended(0), 620);
    EXPECT_DOUBLE_EQ(r.Areas().getExtended(1), 660);
    EXPECT_DOUBLE_EQ(r.Areas().getExtended(2), 700);
    EXPECT_DOUBLE_EQ(r.Areas().getExtended(3), 0);
    EXPECT_EQ(r.StartIndex(), 0);
    EXPECT_EQ(r.EndIndex(), 3);
    EXPECT_EQ(r.AreaAdequatePoints(), 3);
    EXPECT_EQ(r.TotalAreaPoints(), 3);
    // 620 + 660 + 700 = 1980 over three slots of two hours, so 1980 / 6 = 330 per hour.
    EXPECT_FLOAT_EQ(r.TotalArea(), 1980);
    EXPECT_FLOAT_EQ(r.TotalAreaPerHour(), 330);
    EXPECT_TRUE(r.ABCPositive());
}

TEST(HourlyCurvesFromWaking, FirstTestComparesTheOverlap)
{
    // Work adequate in steps 0..5, rest in 1..7: steps 1..5 compared (k 5),
    // six flags listed, step 0 not sure. Drop = t * sqrt(2/3) * 10.
    const double level = std::pow(0.95, 1.0 / 5);
    // The 5 % risk is shared over five comparisons: the level is about 0.9898, t about 3.72 and
    // the drop about 30. A work mean of 350 lies 50 below rest and so counts as a drop.
    const double t = IndependentT(2 * (1 - level), 4);
    // Two means of three readings differ with variance 100 * (1/3 + 1/3), hence sqrt(2/3) * 10.
    const double drop = t * std::sqrt(2.0 / 3) * 10;
    const struct
    {
        std::map<int, float> workMeans;
        int numDrops;
        // Rest starts at step 1, so that is the waking step here. A drop there alone sets
        // wakeDropsOnly and leaves the result negative; a drop in a later step makes it positive.
        // Without drops wakeDropsOnly is not sure.
        T3S wakeDropsOnly, positive;
    } cases[] = {
        {{}, 0, tsNotSure, tsNo}, {{{1, 350}}, 1, tsYes, tsNo}, // the waking step alone
        {{{1, 350}, {4, 350}}, 2, tsNo, tsYes}, {{{3, 350}}, 1, tsNo, tsYes},
        {{{0, 300}}, 0, tsNotSure, tsNo}, // step 0 is not compared
    };
    for (const auto& c : cases) {
        TAveragePefByHourFromWakingByShiftContainer container;
        Items items;
        FeedCurves(*container.Editable(), items, {1, 7, 0, 5, c.workMeans});
        container.Editable()->MarkSignificantHourlyDrops();
        const auto& day = container.Locked()->Day();
        EXPECT_EQ(container.Locked()->Rest().StartIndex(), 1);
        EXPECT_EQ(day.EndIndex(), 5);
        EXPECT_NEAR(static_cast<double>(day.TProb()), level, 1e-12);
        EXPECT_NEAR(static_cast<double>(day.TStat()), t, 1e-4 * t);
        EXPECT_NEAR(static_cast<double>(day.Drop()), drop, 1e-4 * drop);
        EXPECT_EQ(day.NumDropComparisons(), 5);
        EXPECT_EQ(day.NumDrops(), c.numDrops);
        EXPECT_EQ(day.WakeDropsOnly(), c.wakeDropsOnly);
        EXPECT_EQ(day.TimepointPositive(), c.positive);
        ASSERT_EQ(day.SignificantDrops().Count(), 6);
        EXPECT_EQ(day.SignificantDrops().getT3S(0), tsNotSure);
        for (int s = 1; s <= 5; ++s) {
            const bool dropped = c.workMeans.count(s) > 0;
            EXPECT_EQ(day.SignificantDrops().getT3S(s), dropped ? tsYes : tsNo) << s;
        }
        // The all-working curve holds the same days.
        EXPECT_EQ(container.Locked()->Work().NumDrops(), c.numDrops);
        // No night readings: the list stays empty.
        EXPECT_EQ(container.Locked()->Night().SignificantDrops().Count(), 0);
        EXPECT_EQ(container.Locked()->Night().TimepointPositive(), tsNotSure);
    }
}

TEST(HourlyCurvesFromWaking, SecondTestNeverComparesTheWakingStep)
{
    // Both adequate in steps 0..1 only: step 1 alone, k 1, level 0.95.
    TAveragePefByHourFromWakingByShiftContainer container;
    Items items;
    // Step 0 gets the larger fall, 100 against 50, to show that size does not bring the waking
    // step into the comparison.
    FeedCurves(*container.Editable(), items, {0, 1, 0, 1, {{0, 300}, {1, 350}}});
    container.Editable()->MarkSignificantHourlyDropsTimepointv2();
    const auto& day = container.Locked()->Day();
    // A single comparison leaves the level at 0.95, so t is about 2.132 and the required drop
    // about 17.4, which the 50 of step 1 exceeds.
    const double t = IndependentT(0.1, 4);
    const double required = t * std::sqrt(2.0 / 3) * 10;
    EXPECT_NEAR(static_cast<double>(day.TProbTimepointv2()), 0.95, 1e-12);
    EXPECT_NEAR(static_cast<double>(day.TStatTimepointv2()), t, 1e-4 * t);
    EXPECT_EQ(day.NumDropComparisonsTimepointv2(), 1);
    EXPECT_EQ(day.NumDropsTimepointv2(), 1);
    EXPECT_EQ(day.TimepointPositivev2(), tsYes);
    ASSERT_EQ(day.SignificantDropsTimepointv2().Count(), 2);
    EXPECT_EQ(day.SignificantDropsTimepointv2().getT3S(0), tsNotSure);
    EXPECT_EQ(day.SignificantDropsTimepointv2().getT3S(1), tsYes);
    ASSERT_EQ(day.RequiredDropsTimepointv2().Count(), 2);
    // -1 marks a step that was not compared.
    EXPECT_EQ(day.RequiredDropsTimepointv2().getExtended(0), -1);
    EXPECT_NEAR(
        static_cast<double>(day.RequiredDropsTimepointv2().getExtended(1)), required, 1e-4 * required);

    // Without groups in the excluding ANOVA nothing is listed.
    container.Editable()->RestOneWayAnovaExcludingWakingReading().Initialise(0);
    container.Editable()->Day().Initialise();
    container.Editable()->MarkSignificantHourlyDropsTimepointv2();
    EXPECT_EQ(day.SignificantDropsTimepointv2().Count(), 0);
    EXPECT_EQ(day.TimepointPositivev2(), tsNotSure);
}

TEST(HourlyCurvesFromWaking, DisjointRangesFillNothing)
{
    // Rest steps 0..1, work steps 3..4: no step in both, so no area and no
    // count of points (never a negative one).
    TAveragePefByHourFromWakingByShiftContainer container;
    Items items;
    // The last common step would be 1 and the first 3, so a plain subtraction would give 1 - 3 =
    // -2 points.
    FeedCurves(*container.Editable(), items, {0, 1, 3, 4, {}});
    const auto& s = *container.Editable();
    s.Day().calcAreaDifferences(container.Locked()->Rest(), s.DayRestAreas());
    const TAreaDifferences& difs = container.Locked()->DayRestAreas();
    EXPECT_EQ(difs.TotalAreaPoints(), 0);
    EXPECT_EQ(difs.TotalArea(), 0);
    EXPECT_EQ(difs.TotalAreaPerHour(), 0);
    for (int i = 0; i < difs.Count(); ++i)
        EXPECT_FALSE(difs.getAnyArea(i)) << i;
}

TEST(HourlyCurvesFromWaking, AreaDifferencesAndCopy)
{
    // Rest steps 0..3 at 400 (areas 800); work steps 1..4 at 380 (areas 760):
    // steps 1 and 2 differ by 40 each, total 80 over 2 slots, 20 per hour.
    TAveragePefByHourFromWakingByShiftContainer container;
    Items items;
    FeedCurves(*container.Editable(), items, {0, 3, 1, 4, {{1, 380}, {2, 380}, {3, 380}, {4, 380}}});
    const auto& s = *container.Editable();
    s.Day().calcAreaDifferences(container.Locked()->Rest(), s.DayRestAreas());
    const TAreaDifferences& difs = container.Locked()->DayRestAreas();
    ASSERT_EQ(difs.Count(), 4);
    // Slot 0 lacks work step 0 and slot 3 lacks rest step 4, so neither has an area on both sides.
    EXPECT_FALSE(difs.getAnyArea(0));
    EXPECT_TRUE(difs.getAnyArea(1));
    EXPECT_TRUE(difs.getAnyArea(2));
    EXPECT_FALSE(difs.getAnyArea(3));
    // Rest minus work, 800 - 760, so lower readings at work give a positive difference.
    EXPECT_FLOAT_EQ(difs.getArea(1), 40);
    EXPECT_FLOAT_EQ(difs.TotalArea(), 80);
    EXPECT_EQ(difs.TotalAreaPoints(), 2);
    EXPECT_FLOAT_EQ(difs.TotalAreaPerHour(), 20);
    EXPECT_TRUE(difs.ABCPositive());

    // Run before the copy so that there are flags and counts for Copy to carry over.
    s.MarkSignificantHourlyDrops();
    TAveragePefByHourFromWakingByShiftContainer copy;
    copy.Editable()->Copy(*container.Locked());
    const auto& r = *copy.Locked();
    // Step 0 had no work readings but still counts, since steps run from 0 to the highest one
    // measured.
    EXPECT_EQ(r.Day().StepCount(), 5);
    EXPECT_EQ(r.Day().getContributingDays(4).Count(), 3);
    EXPECT_EQ(r.Day().SignificantDrops().Count(), container.Locked()->Day().SignificantDrops().Count());
    EXPECT_EQ(r.Day().NumDrops(), container.Locked()->Day().NumDrops());
    EXPECT_FLOAT_EQ(r.DayRestAreas().TotalArea(), 80);
    EXPECT_EQ(r.RestOneWayAnovaExcludingWakingReadingReadOnly().withindf(), 4);
}
