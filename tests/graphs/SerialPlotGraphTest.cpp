#include "graphs/SerialPlotGraph.h"
#include "graphs/SerialPlotScale.h"
#include "tests/graphs/RecordGraphFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

constexpr double PixelsPerCentimetreAt96 = 96 / 2.54;

template <class TBase> class TSerialPlotProbe : public TBase
{
public:
    TSerialPlotProbe(const TCalendarDayRecord& fixture, int32_t startDay, int32_t endDay)
    {
        this->setVariables(&fixture.record.Patient(), &fixture.analysis, nullptr);
        this->SetLayout(startDay, endDay, 1, 1, 0, false);
    }
    int32_t Left() const { return this->PlotLeft(); }
    int32_t FontHeight() const { return this->FFontHeight; }
    int32_t Y(Extended v) const { return this->YPixel(v); }
};

std::vector<QLineF> Diagonals(const TRecordingPaintDevice& device)
{
    std::vector<QLineF> lines;
    for (const TRecordedShape& l : device.OfKind(TRecordedShape::Line))
        if (l.LineValue.x1() != l.LineValue.x2() && l.LineValue.y1() != l.LineValue.y2())
            lines.push_back(l.LineValue);
    return lines;
}

std::vector<TRecordedShape> Markers(const TRecordingPaintDevice& device)
{
    std::vector<TRecordedShape> markers;
    for (const TRecordedShape& r : device.OfKind(TRecordedShape::Rectangle))
        if (r.Brush.color() == Qt::white && r.Rect.width() == r.Rect.height() && r.Rect.width() < 60)
            markers.push_back(r);
    return markers;
}

std::pair<qreal, qreal> XRange(const std::vector<QLineF>& lines)
{
    qreal low = 1e9;
    qreal high = -1e9;
    for (const QLineF& l : lines) {
        low = std::min({low, l.x1(), l.x2()});
        high = std::max({high, l.x1(), l.x2()});
    }
    return {low, high};
}

} // namespace

struct TSerialScaleCase
{
    int32_t fontHeight;
    double cmsPerInterval;
    double minReading, maxReading;
    std::optional<int32_t> plotHeight;
    double step, min, max;
    int32_t stepHeight;
};

class SerialPlotScaleSteps : public ::testing::TestWithParam<TSerialScaleCase>
{ };

TEST_P(SerialPlotScaleSteps, TakesTheSmallestStepTallerThanTheFont)
{
    const TSerialScaleCase& c = GetParam();
    const TSerialPlotScale scale = SerialPlotScale(c.fontHeight, PixelsPerCentimetreAt96, c.cmsPerInterval,
        20, c.minReading, c.maxReading, c.plotHeight);
    EXPECT_DOUBLE_EQ(static_cast<double>(scale.StepY), c.step);
    EXPECT_DOUBLE_EQ(static_cast<double>(scale.MinY), c.min);
    EXPECT_DOUBLE_EQ(static_cast<double>(scale.MaxY), c.max);
    EXPECT_EQ(scale.StepYHeight, c.stepHeight);
}

// 37.8 pixels per centimetre. 1 cm: 20 l/min at 38 px. 0.25 cm: 20 l/min
// would be Round(9.45) = 9 px, not above the font's 13, so 40 at Round(18.9)
// = 19. All readings equal stay three steps tall at every step; with a
// wanted plot height the step is Trunc(height x step / range).
INSTANTIATE_TEST_SUITE_P(Cases, SerialPlotScaleSteps,
    ::testing::Values(TSerialScaleCase{13, 1, 433, 545, std::nullopt, 20, 420, 560, 38},
        TSerialScaleCase{13, 0.25, 433, 545, std::nullopt, 40, 400, 560, 19},
        TSerialScaleCase{13, 1, 400, 400, std::nullopt, 20, 400, 460, 38},
        TSerialScaleCase{13, 0.25, 400, 400, std::nullopt, 40, 400, 520, 19},
        TSerialScaleCase{13, 1, 400, 400, 300, 20, 400, 460, 100},
        TSerialScaleCase{
            13, 1, 400, 400, 30, 40, 400, 520, 10}, // 10 px whatever the step: the range stays 3 steps
        TSerialScaleCase{13, 1, 0, 0, std::nullopt, 20, 0, 60, 38})); // no readings

TEST(SerialPlotGraph, LineRunsFromTheFirstShownDayToTheFirstReadingAfterItsEnd)
{
    // Readings at 08:00 and 20:00 of days 1 to 4 (400 and 410, 420 and
    // 430 ...), and one of 455 at midnight starting day 4. Days 2 and 3 are shown (indexes 1 and 2).
    QStringList lines;
    for (int day = 1; day <= 4; ++day)
        lines << CalendarDay(day, 380 + 20 * day, false, 390 + 20 * day);
    lines << "r 4 00:00 455";
    TCalendarDayRecord fixture(lines);
    TSerialPlotProbe<TGraphSerialPlot> graph(fixture, 1, 2);
    TRecordingPaintDevice device(96);
    RecordGraph(graph, device);

    // Day 1 is skipped; 2 and 3 are drawn, then the reading at midnight
    // (the end of the last shown day), and the line stops before day 4's.
    const std::vector<QLineF> segments = Diagonals(device);
    ASSERT_EQ(segments.size(), 4u);
    ASSERT_EQ(Markers(device).size(), 5u);
    // 38 px a day: 08:00 of the first shown day is Round(12.67) = 13 px in.
    // Readings 400 .. 470 give 400 to 480 at 38 px per 20.
    EXPECT_EQ(segments.front().p1(), QPointF(graph.Left() + 13, graph.Y(420)));
    EXPECT_EQ(graph.Y(400) - graph.Y(420), 38);
    EXPECT_EQ(segments.back().p2(), QPointF(graph.Left() + 76, graph.Y(455)));
    const QStringList texts = device.Texts();
    EXPECT_TRUE(texts.contains(" 02"));
    EXPECT_TRUE(texts.contains(" 03"));
    EXPECT_FALSE(texts.contains(" 04"));
    EXPECT_TRUE(texts.contains(" March 2024"));
    EXPECT_TRUE(texts.contains("Serial Plot"));
    EXPECT_TRUE(texts.contains("PEF"));
}

TEST(SerialPlotGraph, ExposureAcrossMidnightIsHatchedAcrossTheDayBoundary)
{
    QStringList lines{"w 1 07:00", "r 1 08:00 400", "r 1 20:00 400", "s 1 21:00", "e 2 05:00",
        "r 2 06:00 400", "b 2 07:00", "w 2 14:00", "r 2 15:00 400", "b 2 23:00"};
    TCalendarDayRecord fixture(lines);
    TSerialPlotProbe<TGraphSerialPlot> graph(fixture, 0, 1);
    TRecordingPaintDevice device(96);
    RecordGraph(graph, device);
    // 21:00 is Round(33.25) = 33 px into the day, 05:00 the next day
    // Round(45.92) = 46; the day boundary is at 38.
    const auto [low, high] = XRange(Diagonals(device));
    EXPECT_GE(low, graph.Left() + 33);
    EXPECT_LE(high, graph.Left() + 46);
    EXPECT_LT(low, graph.Left() + 38);
    EXPECT_GT(high, graph.Left() + 38);
}

TEST(SerialPlotGraph, ExposureOnTheLeftEdgeStartsOnePixelIn)
{
    QStringList lines{"w 1 07:00", "r 1 08:00 400", "r 1 20:00 400", "b 1 22:00", "s 2 00:00", "e 2 06:00",
        "w 2 07:00", "r 2 08:00 400", "r 2 20:00 400", "b 2 23:00"};
    TCalendarDayRecord fixture(lines);
    TSerialPlotProbe<TGraphSerialPlot> graph(fixture, 1, 1);
    TRecordingPaintDevice device(96);
    RecordGraph(graph, device);
    const auto [low, high] = XRange(Diagonals(device));
    EXPECT_EQ(low, graph.Left() + 1);
    EXPECT_LE(high, graph.Left() + 10);
}

TEST(SerialPlotGraph, PrintedLineIsAnEighthOfTheFontHeightWide)
{
    QStringList lines;
    for (int day = 1; day <= 2; ++day)
        lines << CalendarDay(day, 380 + 20 * day, false, 390 + 20 * day);
    TCalendarDayRecord fixture(lines);
    TSerialPlotProbe<TGraphSerialPlotBlackWhite> graph(fixture, 0, 1);
    TRecordingPaintDevice device(600);
    RecordGraph(graph, device);
    const int width = qRound(graph.FontHeight() / 8.0);
    ASSERT_GT(width, 1);
    int segments = 0;
    for (const TRecordedShape& l : device.OfKind(TRecordedShape::Line))
        if (l.LineValue.x1() != l.LineValue.x2() && l.LineValue.y1() != l.LineValue.y2()) {
            EXPECT_EQ(l.Pen.width(), width);
            ++segments;
        }
    EXPECT_EQ(segments, 3);
    for (const TRecordedShape& marker : Markers(device))
        EXPECT_LE(marker.Pen.width(), 1);
}
