/*
 * Runs the whole analysis over a two-week record built from a fixture and compares the timepoint
 * results with figures worked out independently. TTwoWeeks turns the fixture into event lines,
 * fills the record and calculates at once, so a test only reads results. The first test pins the
 * results of the plain record; the second builds the record again with one extra blow without a
 * PEF and requires the same figures, gathered by Figures into one flat list.
 */
#include "analysis/CalculateTarvo2bScore.h"
#include "tests/support/AnalysisRecord.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUserMessages.h"

#include <gtest/gtest.h>

namespace {

// The record of tests/data/analysis/two-weeks-waking-to-waking.txt, cut into
// days from waking to waking, with an FEV1-only blow (PEF 0) at 14:00 on day
// of month zeroDay when that is not 0. Expected values come from
// two_weeks_expected.py beside the fixture.
class TTwoWeeks
{
public:
    explicit TTwoWeeks(int zeroDay = 0)
    {
        // Clock times by position: the reading in parts[r + 2] is taken at times[r], so a fixture
        // line can carry six readings at most.
        const QStringList times{"07:10", "10:00", "13:00", "16:00", "19:00", "22:00"};
        QStringList lines;
        for (const QString& line :
            QString::fromUtf8(ReadFixture(QStringLiteral("analysis/two-weeks-waking-to-waking.txt")))
                .split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(u'#'))
                continue;
            const QStringList parts = line.split(u' ');
            const QString& day = parts[0];
            const bool work = parts[1] == "work";
            lines << "w " + day + " 07:00";
            for (int r = 0; r + 2 < parts.size(); ++r) {
                // Work events go in between readings to keep the lines in time order: the start at
                // 08:00 falls after the 07:10 reading and before 10:00. A work day therefore needs
                // at least two readings to get a start.
                if (work && r == 1)
                    lines << "s " + day + " 08:00";
                // The end at 17:00 is written just before the fifth reading, at 19:00; a work day
                // with fewer than five readings would get no end.
                if (work && r == 4)
                    lines << "e " + day + " 17:00";
                lines << "r " + day + " " + times[r] + " " + parts[r + 2];
                // Index 2 is the 13:00 reading, so the 14:00 blow follows it in time order. With
                // zeroDay 0 no day of month matches and nothing is added.
                if (r == 2 && day.toInt() == zeroDay)
                    lines << "r " + day + " 14:00 0 3.50";
            }
            lines << "b " + day + " 23:00";
        }
        record.Fill(lines);
        // Day is switched on before the settings are handed to the analysis, and both come before
        // Calculate, which works from them.
        record.Settings().SetDay(true);
        analysis.Interpreter().setInterpretation(record.settings.Locked(), record.Patient());
        analysis.Calculate(record.Patient(), &messages);
    }

    // Declared first and so destroyed last, after the analysis that was calculated from it.
    TAnalysisRecord record;
    TCalculateTarvo2bScore analysis;
    TRecordingUserMessages messages;
};

} // namespace

TEST(WakingToWakingTimepoint, ClosingWakingReadingsTakePartInTheRestAnova)
{
    TTwoWeeks f;
    ASSERT_TRUE(f.analysis.DataValid());
    EXPECT_TRUE(f.messages.Texts().isEmpty()) << f.messages.Texts().join("\n").toStdString();
    EXPECT_TRUE(f.analysis.Interpreter().InterpretationReadOnly().Day());
    const TAveragePefByHourByShiftReadOnly& hours = f.analysis.AverageHour();
    const TOneWayAnovaReadOnly& anova = hours.RestOneWayAnovaReadOnly();
    // Rest bins 3, 4, 6, 7, 9 and 10 with 4 readings each, the closing waking
    // readings in bin 3: 24 readings in 6 groups.
    EXPECT_EQ(anova.withindf(), 18);
    // 24 readings less 6 groups leave 18 degrees of freedom, so the mean square is 2355 / 18 =
    // 130.8333 and its root 11.43824, as the next check expects.
    EXPECT_NEAR(anova.withinss(), 2355, 1e-9);
    EXPECT_NEAR(std::sqrt(anova.withinms()), 11.438240, 1e-6);
    EXPECT_NEAR(hours.Day().TProb(), 0.991487555, 1e-9);
    // The tolerance is relative, one part in ten thousand: about 0.00026 here and 0.0018 for the
    // drop.
    EXPECT_NEAR(hours.Day().TStat(), 2.629066, 2.629066 * 1e-4);
    EXPECT_NEAR(hours.Day().Drop(), 17.790768, 17.790768 * 1e-4);
    EXPECT_EQ(hours.Day().NumDropComparisons(), 6);
    EXPECT_EQ(hours.Day().NumDrops(), 4);
    EXPECT_EQ(hours.Day().TimepointPositive(), tsYes);
    const TTarvoQuality& q = f.analysis.Quality();
    EXPECT_EQ(q.TimepointDay().Statement().toStdString(), "Positive (4)");
    EXPECT_EQ(q.TimepointDay().QualityStatement(), "The data is of optimal quality for timepoint analysis");
}

namespace {

// The figures of the curves from waking, the analyses of variance and the
// timepoint tests that an unmeasured reading must leave as they are.
std::vector<Extended> Figures(const TCalculateTarvo2bScore& a)
{
    std::vector<Extended> r;
    const TAveragePefByHourFromWakingByShiftReadOnly& wake = a.AverageHourFromWake();
    // The casts give all the pointers one type, without which the loop could not deduce the type
    // of the braced list.
    for (const TAveragePefByHourFromWakingReadOnly* curve :
        {&wake.Rest(), static_cast<const TAveragePefByHourFromWakingReadOnly*>(&wake.Work()),
            static_cast<const TAveragePefByHourFromWakingReadOnly*>(&wake.Day())}) {
        // The step count goes in ahead of the steps, so a curve that gains or loses a step changes
        // the list even where the remaining values agree.
        r.push_back(curve->StepCount());
        for (int s = 0; s < curve->StepCount(); ++s)
            r.insert(r.end(),
                {Extended(curve->Averages().getByIndex(s)->Count()), curve->Averages().getByIndex(s)->Mean(),
                    Extended(curve->getContributingDays(s).Count())});
        r.push_back(curve->TotalAreaPerHour());
    }
    for (const TAreaDifferences* areas : {&wake.WorkRestAreas(), &wake.DayRestAreas()})
        r.push_back(areas->TotalAreaPerHour());
    for (const TOneWayAnovaReadOnly* anova :
        {&a.AverageHour().RestOneWayAnovaReadOnly(), &a.AverageHourNoWakeReadings().RestOneWayAnovaReadOnly(),
            &wake.RestOneWayAnovaReadOnly(), &wake.RestOneWayAnovaExcludingWakingReadingReadOnly()})
        r.insert(r.end(), {Extended(anova->withindf()), anova->withinss()});
    for (const TAverageWorkPefByHourReadOnly* day :
        {&a.AverageHour().Day(), &a.AverageHourNoWakeReadings().Day()})
        r.insert(r.end(),
            {day->Drop(), Extended(day->NumDrops()), Extended(day->TimepointPositive()),
                day->TStatTimepointv2(), Extended(day->NumDropsTimepointv2())});
    r.insert(r.end(),
        {wake.Day().Drop(), Extended(wake.Day().NumDrops()), Extended(wake.Day().TimepointPositive()),
            Extended(wake.Day().NumDropsTimepointv2()), Extended(wake.Day().TimepointPositivev2())});
    return r;
}

} // namespace

TEST(WakingToWakingTimepoint, AnUnmeasuredPefChangesNothing)
{
    const TTwoWeeks plain;
    const std::vector<Extended> expected = Figures(plain.analysis);
    for (int zeroDay : {12, 16}) {
        SCOPED_TRACE(zeroDay);
        const TTwoWeeks f(zeroDay);
        ASSERT_TRUE(f.analysis.DataValid());
        // One reading more than the plain record proves that the blow reached the timeline;
        // otherwise equal figures would show nothing.
        EXPECT_EQ(f.record.Patient().Timeline().ReadingsOnlyCount(),
            plain.record.Patient().Timeline().ReadingsOnlyCount() + 1);
        // Compared exactly, without a tolerance: the blow must not even alter rounding.
        EXPECT_EQ(Figures(f.analysis), expected);
        EXPECT_EQ(f.analysis.Quality().TimepointDay().Statement(),
            plain.analysis.Quality().TimepointDay().Statement());
    }
}
