#include "tests/graphs/DailyGraphFixtures.h"
#include "tests/support/RecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>

namespace {

// The graph drawn onto a recording device at the resolution.
struct TRecordedDailyGraph
{
    TRecordedDailyGraph(const TAnalysedRecord& fixture, int dpi, float scale = 1.0f, bool hideScores = false)
        : device(dpi)
        , graph(fixture, hideScores, scale)
    {
        QPainter painter(&device);
        TGraphCanvas canvas(painter);
        graph.Draw(canvas);
    }

    // The tops of the texts that are whole numbers, in drawing order.
    std::vector<qreal> NumberLabelRows(const QStringList& labels) const
    {
        std::vector<qreal> rows;
        for (const QString& label : labels)
            rows.push_back(device.FindText(label)->Position.y());
        return rows;
    }

    TRecordingPaintDevice device;
    TDirectDailyGraph graph;
};

// Readings of 400 to 460 on the first and third calendar day, none on the
// second, with the predicted value given.
struct TScaleRecord : TAnalysedRecord
{
    explicit TScaleRecord(float predicted)
        : TAnalysedRecord({"w 1 07:00", "r 1 08:00 400", "r 1 20:00 460", "b 1 22:00", "w 2 07:00",
                              "b 2 22:00", "w 3 07:00", "r 3 08:00 420", "r 3 20:00 440", "b 3 22:00"},
            predicted)
    { }
};

} // namespace

TEST(DailyGraphLayout, SixWeekRecordAt96Dpi)
{
    const TAnalysedRecord fixture;
    const TRecordedDailyGraph recorded(fixture, 96);
    const TDirectDailyGraph& graph = recorded.graph;
    // round(96 / 2.54) = 38 pixels per centimetre, 19 per half.
    EXPECT_EQ(graph.OneCM(), 38);
    EXPECT_EQ(graph.HalfCM(), 19);
    // Daily maxima up to 545 and minima down to 460 with the predicted 520:
    // 460 .. 560 in steps of 20, widened to nine steps.
    EXPECT_EQ(graph.MinPef(), 420);
    EXPECT_EQ(graph.MaxPef(), 600);
    EXPECT_EQ(graph.YScaleHeight(), 9 * 38);
    const QStringList labels = {"600", "580", "560", "540", "520", "500", "480", "460", "440", "420"};
    const std::vector<qreal> rows = recorded.NumberLabelRows(labels);
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_NEAR(rows[i] - rows[i - 1], 38, 0.01) << labels[int(i)].toStdString();
    for (int day : {0, 1, 41}) {
        const QRect cell = graph.DayRect(day);
        EXPECT_EQ(cell.left(), graph.YScaleWidth() + 1 + 19 * day);
        EXPECT_EQ(cell.width(), 18);
    }
    for (const char* row : {"Date", "Readings", "Work Hours", "Additional"})
        EXPECT_NE(recorded.device.FindText(QString::fromLatin1(row)), nullptr) << row;

    const QStringList legend = {"Daily Max", "Daily Mean", "Daily Min", "Symptoms",
        "Tarvo 2b score for period", "Infection?", "Patient rested", "Patient worked a day shift",
        "Patient worked an afternoon shift", "Patient worked a night shift", "Patient worked",
        "Patient recorded no data", "Day excluded", "There are comments for day",
        "Day is marked for exclusion", "Missing waking reading(s)", "Waking reading(s) Created"};
    const QStringList texts = recorded.device.Texts();
    auto at = texts.begin();
    for (const QString& text : legend) {
        at = std::find(at, texts.end(), text);
        ASSERT_NE(at, texts.end()) << "missing or out of order: " << text.toStdString();
    }
}

TEST(DailyGraphLayout, HalfScaleHalvesTheUnitsButNotTheDays)
{
    const TAnalysedRecord fixture;
    const TRecordedDailyGraph recorded(fixture, 96, 0.5f);
    EXPECT_EQ(recorded.graph.OneCM(), 19);
    EXPECT_EQ(recorded.graph.HalfCM(), 19);
    EXPECT_EQ(recorded.graph.YScaleHeight(), 9 * 19);
    const std::vector<qreal> rows = recorded.NumberLabelRows({"600", "580", "560"});
    EXPECT_NEAR(rows[1] - rows[0], 19, 0.01);
    EXPECT_NEAR(rows[2] - rows[1], 19, 0.01);
    EXPECT_EQ(recorded.graph.DayRect(1).left() - recorded.graph.DayRect(0).left(), 19);
}

// The scale spans the days' values with the predicted value unless that lies
// 1000 or more from the highest maximum, in whole major units, widened
// evenly to at least eight; a day without readings does not pull it to 0.
struct TDailyScaleCase
{
    float predicted;
    int min;
    int max;
};

class DailyGraphScale : public testing::TestWithParam<TDailyScaleCase>
{ };

TEST_P(DailyGraphScale, SpansTheReadings)
{
    const TScaleRecord fixture(GetParam().predicted);
    const TDirectDailyGraph graph(fixture);
    ASSERT_TRUE(graph.DataValid());
    EXPECT_EQ(graph.MinPef(), GetParam().min);
    EXPECT_EQ(graph.MaxPef(), GetParam().max);
}

INSTANTIATE_TEST_SUITE_P(Cases, DailyGraphScale,
    testing::Values(TDailyScaleCase{0, 340, 520}, // 400 .. 460 is 3 units: 5, 7, then 9
        TDailyScaleCase{-50, 340, 520}, // no predicted value
        TDailyScaleCase{600, 400, 600}, // 10 units with the predicted value
        TDailyScaleCase{1459, 400, 1460}, // 999 above the highest maximum: kept
        TDailyScaleCase{1460, 340, 520}, // 1000 above: left out
        TDailyScaleCase{1500, 340, 520}));

TEST(DailyGraphScale, NoAnalysedDaysGiveNoData)
{
    const TAnalysedRecord fixture(TReportFixture::Empty);
    const TDirectDailyGraph graph(fixture);
    EXPECT_FALSE(graph.DataValid());
    EXPECT_FALSE(graph.AnyData());
}
