/*
 * Checks the digit frequency graphs by drawing them on a recording device and reading back the
 * shapes. Week() supplies readings whose digit shares are known beforehand, TCalendarDayRecord
 * analyses them, and the graph takes the patient and the analysis through setVariables before
 * RecordGraph measures and draws it. BarHeights then picks the bars out by their fill, so a change
 * of the bars' grey has to be made here too.
 */
#include "graphs/NumberPreferenceGraph.h"
#include "record/GraphPens.h"
#include "tests/graphs/RecordGraphFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Readings 500, 480, 470, 490 each day: every ones digit is 0, the tens
// digits 0, 8, 7 and 9 a quarter each.
QStringList Week()
{
    QStringList lines;
    // Three days of four readings make 12, three for each tens digit in use: 3 / 12 = 25 %,
    // whatever the number of days.
    for (int day = 1; day <= 3; ++day) {
        const QString d = QString::number(day);
        lines << "w " + d + " 07:00"
              << "r " + d + " 07:30 500"
              << "r " + d + " 12:00 480"
              << "r " + d + " 17:00 470"
              << "r " + d + " 22:00 490"
              << "b " + d + " 23:00";
    }
    return lines;
}

// Heights come back in drawing order, which the tests read as digits 0 to 9. Rectangles of another
// fill are left out.
std::vector<int> BarHeights(const TRecordingPaintDevice& device)
{
    std::vector<int> heights;
    for (const TRecordedShape& r : device.OfKind(TRecordedShape::Rectangle))
        if (r.Brush.color() == bgrToQColor(0x969696))
            heights.push_back(qRound(r.Rect.height()));
    return heights;
}

} // namespace

// One height in pixels at 96 dpi for each digit, 0 first; a digit that does not occur needs its 0.
struct TDigitCase
{
    bool tens;
    T3S halfScale;
    std::vector<int> heights;
};

class NumberPreferenceBars : public ::testing::TestWithParam<TDigitCase>
{ };

// 2.5 cm for 100 %: 5 steps of Round(0.5 x 96 / 2.54) = 19 pixels, also on
// a half-scale record; a bar of 25 % is Round(23.75) = 24 pixels tall.
TEST_P(NumberPreferenceBars, TenBarsOnAPlotOf95Pixels)
{
    const TDigitCase& c = GetParam();
    TCalendarDayRecord fixture(Week());
    fixture.record.Demographic().SetHalfScale(c.halfScale);
    // The fixture's constructor has already analysed the record, so the analysis is run again once
    // the scale is changed.
    fixture.Analyse();
    std::unique_ptr<TGraphNumberPreference> graph;
    if (c.tens)
        graph = std::make_unique<TGraphTensNumberPreference>();
    else
        graph = std::make_unique<TGraphOnesNumberPreference>();
    graph->setVariables(&fixture.record.Patient(), &fixture.analysis, nullptr);
    TRecordingPaintDevice device(96);
    RecordGraph(*graph, device);

    EXPECT_TRUE(graph->AnyData());
    // The outline rectangle is one pixel narrower and shorter than the
    // exclusive edges: a 0 % bar still shows as its bottom line.
    std::vector<int> expected;
    for (const int h : c.heights)
        expected.push_back(h);
    EXPECT_EQ(BarHeights(device), expected);
    // Value labels 0 to 100 in steps of 20, 19 pixels apart.
    const TRecordedShape* zero = nullptr;
    const TRecordedShape* hundred = device.FindText("100");
    // The digit 0 under the bars is also the text "0", so only one no more than 20 pixels right of
    // the "100" label counts as the value label, and the first match is kept.
    for (const TRecordedShape& t : device.Shapes())
        if (t.Kind == TRecordedShape::Text && t.String == "0" && t.Position.x() < hundred->Position.x() + 20)
            zero = zero ? zero : &t;
    ASSERT_TRUE(zero && hundred);
    EXPECT_NEAR(zero->Position.y() - hundred->Position.y(), 95, 1);
    EXPECT_TRUE(device.Texts().contains(c.tens ? "Tens Frequency" : "Ones Frequency"));
    for (int digit = 0; digit <= 9; ++digit)
        EXPECT_TRUE(device.Texts().contains(QString::number(digit)));
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberPreferenceBars,
    ::testing::Values(TDigitCase{false, tsNo, {95, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        TDigitCase{true, tsNo, {24, 0, 0, 0, 0, 0, 0, 24, 24, 24}},
        TDigitCase{true, tsYes, {24, 0, 0, 0, 0, 0, 0, 24, 24, 24}}));

TEST(NumberPreferenceGraph, VolumeRecordsCountHundredthsAndTenths)
{
    // The reading type given to the fixture is what turns the Ones and Tens titles into Hundredths
    // and Tenths. Only the titles are checked here, not the bars.
    TCalendarDayRecord fixture(Week(), ortFEV1);
    TMetafileGraphNumberPreference ones(std::make_unique<TGraphOnesNumberPreference>());
    TMetafileGraphNumberPreference tens(std::make_unique<TGraphTensNumberPreference>());
    for (const auto& [graph, title] : {std::pair{&ones, QStringLiteral("Hundredths Frequency")},
             std::pair{&tens, QStringLiteral("Tenths Frequency")}}) {
        graph->Drawer().setVariables(&fixture.record.Patient(), &fixture.analysis, nullptr);
        TRecordingPaintDevice device(96);
        RecordGraph(graph->Drawer(), device);
        EXPECT_TRUE(device.Texts().contains(title));
    }
}

TEST(NumberPreferenceGraph, RecordWithoutReadingsHasNoData)
{
    TCalendarDayRecord fixture({"w 1 07:00", "b 1 23:00"});
    TGraphOnesNumberPreference graph;
    graph.setVariables(&fixture.record.Patient(), &fixture.analysis, nullptr);
    EXPECT_FALSE(graph.AnyData());
    TRecordingPaintDevice device(96);
    RecordGraph(graph, device);
    // With no readings to take a share of, each of the ten digits still gets its bar, of height 0.
    EXPECT_EQ(BarHeights(device), std::vector<int>(10, 0));
}
