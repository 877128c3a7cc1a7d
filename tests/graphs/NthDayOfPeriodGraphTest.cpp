#include "graphs/NthDayOfPeriodGraph.h"
#include "foundation/report/PictureImage.h"
#include "foundation/report/ReferenceDevice.h"
#include "record/GraphPens.h"
#include "tests/graphs/RecordGraphFixture.h"
#include "tests/support/PngProbes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// Calendar days from Friday 1 March 2024, rest (R) and work (W):
//   R W W R R R W W R   with the mean reading 500 on rest days, 450 on the
// first and 430 on the second day of each work period.
// Rest day 1 has 3 days (1, 4, 9) but rest day 2 only one (5), so the rest
// run stops after one index; work days 1 and 2 have 2 days each.
QStringList RestRunStopsEarly()
{
    QStringList lines;
    const char pattern[] = "RWWRRRWWR";
    for (int day = 1; day <= 9; ++day) {
        const bool working = pattern[day - 1] == 'W';
        const bool secondWorkDay = working && pattern[day - 2] == 'W';
        lines << CalendarDay(day, working ? (secondWorkDay ? 430 : 450) : 500, working);
    }
    return lines;
}

struct TDrawnGraph
{
    explicit TDrawnGraph(const QStringList& lines, float predicted = 520)
        : fixture(lines)
    {
        fixture.record.Demographic().setPredicteds(ortPEF, predicted);
        fixture.Analyse();
        graph.setVariables(&fixture.record.Patient(), &fixture.analysis, nullptr);
        RecordGraph(graph, device);
    }

    std::vector<TRecordedShape> Bars() const
    {
        std::vector<TRecordedShape> bars;
        for (const TRecordedShape& r : device.OfKind(TRecordedShape::Rectangle))
            if (r.Brush.style() == Qt::SolidPattern && r.Rect.top() < Table().front().Rect.top()
                && (r.Brush.color() == bgrToQColor(0xDCDCDC) || r.Brush.color() == bgrToQColor(0x969696)))
                bars.push_back(r);
        return bars;
    }
    // The cells under the bars.
    std::vector<TRecordedShape> Table() const
    {
        std::vector<TRecordedShape> cells;
        for (const TRecordedShape& r : device.OfKind(TRecordedShape::Rectangle))
            if (r.Brush.style() == Qt::NoBrush)
                cells.push_back(r);
        return cells;
    }

    TCalendarDayRecord fixture;
    TGraphNthDayOfPeriodWork graph;
    TRecordingPaintDevice device{96};
};

} // namespace

TEST(NthDayOfPeriodGraph, BarsReadRestThenWorkThenRestWithTheirCellsBelow)
{
    TDrawnGraph drawn(RestRunStopsEarly());
    EXPECT_TRUE(drawn.graph.AnyData());
    EXPECT_EQ(drawn.graph.NumRest(), 1);
    EXPECT_EQ(drawn.graph.NumShift(), 2);

    // Half a centimetre per bar: Round(0.5 x 96 / 2.54) = 19 pixels.
    const std::vector<TRecordedShape> cells = drawn.Table();
    ASSERT_EQ(cells.size(), 4u);
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].Rect.left(), cells[0].Rect.left() + 19 * static_cast<int>(i));
        EXPECT_EQ(cells[i].Rect.width(), 19);
    }
    // Index then count of each bar, in the table's text order.
    const QStringList texts = drawn.device.Texts();
    const int first = static_cast<int>(texts.indexOf("Day Index and Count")) - 8;
    ASSERT_GE(first, 0);
    EXPECT_EQ(texts.mid(first, 8), QStringList({"1", "3", "1", "2", "2", "2", "1", "3"}));
    EXPECT_TRUE(texts.contains("(Work)"));
    EXPECT_TRUE(texts.contains("(Rest)"));
    EXPECT_TRUE(texts.contains("Mean day of period"));

    // Range 420 - 4 x 20 = 340 to 500, 38 pixels per 20: the bars of 500,
    // 450, 430 and 500 are 8, 5.5, 4.5 and 8 steps tall, rest grey, work dark.
    const std::vector<TRecordedShape> bars = drawn.Bars();
    ASSERT_EQ(bars.size(), 4u);
    const std::vector<int> heights{304, 209, 171, 304};
    const std::vector<int> colours{0xDCDCDC, 0x969696, 0x969696, 0xDCDCDC};
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(qRound(bars[i].Rect.height()), heights[i]) << i;
        EXPECT_EQ(bars[i].Brush.color(), bgrToQColor(colours[i])) << i;
        EXPECT_EQ(bars[i].Rect.left(), cells[i].Rect.left());
    }
}

TEST(NthDayOfPeriodGraph, DiurnalVariationBandIsTwoAndAHalfStepsWithItsReferenceLines)
{
    TDrawnGraph drawn(RestRunStopsEarly());
    const TRecordedShape* twenty = drawn.device.FindText("20%");
    const TRecordedShape* fifty = drawn.device.FindText("50%");
    ASSERT_TRUE(twenty && fifty);
    // The band runs from DV 0 to DV 50 over Round(2.5 x 38) = 95 pixels;
    // the axis line at the first bar's left covers it.
    std::optional<QLineF> band;
    const int left = qRound(drawn.Table().front().Rect.left());
    for (const TRecordedShape& l : drawn.device.OfKind(TRecordedShape::Line))
        if (!band && l.LineValue.x1() == left && l.LineValue.x2() == left
            && qAbs(l.LineValue.y2() - l.LineValue.y1()) == 95)
            band = l.LineValue;
    ASSERT_TRUE(band);
    const qreal bandBottom = std::max(band->y1(), band->y2());
    // Reference lines at DV 20 (38 pixels up) and DV 50 (the top).
    bool at20 = false;
    bool at50 = false;
    for (const TRecordedShape& l : drawn.device.OfKind(TRecordedShape::Line)) {
        if (l.LineValue.y1() != l.LineValue.y2())
            continue;
        at20 = at20 || l.LineValue.y1() == bandBottom - 38;
        at50 = at50 || l.LineValue.y1() == bandBottom - 95;
    }
    EXPECT_TRUE(at20);
    EXPECT_TRUE(at50);
    EXPECT_LT(twenty->Position.y(), bandBottom - 38 + 10);
    EXPECT_LT(fifty->Position.y(), twenty->Position.y());
}

TEST(NthDayOfPeriodGraph, HalfScaleLowersTheMinimumByEightHalfSteps)
{
    TCalendarDayRecord fixture(RestRunStopsEarly());
    fixture.record.Demographic().SetHalfScale(tsYes);
    fixture.Analyse();
    TGraphNthDayOfPeriodWork graph;
    graph.setVariables(&fixture.record.Patient(), &fixture.analysis, nullptr);
    TRecordingPaintDevice device(96);
    RecordGraph(graph, device);
    // 420 - 8 x 20 = 260 to 500 at 19 pixels per 20: the rest bar of 500
    // stands 12 x 19 = 228 pixels, still 4 cm above the lowest bar's 420.
    std::vector<int> heights;
    for (const TRecordedShape& r : device.Shapes())
        if (r.Kind == TRecordedShape::Rectangle && r.Brush.style() == Qt::SolidPattern
            && r.Brush.color() == bgrToQColor(0xDCDCDC) && r.Rect.height() > 100)
            heights.push_back(qRound(r.Rect.height()));
    EXPECT_EQ(heights, std::vector<int>({228, 228}));
}

TEST(NthDayOfPeriodGraph, PictureShowsTheBarsInTheirGreys)
{
    TDrawnGraph drawn(RestRunStopsEarly());
    TMetafileGraphNthDayOfPeriod picture(std::make_unique<TGraphNthDayOfPeriodWork>());
    picture.Drawer().setVariables(&drawn.fixture.record.Patient(), &drawn.fixture.analysis, nullptr);
    const ReferenceDevice screen(96, 96, 2000, 2000);
    picture.DrawGraph(screen);
    const QImage image = RenderPictureToImage(*picture.Metafile());
    SaveForReview(image, QStringLiteral("mean-day-of-period"));
    // The middle of each bar, found on the recording device at the same resolution.
    const std::vector<TRecordedShape> bars = drawn.Bars();
    ASSERT_EQ(bars.size(), 4u);
    for (const TRecordedShape& bar : bars)
        EXPECT_EQ(image.pixelColor(bar.Rect.center().toPoint()), bar.Brush.color());
}

struct TPredictedCase
{
    float predicted;
    Qt::PenStyle style;
    int width;
};

class NthDayOfPeriodDVLine : public ::testing::TestWithParam<TPredictedCase>
{ };

// Percent of predicted only with a predicted value above 0: a negative one
// (as the prediction equations give for implausible measurements) counts as
// none, as 0 does.
TEST_P(NthDayOfPeriodDVLine, IsSolidOnlyWithAPredictedValueAbove0)
{
    const TPredictedCase& c = GetParam();
    TDrawnGraph drawn(RestRunStopsEarly(), c.predicted);
    int segments = 0;
    for (const TRecordedShape& l : drawn.device.OfKind(TRecordedShape::Line)) {
        if (!l.Clipped)
            continue;
        ++segments;
        EXPECT_EQ(l.Pen.style(), c.style);
        EXPECT_EQ(l.Pen.width(), c.width);
    }
    // One point per bar: three segments.
    EXPECT_EQ(segments, 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, NthDayOfPeriodDVLine,
    ::testing::Values(TPredictedCase{520, Qt::SolidLine, 2}, TPredictedCase{0, Qt::DotLine, 1},
        TPredictedCase{-20, Qt::DotLine, 1}));

TEST(NthDayOfPeriodGraph, WithoutBarsHasNoDataAndARangeOfFourSteps)
{
    // One rest day: no day index has 2 days.
    TDrawnGraph drawn(CalendarDay(1, 500, false));
    EXPECT_FALSE(drawn.graph.AnyData());
    EXPECT_TRUE(drawn.graph.NthDays().empty());
    EXPECT_TRUE(drawn.Table().empty());
    const QStringList texts = drawn.device.Texts();
    for (const char* label : {"0", "20", "40", "60", "80"})
        EXPECT_TRUE(texts.contains(label)) << label;
    EXPECT_FALSE(texts.contains("100"));
}

TEST(NthDayOfPeriodGraph, ShiftVariantsTakeTheirOwnRuns)
{
    TCalendarDayRecord fixture(RestRunStopsEarly());
    TGraphNthDayOfPeriodDay day;
    day.setVariables(&fixture.record.Patient(), &fixture.analysis, nullptr);
    // The work runs here are day shifts (09:00 - 17:00).
    EXPECT_TRUE(day.AnyData());
    EXPECT_EQ(day.NumShift(), 2);
    TGraphNthDayOfPeriodNight night;
    night.setVariables(&fixture.record.Patient(), &fixture.analysis, nullptr);
    EXPECT_FALSE(night.AnyData());
    EXPECT_EQ(night.NumRest(), 1);
}
