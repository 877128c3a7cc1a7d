#include "tests/graphs/DailyGraphFixtures.h"
#include "tests/support/RecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <optional>

// The strip is 2.5 times 20 % high plus half a line of text and 2 pixels; 20 %
// lies TwentyPcntHeight above its base and 50 % 2.5 times as high.
struct TStripCase
{
    int twenty;
    int fontHeight;
    int yOffset;
    int height;
    int at20;
    int at50;
};

class DailyGraphStripSize : public testing::TestWithParam<TStripCase>
{ };

TEST_P(DailyGraphStripSize, PercentRows)
{
    TDrawDVGraph strip;
    strip.TwentyPcntHeight = GetParam().twenty;
    strip.FontHeight = GetParam().fontHeight;
    strip.YOffset = GetParam().yOffset;
    EXPECT_EQ(strip.GraphHeight(), GetParam().height);
    EXPECT_EQ(strip.YPosOfPercent(20), GetParam().at20);
    EXPECT_EQ(strip.YPosOfPercent(50), GetParam().at50);
    EXPECT_EQ(strip.YPosOfPercent(0), GetParam().height + GetParam().yOffset);
}

INSTANTIATE_TEST_SUITE_P(Cases, DailyGraphStripSize,
    testing::Values(TStripCase{38, 12, 0, 95 + 6 + 2, 103 - 38, 103 - 95}, // 96 dpi
        TStripCase{
            19, 12, 10, 47 + 6 + 2, 65 - 19, 65 - 47}, // half scale: trunc(47.5); 17.5 rounds to the even 18
        TStripCase{236, 67, -1, 590 + 33 + 2, 624 - 236, 624 - 590})); // 600 dpi

namespace {

// The graph recorded at 96 dpi; the strip's lines are the clipped ones.
struct TRecordedStrip
{
    explicit TRecordedStrip(const TAnalysedRecord& fixture)
        : graph(fixture)
    {
        QPainter painter(&device);
        TGraphCanvas canvas(painter);
        graph.Draw(canvas);
    }

    std::vector<TRecordedShape> ClippedLines() const
    {
        std::vector<TRecordedShape> lines;
        for (const TRecordedShape& shape : device.OfKind(TRecordedShape::Line))
            if (shape.Clipped)
                lines.push_back(shape);
        return lines;
    }
    // The legend's sample line, right of the strip.
    std::optional<TRecordedShape> Sample() const
    {
        const int32_t right = graph.YScaleWidth() + 19 * graph.DaysDisplayed();
        for (const TRecordedShape& shape : device.OfKind(TRecordedShape::Line))
            if (shape.LineValue.x1() == right + 5 && shape.LineValue.x2() == right + 24)
                return shape;
        return std::nullopt;
    }

    TRecordingPaintDevice device{96};
    TDirectDailyGraph graph;
};

} // namespace

// With a positive predicted value the variation is drawn solid by predicted,
// without one dotted by the whole-record mean.
TEST(DailyGraphStrip, LineByPredictedOrByMean)
{
    const std::tuple<TReportFixture, const char*, Qt::PenStyle> cases[] = {
        {TReportFixture::Standard, "By Predicted", Qt::SolidLine},
        {TReportFixture::PredictedZero, "By Whole Record Mean", Qt::DotLine},
        {TReportFixture::PredictedNegative, "By Whole Record Mean", Qt::DotLine},
    };
    for (const auto& [variant, legend, style] : cases) {
        const TAnalysedRecord fixture(variant);
        const TRecordedStrip strip(fixture);
        EXPECT_NE(strip.device.FindText(QString::fromLatin1(legend)), nullptr) << legend;
        const std::optional<TRecordedShape> sample = strip.Sample();
        ASSERT_TRUE(sample) << legend;
        EXPECT_EQ(sample->Pen.style(), style) << legend;
        const std::vector<TRecordedShape> lines = strip.ClippedLines();
        ASSERT_FALSE(lines.empty());
        for (const TRecordedShape& line : lines)
            EXPECT_EQ(line.Pen.style(), style) << legend;
    }
}

// Calendar days: two readings, one, two, then a day whose variation is far
// above 50 %. Days with one reading leave a gap, so the first is a dash; the
// line to the last day is cut at the strip's top.
TEST(DailyGraphStrip, GapsAndTheTopOfTheStrip)
{
    const TAnalysedRecord fixture({"w 1 07:00", "r 1 08:00 400", "r 1 20:00 440", "b 1 22:00", "w 2 07:00",
        "r 2 08:00 420", "b 2 22:00", "w 3 07:00", "r 3 08:00 410", "r 3 20:00 450", "b 3 22:00", "w 4 07:00",
        "r 4 08:00 100", "r 4 20:00 600", "b 4 22:00"});
    const TRecordedStrip strip(fixture);
    const TDrawDVGraph& dv = strip.graph.DVGraph();
    const std::vector<TRecordedShape> lines = strip.ClippedLines();
    const int32_t axis = strip.graph.YScaleWidth();
    for (const TRecordedShape& line : lines) {
        EXPECT_EQ(line.Clip.toRect(),
            QRect(QPoint(axis, dv.YPosOfPercent(50)), QPoint(axis + 4 * 19 - 1, dv.YPosOfPercent(0) - 1)));
        // Nothing crosses the second day's column.
        EXPECT_FALSE(line.LineValue.x1() < axis + 28 && line.LineValue.x2() > axis + 28) << "line over day 2";
    }
    // The first day: a dash across its column.
    const auto first = std::find_if(lines.begin(), lines.end(),
        [&](const TRecordedShape& s) { return s.LineValue.x1() == axis && s.LineValue.x2() == axis + 19; });
    EXPECT_NE(first, lines.end());
    // Day 3 to day 4, whose end lies above the strip's top.
    const auto steep = std::find_if(lines.begin(), lines.end(), [&](const TRecordedShape& s) {
        return s.LineValue.x1() == axis + 47 && s.LineValue.x2() == axis + 66;
    });
    ASSERT_NE(steep, lines.end());
    EXPECT_LT(steep->LineValue.y2(), dv.YPosOfPercent(50));
}
