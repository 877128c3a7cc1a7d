#include "record/CustomTimeline.h"
#include "tests/graphs/DailyGraphFixtures.h"
#include "tests/support/RecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// Calendar days from 1 March 2024: readings on days 1, 3 and 5 (400 to 460),
// none on days 2 and 4, a custom timeline "Symptoms" (0 to 10) with a value
// on each day that has readings, and "Flat" whose scale is 0 to 0.
struct TIsolatedDaysRecord : TAnalysedRecord
{
    TIsolatedDaysRecord()
        : TAnalysedRecord({"w 1 07:00", "r 1 08:00 400", "r 1 20:00 460", "b 1 22:00", "w 2 07:00",
            "b 2 22:00", "w 3 07:00", "r 3 08:00 420", "r 3 20:00 440", "b 3 22:00", "w 4 07:00", "b 4 22:00",
            "w 5 07:00", "r 5 08:00 410", "r 5 20:00 450", "b 5 22:00"})
    {
        TSpirometryRecord& record = Editable();
        TCustomTimelineList& timelines = record.Demographic().CustomTimelines();
        timelines.Add(
            std::make_unique<TCustomTimelineContainer>(QStringLiteral("Symptoms"), 0.0f, 10.0f, 0x00AA00));
        timelines.Add(
            std::make_unique<TCustomTimelineContainer>(QStringLiteral("Flat"), 0.0f, 0.0f, 0xAA0000));
        for (int day : {0, 2, 4}) {
            const TDateTime noon = EncodeDate(2024, 3, 1 + day) + 0.5;
            record.Timeline().AddCustom(noon, 0, 5.0f);
            record.Timeline().AddCustom(noon, 1, 3.0f);
        }
        Calculate();
    }
};

struct TDrawnGraph
{
    explicit TDrawnGraph(const TAnalysedRecord& fixture, bool hideScores = false)
        : graph(fixture, hideScores)
    {
        QPainter painter(&device);
        TGraphCanvas canvas(painter);
        graph.Draw(canvas);
    }

    // The lines drawn with a pen of the colour and style.
    std::vector<QLineF> Lines(const QColor& colour, Qt::PenStyle style) const
    {
        std::vector<QLineF> lines;
        for (const TRecordedShape& shape : device.OfKind(TRecordedShape::Line))
            if (shape.Pen.color() == colour && shape.Pen.style() == style)
                lines.push_back(shape.LineValue);
        return lines;
    }

    TRecordingPaintDevice device{96};
    TDirectDailyGraph graph;
};

} // namespace

TEST(DailyGraphGeometry, DateTimesMapToColumns)
{
    const TIsolatedDaysRecord fixture;
    const TDrawnGraph drawn(fixture);
    const TDirectDailyGraph& graph = drawn.graph;
    const TPseudoDayListReadOnly& days = fixture.analysis->PseudoDays();
    const TPseudoDayReadOnly& first = days.getPseudoDayReadOnly(0);
    const TPseudoDayReadOnly& second = days.getPseudoDayReadOnly(1);
    const int32_t axis = graph.YScaleWidth();
    // Half way through the first day: half of 19 pixels, truncated.
    EXPECT_EQ(graph.XPosOfDateTime(true, (first.StartDT() + first.EndDT()) / 2), axis + 9);
    // Between the first day's end and the second day's start: the second's left edge.
    EXPECT_EQ(graph.XPosOfDateTime(true, (first.EndDT() + second.StartDT()) / 2), axis + 19);
    EXPECT_EQ(graph.XPosOfDateTime(true, first.StartDT() - 1), -1);
    EXPECT_EQ(graph.XPosOfDateTime(false, days.getPseudoDayReadOnly(4).EndDT() + 1), -1);
}

TEST(DailyGraphGeometry, PixelsMapToDaysAtTheColumnEdges)
{
    const TIsolatedDaysRecord fixture;
    const TDrawnGraph drawn(fixture);
    const TDirectDailyGraph& graph = drawn.graph;
    const int32_t axis = graph.YScaleWidth();
    const std::pair<int32_t, int> cases[] = {
        {axis, -1}, {axis + 1, 0}, {axis + 18, 0}, {axis + 19, 1}, {axis + 94, 4}, {axis + 95, -1}};
    for (const auto& [x, day] : cases)
        EXPECT_EQ(graph.DayIndexAtPos(x, 0), day) << "x = axis + " << x - axis;
    // Days 1 to 3: from the first cell's left to one short of the fourth column.
    const QRect span = graph.DaysRect(1, 3);
    EXPECT_EQ(span.left(), axis + 20);
    EXPECT_EQ(span.left() + span.width(), axis + 75);
    EXPECT_EQ(span.top(), graph.DVGraphHeight());
    EXPECT_EQ(span.height(), graph.YScaleHeight());
}

// Day 3 lies between two days without readings: the maximum, the minimum and
// each custom timeline are a dash across its column, the mean one step.
TEST(DailyGraphGeometry, AnIsolatedDayGetsDashes)
{
    const TIsolatedDaysRecord fixture;
    const TDrawnGraph drawn(fixture);
    const TDirectDailyGraph& graph = drawn.graph;
    ASSERT_EQ(graph.MinPef(), 340);
    ASSERT_EQ(graph.MaxPef(), 520);
    const int32_t top = graph.DVGraphHeight();
    const int32_t left = graph.YScaleWidth() + 2 * 19;
    const auto dash = [&](int32_t y) { return QLineF(left, y, left + 19, y); };
    // 38 pixels per 20 l/min from 520 at the top.
    const auto row = [&](int value) { return top + (520 - value) / 20 * 38; };
    const auto contains = [](const std::vector<QLineF>& lines, const QLineF& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(contains(drawn.Lines(QColor(0, 0, 255), Qt::DotLine), dash(row(440))));
    EXPECT_TRUE(contains(drawn.Lines(QColor(255, 0, 0), Qt::DotLine), dash(row(420))));
    const std::vector<QLineF> means = drawn.Lines(Qt::black, Qt::SolidLine);
    EXPECT_TRUE(contains(means, dash(top + 171))); // 430, 4.5 units down
    for (const QLineF& line : means)
        EXPECT_FALSE(line.x1() == line.x2() && (line.x1() == left || line.x1() == left + 19)
            && std::min(line.y1(), line.y2()) < top + graph.YScaleHeight())
            << "a riser beside the isolated mean";
    // The symptoms' 5 is half way up the plot.
    EXPECT_TRUE(contains(drawn.Lines(QColor(0, 0xAA, 0), Qt::SolidLine), dash(top + 171)));
}

// A timeline whose scale is 0 to 0 lies flat on the bottom of the plot.
TEST(DailyGraphGeometry, AnEmptyCustomScaleDrawsFlatAtTheBottom)
{
    const TIsolatedDaysRecord fixture;
    const TDrawnGraph drawn(fixture);
    const int32_t bottom = drawn.graph.DVGraphHeight() + drawn.graph.YScaleHeight();
    std::vector<QLineF> flat = drawn.Lines(QColor(0, 0, 0xAA), Qt::SolidLine);
    // Without the legend's sample.
    std::erase_if(flat, [&](const QLineF& line) { return line.x1() > drawn.graph.YScaleWidth() + 5 * 19; });
    ASSERT_EQ(flat.size(), 3U);
    for (const QLineF& line : flat) {
        EXPECT_EQ(line.y1(), bottom);
        EXPECT_EQ(line.y2(), bottom);
    }
}

// The six-week record's ten complexes overlap each other, so their scores
// take the three rows in turn; hidden, none is written.
TEST(DailyGraphGeometry, ComplexScoresTakeThreeRows)
{
    const TAnalysedRecord fixture;
    ASSERT_EQ(fixture.analysis->Complexes().Count(), 10);
    const TDrawnGraph shown(fixture);
    std::vector<qreal> tops;
    for (const TRecordedShape& text : shown.device.OfKind(TRecordedShape::Text))
        if (text.String.size() == 1 && (text.String == u"4" || text.String == u"2"))
            tops.push_back(text.Position.y());
    ASSERT_EQ(tops.size(), 10U);
    const qreal step = 2 * shown.graph.FontHeight();
    for (size_t i = 0; i < tops.size(); ++i)
        EXPECT_NEAR(tops[i] - tops[0], step * (i % 3), 0.01) << i;

    const TDrawnGraph hidden(fixture, true);
    for (const QString& text : hidden.device.Texts())
        EXPECT_TRUE(text != u"4" && text != u"2") << "score drawn";
}

// Calendar days from 1 March 2024: five days at work and two at rest in
// turn over days 1 to 14 and 22 to 31, nothing over days 15 to 21. The
// complexes are days 1-12 and 6-14 before the gap and 22-31 after it.
struct TComplexesWithAGap : TAnalysedRecord
{
    static QStringList Lines()
    {
        QStringList lines;
        for (int d = 1; d <= 31; ++d) {
            if (d > 14 && d <= 21)
                continue;
            const QString day = QString::number(d);
            const bool work = (d - 1) % 7 < 5;
            lines << "w " + day + " 07:00"
                  << "r " + day + " 07:30 500"
                  << "r " + day + " 12:00 " + (work ? "450" : "500")
                  << "r " + day + " 17:00 " + (work ? "440" : "505") << "r " + day + " 22:00 490";
            if (work)
                lines << "s " + day + " 09:00"
                      << "e " + day + " 17:30";
            lines << "b " + day + " 23:00";
        }
        return lines;
    }
    TComplexesWithAGap()
        : TAnalysedRecord(Lines())
    { }
};

// A complex that starts at or after the end of the one before goes back to
// the first row.
TEST(DailyGraphGeometry, ComplexScoresStartAgainAfterAGap)
{
    const TComplexesWithAGap fixture;
    ASSERT_EQ(fixture.analysis->Complexes().Count(), 3);
    const TDrawnGraph drawn(fixture);
    std::vector<qreal> tops;
    for (const TRecordedShape& text : drawn.device.OfKind(TRecordedShape::Text))
        if (text.String == u"2" || text.String == u"3")
            tops.push_back(text.Position.y());
    ASSERT_EQ(tops.size(), 3U);
    EXPECT_NEAR(tops[1] - tops[0], 2 * drawn.graph.FontHeight(), 0.01);
    EXPECT_NEAR(tops[2], tops[0], 0.01);
}

// Calendar days of March 2024 around 500 l/min but for a fall to 380 over
// days 12 to 17: the calendar-day analysis finds it as a suspect pattern,
// marked by a red line over those days' columns with circles at its ends
// and at the middle day's left edge.
TEST(DailyGraphGeometry, ASuspectPatternIsMarkedOverItsDays)
{
    QStringList lines;
    for (int d = 1; d <= 31; ++d) {
        const QString day = QString::number(d);
        const int pef = d >= 12 && d <= 17 ? 380 : 500 + d % 3 * 10;
        for (const auto& [time, offset] :
            {std::pair{"07:30", 0}, std::pair{"12:00", 10}, std::pair{"17:00", 5}, std::pair{"22:00", -5}})
            lines << "r " + day + " " + time + " " + QString::number(pef + offset);
        lines << "w " + day + " 07:00"
              << "b " + day + " 23:00";
    }
    const TAnalysedRecord fixture(lines);
    const TTarvoSuspectPatternAnalysis& patterns = fixture.solar->SuspectPatterns();
    ASSERT_EQ(patterns.Count(), 1);
    ASSERT_EQ(patterns.StartIndexes()[0], 11);
    ASSERT_EQ(patterns.EndIndexes()[0], 16);
    const TDrawnGraph drawn(fixture);
    const int32_t axis = drawn.graph.YScaleWidth();
    const int32_t y = drawn.graph.DVGraphHeight() + 7 * drawn.graph.FontHeight();
    const std::vector<QLineF> red = drawn.Lines(QColor(255, 0, 0), Qt::SolidLine);
    EXPECT_NE(std::find(red.begin(), red.end(), QLineF(axis + 11 * 19, y, axis + 17 * 19, y)), red.end());
    std::vector<qreal> circles;
    for (const TRecordedShape& shape : drawn.device.OfKind(TRecordedShape::Ellipse))
        if (shape.Pen.color() == QColor(255, 0, 0) && std::abs(shape.Rect.center().y() - y) < 1)
            circles.push_back(shape.Rect.center().x());
    const int middle = patterns.MiddleIndexes()[0];
    ASSERT_EQ(circles.size(), 3U);
    EXPECT_NEAR(circles[0], axis + 11 * 19, 1);
    EXPECT_NEAR(circles[1], axis + 17 * 19, 1);
    EXPECT_NEAR(circles[2], axis + middle * 19, 1);
}

// The additional row marks the days that a comment covers with "c", and
// those that an exclusion covers also with "e": the exclusion over 18 and 19
// March touches the wake-to-wake days starting 17, 18 and 19 March, the plain
// comment at midnight of 25 March the day starting 24 March.
TEST(DailyGraphGeometry, AdditionalRowMarksCommentsAndExclusions)
{
    const TAnalysedRecord fixture;
    const TDrawnGraph drawn(fixture);
    const int32_t axis = drawn.graph.YScaleWidth();
    std::map<int, QString> marks;
    const qreal additionalRow =
        drawn.graph.DVGraphHeight() + drawn.graph.YScaleHeight() + 6 * (drawn.graph.FontHeight() + 2) + 1;
    for (const TRecordedShape& text : drawn.device.OfKind(TRecordedShape::Text))
        if (text.Position.x() < axis + 42 * 19
            && std::abs(text.Position.y() - additionalRow) < drawn.graph.AdditionalFontHeight()
            && text.Position.x() > axis)
            marks[int(text.Position.x() - axis - 2) / 19] += text.String;
    for (int day : {14, 15, 16})
        EXPECT_TRUE(marks[day].contains(u"ce")) << day << ": " << marks[day].toStdString();
    EXPECT_TRUE(marks[21].contains(u'c'));
    EXPECT_FALSE(marks[21].contains(u'e'));
    EXPECT_FALSE(marks[13].contains(u'c'));
}

// Three work days cut wake to wake: the last day's closing wake-up, eight
// hours after its bed, gets a created waking reading, marked "W" on the
// second line of that day's additional row, and on no other day.
TEST(DailyGraphGeometry, CreatedWakingReadingsAreMarked)
{
    const TAnalysedRecord fixture(
        {"w 1 06:00", "r 1 06:30 400", "s 1 08:00", "r 1 12:00 380", "e 1 16:00", "b 1 22:00", "w 2 06:00",
            "r 2 06:30 410", "s 2 08:00", "r 2 12:00 370", "e 2 16:00", "b 2 22:00", "w 3 06:00",
            "r 3 06:30 420", "s 3 08:00", "r 3 12:00 360", "e 3 16:00", "b 3 22:00"},
        0, true);
    ASSERT_EQ(fixture.analysis->DayCount(), 3);
    const TDrawnGraph drawn(fixture);
    const int32_t axis = drawn.graph.YScaleWidth();
    std::vector<int> columns;
    for (const TRecordedShape& text : drawn.device.OfKind(TRecordedShape::Text))
        if (text.String == u"W" && text.Position.x() < axis + 3 * 19)
            columns.push_back(int(text.Position.x() - axis - 2) / 19);
    EXPECT_EQ(columns, std::vector<int>({2}));
}
