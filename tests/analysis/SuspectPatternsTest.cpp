/*
 * Checks the search for runs of low days in a record's daily means, and the sentence that explains
 * the bounds for outlying readings. The fixture builds calendar days with matching means and
 * counts, a test sets the spread and the record's mean on the input, and Analyse fills the lines
 * and index lists that are read back. Averages over four days form the first line, a simplified
 * line keeps its marked turns, and a trough there becomes a pattern only if it is low against the
 * record's mean.
 */
#include "analysis/SuspectPatterns.h"
#include "analysis/ExtremeReadings.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Calendar days from 3 March 2025 with the given daily means (0: no readings).
class TSuspectFixture
{
public:
    explicit TSuspectFixture(const std::vector<Extended>& means)
    {
        for (size_t i = 0; i < means.size(); ++i) {
            auto day = std::make_unique<TPseudoDayContainer>();
            day->Editable().SetStartDT(45719 + static_cast<int>(i));
            // The day ends one millisecond before the next midnight (a day has 86,400,000), so
            // neighbouring days do not overlap.
            day->Editable().SetEndDT(45719 + static_cast<int>(i) + 1 - 1.0 / 86400000);
            days.Editable().Add(std::move(day));
            // The count follows from the mean: 0 stands for a day without readings, and a day with
            // any other mean gets four.
            input.dailyCounts.push_back(means[i] == 0 ? 0 : 4);
        }
        // The input points at the fixture's own list, so it can be used only as long as the
        // fixture lives.
        input.days = &days.Locked();
        input.dailyMeans = means;
    }

    std::vector<std::pair<Extended, Extended>> Line() const
    {
        std::vector<std::pair<Extended, Extended>> points;
        for (int i = 0; i < analysis.MeanDaysLine().Count(); ++i)
            points.emplace_back(analysis.MeanDaysLine().getPointReadOnly(i).X(),
                analysis.MeanDaysLine().getPointReadOnly(i).Y());
        return points;
    }

    TPseudoDayListContainer days;
    TSuspectPatternInput input;
    TTarvoSuspectPatternAnalysis analysis;
};

} // namespace

TEST(SuspectPatterns, FixtureRecordHasNoPattern)
{
    TSuspectFixture f({510, 500, 470, 460, 450, 490, 510});
    f.input.dailyMeansSD = 24.397502;
    f.input.restMinusWork = 42.5;
    f.input.readingsMean = 484.285714;
    f.input.readingsSEM = 24.709958 / std::sqrt(28.0);
    f.analysis.Analyse(f.input);
    // The tolerance is 1.96 x 24.397502 + 42.5 = 90.319: the spread of the daily means widened by
    // the difference between rest and work.
    EXPECT_NEAR(f.analysis.Tolerance(), 90.319104, 1e-4);
    // Seven days hold four windows of four days, each placed at the index of its first day: (510 +
    // 500 + 470 + 460) / 4 = 485 at 0. The line moves by 17.5 at most, far inside the tolerance,
    // so nothing is left to simplify.
    EXPECT_EQ(
        f.Line(), (std::vector<std::pair<Extended, Extended>>{{0, 485}, {1, 470}, {2, 467.5}, {3, 477.5}}));
    EXPECT_EQ(f.analysis.SimplifiedLine().Count(), 0);
    EXPECT_EQ(f.analysis.Count(), 0);
}

TEST(SuspectPatterns, WindowsWithADayWithoutReadingsGiveNoPoint)
{
    // Day 4 has no readings and lies in windows 1 to 4, so only windows 0 and 5 give a point. They
    // keep their own index, which leaves a gap in the line.
    TSuspectFixture f({500, 500, 500, 500, 0, 500, 500, 500, 500});
    f.analysis.Analyse(f.input);
    EXPECT_EQ(f.Line(), (std::vector<std::pair<Extended, Extended>>{{0, 500}, {5, 500}}));
    // Three days cannot fill one window of four.
    TSuspectFixture few({500, 500, 500});
    few.analysis.Analyse(few.input);
    EXPECT_EQ(few.analysis.MeanDaysLine().Count(), 0);
}

TEST(SuspectPatterns, TroughWidenedToPairsOfDaysAboveTheLowerBound)
{
    // Tolerance 39.2; the lower bound L = 480 - 1.96 x 5 = 470.2.
    // Four-day means: 500 480 455 432.5 432.5 452.5 477.5 500 500, a trough
    // at window 3 (days 3 to 6), middle day 5.
    TSuspectFixture f({500, 500, 500, 500, 420, 400, 410, 500, 500, 500, 500, 500});
    f.input.dailyMeansSD = 20;
    f.input.readingsMean = 480;
    f.input.readingsSEM = 5;
    f.analysis.Analyse(f.input);
    ASSERT_EQ(f.analysis.Count(), 1);
    EXPECT_EQ(f.analysis.MiddleIndexes()[0], 5);
    // Days 2 and 3 are the last pair above L before it, 7 and 8 the first after.
    EXPECT_EQ(f.analysis.StartIndexes()[0], 4);
    EXPECT_EQ(f.analysis.EndIndexes()[0], 6);
    // Day 0 is 3 March, so days 4 and 6 are 7 and 9 March; the end index is the last day of the
    // pattern, not the one after it.
    EXPECT_EQ(f.analysis.Description(0), "Possible infection from 07/03/2025 to 09/03/2025");
    EXPECT_THROW(f.analysis.Description(1), ERangeError);

    // The same trough above the record's mean is no pattern.
    f.input.readingsMean = 430;
    // A second run on the same object replaces the earlier results: the trough is still in the
    // line, but the pattern found before is gone.
    f.analysis.Analyse(f.input);
    EXPECT_EQ(f.analysis.SimplifiedLine().Count(), 1);
    EXPECT_EQ(f.analysis.Count(), 0);
}

TEST(SuspectPatterns, NoPairAboveTheBoundBeforeTheTroughStartsAtDayZero)
{
    // Four-day means 440 410 397.5 417.5 442.5 472.5 500: a trough at window 2.
    TSuspectFixture f({500, 440, 420, 400, 380, 390, 500, 500, 500, 500});
    f.input.dailyMeansSD = 20;
    f.input.readingsMean = 480;
    f.input.readingsSEM = 5;
    f.analysis.Analyse(f.input);
    ASSERT_EQ(f.analysis.Count(), 1);
    EXPECT_EQ(f.analysis.MiddleIndexes()[0], 4);
    // The only pair wholly before the low days, 500 and 440, averages 470, just under the bound of
    // 470.2, so the start falls back to the first day.
    EXPECT_EQ(f.analysis.StartIndexes()[0], 0);
    // Days 5 and 6 (390 and 500) are still too low; days 6 and 7 are the first pair above the
    // bound, so the pattern ends at day 5.
    EXPECT_EQ(f.analysis.EndIndexes()[0], 5);
}

TEST(OutlyingReadings, RangeExplanation)
{
    struct TCase
    {
        KDFReadingType type;
        Extended lower, upper;
        float handLower, handUpper;
        QString text;
    };
    const Extended l95 = 435.854197, u95 = 532.717231;
    const QString start = "Outlying readings are lower than ";
    // The cases cover no hand entered bound, both, the upper alone and the lower alone. A hand
    // value of 0 means that this bound was not entered.
    const std::vector<TCase> cases{
        {ortPEF, l95, u95, 0, 0,
            start
                + "436 l/min or higher than 533 l/min, which is the 95% confidence interval for the "
                  "readings."},
        {ortPEF, 300, 600, 300, 600,
            start
                + "300 l/min or higher than 600 l/min, which have been hand entered. The 95% confidence "
                  "interval for "
                  "the readings is from 436 l/min to 533 l/min."},
        {ortPEF, l95, 600, 0, 600,
            start
                + "436 l/min or higher than 600 l/min, the lower bound is the 95% confidence limit for the "
                  "readings. "
                  "The upper bound is hand entered against the 95% confidence limit of 533 l/min."},
        {ortFEV1, 3.5, 4.871, 3.5, 0,
            start
                + "3.50 l or higher than 4.87 l, the lower bound is hand entered against the 95% confidence "
                  "limit "
                  "of 4.36 l. The upper bound is the 95% confidence limit for the readings."},
    };
    for (const TCase& c : cases) {
        // The limits are written for PEF in l/min; a hundredth of them serves FEV1 in litres, so
        // 435.85 becomes the 4.36 l in the text.
        const Extended scale = c.type == ortFEV1 ? 0.01L : 1;
        EXPECT_EQ(ExtremeValueRangeExplanation(
                      c.type, c.lower, c.upper, c.handLower, c.handUpper, l95 * scale, u95 * scale)
                      .toStdString(),
            c.text.toStdString());
    }
}
