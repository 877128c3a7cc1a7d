/*
 * Checks graph layout in exact pixels by drawing on recording paint devices and comparing the
 * recorded lines, texts and images with expected positions. The mapping from values to pixels and
 * the widening of the value range are checked alone, from tables of cases. The graph tests first
 * hand over the data or the watermark, then call GraphSize and then DrawGraph on one canvas. The
 * layout getters read what GraphSize measured, so they are used after it.
 */
#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/report/GraphCanvas.h"
#include "foundation/report/ReferenceDevice.h"
#include "graphs/MetafileGraphWrappers.h"
#include "record/ReadingTypes.h"
#include "tests/graphs/GraphFixtures.h"
#include "tests/support/AnalysisRecord.h"
#include "tests/support/RecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>

namespace {

// Ticks are recognised as horizontal lines whose first point lies on axisX. The result keeps the
// drawing order, so comparing it with a list from the bottom up checks that order too.
std::vector<int> TickYs(const TRecordingPaintDevice& device, int axisX)
{
    std::vector<int> ys;
    for (const TRecordedShape& line : device.OfKind(TRecordedShape::Line))
        if (line.LineValue.y1() == line.LineValue.y2() && line.LineValue.x1() == axisX)
            ys.push_back(static_cast<int>(line.LineValue.y1()));
    return ys;
}

} // namespace

struct TMappingCase
{
    int P0, P1;
    Extended m, M, v;
    int expected;
};

class ValueToPixelMapping : public ::testing::TestWithParam<TMappingCase>
{ };

TEST_P(ValueToPixelMapping, MapsLinearlyWithoutClamping)
{
    const TMappingCase& c = GetParam();
    EXPECT_EQ(TGraph::ValueToPixel(c.P0, c.P1, c.m, c.M, c.v), c.expected);
}

// The unclamped cases go on along the same line: 150 gives 300 - 1.5 x 200 = 0 and -50 gives 300 +
// 0.5 x 200 = 400. Of the two halves, 2.5 is the one that tells rounding to even (2) from rounding
// up (3).
INSTANTIATE_TEST_SUITE_P(Cases, ValueToPixelMapping,
    ::testing::Values(TMappingCase{300, 100, 50, 50, 80, 300}, // empty range: always P0
        TMappingCase{300, 100, 0, 100, 0, 300}, // the minimum
        TMappingCase{300, 100, 0, 100, 100, 100}, // the maximum
        TMappingCase{300, 100, 0, 100, 25, 250}, // 300 - 0.25 x 200
        TMappingCase{0, 10, 0, 4, 1, 2}, // 2.5 rounds to even 2
        TMappingCase{0, 10, 0, 4, 3, 8}, // 7.5 rounds to even 8
        TMappingCase{300, 100, 0, 100, 150, 0}, // above the maximum, not clamped
        TMappingCase{300, 100, 0, 100, -50, 400})); // below the minimum, not clamped

TEST(GraphAxes, YLabelsReachTheMaximumThroughTheHalfStep)
{
    TSmallRecord fixture;
    TTestPeakFlowGraph graph;
    graph.setVariables(&fixture.record.Patient(), &fixture.analysis, nullptr);
    TRecordingPaintDevice device(96);
    QPainter painter(&device);
    TGraphCanvas canvas(painter);
    graph.GraphSize(canvas);
    graph.DrawGraph(0, 0, canvas);
    painter.end();

    // The test graph sets its range to 200 to 260 itself, so the labels don't depend on the
    // fixture's readings of 470 to 500.
    EXPECT_EQ(device.Texts(), QStringList({"200", "220", "240", "260"}));
    // 38 pixels per 20 l/min at 96 dpi, from the plot bottom up.
    const std::vector<int> ticks = TickYs(device, graph.Left());
    const int bottom = graph.Bottom();
    EXPECT_EQ(ticks, std::vector<int>({bottom, bottom - 38, bottom - 76, bottom - 114}));
}

struct TScaleCase
{
    int dpi;
    T3S halfScale;
    int stepHeight;
    int categoryWidth;
};

class PhysicalScale : public ::testing::TestWithParam<TScaleCase>
{ };

// 96 / 2.54 = 37.8 and 600 / 2.54 = 236.2 pixels per centimetre; half-scale
// records take half a centimetre per major unit, categories stay 1 cm.
TEST_P(PhysicalScale, OneMajorUnitIsOneCentimetreOrHalfOnHalfScaleRecords)
{
    const TScaleCase& c = GetParam();
    TSmallRecord fixture(c.halfScale);
    TTestPeakFlowGraph graph;
    graph.setVariables(&fixture.record.Patient(), &fixture.analysis, nullptr);
    TRecordingPaintDevice device(c.dpi);
    QPainter painter(&device);
    TGraphCanvas canvas(painter);
    const QSize size = graph.GraphSize(canvas);
    EXPECT_EQ(graph.StepY(), 20);
    EXPECT_EQ(graph.StepYHeight(), c.stepHeight);
    EXPECT_EQ(graph.CategoryWidth(), c.categoryWidth);
    // Three major units of plot between the title and label rows.
    EXPECT_GE(size.height(), 3 * c.stepHeight);
}

// Only tsYes halves the step: 38 becomes 19 and 236 becomes 118, while the category width stays
// the same. A record marked tsNotSure is laid out like a full-scale one.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicalScale,
    ::testing::Values(TScaleCase{96, tsNo, 38, 38}, TScaleCase{96, tsNotSure, 38, 38},
        TScaleCase{96, tsYes, 19, 38}, TScaleCase{600, tsNo, 236, 236}, TScaleCase{600, tsYes, 118, 236}));

struct TRangeCase
{
    std::vector<Extended> means;
    Extended step;
    Extended min, max;
};

class StandardYRange : public ::testing::TestWithParam<TRangeCase>
{ };

// The range is widened outwards to multiples of the step: 433 goes down to 420 and 512 up to 520.
// If that leaves fewer than three steps, the maximum is raised and the minimum stays.
TEST_P(StandardYRange, WidensToWholeStepsAndAtLeastThree)
{
    const TRangeCase& c = GetParam();
    TStandardYRange range;
    for (const Extended mean : c.means)
        range.Include(mean);
    // No case expects -1, so a Finish that left either result unset would fail.
    Extended min = -1;
    Extended max = -1;
    range.Finish(c.step, min, max);
    EXPECT_DOUBLE_EQ(static_cast<double>(min), static_cast<double>(c.min));
    EXPECT_DOUBLE_EQ(static_cast<double>(max), static_cast<double>(c.max));
}

// In the last case 3.42 to 3.55 becomes 3.4 to 3.6, which is two steps of 0.1, so the top rises to
// 3.7.
INSTANTIATE_TEST_SUITE_P(Cases, StandardYRange,
    ::testing::Values(TRangeCase{{}, 20, 0, 60}, // nothing plotted: 0 to 1, up to 20, widened to 60
        TRangeCase{{433, 512}, 20, 420, 520}, // wide enough already
        TRangeCase{{500, 510}, 20, 500, 560}, // 500 to 520 widened to three steps
        TRangeCase{{3.42, 3.55}, 0.1, 3.4, 3.7}));

// Tiles start at the graph's origin (10, 20) and are listed column by column. A third column would
// run from 210 to 310, past the right edge at 260, so it is left out.
TEST(GraphWatermark, WholeTilesOnlyAndOnlyBelowFullScale)
{
    // The graphs get this image by address, so it is declared outside the loop and outlives them
    // all.
    QImage tile(100, 50, QImage::Format_RGB32);
    tile.fill(Qt::gray);
    const struct
    {
        int width, height;
        float scale;
        std::vector<QPoint> tiles;
    } cases[] = {
        {250, 120, 0.5f, {{10, 20}, {10, 70}, {110, 20}, {110, 70}}}, // 2.5 by 2.4 tiles: 2 by 2
        {90, 120, 0.5f, {}}, // narrower than a tile
        {250, 120, 1.0f, {}}, // full scale: no watermark
    };
    for (const auto& c : cases) {
        TWatermarkedGraph graph(c.width, c.height, c.scale);
        graph.SetWatermark(&tile);
        TRecordingPaintDevice device(96);
        QPainter painter(&device);
        TGraphCanvas canvas(painter);
        graph.GraphSize(canvas);
        graph.DrawGraph(10, 20, canvas);
        painter.end();
        std::vector<QPoint> drawn;
        for (const TRecordedShape& image : device.OfKind(TRecordedShape::Image)) {
            EXPECT_EQ(image.Rect.size(), QSizeF(100, 50));
            drawn.push_back(image.Rect.topLeft().toPoint());
        }
        EXPECT_EQ(drawn, c.tiles) << c.width << " " << c.scale;
    }
}

TEST(MetafileGraph, ThePictureHasTheMeasuredSizeAtTheReferenceResolution)
{
    TSmallRecord fixture;
    for (const int dpi : {96, 600}) {
        auto drawer = std::make_unique<TTestPeakFlowGraph>();
        drawer->setVariables(&fixture.record.Patient(), &fixture.analysis, nullptr);
        TMetafileGraphPFPCategoryXValueY wrapper(std::move(drawer));
        // The picture first exists after DrawGraph.
        EXPECT_EQ(wrapper.Metafile(), nullptr);
        const ReferenceDevice reference(dpi, dpi, 5000, 5000);
        wrapper.DrawGraph(reference);

        TRecordingPaintDevice device(dpi);
        QPainter painter(&device);
        TGraphCanvas canvas(painter);
        // The same drawer is measured again on a device of the same resolution, which gives the
        // size that the picture must have.
        const QSize measured = wrapper.Drawer().GraphSize(canvas);
        ASSERT_NE(wrapper.Metafile(), nullptr);
        EXPECT_EQ(wrapper.Metafile()->pictureWidth(), measured.width()) << dpi;
        EXPECT_EQ(wrapper.Metafile()->pictureHeight(), measured.height()) << dpi;
        EXPECT_EQ(wrapper.Metafile()->logicalDpiY(), dpi);
    }
}
