/*
 * Checks the two-hourly averages of readings kept per kind of day, and the tests that mark bins
 * where working days lie significantly below rest days. Readings and event times go in through the
 * container's Editable side and are closed by Finalise, after which the marking calls compare the
 * work curves with the rest curve. Those calls also need the rest ANOVA, which is filled
 * separately and supplies the variance and degrees of freedom. Results are read back through
 * Locked.
 */
#include "analysis/AveragePefByHourByShift.h"
#include "foundation/core/Exceptions.h"

#include <boost/math/distributions/students_t.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

TDateTime At(int day, int hour, int minute, int second = 0)
{
    // The sum works because a TDateTime counts days and holds the clock time as the fraction.
    return EncodeDate(2021, 3, day) + EncodeTime(hour, minute, second, 0);
}

// Two-tailed critical t by Boost's quantile, independent of the bisection.
double IndependentT(double twoTailedP, int df)
{
    // Half of the two-tailed p lies in the upper tail, and complement asks for that tail directly,
    // which keeps precision when p is small.
    const boost::math::students_t dist(df);
    return boost::math::quantile(boost::math::complement(dist, twoTailedP / 2));
}

// Rest days 0, 1, 2 and day-shift days 10, 11, 12, each with one reading in
// every bin 2 .. 7 (rest: 390, 400, 410, mean 400; work: the bin's mean -10,
// +0, +10). The rest-day waking hour is 07:00 (bin 3), the day-shift waking
// hour 05:00 (bin 2). The rest ANOVA has two groups 390, 400, 410: within
// df 4, within mean square 100. Bin 4 of the work curve can take its three
// readings from day 10 alone.
struct Feed
{
    // Bins not listed here get 400, the rest mean, and so show no drop.
    std::map<int, float> workMeans;
    bool bin4FromOneDay = false;
};

// Feeds three readings per bin into both curves, finalises them and then fills the rest ANOVA,
// leaving only the marking calls to the test. Bin b is reached from hour 1 + 2b, so bin 3 gets its
// rest readings at 07:30.
void FeedCurves(const TAveragePefByHourByShift& s, const Feed& feed)
{
    s.UpdateModeTimes(osRest, oeWakeUp, At(1, 7, 0));
    s.UpdateModeTimes(osDay, oeWakeUp, At(11, 5, 0));
    for (int bin = 2; bin <= 7; ++bin) {
        for (int d = 0; d < 3; ++d) {
            s.Update(d, 390.0f + 10 * d, At(1 + d, 1 + 2 * bin, 30), osRest, tsNo);
            const auto it = feed.workMeans.find(bin);
            const float mean = it == feed.workMeans.end() ? 400 : it->second;
            // The day index passed to Update, not the date in the time stamp, decides how many
            // days a bin has. With the flag set, bin 4 gets index 10 three times although the
            // stamps lie on three dates.
            const int day = (bin == 4 && feed.bin4FromOneDay) ? 10 : 10 + d;
            s.Update(day, mean - 10 + 10 * d, At(11 + d, 1 + 2 * bin, 10 * d), osDay, tsYes);
        }
    }
    s.Finalise();
    // Held by reference, so the groups land in the object that the marking calls read.
    TOneWayAnova& anova = s.RestOneWayAnova();
    anova.Initialise(2);
    for (int g = 0; g < 2; ++g)
        for (float v : {390.0f, 400.0f, 410.0f})
            anova.Update(g, v);
    anova.Finalise();
}

} // namespace

TEST(HourlyCurvesByShift, RoutesReadingsByShiftAndWorkingFlag)
{
    // Made with room for one custom measurement, which UpdateCustom addresses as index 0.
    TAveragePefByHourByShiftContainer c(1);
    const auto& s = *c.Editable();
    // One reading per kind of day, at 09:00 and thus in bin 4. The blank day marked tsYes counts
    // as work; the one marked tsNotSure must not reach the work curve.
    const struct
    {
        TarvoShiftType shift;
        T3S working;
    } days[] = {{osRest, tsNo}, {osDay, tsYes}, {osAfternoon, tsYes}, {osNight, tsYes},
        {osGenericWork, tsYes}, {osBlank, tsNotSure}, {osBlank, tsYes}};
    for (int i = 0; i < 7; ++i) {
        s.Update(i, 400, At(1 + i, 9, 0), days[i].shift, days[i].working);
        s.UpdateCustom(0, i, 1.5f, At(1 + i, 9, 0), days[i].shift, days[i].working);
    }
    // Calls with a time of 0 must not raise the rest counts in bin 4 above 1.
    s.Update(0, 400, 0, osRest, tsNo);
    s.UpdateCustom(0, 0, 1.5f, 0, osRest, tsNo);
    s.Finalise();
    const auto& r = *c.Locked();
    EXPECT_EQ(r.Rest().getPEF(4).Count(), 1);
    EXPECT_EQ(r.Day().getPEF(4).Count(), 1);
    EXPECT_EQ(r.Afternoon().getPEF(4).Count(), 1);
    EXPECT_EQ(r.Night().getPEF(4).Count(), 1);
    // Day, afternoon, night, generic work and the blank working day make five: a shift reading
    // goes to the common work curve as well as to the curve of its own shift.
    EXPECT_EQ(r.Work().getPEF(4).Count(), 5);
    EXPECT_EQ(r.Work().getCustoms(4).getByIndex(0)->Count(), 5);
    EXPECT_EQ(r.Rest().getCustoms(4).getByIndex(0)->Count(), 1);
    // Loop indexes of the working days; 0 is the rest day and 5 the undecided one. A set is used
    // so that the order of contribution does not matter.
    const std::set<int> expectedWorkDays{1, 2, 3, 4, 6};
    std::set<int> workDays;
    for (int i = 0; i < r.Work().getContributingDays(4).Count(); ++i)
        workDays.insert(r.Work().getContributingDays(4).getInteger(i));
    EXPECT_EQ(workDays, expectedWorkDays);
}

TEST(HourlyCurvesByShift, CurveAndRestAreasOfEachKindOfDay)
{
    TAveragePefByHourByShiftContainer c(0);
    const auto& r = *c.Locked();
    // Addresses are compared, since each accessor must hand out the member itself and not an equal
    // copy. Generic work has no separate curve here and maps to the common one.
    const struct
    {
        TarvoShiftType shift;
        const TAverageWorkPefByHourReadOnly* curve;
        const TAreaDifferences* areas;
    } working[] = {{osGenericWork, &r.Work(), &r.WorkRestAreas()}, {osDay, &r.Day(), &r.DayRestAreas()},
        {osAfternoon, &r.Afternoon(), &r.AfternoonRestAreas()}, {osNight, &r.Night(), &r.NightRestAreas()}};
    for (const auto& w : working) {
        EXPECT_EQ(&r.WorkCurve(w.shift), w.curve) << int(w.shift);
        EXPECT_EQ(&r.Curve(w.shift), w.curve) << int(w.shift);
        EXPECT_EQ(&r.RestAreas(w.shift), w.areas) << int(w.shift);
    }
    // Curve accepts the rest shift, while WorkCurve and RestAreas raise for it: rest is the
    // baseline the others are compared with.
    EXPECT_EQ(&r.Curve(osRest), &r.Rest());
    EXPECT_THROW(r.Curve(osBlank), ERangeError);
    EXPECT_THROW(r.WorkCurve(osRest), ERangeError);
    EXPECT_THROW(r.RestAreas(osRest), ERangeError);
}

TEST(HourlyCurvesByShift, ModalHoursAndMeanWakingTime)
{
    // Half an hour rounds up. Late evening gives 24 instead of wrapping to 0, which keeps 23:45
    // apart from 00:10.
    const struct
    {
        int hour, minute, second, rounded;
    } hours[] = {{6, 29, 59, 6}, {6, 30, 0, 7}, {23, 45, 0, 24}, {0, 10, 0, 0}, {0, 30, 0, 1}};
    for (const auto& h : hours)
        EXPECT_EQ(RoundedHourOfDay(At(5, h.hour, h.minute, h.second)), h.rounded)
            << h.hour << ":" << h.minute;

    TAveragePefByHourByShiftContainer c(0);
    const auto& s = *c.Editable();
    // The same 06:30 goes into both statistics: the mode takes the rounded hour 7, the mean the
    // exact 6.5 hours.
    s.UpdateModeTimes(osRest, oeWakeUp, At(1, 6, 30));
    s.UpdateMeanTimes(osRest, oeWakeUp, At(1, 6, 30));
    s.UpdateModeTimes(osDay, oeWakeUp, At(2, 5, 0));
    s.UpdateMeanTimes(osDay, oeWakeUp, At(2, 5, 0));
    s.UpdateModeTimes(osDay, oeStartWork, At(2, 6, 29));
    s.UpdateModeTimes(osNight, oeEndWork, At(3, 6, 45));
    s.UpdateModeTimes(osAfternoon, oeGoToBed, At(3, 23, 45));
    s.UpdateModeTimes(osGenericWork, oeStartWork, At(4, 8, 0));
    s.UpdateMeanTimes(osGenericWork, oeWakeUp, At(4, 9, 0));
    // Neither this call nor the next may count: medication must not enter the modal work times,
    // nor a start of work the mean waking time.
    s.UpdateModeTimes(osRest, oeMedication, At(4, 8, 0));
    s.UpdateMeanTimes(osRest, oeStartWork, At(4, 8, 0));
    // A blank day's wake-up is left out of the modal working hours, yet it still moves LastWake.
    s.UpdateModeTimes(osBlank, oeWakeUp, At(5, 4, 0));
    s.Finalise();
    const auto& r = *c.Locked();
    EXPECT_EQ(r.LastWake(), At(5, 4, 0));
    // Index 0 is waking and 1 going to bed; in the work times below, 0 is the start and 1 the end.
    const auto& waking = r.ModeWakingTimes();
    EXPECT_EQ(waking.getRest(0).Mode(), 7);
    EXPECT_EQ(waking.getRest(0).Count(), 1);
    EXPECT_EQ(waking.getDay(0).Mode(), 5);
    EXPECT_EQ(waking.getWork(0).Count(), 1);
    EXPECT_EQ(waking.getAfternoon(1).Mode(), 24);
    EXPECT_EQ(waking.getWork(1).Mode(), 24);
    const auto& work = r.ModeWorkTimes();
    EXPECT_EQ(work.getDay(0).Mode(), 6);
    EXPECT_EQ(work.getWork(0).Count(), 1); // the generic-work start is not counted
    EXPECT_EQ(work.getNight(1).Mode(), 7);
    EXPECT_EQ(work.getRest(0).Count(), 0);
    EXPECT_THROW(work.getRest(2), ERangeError);

    const auto& mean = r.MeanWakingTimes();
    EXPECT_EQ(mean.WholeRecord().Count(), 3);
    // Means are fractions of a day, hence the division by 24: (6.5 + 5 + 9) / 3 is 6.83 hours, or
    // about 0.285.
    EXPECT_DOUBLE_EQ(mean.WholeRecord().Mean(), (6.5 + 5 + 9) / 3 / 24);
    EXPECT_DOUBLE_EQ(mean.Rest().Mean(), 6.5 / 24);
    EXPECT_DOUBLE_EQ(mean.Day().Mean(), 5.0 / 24);
    // Day and generic-work wake-ups were both fed, but just one of them is in the working mean.
    EXPECT_EQ(mean.Work().Count(), 1);
}

TEST(HourlyCurvesByShift, TimepointTestLevelAndWakingDrops)
{
    // Six compared bins: level 0.95^(1/6), two-tailed p 2 * (1 - level).
    const double level = std::pow(0.95, 1.0 / 6);
    // The sixth root spreads a 5 percent risk of a false drop over the six bins, which leaves p of
    // about 0.017 for each. With the ANOVA's 4 degrees of freedom, t is then about 3.9.
    const double t = IndependentT(2 * (1 - level), 4);
    // t times the standard error of the difference between two means of 3 days each: sqrt(1/3 +
    // 1/3) * 10 is about 8.2, where 10 is the root of the within mean square.
    const double drop = t * std::sqrt(2.0 / 3) * 10; // about 32
    const struct
    {
        std::set<int> dropBins;
        int numDrops;
        // wakeDropsOnly is tsNotSure while there is no drop, and tsYes when the single drop falls
        // in a waking bin. Such a drop does not make the curve positive, whereas a drop in bin 6
        // does.
        T3S wakeDropsOnly, positive;
    } cases[] = {
        {{}, 0, tsNotSure, tsNo}, {{3}, 1, tsYes, tsNo}, // the rest-day waking bin
        {{2}, 1, tsYes, tsNo}, // the day-shift waking bin
        {{6}, 1, tsNo, tsYes}, {{3, 6}, 2, tsNo, tsYes},
        {{2, 3}, 2, tsNo, tsYes}, // a later drop decides against, even in a waking bin
    };
    for (const auto& c : cases) {
        TAveragePefByHourByShiftContainer container(0);
        Feed feed;
        // A mean of 360 lies 40 below rest and clears the 32 needed.
        for (int bin : c.dropBins)
            feed.workMeans[bin] = 360;
        feed.workMeans[7] = 370; // 30 below: not a drop
        FeedCurves(*container.Editable(), feed);
        container.Editable()->MarkSignificantHourlyDrops();
        const auto& work = container.Locked()->Work();
        const auto& day = container.Locked()->Day();
        // TProb holds the confidence level for one bin, not a p-value; the next check converts it
        // to the two-tailed p.
        EXPECT_NEAR(static_cast<double>(day.TProb()), 0.991488, 5e-7);
        EXPECT_NEAR(2 * (1 - static_cast<double>(day.TProb())), 0.017025, 5e-7);
        EXPECT_NEAR(static_cast<double>(day.TStat()), t, 1e-4 * t);
        EXPECT_NEAR(static_cast<double>(day.Drop()), drop, 1e-4 * drop);
        EXPECT_EQ(day.NumDropComparisons(), 6);
        // Six here as well, although bins 2 and 3 are waking bins.
        EXPECT_EQ(day.NumNonWakingDropComparisons(), 6);
        EXPECT_EQ(day.NumDrops(), c.numDrops);
        EXPECT_EQ(day.WakeDropsOnly(), c.wakeDropsOnly);
        EXPECT_EQ(day.TimepointPositive(), c.positive);
        for (int bin = 0; bin < 12; ++bin) {
            // Bins without readings stay undecided, while a compared bin without a drop is a
            // definite tsNo.
            const T3S expected = (bin < 2 || bin > 7) ? tsNotSure : c.dropBins.count(bin) ? tsYes : tsNo;
            EXPECT_EQ(day.getSignificantDrop(bin), expected) << bin;
        }
        // The all-working curve holds the same days, and the waking hour of
        // working days (05:00) also counts for it.
        EXPECT_EQ(work.NumDrops(), c.numDrops);
        EXPECT_EQ(work.WakeDropsOnly(), c.wakeDropsOnly);
        // No afternoon or night readings: nothing compared.
        EXPECT_EQ(container.Locked()->Night().TimepointPositive(), tsNotSure);
        EXPECT_EQ(container.Locked()->Night().TProb(), 0);
    }
}

TEST(HourlyCurvesByShift, SecondTestUsesEachBinsOwnDays)
{
    // Bin 4 of the work curve holds three readings of one day at 365. The
    // pooled test counts 3 working days (drop about 32, so 35 below is a
    // drop); the second test counts 1 day in bin 4 (required drop
    // t * sqrt(1 + 1/3) * 10, about 45, so no drop).
    TAveragePefByHourByShiftContainer container(0);
    Feed feed;
    // Bin 4 lies 35 below rest, between the two limits of 32 and 45, so the tests must disagree on
    // it. Bin 6, 50 below, passes both.
    feed.workMeans = {{4, 365}, {6, 350}};
    feed.bin4FromOneDay = true;
    FeedCurves(*container.Editable(), feed);
    container.Editable()->MarkSignificantHourlyDrops();
    // The second test keeps its results apart, so those of the first can still be checked after
    // both have run.
    container.Editable()->MarkSignificantHourlyDropsTimepointv2();
    const auto& day = container.Locked()->Day();

    EXPECT_EQ(day.getSignificantDrop(4), tsYes);
    EXPECT_EQ(day.getSignificantDrop(6), tsYes);
    EXPECT_EQ(day.NumDrops(), 2);

    const double level = std::pow(0.95, 1.0 / 6);
    const double t = IndependentT(2 * (1 - level), 4);
    EXPECT_NEAR(static_cast<double>(day.TProbTimepointv2()), level, 1e-12);
    EXPECT_NEAR(static_cast<double>(day.TStatTimepointv2()), t, 1e-4 * t);
    EXPECT_EQ(day.NumDropComparisonsTimepointv2(), 6);
    EXPECT_EQ(day.NumDropsTimepointv2(), 1);
    // One drop is enough, because bin 6 is not a waking bin.
    EXPECT_EQ(day.TimepointPositivev2(), tsYes);
    for (int bin = 0; bin < 12; ++bin) {
        // A required drop of -1 marks a bin that was not compared; a calculated one is positive.
        if (bin < 2 || bin > 7) {
            EXPECT_EQ(day.getSignificantDropTimepointv2(bin), tsNotSure) << bin;
            EXPECT_EQ(day.getRequiredDropsTimepointv2(bin), -1) << bin;
            continue;
        }
        // Each side enters as one over its number of days: 1/1 + 1/3 for bin 4, 1/3 + 1/3 for the
        // other compared bins.
        const double required = t * std::sqrt((bin == 4 ? 1.0 : 1.0 / 3) + 1.0 / 3) * 10;
        EXPECT_NEAR(day.getRequiredDropsTimepointv2(bin), required, 1e-4 * required) << bin;
        EXPECT_EQ(day.getSignificantDropTimepointv2(bin), bin == 6 ? tsYes : tsNo) << bin;
    }
}

TEST(HourlyCurvesByShift, TestsStopWithoutGroupsOrDegreesOfFreedom)
{
    // No rest ANOVA groups: nothing is set.
    {
        TAveragePefByHourByShiftContainer container(0);
        FeedCurves(*container.Editable(), {{{6, 300}}, false});
        // Has to follow FeedCurves, which fills the ANOVA with two groups. Bin 6 at 300 would be a
        // clear drop, so the undecided results come from the emptied ANOVA and not from the
        // readings.
        container.Editable()->RestOneWayAnova().Initialise(0);
        container.Editable()->MarkSignificantHourlyDrops();
        container.Editable()->MarkSignificantHourlyDropsTimepointv2();
        const auto& day = container.Locked()->Day();
        EXPECT_EQ(day.TimepointPositive(), tsNotSure);
        EXPECT_EQ(day.TimepointPositivev2(), tsNotSure);
        EXPECT_EQ(day.TProb(), 0);
        EXPECT_EQ(day.NumDropComparisons(), 0);
        for (int bin = 0; bin < 12; ++bin) {
            EXPECT_EQ(day.getSignificantDrop(bin), tsNotSure);
            EXPECT_EQ(day.getSignificantDropTimepointv2(bin), tsNotSure);
        }
    }
    // Groups without degrees of freedom: the level is already set.
    {
        TAveragePefByHourByShiftContainer container(0);
        FeedCurves(*container.Editable(), {{{6, 300}}, false});
        // Two groups but no readings in them, so there are no degrees of freedom to look up t
        // with.
        container.Editable()->RestOneWayAnova().Initialise(2);
        container.Editable()->MarkSignificantHourlyDrops();
        container.Editable()->MarkSignificantHourlyDropsTimepointv2();
        const auto& day = container.Locked()->Day();
        // The level depends on the number of compared bins alone, so it is set before the
        // calculation stops. The t value, the comparison count and the marks keep their starting
        // values.
        EXPECT_NEAR(static_cast<double>(day.TProb()), 0.991488, 5e-7);
        EXPECT_NEAR(static_cast<double>(day.TProbTimepointv2()), 0.991488, 5e-7);
        EXPECT_EQ(day.TStat(), 0);
        EXPECT_EQ(day.NumDropComparisons(), 0);
        EXPECT_EQ(day.TimepointPositive(), tsNotSure);
        EXPECT_EQ(day.getSignificantDrop(6), tsNotSure);
        EXPECT_EQ(day.getRequiredDropsTimepointv2(6), -1);
    }
}

TEST(HourlyCurvesByShift, CopyTakesResultsOver)
{
    TAveragePefByHourByShiftContainer a(0);
    FeedCurves(*a.Editable(), {{{6, 300}}, false});
    a.Editable()->MarkSignificantHourlyDrops();
    // Writes the differences between the day and rest curves into the areas held by a, so that
    // Copy has filled areas to carry over.
    a.Editable()->Day().calcAreaDifferences(a.Locked()->Rest(), a.Editable()->DayRestAreas());
    TAveragePefByHourByShiftContainer b(0);
    // The target is newly made and has had no readings, so what is checked below came from a.
    b.Editable()->Copy(*a.Locked());
    const auto& r = *b.Locked();
    EXPECT_EQ(r.Day().getSignificantDrop(6), tsYes);
    EXPECT_EQ(r.Day().TimepointPositive(), tsYes);
    EXPECT_EQ(r.Day().getPEF(6).Count(), 3);
    EXPECT_EQ(r.Rest().getContributingDays(2).Count(), 3);
    // Six readings in two groups leave 6 - 2 = 4, which shows that the ANOVA is copied along with
    // the curves.
    EXPECT_EQ(r.RestOneWayAnovaReadOnly().withindf(), 4);
    EXPECT_EQ(r.ModeWakingTimes().getRest(0).Mode(), 7);
    EXPECT_FLOAT_EQ(r.DayRestAreas().TotalArea(), a.Locked()->DayRestAreas().TotalArea());
    EXPECT_TRUE(r.DayRestAreas().getAnyArea(5));
}
