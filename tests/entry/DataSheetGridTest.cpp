/*
 * Checks the rules behind a week's sheet of seven day columns and 24 hour rows, called as plain
 * functions without a window. Date-times are turned into cells and back, a timeline or a list of
 * interpreted days is filled into a display, and the colours for work, selection and day
 * interpretation are worked out cell by cell. The rest covers editing and moving about: what a
 * typed value does to a cell, which marker a key press sets, how far the sheet may scroll and
 * where a navigation key leads. Nearly everything rests on one convention: row r stands for hour r
 * + 1, so midnight is the last row of the day before.
 */
#include "entry/DataSheetGrid.h"

#include "analysis/PseudoDay.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/UpdateBracket.h"
#include "record/KDFExceptions.h"
#include "record/SpirometryList.h"
#include "record/SpirometryReading.h"
#include "record/WorkExposure.h"

#include "tests/support/AnalysisRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace DataSheetGrid;

namespace {

TDateTime MayAt(int day, int hour, int minute)
{
    return EncodeDateTime(2025, 5, day, hour, minute, 0, 0);
}

// A date-time and the cell it belongs in, written as column and then row, both counted from 0.
struct TGridCellCase
{
    const char* name;
    TDateTime at;
    TCell cell;
};

class DataSheetGridCellOf : public testing::TestWithParam<TGridCellCase>
{ };

// The sheet starts on 2 May 2025, so 4 May is column 2 and 5 May column 3.
TEST_P(DataSheetGridCellOf, FollowsTheRoundedHour)
{
    EXPECT_EQ(CellOf(GetParam().at, EncodeDate(2025, 5, 2)), GetParam().cell);
}

// The time is rounded to the nearest hour, and an exact half goes to the even hour: 01:30 and
// 02:30 both become 2, which is row 1. Hour 0 falls in row 23 of the day before. Times off the
// sheet are not given their true cell but one just outside it: {-1, 23} before and {7, 0} after,
// so noon on 1 May gives row 23 and not 11.
INSTANTIATE_TEST_SUITE_P(Table, DataSheetGridCellOf,
    testing::Values(TGridCellCase{"TwentyPastMidnight", MayAt(5, 0, 20), {2, 23}},
        TGridCellCase{"FortyPastMidnight", MayAt(5, 0, 40), {3, 0}},
        TGridCellCase{"HalfPastMidnightGoesBack", MayAt(5, 0, 30), {2, 23}},
        TGridCellCase{"HalfPastOneRoundsUp", MayAt(5, 1, 30), {3, 1}},
        TGridCellCase{"HalfPastTwoRoundsDown", MayAt(5, 2, 30), {3, 1}},
        TGridCellCase{"HalfPastElevenAtNight", MayAt(5, 23, 30), {3, 23}},
        TGridCellCase{"Noon", MayAt(5, 12, 0), {3, 11}},
        TGridCellCase{"BeforeTheSheet", MayAt(1, 12, 0), {-1, 23}},
        TGridCellCase{"FirstMinuteBelongsToTheDayBefore", MayAt(2, 0, 10), {-1, 23}},
        TGridCellCase{"AfterTheSheet", MayAt(9, 1, 0), {7, 0}},
        TGridCellCase{"LastCell", MayAt(9, 0, 20), {6, 23}}),
    [](const testing::TestParamInfo<TGridCellCase>& info) { return std::string(info.param.name); });

// The reverse of CellOf for whole hours: the midnight of the column's day plus row + 1 hours. Row
// 11 is noon, and row 23 is 00:00 of the next day.
TEST(DataSheetGrid, CellDateTimeIsTheLabelledHour)
{
    const TDateTime first = EncodeDate(2025, 5, 2);
    EXPECT_DOUBLE_EQ(CellDateTime(first, 0, 0), MayAt(2, 1, 0));
    EXPECT_DOUBLE_EQ(CellDateTime(first, 2, 11), MayAt(4, 12, 0));
    EXPECT_DOUBLE_EQ(CellDateTime(first, 2, 23), MayAt(5, 0, 0));
    // A first day with a time of day still counts from its midnight.
    EXPECT_DOUBLE_EQ(CellDateTime(first + 0.7, 1, 5), MayAt(3, 6, 0));
}

// The column's day changes just after 00:30, in step with the rounding in CellOf. Otherwise a list
// starting at 00:30 would have its first item in the column before the sheet.
TEST(DataSheetGrid, AListStartingAtHalfPastMidnightStartsTheDayBefore)
{
    EXPECT_EQ(ColumnDay(MayAt(5, 0, 30)), EncodeDate(2025, 5, 4));
    EXPECT_EQ(ColumnDay(MayAt(5, 0, 31)), EncodeDate(2025, 5, 5));
    EXPECT_EQ(ColumnDay(MayAt(5, 23, 59)), EncodeDate(2025, 5, 5));
    // Its first item then shows in 4 May's last row.
    EXPECT_EQ(CellOf(MayAt(5, 0, 30), ColumnDay(MayAt(5, 0, 30))), (TCell{0, 23}));
}

TEST(DataSheetGrid, RowLabelsRunFromOneAmToTwelveAm)
{
    EXPECT_EQ(RowLabel(0), "1 am");
    EXPECT_EQ(RowLabel(10), "11 am");
    EXPECT_EQ(RowLabel(11), "12 pm");
    EXPECT_EQ(RowLabel(12), "1 pm");
    EXPECT_EQ(RowLabel(22), "11 pm");
    EXPECT_EQ(RowLabel(23), "12 am");
}

// A timeline on 3 to 5 March 2025, filled in one bracket.
class DataSheetGridFill : public testing::Test
{
protected:
    static TDateTime MarchAt(int day, int hour, int minute)
    {
        return EncodeDateTime(2025, 3, day, hour, minute, 0, 0);
    }
    // Stores the value as PEF and a hundredth of it as FEV1, so one call serves tests of either
    // type. A comment is attached just when a status is given, because a comment alone changes the
    // style of the cell.
    void AddPef(TDateTime at, float value, KDFReadingCommentStatus status = rcsUnassigned)
    {
        TSpirometryReadingContainer& reading =
            timeline.Editable().AddReading(at, {value, value / 100}, {tsYes, tsYes}, {ortPEF, ortFEV1}, 0);
        if (status != rcsUnassigned)
            reading.Editable().SetComment(status, QStringLiteral("Ann"), QStringLiteral("checked"));
    }
    // Fills the week from Monday 3 March from the timeline as it is now, so items have to be added
    // before the call.
    TDisplay Fill(KDFReadingType type = ortPEF)
    {
        TFillSource source;
        source.List = &timeline.Locked();
        source.ReadingType = type;
        source.FirstDayDate = EncodeDate(2025, 3, 3);
        TDisplay display;
        FillByDate(source, display);
        return display;
    }
    // Returns a reference into the display passed in. With a temporary display it may be used
    // within the same expression, but must not be kept.
    const TCellDisplay& Cell(const TDisplay& display, int day, int row)
    {
        return display.Grid[CellIndex(day, row)];
    }

    TSpirometryListContainer timeline;
};

TEST_F(DataSheetGridFill, ShowsReadingsMarkersAndLabels)
{
    {
        // Items are numbered in order of time from 0: the wake-up is 0, the 480 and 490 readings
        // are 3 and 4, the start of work is 5 and the medication 6. The indices expected below
        // depend on this, so an item added earlier shifts them.
        TUpdateBracket<TVaskList> bracket(timeline.Editable());
        timeline.Editable().AddEvent(MarchAt(3, 7, 0), oeWakeUp);
        AddPef(MarchAt(3, 7, 30), 500);
        AddPef(MarchAt(3, 12, 0), 520);
        AddPef(MarchAt(4, 12, 10), 480);
        AddPef(MarchAt(4, 12, 20), 490, rcsNotOK);
        timeline.Editable().AddEvent(MarchAt(4, 17, 0), oeStartWork);
        timeline.Editable().AddEvent(MarchAt(4, 17, 10), oeMedication);
        AddPef(MarchAt(5, 9, 0), 450, rcsOK);
        timeline.Editable().AddEvent(MarchAt(12, 9, 0), oeGoToBed);
    }
    const TDisplay display = Fill();
    EXPECT_EQ(display.Corner, "Time");
    EXPECT_EQ(display.Headers[0], "Mon 03 Mar");
    EXPECT_EQ(display.Headers[6], "Sun 09 Mar");
    EXPECT_EQ(display.Year, "2025");
    EXPECT_EQ(display.RowLabels[23], "12 am");

    // 07:30 rounds to 8 o'clock, the 8 am row.
    EXPECT_EQ(Cell(display, 0, 7).Text, "500");
    EXPECT_EQ(Cell(display, 0, 11).Text, "520");
    EXPECT_EQ(Cell(display, 0, 6).Picture, epWakeUp);
    EXPECT_EQ(Cell(display, 0, 6).Text, "");
    // Two readings in one cell: "Overlap", with the style of both.
    EXPECT_EQ(Cell(display, 1, 11).Text, "Overlap");
    EXPECT_EQ(Cell(display, 1, 11).Readings, (std::vector<int>{3, 4}));
    // The 480 has no comment and the 490 one that is not OK. A comment gives italics, and a status
    // of not OK adds the strike-out. The cell joins the styles of its readings, so one commented
    // reading marks the whole overlap.
    EXPECT_EQ(Cell(display, 1, 11).Style, csItalic | csStrikeOut);
    EXPECT_EQ(Cell(display, 2, 8).Style, csItalic);
    EXPECT_EQ(Cell(display, 0, 7).Style, 0);
    // Two markers in one cell: picture 5, a hint line each.
    EXPECT_EQ(Cell(display, 1, 16).Picture, epSeveral);
    EXPECT_EQ(Cell(display, 1, 16).Events, (std::vector<int>{5, 6}));
    // One line break means two hint lines, one for each marker.
    EXPECT_EQ(Cell(display, 1, 16).PictureHint.count(u'\n'), 1);
    EXPECT_TRUE(Cell(display, 1, 16).PictureHint.contains(", 4 March 5:00 pm"));
    // The marker after the sheet is not shown.
    EXPECT_EQ(Cell(display, 6, 8).Picture, epNone);
    // Marks: each at its item's date-time, with its index.
    ASSERT_EQ(display.ReadingMarks[1].size(), 2u);
    EXPECT_EQ(display.ReadingMarks[1][1].Index, 4);
    EXPECT_DOUBLE_EQ(display.ReadingMarks[1][1].DT, MarchAt(4, 12, 20));
    EXPECT_EQ(display.EventMarks[0].size(), 1u);
    // 1 / 86400 of a day is one second. The column for 5 March therefore runs from a second after
    // 00:30 to a second before 00:30 on the 6th, which matches the half hour after midnight that
    // belongs to the day before.
    EXPECT_DOUBLE_EQ(display.MarkStart[2], MarchAt(5, 0, 30) + 1.0 / 86400);
    EXPECT_DOUBLE_EQ(display.MarkEnd[2], MarchAt(6, 0, 30) - 1.0 / 86400);
}

// AddPef stores 345.6 as PEF and 3.456 as FEV1. Volumes are rounded to two decimals and PEF to a
// whole number, giving 3.46 and 346.
TEST_F(DataSheetGridFill, VolumesShowTwoDecimals)
{
    AddPef(MarchAt(3, 8, 0), 345.6f);
    EXPECT_EQ(Cell(Fill(ortFEV1), 0, 7).Text, "3.46");
    EXPECT_EQ(Cell(Fill(ortPEF), 0, 7).Text, "346");
}

TEST(DataSheetGrid, OnlyEventMarkersHavePictures)
{
    EXPECT_EQ(EventPicture(oeDiscontinuity), epDiscontinuity);
    // Caught by hand instead of with EXPECT_THROW so that the message can be compared as well.
    // FAIL covers the case where nothing is raised.
    try {
        EventPicture(oeReading);
        FAIL() << "a reading has no picture";
    } catch (const EKDFException& e) {
        EXPECT_EQ(e.Message(), "Not an event marker: 6");
    }
}

TEST(DataSheetGrid, WorkColoursRunFromStartToEndOfWork)
{
    TWorkExposureListContainer exposures;
    exposures.Editable().Add(QStringLiteral("Bakery"), true, 0x0000FF); // red, stored blue-green-red
    TSpirometryListContainer timeline;
    {
        TUpdateBracket<TVaskList> bracket(timeline.Editable());
        timeline.Editable().AddEvent(EncodeDateTime(2025, 3, 3, 6, 0, 0, 0), oeWakeUp);
        timeline.Editable().AddStartWorkEvent(EncodeDateTime(2025, 3, 3, 8, 0, 0, 0), 0);
        timeline.Editable().AddEvent(EncodeDateTime(2025, 3, 3, 17, 0, 0, 0), oeEndWork);
        // A start of work without an end: nothing coloured.
        timeline.Editable().AddStartWorkEvent(EncodeDateTime(2025, 3, 4, 8, 0, 0, 0), 0);
        timeline.Editable().AddEvent(EncodeDateTime(2025, 3, 4, 22, 0, 0, 0), oeGoToBed);
    }
    // A default selection selects nothing, so these are the work colours alone.
    const auto colours =
        CellColours(timeline.Locked(), exposures.Locked(), EncodeDate(2025, 3, 3), TSelection());
    EXPECT_EQ(colours[CellIndex(0, 6)], QColor(Qt::white)); // 7 am
    EXPECT_EQ(colours[CellIndex(0, 7)], QColor(Qt::red)); // 8 am: the start itself
    EXPECT_EQ(colours[CellIndex(0, 16)], QColor(Qt::red)); // 5 pm: the end itself
    EXPECT_EQ(colours[CellIndex(0, 17)], QColor(Qt::white));
    EXPECT_EQ(colours[CellIndex(1, 10)], QColor(Qt::white));

    // A selection of 9 am to 11 am on 3 March lightens its three cells.
    const TSelection selection{
        true, EncodeDateTime(2025, 3, 3, 9, 0, 0, 0), EncodeDateTime(2025, 3, 3, 11, 0, 0, 0)};
    const auto selected =
        CellColours(timeline.Locked(), exposures.Locked(), EncodeDate(2025, 3, 3), selection);
    EXPECT_EQ(selected[CellIndex(0, 7)], QColor(Qt::red));
    // The red of work passed through Lighten, as worked out below. Both ends belong to the
    // selection: rows 8, 9 and 10 are 9, 10 and 11 am.
    EXPECT_EQ(selected[CellIndex(0, 8)], QColor(162, 100, 100));
    EXPECT_EQ(selected[CellIndex(0, 10)], QColor(162, 100, 100));
    // Noon is past the selection but still within work, so it keeps the full red.
    EXPECT_EQ(selected[CellIndex(0, 11)], QColor(Qt::red));
    // An hour and a half is no selection to show.
    const TSelection short_{
        true, EncodeDateTime(2025, 3, 3, 9, 0, 0, 0), EncodeDateTime(2025, 3, 3, 10, 30, 0, 0)};
    EXPECT_EQ(
        CellColours(timeline.Locked(), exposures.Locked(), EncodeDate(2025, 3, 3), short_)[CellIndex(0, 8)],
        QColor(Qt::red));
}

// Worked by hand with the desktop colour dialog's integer arithmetic (0..240 scale):
// red: L = (255 x 240 + 255) / 510 = 120, S = (127 + 255 x 240) / 255 = 240, H = 0;
//   lightened L = 123, S = 60; back: mid2 = 60 + 123 - 7500 / 240 = 152, mid1 = 94,
//   red = (152 x 255 + 120) / 240 = 162, green = blue = (94 x 255 + 120) / 240 = 100.
// white: L = 240, S = 0; lightened L = 240 + (-113) / 2 = 184, grey 184 x 255 / 240 = 195.
// black: L = 0; lightened L = 63, grey 63 x 255 / 240 = 66.
// (0, 128, 0): L = (128 x 240 + 255) / 510 = 60, S = (64 + 128 x 240) / 128 = 240,
//   H = 80 + 40 - 40 = 80; lightened L = 60 + 33 = 93, S = 60; back: mid2 = (300 x 93 + 120) / 240 = 116,
//   mid1 = 70, red = hue 160 -> 70 -> 74, green = hue 80 -> 116 -> 123, blue = hue 0 -> 70 -> 74.
struct THLSCase
{
    // A colour, its hue, lightness and saturation on the 0 to 240 scale, and the colour after
    // lightening.
    QColor colour;
    THLS hls;
    QColor lightened;
};

class DataSheetGridHLS : public testing::TestWithParam<THLSCase>
{ };

// Checks the conversion in both directions as well as the lightening. Integer arithmetic may lose
// a step on the way back, so a new case should be worked by hand before it is expected to return
// exactly.
TEST_P(DataSheetGridHLS, WorkedColours)
{
    EXPECT_EQ(RGBToHLS(GetParam().colour), GetParam().hls);
    EXPECT_EQ(HLSToRGB(GetParam().hls), GetParam().colour);
    EXPECT_EQ(Lighten(GetParam().colour), GetParam().lightened);
}

// White and black have no hue of their own; the conversion gives 160 with saturation 0 for both.
// Lightening also brings white down to 195, so a selected white cell can be told from its
// neighbours.
INSTANTIATE_TEST_SUITE_P(Table, DataSheetGridHLS,
    testing::Values(THLSCase{QColor(255, 0, 0), {0, 120, 240}, QColor(162, 100, 100)},
        THLSCase{QColor(255, 255, 255), {160, 240, 0}, QColor(195, 195, 195)},
        THLSCase{QColor(0, 0, 0), {160, 0, 0}, QColor(66, 66, 66)},
        THLSCase{QColor(0, 128, 0), {80, 60, 240}, QColor(74, 123, 74)}));

// One edit of a cell: the text left in it, the number read from that text or nothing if it is not
// one, how many readings the cell holds, whether the times-ten rule applies to this type of
// reading, and the settings of that rule.
struct TCommitCase
{
    const char* name;
    const char* text;
    std::optional<double> value;
    int readings;
    bool rule;
    TTimesTen timesTen;
    TCommit expected;
};

class DataSheetGridCommit : public testing::TestWithParam<TCommitCase>
{ };

// Kind and value are compared apart, since a refused entry still carries the number it was refused
// for.
TEST_P(DataSheetGridCommit, Decides)
{
    const TCommitCase& c = GetParam();
    const TCommit got = DecideCommit(QString::fromUtf8(c.text), c.value, c.readings, c.rule, c.timesTen);
    EXPECT_EQ(got.Kind, c.expected.Kind);
    EXPECT_DOUBLE_EQ(got.Value, c.expected.Value);
}

// The first flag switches the rule on; the second and third choose 60 or 90 as the limit below
// which a value is multiplied by ten. NotTimesTen keeps a limit set to show that it has no effect
// while the rule is off.
constexpr TTimesTen Below60{true, true, false};
constexpr TTimesTen Below90{true, false, true};
constexpr TTimesTen NotTimesTen{false, false, true};

// The number of readings picks the action: none adds, one sets the value, more are replaced by
// one. An empty text deletes what is there, but a typed 0 changes nothing, although both come with
// the value 0, so the text has to be looked at too. Refusals come before the count: -450 over two
// readings is negative, not a replacement. Multiplying comes before the sign check, hence -500 for
// -50. 2147483647 is already too large, and one less is accepted.
INSTANTIATE_TEST_SUITE_P(Table, DataSheetGridCommit,
    testing::Values(TCommitCase{"FortyFiveBelow60", "45", 45, 0, true, Below60, {ckAdd, 450}},
        TCommitCase{"EightyFiveBelow60", "85", 85, 0, true, Below60, {ckAdd, 85}},
        TCommitCase{"FortyFiveBelow90", "45", 45, 0, true, Below90, {ckAdd, 450}},
        TCommitCase{"EightyFiveBelow90", "85", 85, 0, true, Below90, {ckAdd, 850}},
        TCommitCase{"NinetyFiveBelow90", "95", 95, 0, true, Below90, {ckAdd, 95}},
        TCommitCase{"TimesTenUnchecked", "45", 45, 0, true, NotTimesTen, {ckAdd, 45}},
        TCommitCase{"VolumesNeverMultiplied", "3.4", 3.4, 0, false, Below90, {ckAdd, 3.4}},
        TCommitCase{"OneReadingSet", "450", 450, 1, true, Below90, {ckSetValue, 450}},
        TCommitCase{"OverlapReplaced", "450", 450, 2, true, Below90, {ckReplace, 450}},
        TCommitCase{"ClearedDeletes", "", 0, 2, true, Below90, {ckDeleteAll, 0}},
        TCommitCase{"ClearedEmptyCell", "", 0, 0, true, Below90, {ckNothing, 0}},
        TCommitCase{"ZeroChangesNothing", "0", 0, 1, true, Below90, {ckNothing, 0}},
        // What no keys could type, whatever brought it into the cell, is refused.
        TCommitCase{"NoNumberRefused", "x", std::nullopt, 1, true, Below90, {ckNotANumber, 0}},
        TCommitCase{"LettersInAnEmptyCell", "4OO", std::nullopt, 0, true, Below90, {ckNotANumber, 0}},
        TCommitCase{"TooLarge", "2147483647", 2147483647.0, 1, true, Below90, {ckTooLarge, 2147483647.0}},
        TCommitCase{"NegativeTimesTen", "-50", -50.0, 1, true, Below90, {ckNegative, -500.0}},
        TCommitCase{"NegativeVolume", "-0.5", -0.5, 0, false, Below90, {ckNegative, -0.5}},
        TCommitCase{"NegativeOverOverlap", "-450", -450.0, 2, true, NotTimesTen, {ckNegative, -450.0}},
        TCommitCase{
            "HugeNegative", "-99999999999", -99999999999.0, 0, false, Below90, {ckNegative, -99999999999.0}},
        TCommitCase{"NegativeExponent", "-3E+0009", -3e9, 1, false, Below90, {ckNegative, -3e9}},
        TCommitCase{"MinusInfinity", "-1E+400", -HUGE_VAL, 0, false, Below90, {ckNegative, -HUGE_VAL}},
        TCommitCase{
            "JustBelowTheLimit", "2147483646", 2147483646.0, 0, true, Below90, {ckAdd, 2147483646.0}}),
    [](const testing::TestParamInfo<TCommitCase>& info) { return std::string(info.param.name); });

// The last marker before the cell, the marker in the cell now, and the one that the key should put
// there next.
struct TEventKeyCase
{
    TarvoEventType previous;
    TarvoEventType current;
    TarvoEventType next;
};

class DataSheetGridEventKey : public testing::TestWithParam<TEventKeyCase>
{ };

TEST_P(DataSheetGridEventKey, Cycles)
{
    EXPECT_EQ(NextEventType(GetParam().previous, GetParam().current), GetParam().next);
}

// The marker before the cell decides the cycle, which starts and ends with an empty cell. After a
// wake-up it runs start of work, go to bed, nothing; after a start of work, end of work, nothing;
// after an end of work, go to bed, start of work, nothing. With no marker before, the key switches
// a wake-up on and off.
INSTANTIATE_TEST_SUITE_P(Table, DataSheetGridEventKey,
    testing::Values(TEventKeyCase{oeNothing, oeNothing, oeWakeUp},
        TEventKeyCase{oeNothing, oeWakeUp, oeNothing}, TEventKeyCase{oeGoToBed, oeNothing, oeWakeUp},
        TEventKeyCase{oeWakeUp, oeNothing, oeStartWork}, TEventKeyCase{oeWakeUp, oeStartWork, oeGoToBed},
        TEventKeyCase{oeWakeUp, oeGoToBed, oeNothing}, TEventKeyCase{oeStartWork, oeNothing, oeEndWork},
        TEventKeyCase{oeStartWork, oeEndWork, oeNothing}, TEventKeyCase{oeEndWork, oeNothing, oeGoToBed},
        TEventKeyCase{oeEndWork, oeGoToBed, oeStartWork}, TEventKeyCase{oeEndWork, oeStartWork, oeNothing},
        // A marker outside the cycle is replaced by the cycle's first.
        TEventKeyCase{oeWakeUp, oeMedication, oeStartWork},
        TEventKeyCase{oeNothing, oeDiscontinuity, oeWakeUp}));

// Wake-up and start of work go two and one minutes before the hour, end of work and bedtime one
// and two minutes after it. They thus sort sensibly around a reading at the hour, while all four
// still round to 9 and show in the same cell. Comparing whole milliseconds avoids differences in
// the last bits of a date-time.
TEST(DataSheetGrid, EventKeyMarkersSitAroundTheHour)
{
    const TDateTime hour = MayAt(5, 9, 0);
    EXPECT_EQ(DateTimeToMSecs(EventDateTime(hour, oeWakeUp)), DateTimeToMSecs(MayAt(5, 8, 58)));
    EXPECT_EQ(DateTimeToMSecs(EventDateTime(hour, oeStartWork)), DateTimeToMSecs(MayAt(5, 8, 59)));
    EXPECT_EQ(DateTimeToMSecs(EventDateTime(hour, oeEndWork)), DateTimeToMSecs(MayAt(5, 9, 1)));
    EXPECT_EQ(DateTimeToMSecs(EventDateTime(hour, oeGoToBed)), DateTimeToMSecs(MayAt(5, 9, 2)));
}

TEST(DataSheetGrid, ScrollingKeepsARecordInViewWhenReadOnly)
{
    const TDateTime first = EncodeDate(2025, 3, 3);
    const TDateTime last = EncodeDate(2025, 3, 20);
    EXPECT_EQ(ClampFirstDay(first - 5, false, false, first, last), first);
    // A full last week starts six days before the last day, which puts 20 March in the seventh
    // column and 14 March in the first.
    EXPECT_EQ(ClampFirstDay(last, false, false, first, last), last - 6);
    // The time of day is dropped, so the sheet starts at a midnight: 3.6 days on becomes 3.
    EXPECT_EQ(ClampFirstDay(first + 3.6, false, false, first, last), first + 3);
    // Shorter than a week: the last day in the last column.
    EXPECT_EQ(ClampFirstDay(first, false, false, first, first + 2), first - 4);
    // Editing: anywhere, but not before 1900.
    EXPECT_EQ(ClampFirstDay(last + 30, true, false, first, last), last + 30);
    // Day 0 of a date-time is 30 December 1899, so 2.0 is 1 January 1900. The limit also holds in
    // the next call, which is not editing and has no first or last day to keep to.
    EXPECT_EQ(ClampFirstDay(-100, true, false, first, last), 2.0);
    EXPECT_EQ(ClampFirstDay(-100, false, true, 0, 0), 2.0);
}

// The hour matters for nkHour alone and is 0 for the other keys. The scroll is in days, -1, 0 or
// 1, and the target is the cell to select once the sheet has moved.
struct TNavigateCase
{
    const char* name;
    TCell from;
    TNavigationKey key;
    int hour;
    TCell to;
    int scroll;
};

class DataSheetGridNavigate : public testing::TestWithParam<TNavigateCase>
{ };

TEST_P(DataSheetGridNavigate, Moves)
{
    const TNavigateCase& c = GetParam();
    const TNavigation got = Navigate(c.from, c.key, c.hour);
    EXPECT_EQ(got.Target, c.to);
    EXPECT_EQ(got.Scroll, c.scroll);
}

// Rows run on from one day to the next: row 20 plus six is 26, which is row 2 of the next day. At
// the edge of the sheet the column stays and the sheet scrolls instead, so going up from {0, 0}
// ends at {0, 23} with scroll -1. An hour key goes to the next row with that hour, am or pm, after
// the current one: 3 has rows 2 and 14, so from row 14 it leads to row 2 of the next day.
INSTANTIATE_TEST_SUITE_P(Table, DataSheetGridNavigate,
    testing::Values(TNavigateCase{"Down", {2, 5}, nkDown, 0, {2, 6}, 0},
        TNavigateCase{"DownWrapsToNextDay", {2, 23}, nkDown, 0, {3, 0}, 0},
        TNavigateCase{"UpWrapsToDayBefore", {2, 0}, nkUp, 0, {1, 23}, 0},
        TNavigateCase{"UpFromFirstCellScrollsBack", {0, 0}, nkUp, 0, {0, 23}, -1},
        TNavigateCase{"DownFromLastCellScrollsOn", {6, 23}, nkDown, 0, {6, 0}, 1},
        TNavigateCase{"PageDown", {2, 3}, nkPageDown, 0, {2, 9}, 0},
        TNavigateCase{"PageDownWraps", {2, 20}, nkPageDown, 0, {3, 2}, 0},
        TNavigateCase{"PageUpWraps", {2, 3}, nkPageUp, 0, {1, 21}, 0},
        TNavigateCase{"DayRight", {2, 3}, nkDayRight, 0, {3, 3}, 0},
        TNavigateCase{"DayRightAtTheEdge", {6, 3}, nkDayRight, 0, {6, 3}, 1},
        TNavigateCase{"DayLeftAtTheEdge", {0, 3}, nkDayLeft, 0, {0, 3}, -1},
        TNavigateCase{"ThreeToTheAmRow", {2, 0}, nkHour, 3, {2, 2}, 0},
        TNavigateCase{"ThreeToThePmRow", {2, 2}, nkHour, 3, {2, 14}, 0},
        TNavigateCase{"ThreeToNextDay", {2, 14}, nkHour, 3, {3, 2}, 0},
        TNavigateCase{"TenFromTheLastDay", {6, 22}, nkHour, 10, {6, 9}, 1}),
    [](const testing::TestParamInfo<TNavigateCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Two wake-to-wake days; the order display puts item k of a day in row k.
TEST(DataSheetGrid, OrderDisplayListsEachDaysItemsDownItsColumn)
{
    // Owns the interpreted days that the sources below point to, so it has to live as long as they
    // are used.
    TAnalysisRecord analysed;
    analysed.Settings().SetDay(true);
    // Each entry gives the kind of item, the day number and the time, and for a reading its value.
    analysed.Fill({"w 1 06:00", "r 1 06:30 400", "s 1 08:00", "r 1 12:00 380", "e 1 16:00", "b 1 22:00",
        "w 2 06:00", "r 2 06:30 410", "b 2 22:00"});
    const TPseudoDayListReadOnly& days = analysed.Interpret();
    ASSERT_EQ(days.Count(), 2);
    // Fixes the order of the first day's items before the display is tested, because the rows
    // expected below are simply the positions in this list.
    ASSERT_EQ(Items(days.getPseudoDayReadOnly(0)),
        (QStringList{"w 1 06:00", "ir 1 06:30", "s 1 08:00", "ir 1 12:00", "e 1 16:00", "b 1 22:00"}));

    TFillSource source;
    source.Days = &days;
    source.FirstDay = 0;
    TDisplay display;
    FillByOrder(source, display);
    EXPECT_EQ(display.Corner, "Order");
    EXPECT_EQ(display.Headers[0], "Pseudo 1");
    // The headers number all seven columns, although there are just two days to show.
    EXPECT_EQ(display.Headers[6], "Pseudo 7");
    EXPECT_EQ(display.Year, "");
    EXPECT_EQ(display.RowLabels[0], "1");
    EXPECT_EQ(display.RowLabels[23], "24");
    EXPECT_EQ(display.Grid[CellIndex(0, 0)].Picture, epWakeUp);
    EXPECT_EQ(display.Grid[CellIndex(0, 1)].Text, "400");
    EXPECT_EQ(display.Grid[CellIndex(0, 2)].Picture, epStartWork);
    EXPECT_EQ(display.Grid[CellIndex(0, 3)].Text, "380");
    // In this display a reading is known by a pair, the day and the item's position in it: day 0,
    // item 3.
    EXPECT_EQ(display.Grid[CellIndex(0, 3)].ReadingPairs, (std::vector<std::pair<int, int>>{{0, 3}}));
    EXPECT_EQ(display.Grid[CellIndex(1, 1)].Text, "410");
    // The third column has no day behind it and stays empty.
    EXPECT_TRUE(display.Grid[CellIndex(2, 0)].Text.isEmpty());
    // No marks and no display-list indices in the order display.
    EXPECT_TRUE(display.ReadingMarks[0].empty());
    EXPECT_TRUE(display.Grid[CellIndex(0, 1)].Readings.empty());

    TWorkExposureListContainer exposures;
    exposures.Editable().Add(QStringLiteral("Bakery"), true, 0x0000FF);
    // Rows are items here, so work is coloured from the row of its start, 2, to the row of its
    // end, 4, with the reading between them included. The reading before and the bedtime after
    // stay white.
    const auto colours = CellColoursByOrder(days, exposures.Locked(), 0);
    EXPECT_EQ(colours[CellIndex(0, 1)], QColor(Qt::white));
    EXPECT_EQ(colours[CellIndex(0, 2)], QColor(Qt::red));
    EXPECT_EQ(colours[CellIndex(0, 4)], QColor(Qt::red));
    EXPECT_EQ(colours[CellIndex(0, 5)], QColor(Qt::white));
}

} // namespace

TEST(DataSheetGrid, DayInterpretationOverlay)
{
    auto at = [](int day, int hour) { return EncodeDateTime(2024, 3, day, hour, 0, 0, 0); };
    // The sheet starts on Monday 4 March. A day wholly before the sheet is skipped but counts for the
    // colour order; the last day starts (00:00 of 6 March, Tuesday's 12 am row) before the one before it
    // ends (01:00 of 6 March, Wednesday's 1 am row).
    const std::vector<std::pair<TDateTime, TDateTime>> days{
        {at(2, 8), at(2, 22)}, {at(4, 7), at(4, 23)}, {at(5, 6), at(6, 1)}, {at(6, 0), at(6, 20)}};
    const auto colours = DayInterpretationColours(days, at(4, 0));
    const QColor white(Qt::white), grey(144, 144, 144), red(255, 0, 0), even(0, 128, 128), odd(0, 128, 192);
    // Column, row and expected colour, chosen on both sides of each change. On 4 March the start
    // at 7 am (row 6) and the end at 11 pm (row 22) are grey, with the day's own colour between
    // them and white outside. The 1 am row of 6 March, where the third day ends inside the fourth,
    // is red, while the 12 am row before it keeps the third day's colour.
    const struct
    {
        int day, row;
        QColor colour;
    } cases[] = {{0, 5, white}, {0, 6, grey}, {0, 7, odd}, {0, 21, odd}, {0, 22, grey}, {0, 23, white},
        {1, 4, white}, {1, 5, grey}, {1, 6, even}, {1, 23, even}, {2, 0, red}, {2, 1, odd}, {2, 18, odd},
        {2, 19, grey}, {2, 20, white}, {6, 23, white}};
    // Writes the column and row with a failure, since the loop would otherwise not tell which case
    // it was.
    for (const auto& c : cases)
        EXPECT_EQ(colours[size_t(CellIndex(c.day, c.row))], c.colour) << c.day << " " << c.row;
}
