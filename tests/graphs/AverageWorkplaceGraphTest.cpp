#include "graphs/AverageWorkplaceGraph.h"
#include "analysis/AverageWorkplace.h"
#include "foundation/report/PictureImage.h"
#include "foundation/report/ReferenceDevice.h"
#include "tests/graphs/RecordGraphFixture.h"
#include "tests/support/PngProbes.h"
#include "tests/support/WorkplaceRecords.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The eleven-day workplace pooled, with its graph drawn on a recording
// device of 96 dpi: columns of 38 div 2 = 19 pixels, 38 pixels a major unit.
class AverageWorkplaceGraphTest : public ::testing::Test
{
protected:
    AverageWorkplaceGraphTest()
    {
        for (const std::unique_ptr<TAnalysisRecord>& worker : workers)
            workplace.addRecord(worker->patient);
        workplace.Analyse(nullptr);
    }

    void Record(TAverageWorkplaceMeasureType measure)
    {
        workplace.selectMeasure(measure);
        graph.setVariables(&workplace);
        RecordGraph(graph, device);
    }

    // The lines drawn with a pen of the colour and style.
    std::vector<QLineF> Lines(const QColor& colour, Qt::PenStyle style) const
    {
        std::vector<QLineF> lines;
        for (const TRecordedShape& s : device.OfKind(TRecordedShape::Line))
            if (s.Pen.color() == colour && s.Pen.style() == style)
                lines.push_back(s.LineValue);
        return lines;
    }

    std::vector<QRectF> Filled(const QColor& colour) const
    {
        std::vector<QRectF> rects;
        for (const TRecordedShape& s : device.OfKind(TRecordedShape::Rectangle))
            if (s.Brush.style() == Qt::SolidPattern && s.Brush.color() == colour)
                rects.push_back(s.Rect);
        return rects;
    }

    std::vector<std::unique_ptr<TAnalysisRecord>> workers = ElevenDayWorkplace();
    TAverageWorkplace workplace;
    TAverageWorkplaceGraph graph;
    TRecordingPaintDevice device{96};
};

} // namespace

TEST_F(AverageWorkplaceGraphTest, OutlyingDaysFilledAcrossTheirColumns)
{
    Record(awmAbsolute);
    ASSERT_EQ(workplace.CountRecords(), 4);
    EXPECT_EQ(graph.FirstIndex(), 0);
    EXPECT_EQ(graph.LastIndex(), 10);
    // Absolute: limits 424.7 to 575.3 make a range of 400 to 600, four units
    // of 38 pixels.
    const std::vector<QRectF> low = Filled(QColor(255, 102, 102));
    const std::vector<QRectF> high = Filled(QColor(102, 153, 102));
    ASSERT_EQ(low.size(), 1U);
    ASSERT_EQ(high.size(), 1U);
    EXPECT_NEAR(low[0].height(), 4 * 38, 1);
    EXPECT_NEAR(low[0].width(), 19, 1);
    // 3 March is the third column, 9 March the ninth.
    EXPECT_NEAR(high[0].left() - low[0].left(), 6 * 19, 1);
}

TEST_F(AverageWorkplaceGraphTest, MeanStepsAndLimitLinesLeaveGapsAtShortDays)
{
    Record(awmAbsolute);
    // The plot from the low column, the third: its left edge is two columns
    // in, its top and bottom are the plot's.
    const std::vector<QRectF> low = Filled(QColor(255, 102, 102));
    ASSERT_EQ(low.size(), 1U);
    const qreal left = low[0].left() - 2 * 19;
    const qreal top = low[0].top();
    const qreal bottom = low[0].bottom();
    // Black solid lines inside the plot, but for the value axis at its left.
    std::vector<QLineF> plotted;
    for (const QLineF& l : Lines(Qt::black, Qt::SolidLine))
        if (std::min(l.x1(), l.x2()) >= left && std::max(l.y1(), l.y2()) < bottom - 1
            && !(l.x1() == left && l.x2() == left))
            plotted.push_back(l);
    const std::vector<QLineF>& means = plotted;
    const std::vector<QLineF> lower = Lines(QColor(Qt::red), Qt::DotLine);
    const std::vector<QLineF> upper = Lines(QColor(Qt::blue), Qt::DotLine);
    ASSERT_FALSE(means.empty());
    ASSERT_FALSE(lower.empty());
    ASSERT_FALSE(upper.empty());
    const auto inColumn = [left](const QLineF& l, int c) {
        const qreal from = left + 19 * c + 1;
        const qreal to = left + 19 * (c + 1) - 1;
        return std::max(l.x1(), l.x2()) > from && std::min(l.x1(), l.x2()) < to;
    };
    // Nothing crosses the columns of 5 and 7 March (columns 4 and 6).
    for (const std::vector<QLineF>* lines : {&means, &lower, &upper})
        for (const QLineF& l : *lines) {
            EXPECT_FALSE(inColumn(l, 4)) << l.x1() << "-" << l.x2();
            EXPECT_FALSE(inColumn(l, 6)) << l.x1() << "-" << l.x2();
        }
    // 6 March stands alone: a horizontal segment across its whole column
    // for the mean and each limit.
    for (const std::vector<QLineF>* lines : {&means, &lower, &upper}) {
        const bool isolated = std::any_of(lines->begin(), lines->end(), [&](const QLineF& l) {
            return l.y1() == l.y2() && std::abs(std::min(l.x1(), l.x2()) - (left + 19 * 5)) <= 1
                && std::abs(std::max(l.x1(), l.x2()) - (left + 19 * 6)) <= 1;
        });
        EXPECT_TRUE(isolated);
    }
    // The mean of 500 lies 76 pixels above 400 (the plot's bottom, 152
    // pixels below its top); the vertical step into 3 March (450) is 38
    // pixels down at the column's left edge.
    EXPECT_NEAR(bottom - top, 152, 1);
    EXPECT_TRUE(std::any_of(means.begin(), means.end(),
        [&](const QLineF& l) { return l.y1() == l.y2() && std::abs(l.y1() - (bottom - 76)) <= 1; }));
    EXPECT_TRUE(std::any_of(means.begin(), means.end(), [&](const QLineF& l) {
        return l.x1() == l.x2() && std::abs(l.x1() - (left + 19 * 2)) <= 1 && std::abs(l.dy()) == 38;
    }));
    // The upper limit of 6 March: 525.30, so 25.30 x 38 / 50 = 19.2 pixels
    // above the mean's 500.
    const auto at = [&](const std::vector<QLineF>& lines, int c) {
        for (const QLineF& l : lines)
            if (l.y1() == l.y2() && std::abs(std::min(l.x1(), l.x2()) - (left + 19 * c)) <= 1)
                return l.y1();
        return qreal(-1);
    };
    EXPECT_NEAR(at(means, 5) - at(upper, 5), 19.2, 1);
    EXPECT_NEAR(at(lower, 5) - at(means, 5), 19.2, 1);
}

TEST_F(AverageWorkplaceGraphTest, TableRowsUnderEachDay)
{
    Record(awmAbsolute);
    const QStringList texts = device.Texts();
    for (const char* label : {"Date:", "Workers:", "Hours Exposed:", "March, 2024"})
        EXPECT_TRUE(texts.contains(label)) << label;
    // 1 March 2024 is a Friday; days of the month 1 to 11; four workers but
    // three on 5 and 7 March; eight hours exposed on work days, none at the
    // weekends.
    EXPECT_EQ(texts.count("F"), 2);
    EXPECT_EQ(texts.count("4"), 9 + 1); // nine days, and day 4 of the month
    EXPECT_EQ(texts.count("3"), 2 + 1);
    EXPECT_EQ(texts.count("8"), 7 + 1);
    EXPECT_EQ(texts.count("0"), 4);
    EXPECT_TRUE(texts.contains("11"));
    EXPECT_FALSE(texts.contains("March"));
    EXPECT_TRUE(texts.contains("Absolute Value"));
}

TEST_F(AverageWorkplaceGraphTest, PercentLabelsArePlainWholeNumbers)
{
    // Percent of predicted 500: 84.9 to 115.1 make 80 to 120 in steps of 5.
    Record(awmPcntPredicted);
    const QStringList texts = device.Texts();
    for (const char* label : {"80", "95", "100", "120"})
        EXPECT_TRUE(texts.contains(label)) << label;
    EXPECT_FALSE(texts.contains("125"));
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains(u'%')) << text.toStdString();
    EXPECT_TRUE(texts.contains("Percent of predicted"));
}

TEST(AverageWorkplaceGraph, NothingDrawnWithoutADayOfEnoughWorkers)
{
    std::vector<std::unique_ptr<TAnalysisRecord>> workers = ElevenDayWorkplace();
    workers.pop_back();
    TAverageWorkplace workplace;
    for (const std::unique_ptr<TAnalysisRecord>& worker : workers)
        workplace.addRecord(worker->patient);
    workplace.Analyse(nullptr);
    TAverageWorkplaceGraph graph;
    graph.setVariables(&workplace);
    TRecordingPaintDevice device(96);
    RecordGraph(graph, device);
    EXPECT_EQ(graph.FirstIndex(), -1);
    EXPECT_TRUE(device.Texts().isEmpty());
    EXPECT_TRUE(device.OfKind(TRecordedShape::Line).empty());
}

TEST_F(AverageWorkplaceGraphTest, PictureShowsTheColouredColumns)
{
    workplace.selectMeasure(awmAbsolute);
    TMetafileGraphAverageWorkplace picture(std::make_unique<TAverageWorkplaceGraph>());
    picture.Drawer().setVariables(&workplace);
    picture.DrawGraph(ReferenceDevice(96, 96, 5000, 5000));
    const QImage image = RenderPictureToImage(*picture.Metafile());
    SaveForReview(image, QStringLiteral("average-workplace-graph"));
    // A row 30 pixels down the picture (about 570 on the axis) crosses
    // both coloured columns and no line.
    const int y = 30;
    int red = 0;
    int green = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        red += c == QColor(255, 102, 102);
        green += c == QColor(102, 153, 102);
    }
    EXPECT_NEAR(red, 19, 2);
    EXPECT_NEAR(green, 19, 2);
}
