/*
 * Checks the record fixtures that other report tests can build on, so that a change in them shows
 * up here first. One test fills the standard, failing and empty variants and compares their
 * counts, dates and event order. The other runs a filled record through the analysis into a peak
 * flow graph and checks its pixel sizes at a fixed resolution.
 */
#include "tests/support/ReportFixtures.h"
#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/report/GraphCanvas.h"
#include "record/SpirometryReading.h"
#include "tests/graphs/GraphFixtures.h"
#include "tests/support/RecordingPaintDevice.h"
#include "tests/support/RecordingUserMessages.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// The timeline mixes readings with other kinds of event; the cast picks out the readings, so the
// result can be smaller than Timeline().Count().
int CountReadings(const TSpirometryRecordReadOnly& record)
{
    int readings = 0;
    for (int i = 0; i < record.Timeline().Count(); ++i)
        if (dynamic_cast<const TSpirometryReadingReadOnly*>(&record.Timeline().getSpirometryReadOnly(i)))
            ++readings;
    return readings;
}

} // namespace

TEST(ReportFixtures, SixWeeksOfShiftsWithTheirReadingsCommentsAndOpinions)
{
    TSpirometryRecordContainer record;
    FillReportFixture(record.Editable());
    const TSpirometryRecordReadOnly& r = record.Locked();
    // 27 full days of six readings in weeks 1-4, then 14 more days of six.
    EXPECT_EQ(CountReadings(r), 27 * 6 + 14 * 6);
    EXPECT_TRUE(r.Timeline().ValidEventOrder());
    // From 3 March to 13 April, both included, are 29 + 13 = 42 days, the DayCount the graph test
    // expects. The readings cover 41 of them: 27 + 14.
    EXPECT_EQ(r.Timeline().StartDate(), EncodeDate(2025, 3, 3));
    EXPECT_EQ(r.Timeline().EndDate(), EncodeDate(2025, 4, 13));
    EXPECT_EQ(r.Comments().Count(), 2);
    EXPECT_EQ(r.Opinions().Count(), 2);
    EXPECT_EQ(r.AllOpinions().Count(), 3);
    EXPECT_EQ(r.Demographic().CustomTimelines().Count(), 1);
    EXPECT_EQ(r.Demographic().getPredicteds(ortPEF), 520);

    TSpirometryRecordContainer failing;
    FillReportFixture(failing.Editable(), TReportFixture::FailsRecordChecks);
    EXPECT_FALSE(failing.Locked().Timeline().ValidEventOrder());
    TSpirometryRecordContainer empty;
    FillReportFixture(empty.Editable(), TReportFixture::Empty);
    EXPECT_EQ(empty.Locked().Timeline().Count(), 0);
}

// At 96 dpi one major unit (20 l/min) is 38 pixels, 19 on the half-scale
// variant; categories are 38 pixels wide on both.
TEST(ReportFixtures, APeakFlowGraphOfTheFixtureKeepsThePhysicalScale)
{
    // A centimetre at 96 dpi is 96 / 2.54 = 37.8 pixels, rounded to 38; half of it is 18.9,
    // rounded to 19.
    for (const auto& [variant, step] :
        {std::pair{TReportFixture::Standard, 38}, std::pair{TReportFixture::HalfScale, 19}}) {
        TSpirometryRecordContainer record;
        FillReportFixture(record.Editable(), variant);
        TCalculateTarvo2bScore analysis;
        analysis.Interpreter().setInterpretation(
            record.Locked().Demographic().SolarInterpretation(), record.Locked());
        TRecordingUserMessages messages;
        analysis.Calculate(record.Locked(), &messages);
        // The graph needs a valid analysis, so a failure ends the test here and prints the
        // messages that the calculation gave.
        ASSERT_TRUE(analysis.DataValid()) << messages.Texts().join(u'\n').toStdString();
        EXPECT_EQ(analysis.DayCount(), 42);

        TTestPeakFlowGraph graph;
        graph.setVariables(&record.Locked(), &analysis, nullptr);
        // The device fixes the resolution at 96 dpi, whatever screen the test runs on. It is
        // declared before the painter and so outlives it, as a QPainter must end before its device
        // goes.
        TRecordingPaintDevice device(96);
        QPainter painter(&device);
        TGraphCanvas canvas(painter);
        graph.GraphSize(canvas);
        EXPECT_EQ(graph.StepYHeight(), step);
        EXPECT_EQ(graph.CategoryWidth(), 38);
    }
}
