/*
 * Draws the hourly graphs, by time of day and from waking, on a recording device and checks the
 * recorded shapes against the analysis or against hand-made curves. A test gives a graph its
 * record and analysis through setVariables, then RecordGraph measures and draws it, and the
 * helpers here pick shapes out by kind, colour and place. Layout getters hold the values of the
 * last measurement, so pixel positions are worked out after a drawing or a GraphSize. The staged
 * graphs put their own curves in place of the analysis' while loading, which makes ranges, joins
 * and shading predictable to the pixel.
 */
#include "foundation/core/ListIndexError.h"
#include "graphs/AverageHourFromWakingGraphs.h"
#include "graphs/AverageHourGraphs.h"
#include "record/GraphPens.h"
#include "record/ReadingTypes.h"
#include "tests/graphs/HourlyGraphFixtures.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Colour is how the tests tell the curves apart: work is drawn in red and rest in blue, for
// markers, joins, counts and legend alike. Work exposure graphs use the exposure's own colour
// instead of red.
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

// Compares red, green and blue alone. QColor's own comparison also looks at the alpha value and
// the colour model, so two colours that look the same could differ there.
bool Same(const QColor& a, const QColor& b)
{
    return a.rgb() == b.rgb();
}

// The texts matching the pattern on the highest row they take, in drawing order.
QStringList TopRow(const TRecordingPaintDevice& device, const QString& pattern)
{
    // The anchors make the pattern match whole texts, so a time inside a longer text is not taken
    // for a label.
    const QRegularExpression re(QStringLiteral("^") + pattern + QStringLiteral("$"));
    std::vector<TRecordedShape> texts;
    for (const TRecordedShape& s : device.OfKind(TRecordedShape::Text))
        if (re.match(s.String).hasMatch())
            texts.push_back(s);
    QStringList row;
    if (texts.empty())
        return row;
    // Device y grows downwards, so the smallest y is the highest row. The list is not empty here,
    // so the iterator can be dereferenced.
    const qreal top = std::min_element(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
        return a.Position.y() < b.Position.y();
    })->Position.y();
    for (const TRecordedShape& s : texts)
        if (s.Position.y() == top)
            row << s.String;
    return row;
}

// The second row of the same texts.
QStringList SecondRow(const TRecordingPaintDevice& device, const QString& pattern)
{
    const QRegularExpression re(QStringLiteral("^") + pattern + QStringLiteral("$"));
    std::vector<qreal> ys;
    for (const TRecordedShape& s : device.OfKind(TRecordedShape::Text))
        if (re.match(s.String).hasMatch())
            ys.push_back(s.Position.y());
    std::sort(ys.begin(), ys.end());
    // Once sorted and freed of duplicates, ys holds one entry per row from the top down, and ys[1]
    // is the second row. With fewer than two rows the answer is an empty list.
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    QStringList row;
    if (ys.size() < 2)
        return row;
    for (const TRecordedShape& s : device.OfKind(TRecordedShape::Text))
        if (re.match(s.String).hasMatch() && s.Position.y() == ys[1])
            row << s.String;
    return row;
}

// A text of the colour starting inside [left, right).
bool TextInside(
    const TRecordingPaintDevice& device, const QString& text, const QColor& colour, int left, int right)
{
    // The interval is half open, so a text starting exactly on the border of two categories
    // belongs to the right one. With 38 pixel categories, bin 9 is searched from left + 342 up to
    // but not including left + 380.
    for (const TRecordedShape& s : device.OfKind(TRecordedShape::Text))
        if (s.String == text && Same(s.Pen.color(), colour) && s.Position.x() >= left
            && s.Position.x() < right)
            return true;
    return false;
}

int Ellipses(const TRecordingPaintDevice& device)
{
    return static_cast<int>(device.OfKind(TRecordedShape::Ellipse).size());
}

// The lines of the colour from one point to the other. A dotted line
// reaches the device as a path, known by its bounds.
std::vector<TRecordedShape> LinesBetween(
    const TRecordingPaintDevice& device, const QColor& colour, QPoint from, QPoint to)
{
    std::vector<TRecordedShape> found;
    for (const TRecordedShape& s : device.Shapes()) {
        if (!Same(s.Pen.color(), colour))
            continue;
        // For a plain line the direction counts: it must have been drawn from the first point to
        // the second.
        const bool line = s.Kind == TRecordedShape::Line && s.LineValue.p1().toPoint() == from
            && s.LineValue.p2().toPoint() == to;
        // The recorded bounds of a path have no direction, so the expected corners are normalised
        // to a rectangle with positive width and height before comparing.
        const bool path =
            s.Kind == TRecordedShape::Path && s.Rect == QRectF(QPointF(from), QPointF(to)).normalized();
        if (line || path)
            found.push_back(s);
    }
    return found;
}

// The rectangles filled with the colour.
std::vector<QRectF> FilledWith(const TRecordingPaintDevice& device, const QColor& colour)
{
    // The rectangles stay in drawing order, which the callers rely on when they index the result.
    // Outlines without a solid brush are left out.
    std::vector<QRectF> found;
    for (const TRecordedShape& s : device.OfKind(TRecordedShape::Rectangle))
        if (s.Brush.style() == Qt::SolidPattern && Same(s.Brush.color(), colour))
            found.push_back(s.Rect);
    return found;
}

// Round(x + 0.5) with halves to even, for the shading edges worked out as
// whole pixels and a half.
int RoundHalfToEven(int whole)
{
    // The argument stands for itself plus a half: 408 means 408.5 and gives 408, while 409 means
    // 409.5 and gives 410.
    return whole % 2 == 0 ? whole : whole + 1;
}

} // namespace

// 96 dpi: a centimetre is Round(96 / 2.54) = 38 pixels.
TEST(HourlyGraphs, DayShiftGraphOfTheSixWeekRecord)
{
    TSixWeekAnalysis fixture;
    TProbe<TGraphAverageHourRestDay> graph;
    graph.setVariables(&fixture.Patient(), &fixture.analysis, nullptr);
    const auto device = RecordGraph(graph);

    const int left = graph.PlotLeft();
    ASSERT_EQ(graph.Categories(), 12);
    // Index 12 is one past the last category and gives its right edge, 12 x 38 = 456 pixels from
    // the plot's left.
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(graph.CategoryLeft(i), left + 38 * i) << i;
    // The table's left edges run down from just under the plot.
    const int a = graph.PlotBottom() + 1;
    const int h = graph.FontHeight();
    for (int s = 0; s < 12; ++s) {
        // An edge starts one pixel under the plot and spans four text rows and two more pixels.
        const QLineF edge(left + 38 * s, a, left + 38 * s, a + 4 * h + 2);
        EXPECT_TRUE(std::any_of(device->Shapes().begin(), device->Shapes().end(),
            [&](const TRecordedShape& shape) {
                return shape.Kind == TRecordedShape::Line && shape.LineValue == edge;
            }))
            << s;
    }

    // The labels on the top row are the starts of the two-hour bins: bin 0 runs from 00:30 to
    // 02:30, so bin 4 is labelled 08:30.
    EXPECT_EQ(TopRow(*device, QStringLiteral("\\d\\d:30")),
        QStringList({"00:30", "02:30", "04:30", "06:30", "08:30", "10:30", "12:30", "14:30", "16:30", "18:30",
            "20:30", "22:30"}));
    EXPECT_NE(device->FindText(QStringLiteral("Average Hour for Rest and Day Shift days")), nullptr);
    // The expected text is built from the analysis' own area, so the test checks which score is
    // shown and how it is written, not the value itself.
    const QString abc = QStringLiteral("ABC score: ")
        + FormatReadingTypeValue(ortPEF, fixture.analysis.AverageHour().DayRestAreas().TotalAreaPerHour())
        + QStringLiteral(" PEF (L/Min)/hour");
    EXPECT_NE(device->FindText(abc), nullptr) << abc.toStdString();

    // The legend in pieces, left to right, each in its colour.
    const std::pair<QString, QColor> pieces[] = {
        {QStringLiteral("Time of Day, Number of Readings And Areas ("), Qt::black},
        {QStringLiteral("Day Shift"), Red},
        {QStringLiteral(") ("), Qt::black},
        {QStringLiteral("Rest"), Blue},
        {QStringLiteral(")"), Qt::black},
    };
    // Starting below zero lets the first piece pass at any x from 0 on. After that each piece must
    // start further right than the one before it.
    qreal previousX = -1;
    for (const auto& [text, colour] : pieces) {
        const TRecordedShape* shape = device->FindText(text);
        ASSERT_NE(shape, nullptr) << text.toStdString();
        EXPECT_TRUE(Same(shape->Pen.color(), colour)) << text.toStdString();
        EXPECT_GT(shape->Position.x(), previousX) << text.toStdString();
        previousX = shape->Position.x();
    }
}

// The night axis is the clock axis turned by half a day, which puts midnight inside the plot
// instead of near its edge. Category 0 shows analysis bin 6, which starts at 6 x 2 hours + 00:30 =
// 12:30, and the last category shows bin 5, which starts at 10:30.
TEST(HourlyGraphs, NightGraphStartsAtHalfPastTwelveWithTheAnalysisBinSix)
{
    TSixWeekAnalysis fixture;
    TProbe<TGraphAverageHourRestNight> graph;
    graph.setVariables(&fixture.Patient(), &fixture.analysis, nullptr);
    const auto device = RecordGraph(graph);

    const QStringList row1 = TopRow(*device, QStringLiteral("\\d\\d:30"));
    ASSERT_EQ(row1.size(), 12);
    EXPECT_EQ(row1.front(), "12:30");
    EXPECT_EQ(row1.back(), "10:30");
    // The second row holds the ends of the bins, so the first category reads 12:30 above 14:30.
    EXPECT_EQ(SecondRow(*device, QStringLiteral("\\d\\d:30")).front(), "14:30");

    const TAveragePefByHourByShiftReadOnly& hours = fixture.analysis.AverageHour();
    const int left = graph.PlotLeft();
    // Both counts of analysis bin 6 must stand in the first column. A graph that turned its labels
    // but not its data would show bin 0 there.
    const QString work = QString::number(hours.Night().getPEF(6).Count());
    const QString rest = QString::number(hours.Rest().getPEF(6).Count());
    EXPECT_TRUE(TextInside(*device, work, Red, left, left + 38)) << work.toStdString();
    EXPECT_TRUE(TextInside(*device, rest, Blue, left, left + 38)) << rest.toStdString();

    // The rest mean of bin 6 is the first square, in the middle of the first category.
    ASSERT_GE(hours.Rest().getPEF(6).Count(), 3);
    // This is the half size of a marker, a fifth of the font height in whole pixels.
    const int d = graph.FontHeight() / 5;
    const QPoint centre(left + 19, graph.YPixel(hours.Rest().getPEF(6).Mean()));
    const std::vector<QRectF> squares = FilledWith(*device, Blue);
    ASSERT_FALSE(squares.empty());
    // The square starts d left of and above the centre and is 2d - 1 wide: with d = 3 it runs from
    // centre - 3 and is 5 pixels wide. The front entry is the leftmost one, because the rest
    // markers are the first blue squares drawn.
    EXPECT_EQ(squares.front(), QRectF(centre.x() - d, centre.y() - d, 2 * d - 1, 2 * d - 1));
}

TEST(HourlyGraphs, FromWakingGraphOfThreeStepsHasTenCategories)
{
    TThreeStepAnalysis fixture;
    const TAveragePefByHourFromWakingByShiftReadOnly& steps = fixture.analysis.AverageHourFromWake();
    // The three work days each have one reading at 11:30, which is 4.5 hours after waking at 07:00
    // and so falls in step 2, from 4 to 6 hours. Three readings are just enough for the step to be
    // plotted.
    ASSERT_EQ(steps.Work().Averages().getByIndex(2)->Count(), 3);
    TProbe<TGraphAverageHourFromWakingWork> graph;
    graph.setVariables(&fixture.Patient(), &fixture.analysis, nullptr);
    const auto device = RecordGraph(graph);

    // Three steps hold data, but the axis has at least ten categories, so it is 10 x 38 = 380
    // pixels wide.
    EXPECT_EQ(graph.Categories(), 10);
    EXPECT_EQ(graph.LastCategoryRight(), graph.PlotLeft() + 380);
    EXPECT_EQ(TopRow(*device, QStringLiteral("\\d\\d-\\d\\d")),
        QStringList(
            {"00-02", "02-04", "04-06", "06-08", "08-10", "10-12", "12-14", "14-16", "16-18", "18-20"}));
    // This graph writes "Score" with a capital and the unit as l/min/hour, unlike the graph by
    // time of day, so the two texts are built separately.
    const QString abc = QStringLiteral("ABC Score: ")
        + FormatReadingTypeValue(ortPEF, steps.WorkRestAreas().TotalAreaPerHour())
        + QStringLiteral(" l/min/hour");
    EXPECT_NE(device->FindText(abc), nullptr) << abc.toStdString();
    EXPECT_NE(device->FindText(QStringLiteral("Hours From Waking, Number of Readings And Areas (")), nullptr);
    EXPECT_EQ(Ellipses(*device), 0);
}

// From waking: one category per step up to the last plotted one, at least ten.
struct TStepCase
{
    int plotted; // the last step with three readings
    int thin; // a later step with two readings, -1 for none
    int categories;
};

class FromWakingCategories : public ::testing::TestWithParam<TStepCase>
{ };

// The record supplies what setVariables needs, while the curve comes from AddStep. AddStep fills
// the skipped steps with empty statistics, so step numbers and list positions agree.
TEST_P(FromWakingCategories, FollowTheLastPlottedStep)
{
    TThreeStepAnalysis fixture;
    TStagedWakingGraph graph;
    graph.AddStep(GetParam().plotted, {495, 500, 505});
    if (GetParam().thin >= 0)
        graph.AddStep(GetParam().thin, {500, 500});
    graph.setVariables(&fixture.Patient(), &fixture.analysis, nullptr);
    const auto device = RecordGraph(graph);
    EXPECT_EQ(graph.Categories(), GetParam().categories);
    const QStringList labels = TopRow(*device, QStringLiteral("\\d\\d-\\d\\d"));
    ASSERT_EQ(labels.size(), GetParam().categories);
    // A category is two hours wide, so the last label ends at twice the count: 10 categories end
    // in "18-20" and 12 in "22-24".
    const int last = 2 * GetParam().categories;
    EXPECT_EQ(labels.back(),
        QStringLiteral("%1-%2").arg(last - 2, 2, 10, QLatin1Char('0')).arg(last, 2, 10, QLatin1Char('0')));
}

// Steps count from 0, so step 9 still fits in ten categories and step 11 needs twelve. In the last
// case step 13 has two readings; if it counted, the axis would need 14 categories, but it stays at
// ten.
INSTANTIATE_TEST_SUITE_P(Steps, FromWakingCategories,
    ::testing::Values(TStepCase{2, -1, 10}, TStepCase{8, -1, 10}, TStepCase{9, -1, 10}, TStepCase{11, -1, 12},
        TStepCase{5, 13, 10}));

// Each graph's title and the name of its work curve in the legend.
struct TTitleCase
{
    // Wrapping the construction in a function lets graphs of different classes share one table of
    // cases.
    std::function<std::unique_ptr<THourlyGraph>(const TSixWeekAnalysis&)> make;
    QString title;
    QString legend;
};

class HourlyGraphTitles : public ::testing::TestWithParam<TTitleCase>
{ };

// The graph is given the addresses of the fixture's record and analysis, so the fixture must
// outlive the graph that the returned function makes.
template <class G> std::function<std::unique_ptr<THourlyGraph>(const TSixWeekAnalysis&)> Maker()
{
    return [](const TSixWeekAnalysis& fixture) {
        auto graph = std::make_unique<G>();
        graph->setVariables(&fixture.Patient(), &fixture.analysis, nullptr);
        return graph;
    };
}

TEST_P(HourlyGraphTitles, NameTheGraphAndItsWorkCurve)
{
    // Declared before the graph, so it is destroyed after it.
    const TSixWeekAnalysis fixture;
    const std::unique_ptr<THourlyGraph> graph = GetParam().make(fixture);
    const auto device = RecordGraph(*graph);
    const TRecordedShape* title = device->FindText(GetParam().title);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(Same(title->Pen.color(), Qt::black));
    const TRecordedShape* legend = device->FindText(GetParam().legend);
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(Same(legend->Pen.color(), Red));
}

// The legends differ between the two families: "Work" and "Day Shift" by time of day become
// "Working" and "Day Shifts" from waking.
INSTANTIATE_TEST_SUITE_P(Variants, HourlyGraphTitles,
    ::testing::Values(
        TTitleCase{Maker<TGraphAverageHourRestWork>(), "Average Hour for Rest and Work days", "Work"},
        TTitleCase{
            Maker<TGraphAverageHourRestDay>(), "Average Hour for Rest and Day Shift days", "Day Shift"},
        TTitleCase{Maker<TGraphAverageHourRestAfternoon>(), "Average Hour for Rest and Afternoon Shift days",
            "Afternoon Shift"},
        TTitleCase{
            Maker<TGraphAverageHourRestNight>(), "Average Hour for Rest and Night Shift days", "Night Shift"},
        TTitleCase{Maker<TGraphAverageHourFromWakingWork>(),
            "Average Hour from Waking for Rest and Work days", "Working"},
        TTitleCase{Maker<TGraphAverageHourFromWakingDay>(),
            "Average Hour from Waking for Rest and Day Shift days", "Day Shifts"},
        TTitleCase{Maker<TGraphAverageHourFromWakingAfternoon>(),
            "Average Hour from Waking for Rest and Afternoon Shift days", "Afternoon Shifts"},
        TTitleCase{Maker<TGraphAverageHourFromWakingNight>(),
            "Average Hour from Waking for Rest and Night Shift days", "Night Shifts"}));

TEST(HourlyGraphs, WorkExposureGraphsAreNamedAndColouredByTheExposure)
{
    TSixWeekAnalysis fixture;
    const TWorkExposureListReadOnly& exposures =
        fixture.Patient().Demographic().Interpretation().WorkExposures();
    const TWorkExposureReadOnly& bakery =
        exposures.getWorkExposureReadOnly(exposures.IndexOfDescription(QStringLiteral("Bakery")));
    // The value in the note has its bytes in the order blue, green, red: 00, 80, FF gives red 255,
    // green 128 and blue 0.
    const QColor orange(255, 128, 0); // $0080FF

    TGraphAverageHourRestWE clock;
    // The graph by time of day takes two sets of averages, the second without the wake readings;
    // the one from waking takes a single set.
    clock.setVariables(&fixture.Patient(), &bakery, &fixture.analysis, &fixture.analysis.AverageHour(),
        &fixture.analysis.AverageHourNoWakeReadings(), nullptr);
    TGraphAverageHourFromWakingRestWE waking;
    waking.setVariables(
        &fixture.Patient(), &bakery, &fixture.analysis, &fixture.analysis.AverageHourFromWake(), nullptr);
    for (const auto& [graph, title] :
        {std::pair<THourlyGraph*, QString>{&clock, "Average Hour for Rest and Bakery"},
            std::pair<THourlyGraph*, QString>{&waking, "Average Hour From Waking Rest and Bakery"}}) {
        const auto device = RecordGraph(*graph);
        EXPECT_NE(device->FindText(title), nullptr) << title.toStdString();
        const TRecordedShape* legend = device->FindText(QStringLiteral("Bakery"));
        ASSERT_NE(legend, nullptr);
        EXPECT_TRUE(Same(legend->Pen.color(), orange));
        // Exposure graphs draw no circles around significant drops.
        EXPECT_EQ(Ellipses(*device), 0);
    }
}

// Work bins 3, 4 and 7 of three readings (means 300, 320, 340) and bin 9 of
// two readings of 1000: the range is 300 to 360, one step a centimetre.
TEST(HourlyGraphs, BinsOfTwoReadingsAreCountedButNotPlotted)
{
    TSixWeekAnalysis fixture;
    TStagedHourGraph<TGraphAverageHourRestWork> graph;
    const TAverageWorkPefByHour& work = *graph.work.Editable();
    graph.Fill(work, 3, 300);
    graph.Fill(work, 4, 320);
    graph.Fill(work, 7, 340);
    // Two readings give 995 and 1005. If this bin counted for the range, the axis would have to
    // reach past 1000 instead of ending at 360.
    graph.Fill(work, 9, 1000, 2);
    // The curve is finalised once all its bins are filled and before the graph reads it.
    work.Finalise();
    graph.setVariables(&fixture.Patient(), &fixture.analysis, nullptr);
    const auto device = RecordGraph(graph);

    // The plotted means span 300 to 340, two steps of 20, and the minimum of three steps raises
    // the top to 360.
    EXPECT_EQ(graph.MinY(), 300);
    EXPECT_EQ(graph.MaxY(), 360);
    EXPECT_EQ(graph.PlotBottom() - graph.PlotTop(), 3 * 38);
    const int left = graph.PlotLeft();
    const int bottom = graph.PlotBottom();
    // One step of 20 is 38 pixels high and 19 is half a category. Bin 7 at 340 lies 7 x 38 + 19 =
    // 285 pixels right of the left edge and 40 x 38 / 20 = 76 above the bottom. The division is
    // exact for multiples of 20.
    const auto point = [&](int bin, int value) {
        return QPoint(left + 38 * bin + 19, bottom - (value - 300) * 38 / 20);
    };

    // Bins 3 and 4 follow each other: a solid join as wide as the crosses.
    const int width = static_cast<int>(std::lround(graph.FontHeight() / 10.0));
    const auto solid = LinesBetween(*device, Red, point(3, 300), point(4, 320));
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0].Pen.style(), Qt::SolidLine);
    EXPECT_EQ(solid[0].Pen.width(), width);
    // Bins 5 and 6 are skipped: a dotted join of width 1.
    const auto dotted = LinesBetween(*device, Red, point(4, 320), point(7, 340));
    ASSERT_EQ(dotted.size(), 1u);
    EXPECT_EQ(dotted[0].Pen.style(), Qt::DotLine);
    EXPECT_EQ(dotted[0].Pen.width(), 1);

    // Nothing is drawn in the plot at bin 9, but its count is in the table.
    const int x9 = left + 38 * 9 + 19;
    // A join or marker of bin 9 would bring a red line end close to the middle of its category.
    // The check on y keeps to lines that start within the plot's height.
    for (const TRecordedShape& s : device->OfKind(TRecordedShape::Line)) {
        if (Same(s.Pen.color(), Red) && s.LineValue.y1() <= bottom && s.LineValue.y1() >= graph.PlotTop()) {
            EXPECT_FALSE(std::abs(s.LineValue.x1() - x9) <= 3 || std::abs(s.LineValue.x2() - x9) <= 3);
        }
    }
    EXPECT_TRUE(TextInside(*device, QStringLiteral("2"), Red, left + 38 * 9, left + 38 * 10));
    EXPECT_TRUE(TextInside(*device, QStringLiteral("3"), Red, left + 38 * 7, left + 38 * 8));
}

// Each plotted bin gets two caps of the width of its marker, unless hidden.
TEST(HourlyGraphs, ErrorCapsFollowTheOption)
{
    TSixWeekAnalysis fixture;
    TStagedHourGraph<TGraphAverageHourRestWork> graph;
    const TAverageWorkPefByHour& work = *graph.work.Editable();
    graph.Fill(work, 3, 300);
    graph.Fill(work, 4, 320);
    work.Finalise();
    graph.setVariables(&fixture.Patient(), &fixture.analysis, nullptr);
    // A cap is a horizontal red line from d left to d right of the category's middle. The device
    // argument is drawn before the body runs, so the layout read here belongs to that drawing.
    const auto caps = [&](const TRecordingPaintDevice& device) {
        const int d = graph.FontHeight() / 5;
        int found = 0;
        for (const int bin : {3, 4}) {
            const int x = graph.PlotLeft() + 38 * bin + 19;
            for (const TRecordedShape& s : device.OfKind(TRecordedShape::Line))
                if (Same(s.Pen.color(), Red) && s.LineValue.y1() == s.LineValue.y2()
                    && s.LineValue.x1() == x - d && s.LineValue.x2() == x + d)
                    ++found;
        }
        return found;
    };
    // The first argument hides the error bars, so false shows them: two bins with two caps each
    // make four.
    const TScopedHourlyOptions shown(false, true, true);
    EXPECT_EQ(caps(*RecordGraph(graph)), 4);
    // The standard error of 295, 300, 305 is 5 / sqrt 3: the upper cap of
    // bin 4 lies Round(2.887 / 20 x 38) = 5 pixels above its mean.
    const int x4 = graph.PlotLeft() + 38 * 4 + 19;
    const int y4 = graph.YPixel(320);
    const int d = graph.FontHeight() / 5;
    EXPECT_EQ(
        LinesBetween(*RecordGraph(graph), Red, QPoint(x4 - d, y4 - 5), QPoint(x4 + d, y4 - 5)).size(), 1u);

    // This scope opens while the first is still alive. They end in reverse order, so the settings
    // of the first come back before the original ones.
    const TScopedHourlyOptions hidden(true, true, true);
    EXPECT_EQ(caps(*RecordGraph(graph)), 0);
}

// Work from 22:00 to 06:00 on an axis from 00:30 of 456 pixels: 22:00 lies
// (22/24 - 1/48) x 456 = 408.5 and 06:00 104.5 pixels right of the plot's left.
TEST(HourlyGraphs, WorkPeriodAcrossTheAxisStartIsShadedInTwoParts)
{
    TSixWeekAnalysis fixture;
    TStagedHourGraph<TGraphAverageHourRestWork> graph;
    // With a single value in each list the shortest, longest and most frequent hours agree, so
    // there is no range to shade besides the period.
    graph.FillHours(*graph.starts.Editable(), {22});
    graph.FillHours(*graph.ends.Editable(), {6});
    graph.setVariables(&fixture.Patient(), &fixture.analysis, nullptr);
    const auto device = RecordGraph(graph);

    const QColor light(0xDC, 0xDC, 0xDC);
    const std::vector<QRectF> shaded = FilledWith(*device, light);
    ASSERT_EQ(shaded.size(), 2u);
    const int left = graph.PlotLeft();
    const int top = graph.PlotTop();
    const int height = graph.PlotBottom() - top - 1;
    // Passing left + 408 stands for left + 408.5. Whether the edge rounds down or up depends on
    // left being even or odd, so left has to be inside the call.
    const int x22 = RoundHalfToEven(left + 408);
    const int x6 = RoundHalfToEven(left + 104);
    // The part before the axis end comes first, from 22:00 to the right edge at 456; the part from
    // the left edge to 06:00 follows.
    EXPECT_EQ(shaded[0], QRectF(x22, top, left + 456 - x22, height));
    EXPECT_EQ(shaded[1], QRectF(left, top, x6 - left, height));

    // The same hour at both ends shades nothing.
    graph.FillHours(*graph.starts.Editable(), {8});
    // FillHours initialises the list again, so 22 and 6 are gone. An equal start and end must not
    // be read as a full day of work.
    graph.FillHours(*graph.ends.Editable(), {8});
    EXPECT_TRUE(FilledWith(*RecordGraph(graph), light).empty());
}

// Starts at 7, 8, 8, 9 and ends at 16, 16, 17 o'clock on the day graph: the
// ranges 7-8 and 16-17 (and the starts' 8-9 inside the period) in grey with
// an inset of 1, the modal period 8-16 in light grey, then outlined again.
TEST(HourlyGraphs, ShiftGraphsShadeTheRangesOfTheWorkTimes)
{
    TSixWeekAnalysis fixture;
    TStagedHourGraph<TGraphAverageHourRestDay> graph;
    graph.FillHours(*graph.starts.Editable(), {7, 8, 8, 9});
    graph.FillHours(*graph.ends.Editable(), {16, 16, 17});
    graph.setVariables(&fixture.Patient(), &fixture.analysis, nullptr);
    const auto device = RecordGraph(graph);

    // x(h) = Round(left + (h/24 - 1/48) x 456) = left + 19 h - 9.5.
    const int left = graph.PlotLeft();
    // An hour is 456 / 24 = 19 pixels. Since 19 h - 9.5 is 19 h - 10 and a half, the whole part
    // goes to the rounding helper: 08:00 is 142.5 and 16:00 is 294.5 pixels from the left.
    const auto x = [&](int hour) { return RoundHalfToEven(left + 19 * hour - 10); };
    const int top = graph.PlotTop();
    const int bottom = graph.PlotBottom();
    const std::vector<QRectF> ranges = FilledWith(*device, QColor(0xBE, 0xBE, 0xBE));
    // The starts have mode 8 between 7 and 9, which gives a range on either side. The ends have
    // mode 16, which is also their minimum, so only 16 to 17 is left: three ranges, not four.
    ASSERT_EQ(ranges.size(), 3u);
    // The inset of 1 moves the corner by one pixel and takes two off the width and the height. The
    // period's height is bottom - top - 1, so a range's is bottom - top - 3.
    EXPECT_EQ(ranges[0], QRectF(x(7) + 1, top + 1, x(8) - x(7) - 2, bottom - top - 3));
    EXPECT_EQ(ranges[1], QRectF(x(16) + 1, top + 1, x(17) - x(16) - 2, bottom - top - 3));
    EXPECT_EQ(ranges[2], QRectF(x(8) + 1, top + 1, x(9) - x(8) - 2, bottom - top - 3));
    const std::vector<QRectF> period = FilledWith(*device, QColor(0xDC, 0xDC, 0xDC));
    ASSERT_EQ(period.size(), 1u);
    EXPECT_EQ(period[0], QRectF(x(8), top, x(16) - x(8), bottom - top - 1));
    int outlines = 0;
    // The outline has the same rectangle as the filled period but no brush, which is why
    // FilledWith does not return it.
    for (const TRecordedShape& s : device->OfKind(TRecordedShape::Rectangle))
        if (s.Brush.style() == Qt::NoBrush && s.Rect == period[0])
            ++outlines;
    EXPECT_EQ(outlines, 1);
}

// From waking a category is two hours: m minutes lie m / 120 x 38 pixels
// right of the plot's left, at most at the right edge of the last category.
TEST(HourlyGraphs, FromWakingShadingStopsAtTheLastCategoryAndNeverWraps)
{
    TThreeStepAnalysis fixture;
    TShadedWakingGraph graph;
    graph.setVariables(&fixture.Patient(), &fixture.analysis, nullptr);
    TRecordingPaintDevice device(96);
    QPainter painter(&device);
    TGraphCanvas canvas(painter);
    graph.GraphSize(canvas);
    // Measuring sets the layout that ShadeTimes uses. Clearing afterwards leaves just the
    // rectangles of the two calls below on the device.
    device.Clear();

    // 60 minutes lie 60 / 120 x 38 = 19 pixels from the left. 1500 minutes would lie at 475, but
    // ten categories end at 380, so the shading is cut there.
    graph.ShadeTimes(60, 1500, 0);
    // Equal ends shade nothing, so a single rectangle is expected from both calls.
    graph.ShadeTimes(300, 300, 0);
    const auto rects = device.OfKind(TRecordedShape::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    const int left = graph.PlotLeft();
    // The height comes to the full bottom - top, one pixel more than the period on the graphs by
    // time of day.
    EXPECT_EQ(rects[0].Rect,
        QRectF(left + 19, graph.PlotTop(), 380 - 19, graph.PlotBottom() + 1 - graph.PlotTop() - 1));
}

// Circles mark significant drops only on the day, afternoon and night
// graphs by time of day, and only while their timepoint quality holds.
TEST(HourlyGraphs, SignificantDropsAreCircledOnlyOnShiftGraphsWithTimepointQuality)
{
    TSixWeekAnalysis fixture;
    const TCalculateTarvo2bScore& analysis = fixture.analysis;
    const auto anyDrop = [](const TAverageWorkPefByHourReadOnly& curve) {
        for (int bin = 0; bin < 12; ++bin)
            if (curve.getSignificantDrop(bin) == tsYes)
                return true;
        return false;
    };
    ASSERT_TRUE(anyDrop(analysis.AverageHour().Day()));
    // The work curve has a significant drop as well, so the missing circles on the work graph
    // below come from the kind of graph and not from the data.
    ASSERT_TRUE(anyDrop(analysis.AverageHour().Work()));
    const auto circles = [&](THourlyGraph& graph) {
        graph.setVariables(&fixture.Patient(), &analysis, nullptr);
        return Ellipses(*RecordGraph(graph));
    };
    TGraphAverageHourRestWork work;
    EXPECT_EQ(circles(work), 0);
    TGraphAverageHourRestDay day;
    EXPECT_EQ(circles(day) > 0, analysis.Quality().TimepointDay().Quality());
    // The line above would also hold if there were neither circles nor quality. Requiring the
    // quality here means the day graph must really show circles.
    EXPECT_TRUE(analysis.Quality().TimepointDay().Quality());
    TGraphAverageHourRestNight night;
    // The night shift is not known to have a drop, so circles are expected only when there is both
    // quality and a drop.
    EXPECT_EQ(circles(night) > 0,
        analysis.Quality().TimepointNight().Quality() && anyDrop(analysis.AverageHour().Night()));
    TGraphAverageHourFromWakingDay waking;
    EXPECT_EQ(circles(waking), 0);

    // A staged drop in bin 4 is circled only while the quality holds, with
    // a circle of three times the marker's half size.
    TStagedHourGraph<TGraphAverageHourRestDay> staged;
    const TAverageWorkPefByHour& curve = *staged.work.Editable();
    staged.Fill(curve, 4, 320);
    curve.Finalise();
    // The drop is set by hand on the finalised curve, so the case does not depend on how the
    // analysis finds drops.
    curve.setSignificantDrop(4, tsYes);
    staged.setVariables(&fixture.Patient(), &analysis, nullptr);
    // The staged graph starts with timepointValid false, which must suppress the circle although
    // the drop is there.
    EXPECT_EQ(Ellipses(*RecordGraph(staged)), 0);
    // There is no new setVariables call: the test relies on RecordGraph loading the data again,
    // which copies the flag into the graph.
    staged.timepointValid = true;
    const auto device = RecordGraph(staged);
    const auto ellipses = device->OfKind(TRecordedShape::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    const int d = staged.FontHeight() / 5;
    const QPoint centre(staged.PlotLeft() + 38 * 4 + 19, staged.YPixel(320));
    // The size follows the same pattern as the markers: with d = 3 the circle starts 9 pixels from
    // the centre and is 17 wide.
    EXPECT_EQ(ellipses[0].Rect, QRectF(centre.x() - 3 * d, centre.y() - 3 * d, 6 * d - 1, 6 * d - 1));
    EXPECT_EQ(ellipses[0].Brush.style(), Qt::NoBrush);
}

// The threshold lines join the compared bins at the rest mean less the drop;
// in the program's basic mode the graphs never draw them.
TEST(HourlyGraphs, TimepointThresholdLinesAreDrawnOnlyWhenAsked)
{
    TSixWeekAnalysis fixture;
    // None of the options hides anything, so the lines missing from the normal drawing are not
    // missing because of a setting.
    const TScopedHourlyOptions shown(false, false, false);
    TProbe<TGraphAverageHourRestWork> graph;
    graph.setVariables(&fixture.Patient(), &fixture.analysis, nullptr);
    const QColor first(0x80, 0x80, 0x80);
    const QColor second(0xB0, 0xB0, 0xB0);
    const auto drawn = RecordGraph(graph);
    for (const TRecordedShape& s : drawn->OfKind(TRecordedShape::Line)) {
        EXPECT_FALSE(Same(s.Pen.color(), first));
        EXPECT_FALSE(Same(s.Pen.color(), second));
    }

    TAveragePefByHourContainer rest(0);
    for (const int bin : {2, 3, 5})
        TStagedHourGraph<TGraphAverageHourRestWork>::Fill(*rest.Editable(), bin, 540);
    rest.Editable()->Finalise();
    THourlyCurves curves;
    // The curves keep pointers into the rest container, which therefore has to live until the
    // thresholds are drawn.
    for (int bin = 0; bin < 12; ++bin)
        curves.Rest.push_back(&rest.Locked()->getPEF(bin));
    // The position in the list is the bin. Bins marked tsYes or tsNo were compared and carry the
    // line; those marked tsNotSure are passed over. Here bins 2, 3 and 5 count, all at 540 - 40 =
    // 500.
    curves.FirstFlags = {tsNotSure, tsNotSure, tsNo, tsYes, tsNotSure, tsNo};
    curves.Drop = 40;
    curves.SecondFlags = {tsNotSure, tsNotSure, tsYes, tsNotSure, tsNotSure, tsNo};
    // The second line has a required drop for each bin. It joins bin 2 at 540 - 20 = 520 directly
    // to bin 5 at 540 - 60 = 480, since bin 3 is tsNotSure in its flags.
    curves.RequiredDrops = {0, 0, 20, 0, 0, 60};

    TRecordingPaintDevice device(96);
    QPainter painter(&device);
    TGraphCanvas canvas(painter);
    graph.GraphSize(canvas);
    device.Clear();
    graph.DrawTimepointThresholds(curves);
    const auto at = [&](int bin, int value) {
        return QPoint(graph.CategoryMiddle(bin), graph.YPixel(value));
    };
    const auto lines = device.OfKind(TRecordedShape::Line);
    // Three compared bins give two pieces of the first line and two bins give one piece of the
    // second.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(Same(lines[0].Pen.color(), first));
    EXPECT_EQ(lines[0].LineValue, QLineF(at(2, 500), at(3, 500)));
    EXPECT_EQ(lines[1].LineValue, QLineF(at(3, 500), at(5, 500)));
    EXPECT_TRUE(Same(lines[2].Pen.color(), second));
    EXPECT_EQ(lines[2].LineValue, QLineF(at(2, 520), at(5, 480)));
    for (const TRecordedShape& line : lines) {
        // The lines are clipped to the plot, since a threshold may lie outside the range of the
        // plotted means.
        EXPECT_TRUE(line.Clipped);
        EXPECT_EQ(line.Clip,
            QRectF(graph.PlotLeft(), graph.PlotTop(), graph.LastCategoryRight() - graph.PlotLeft(),
                graph.PlotBottom() - graph.PlotTop()));
    }
}

// A record without readings: empty curves, the range 0 to 60, a table of
// zero counts, and no data for the reports to show.
TEST(HourlyGraphs, AnAnalysisWithoutMeansDrawsAnEmptyRangeAndAnswersNoData)
{
    TSixWeekAnalysis empty(TReportFixture::Empty);
    TSixWeekAnalysis full;
    TProbe<TGraphAverageHourRestDay> clock;
    TProbe<TGraphAverageHourFromWakingDay> waking;
    for (THourlyGraph* graph : std::initializer_list<THourlyGraph*>{&clock, &waking}) {
        // The full record comes first on the same graph, so the later false answers also show that
        // setVariables replaces the earlier data.
        graph->setVariables(&full.Patient(), &full.analysis, nullptr);
        EXPECT_TRUE(graph->AnyWorkData());
        EXPECT_TRUE(graph->AnyRestData());
        graph->setVariables(&empty.Patient(), &empty.analysis, nullptr);
        EXPECT_FALSE(graph->AnyWorkData());
        EXPECT_FALSE(graph->AnyRestData());
    }
    const auto device = RecordGraph(clock);
    EXPECT_EQ(clock.MinY(), 0);
    EXPECT_EQ(clock.MaxY(), 60);
    EXPECT_EQ(TopRow(*device, QStringLiteral("\\d\\d:30")).size(), 12);
    for (const QString& label : QStringList{"0", "20", "40", "60"})
        EXPECT_NE(device->FindText(label), nullptr) << label.toStdString();
    // A blue square inside the plot would be a rest marker, and there is no mean to mark. Any
    // other blue square has to lie below the plot.
    for (const QRectF& square : FilledWith(*device, Blue))
        EXPECT_GT(square.top(), clock.PlotBottom());
    const auto wakingDevice = RecordGraph(waking);
    // With no plotted step at all, the axis still has its minimum of ten categories.
    EXPECT_EQ(waking.Categories(), 10);
    EXPECT_EQ(waking.MaxY(), 60);
}
