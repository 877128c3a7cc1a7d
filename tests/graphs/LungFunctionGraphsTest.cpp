#include "foundation/report/GraphCanvas.h"
#include "foundation/report/PictureImage.h"
#include "foundation/report/ReferenceDevice.h"
#include "graphs/MetafileGraphWrappers.h"
#include "record/SpirometryBlow.h"
#include "tests/record/CurveFixture.h"
#include "tests/support/PngProbes.h"
#include "tests/support/RecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

std::unique_ptr<TSpirometryBlowContainer> Blow(
    std::unique_ptr<TSpirometryGraphContainer> fvLoop, std::unique_ptr<TSpirometryGraphContainer> vtGraph)
{
    auto blow = std::make_unique<TSpirometryBlowContainer>();
    blow->Editable().SetFVLoop(std::move(fvLoop));
    blow->Editable().SetVTGraph(std::move(vtGraph));
    return blow;
}

// Two blows: loops up to 3.2 litres and 512 l/min (one dipping to -50
// l/min), volume-time curves of 11 points a hundredth of a minute apart,
// ending at 0.1 minute, up to 4.6 litres.
class TTwoBlows
{
public:
    TTwoBlows()
    {
        TSpirometryBlowList& list = blows.Editable();
        list.Add(Blow(XYGraph({{0, 0}, {0.5f, 512}, {3.2f, 0}, {3.0f, -50}}),
            FixedLoop(0, 0.01f, {0, 1.5f, 2.6f, 3.3f, 3.8f, 4.1f, 4.3f, 4.45f, 4.55f, 4.6f, 4.6f})));
        list.Add(Blow(XYGraph({{0, 0}, {0.4f, 450}, {2.9f, 0}}),
            FixedLoop(0, 0.01f, {0, 1.4f, 2.5f, 3.1f, 3.6f, 3.9f, 4.1f, 4.2f, 4.25f, 4.3f, 4.3f})));
    }

    TSpirometryBlowListContainer blows;
};

template <class TDrawer> void Record(TDrawer& graph, TRecordingPaintDevice& device, QSize& size)
{
    QPainter painter(&device);
    TGraphCanvas canvas(painter);
    size = graph.GraphSize(canvas);
    graph.DrawGraph(0, 0, canvas);
}

QStringList Numbers(int from, int to, int step)
{
    QStringList numbers;
    for (int v = from; v <= to; v += step)
        numbers << QString::number(v);
    return numbers;
}

// The y of the X axis line: the longest horizontal line.
double XAxisY(const TRecordingPaintDevice& device)
{
    double y = 0;
    double longest = -1;
    for (const TRecordedShape& line : device.OfKind(TRecordedShape::Line))
        if (line.LineValue.dy() == 0 && line.LineValue.length() > longest) {
            longest = line.LineValue.length();
            y = line.LineValue.y1();
        }
    return y;
}

} // namespace

TEST(LungFunctionGraphs, FlowVolumeLoopsScaleToTheLargestFlowAndVolume)
{
    TTwoBlows fixture;
    TGraphFlowVolumeLoops graph;
    graph.setVariables(&fixture.blows.Locked(), 210, 210);
    TRecordingPaintDevice device(96);
    QSize size;
    Record(graph, device, size);

    EXPECT_EQ(size, QSize(210, 210));
    const QStringList expected = QStringList{"Volume (litres)"} + Numbers(0, 4, 1)
        + QStringList{"Flow (litres / minute)"} + Numbers(0, 600, 100);
    EXPECT_EQ(device.Texts(), expected);
    const std::vector<TRecordedShape> curves = device.OfKind(TRecordedShape::Polyline);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0].Points.size(), 4);
    // The dip below 0 l/min is drawn below the X axis; nothing clips it.
    EXPECT_GT(curves[0].Points[3].y(), XAxisY(device));
    EXPECT_FALSE(curves[0].Clipped);
}

TEST(LungFunctionGraphs, VolumeTimeCurvesShowTheirMinutesAsSeconds)
{
    TTwoBlows fixture;
    TGraphVolumeTimes graph;
    graph.setVariables(&fixture.blows.Locked(), 210, 210);
    TRecordingPaintDevice device(96);
    QSize size;
    Record(graph, device, size);

    EXPECT_EQ(size, QSize(210, 210));
    const QStringList expected =
        QStringList{"Time (seconds)"} + Numbers(0, 6, 1) + QStringList{"Volume (litres)"} + Numbers(0, 5, 1);
    EXPECT_EQ(device.Texts(), expected);
    const std::vector<TRecordedShape> curves = device.OfKind(TRecordedShape::Polyline);
    ASSERT_EQ(curves.size(), 2u);
    // The curve ends at 6 seconds: the right end of the X axis.
    const QLineF* axis = nullptr;
    std::vector<TRecordedShape> lines = device.OfKind(TRecordedShape::Line);
    for (const TRecordedShape& line : lines)
        if (line.LineValue.dy() == 0 && (!axis || line.LineValue.length() > axis->length()))
            axis = &line.LineValue;
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(curves[0].Points.back().x(), std::max(axis->x1(), axis->x2()));
}

TEST(LungFunctionGraphs, NoBlowsGiveAxesFromZeroToZeroAndNoCurves)
{
    TSpirometryBlowListContainer none;
    for (const bool flowVolume : {true, false}) {
        TRecordingPaintDevice device(96);
        QSize size;
        if (flowVolume) {
            TGraphFlowVolumeLoops graph;
            graph.setVariables(&none.Locked(), 210, 210);
            Record(graph, device, size);
        } else {
            TGraphVolumeTimes graph;
            graph.setVariables(&none.Locked(), 210, 210);
            Record(graph, device, size);
        }
        EXPECT_EQ(size, QSize(210, 210));
        EXPECT_EQ(device.Texts().size(), 4) << device.Texts().join(u',').toStdString();
        EXPECT_EQ(device.Texts()[1], QStringLiteral("0"));
        EXPECT_EQ(device.Texts()[3], QStringLiteral("0"));
        EXPECT_TRUE(device.OfKind(TRecordedShape::Polyline).empty());
    }
}

TEST(MetafileGraphList, ReplacingAnOwnedWrapperFreesItAndACopySharesWithoutOwning)
{
    TTwoBlows fixture;
    const ReferenceDevice reference(96, 96, 1000, 1000);
    auto wrapper = [&] {
        auto drawer = std::make_unique<TGraphFlowVolumeLoops>();
        drawer->setVariables(&fixture.blows.Locked(), 210, 210);
        auto graph = std::make_unique<TMetafileFlowVolumeLoops>(std::move(drawer));
        graph->DrawGraph(reference);
        return graph;
    };
    TMetafileGraphList list;
    list.Add(wrapper().release());
    list.Add(wrapper().release());
    // The sanitizer reports a leak if the replaced wrapper is not freed.
    list.setByIndex(0, wrapper().release());
    {
        TMetafileGraphList copy;
        copy.Copy(list);
        EXPECT_FALSE(copy.FreeObjects());
        EXPECT_EQ(copy.getByIndex(1), list.getByIndex(1));
    }
    // The copy freed nothing: the wrappers are still whole.
    auto* typed = static_cast<TMetafileFlowVolumeLoops*>(list.getByIndex(1));
    EXPECT_EQ(typed->Drawer().TotalWidth, 210);
    EXPECT_EQ(typed->Metafile()->pictureWidth(), 210);
}

TEST(LungFunctionGraphs, ThePicturesAreTheFixedSizeWithTheirAxesDrawn)
{
    TTwoBlows fixture;
    const ReferenceDevice reference(96, 96, 1000, 1000);
    auto loops = std::make_unique<TGraphFlowVolumeLoops>();
    loops->setVariables(&fixture.blows.Locked(), 210, 210);
    TMetafileFlowVolumeLoops flowVolume(std::move(loops));
    flowVolume.DrawGraph(reference);
    auto curves = std::make_unique<TGraphVolumeTimes>();
    curves->setVariables(&fixture.blows.Locked(), 210, 210);
    TMetafileVolumeTimes volumeTime(std::move(curves));
    volumeTime.DrawGraph(reference);
    for (const auto& [picture, name] : {std::pair{flowVolume.Metafile(), "flow-volume-loops"},
             std::pair{volumeTime.Metafile(), "volume-time-curves"}}) {
        const QImage image = RenderPictureToImage(*picture);
        SaveForReview(image, QString::fromLatin1(name));
        EXPECT_EQ(image.size(), QSize(210, 210));
        EXPECT_EQ(image.pixel(209, 0), qRgb(255, 255, 255)) << name;
        // The X axis crosses the middle column: one dark run lies in its lower half.
        const std::vector<int> dark = DarkRunsDown(image, 105);
        EXPECT_TRUE(std::any_of(dark.begin(), dark.end(), [](int y) { return y > 105; })) << name;
    }
}

// With text of fixed proportions (pixel size 11: text 11 high, ascent 9,
// 6.05 pixels a character) the layout of a 210-pixel flow-volume graph,
// worked out by hand:
//   rows below the X axis 5, 5, 16, 16, 27, 32; columns left of the Y axis
//   5, 5, 35, 35, 46, 51 ("00.00" is 30 wide); title row 11; right margin 12;
//   plot 147 wide from x 51 and 167 high from y 11, so the axes meet at (51, 178).
TEST(LungFunctionGraphs, LayoutWithFixedTextMetrics)
{
    TTwoBlows fixture;
    TGraphFlowVolumeLoops graph;
    graph.setVariables(&fixture.blows.Locked(), 210, 210);
    TRecordingPaintDevice device(96);
    QPainter painter(&device);
    TGraphCanvas canvas(painter);
    canvas.SetTextMeasure(TRecordingPaintDevice::FixedMetrics());
    EXPECT_EQ(graph.GraphSize(canvas), QSize(210, 210));
    graph.DrawGraph(0, 0, canvas);
    painter.end();

    std::vector<QLineF> lines;
    for (const TRecordedShape& line : device.OfKind(TRecordedShape::Line))
        lines.push_back(line.LineValue);
    const auto drawn = [&](QLineF line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(drawn(QLineF(51, 178, 198, 178))); // X axis
    EXPECT_TRUE(drawn(QLineF(51, 178, 51, 11))); // Y axis
    EXPECT_TRUE(drawn(QLineF(88, 178, 88, 183))); // tick of 1 litre: 51 + 147 / 4 rounded
    EXPECT_TRUE(drawn(QLineF(51, 11, 46, 11))); // tick of 600 l/min

    const struct
    {
        QString text;
        QPointF baseline;
        qreal rotation;
    } texts[] = {
        {"Volume (litres)", {79, 203}, 0}, // 91 wide, centred across 147; top 178 + 16
        {"4", {195, 192}, 0}, // centred on x 198, top 178 + 5
        {"Flow (litres / minute)", {14, 161}, -90}, // 133 long, centred along 11 .. 178, at x 51 - 46
        {"600", {28, 15}, 0}, // right-aligned at 51 - 5, centred on y 11
    };
    for (const auto& expected : texts) {
        const TRecordedShape* text = device.FindText(expected.text);
        ASSERT_NE(text, nullptr) << expected.text.toStdString();
        EXPECT_EQ(text->Position, expected.baseline) << expected.text.toStdString();
        EXPECT_NEAR(text->Rotation, expected.rotation, 1e-9) << expected.text.toStdString();
    }
}
