/*
 * Tests the grading of a record's quality and the choice of the work shift to report. A letter
 * pattern becomes days, periods and complexes; a fixture ties these to one input object, a test
 * overwrites the input fields it cares about, and Check runs the grading and hands back the
 * result. The grading also writes quality flags into the periods and complexes, which are read
 * back through the fixture. Points for the slope must be added before Check, because it finalises
 * them.
 */
#include "analysis/Quality.h"
#include "tests/analysis/PeriodsFixture.h"

#include <gtest/gtest.h>

namespace {

// Days of 3 readings in the periods fixture; readingsPerDay says how many
// PEF readings the grades see per day.
std::vector<TDaySpec> Days(const QString& pattern)
{
    std::vector<TDaySpec> days;
    for (QChar ch : pattern) {
        // Letters other than R and W give a day of unknown work status without readings.
        if (ch == u'R')
            days.push_back({R, 480, 500, 520});
        else if (ch == u'W')
            days.push_back({W, 440, 460, 480});
        else
            days.push_back({B});
    }
    return days;
}

class TQualityFixture
{
public:
    // The input points into this object's own members, so it is usable only while the fixture
    // lives. Periods and complexes are passed as editable because the check sets their quality
    // flags. The readings per day are set separately and do not follow from the day
    // specifications.
    explicit TQualityFixture(const QString& pattern, int readingsPerDay = 4)
        : periods(Days(pattern))
    {
        input.days = &periods.days.Locked();
        input.readingsPerDay.assign(pattern.size(), readingsPerDay);
        input.periods = periods.periods.Editable();
        input.complexes = periods.complexes.Editable();
        input.readings = xy.Locked();
    }

    const TTarvoQuality& Check()
    {
        xy.Editable()->Finalise();
        quality.CheckQuality(input);
        return quality;
    }

    TPeriodsFixture periods;
    TXYAnalysisContainer xy;
    TQualityInput input;
    TTarvoQuality quality;
};

// Building blocks of the suboptimal statement, which runs: opening, readings reason, complexes
// reason, closing. When both reasons apply they are joined by "and".
const QString Suboptimal = "The data is of suboptimal quality for Tarvo 2 analysis because";
const QString Reduces = ". This reduces the sensitivity and specificty to 64% and 83% respectively.";
const QString FewComplexes =
    " there are less than 3 consecutive complexes with work periods 3 days long or more";
const QString FewReadings =
    " there are not at least 4 readings per (interpreted) day on at least 75% of days";

} // namespace

TEST(Quality, GettersBeforeCheckQualityRaise)
{
    TTarvoQuality quality;
    // The slope is readable before the check and is 0, while the getters below raise.
    EXPECT_EQ(quality.Slope(), 0);
    try {
        quality.Tarvo2QualityStatement();
        FAIL();
    } catch (const EQualityNotCalculated& e) {
        EXPECT_EQ(e.Message(), "Requesting quality information before calling CheckQuality");
    }
    EXPECT_THROW(quality.TimepointDay(), EQualityNotCalculated);
    EXPECT_THROW(quality.ABCWork(), EQualityNotCalculated);
    EXPECT_THROW(quality.InvalidComplex(), EQualityNotCalculated);
}

TEST(Quality, Tarvo2StatementAndItsReasons)
{
    struct TCase
    {
        const char* name;
        QString pattern;
        std::vector<int> readings; // per day; empty: 4 on every day
        QString statement;
    };
    // Seven periods of three days, 21 days in all. Cut to 20 days, 5 short days are exactly 25%
    // and pass; 6 of 21 are about 28.6% and fail.
    const QString sevenLinked = "RRRWWWRRRWWWRRRWWWRRR";
    const std::vector<TCase> cases{
        {"no days", "", {}, Suboptimal + FewComplexes + Reduces},
        {"one complex", "RRWWWRR", {}, Suboptimal + FewComplexes + Reduces},
        {"three linked complexes after an invalid one", "RRRWWRRRWWWRRRWWWRRR", {},
            "The data is of optimal quality for Tarvo2 analysis."},
        // The run restarts at 0 when a valid complex does not follow on.
        {"three linked complexes after a break", "RRRWWWRRRBRRRWWWRRRWWWRRR", {},
            Suboptimal + FewComplexes + Reduces},
        {"exactly a quarter of short days passes", sevenLinked.left(20),
            {3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
            "The data is of optimal quality for Tarvo2 analysis."},
        {"more than a quarter of short days", sevenLinked,
            {3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
            Suboptimal + FewReadings + Reduces},
        {"both reasons", "RRWWWRR", {3, 3, 4, 4, 4, 4, 4},
            Suboptimal + FewReadings + " and" + FewComplexes + Reduces},
    };
    // An empty readings list keeps the 4 per day that the fixture filled in. With no days at all,
    // only the complexes reason is given.
    for (const TCase& c : cases) {
        TQualityFixture f(c.pattern);
        if (!c.readings.empty())
            f.input.readingsPerDay = c.readings;
        EXPECT_EQ(f.Check().Tarvo2QualityStatement().toStdString(), c.statement.toStdString()) << c.name;
        EXPECT_EQ(f.quality.Tarvo2Quality(), c.statement.startsWith("The data is of optimal")) << c.name;
    }
}

TEST(Quality, ShortWorkPeriodsAndComplexesAreListed)
{
    // A work period of 2 days is invalid, one of 3 days valid.
    TQualityFixture f("RRWWRRWWWRR", 4);
    f.input.readingsPerDay[1] = 3;
    const TTarvoQuality& q = f.Check();
    EXPECT_EQ(q.InvalidPeriod(), QStringList{"05/03/2025 - 06/03/2025"});
    // Rest periods of 2 days pass, so the minimum of 3 days concerns work periods only.
    const std::vector<bool> periodQuality{true, false, true, true, true};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(f.periods.Periods().getByIndex(k).Quality(), periodQuality[k]) << k;
    EXPECT_EQ(q.InvalidComplex(), (QStringList{"03/03/2025 - 08/03/2025", "05/03/2025 - 11/03/2025"}));
    // The first two complexes contain the short work period 1 and fail with it; the third spans
    // periods 2 to 4 and passes.
    const std::vector<bool> complexQuality{false, false, true};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(f.periods.Complexes().getByIndex(k).Quality(), complexQuality[k]) << k;
    EXPECT_EQ(q.ThreeReadingIndices(), std::vector<int>{1});
    EXPECT_EQ(q.ThreeReadingDates(), QStringList{"04/03/2025 - 04/03/2025"});
}

TEST(Quality, SlopeStatementInTheReadingTypesFormat)
{
    struct TCase
    {
        KDFReadingType type;
        Extended slope;
        QString statement;
    };
    // Halves round away from zero, so -1.5 reads -2 and 2.5 reads 3. PEF is shown without decimals
    // and FEV1 with two; a slope that rounds to 0 that way, such as 0.25 for PEF or -0.004 for
    // FEV1, gives no statement.
    const std::vector<TCase> cases{
        {ortPEF, -1.5, "The record is sloping at -2 l/min per day."},
        {ortPEF, 2.5, "The record is sloping at 3 l/min per day."},
        {ortPEF, 0.25, ""},
        {ortPEF, -0.25, ""},
        {ortFEV1, 0.25, "The record is sloping at 0.25 l per day."},
        {ortFEV1, -0.004, ""},
    };
    for (const TCase& c : cases) {
        TQualityFixture f("RRWWWRR");
        f.input.readingType = c.type;
        // Two readings a day apart.
        f.xy.Editable()->Update(45719, 400);
        // With one day between the two points, their difference in value is the slope per day.
        f.xy.Editable()->Update(45720, 400 + c.slope);
        const TTarvoQuality& q = f.Check();
        EXPECT_NEAR(q.Slope(), c.slope, 1e-9);
        EXPECT_EQ(q.SlopeStatement(), c.statement) << static_cast<double>(c.slope);
    }
    TQualityFixture one("R");
    one.xy.Editable()->Update(45719, 400);
    EXPECT_EQ(one.Check().Slope(), 0);
}

TEST(Quality, NumberPreference)
{
    struct TCase
    {
        // Shares of the final digits and of the tens digits, each indexed by the digit 0 to 9.
        std::array<Extended, 10> ones, tens;
        QString statement;
    };
    const std::array<Extended, 10> allZero{1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::array<Extended, 10> spread{0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1};
    // Multiples of 50 end in 0 with a tens digit of 0 or 5; multiples of 25 end in 0 or 5 with a
    // tens digit of 0, 2, 5 or 7. Final digits that are all 0 with evenly spread tens give no
    // statement.
    const std::vector<TCase> cases{
        {allZero, {0.5, 0, 0, 0, 0, 0.5, 0, 0, 0, 0},
            "Tarvo thinks that this record has been rounded to the nearest 50."},
        {{0.5, 0, 0, 0, 0, 0.5, 0, 0, 0, 0}, {0.25, 0, 0.25, 0, 0, 0.25, 0, 0.25, 0, 0},
            "Tarvo thinks that this record has been rounded to the nearest 25."},
        {allZero, spread, ""},
        {spread, allZero, ""},
        // Shares must exceed 0.95.
        {{0.95, 0, 0, 0, 0, 0, 0.05, 0, 0, 0}, allZero, ""},
    };
    for (const TCase& c : cases) {
        TQualityFixture f("R");
        f.input.ones = c.ones;
        f.input.tens = c.tens;
        EXPECT_EQ(f.Check().NumPrefStatement(), c.statement);
    }
}

TEST(Quality, ABCGradeThresholds)
{
    struct TCase
    {
        Extended s, r, m;
        QString statement;
    };
    const QString optimal = "The data is of optimal quality for the ABC score";
    const QString because = "The record is of suboptimal quality for the ABC score because ";
    // More days lower the readings asked for: 5 a day with 15 shift and 8 rest days, 7 with 15
    // shift days but only 5 or 7 rest days, 8 with 8 or 14 shift days. A mean half a reading lower
    // still passes, so 4.5 does for 5 and 4.4 does not. With 7 shift days or 2 rest days even 9
    // readings do not help.
    const std::vector<TCase> cases{
        {15, 8, 4.5, optimal},
        {15, 8, 4.4, because + "there are less than 5 readings per day"},
        {15, 5, 6.5, optimal},
        {15, 7, 6.4, because + "there are less than 7 readings per day"},
        {8, 3, 7.5, optimal},
        {14, 10, 7.4, because + "there are less than 8 readings per day"},
        {7, 10, 9, because + "there are less than 3 rest days or less than 8 day shift days."},
        {20, 2, 9, because + "there are less than 3 rest days or less than 8 day shift days."},
    };
    for (const TCase& c : cases) {
        TQualityFixture f("R");
        // The first and last entries serve the day and work grades. The zeros between them leave
        // the night grade without shift days, so it fails in every case.
        f.input.shiftDays = {c.s, 0, 0, c.s};
        f.input.restDays = c.r;
        f.input.meanReadingsPerDay = c.m;
        const TTarvoQuality& q = f.Check();
        EXPECT_EQ(q.ABCDay().QualityStatement(), c.statement) << static_cast<double>(c.s);
        EXPECT_EQ(q.ABCDay().Quality(), c.statement == optimal);
        EXPECT_EQ(q.ABCWork().QualityStatement(), c.statement);
        EXPECT_EQ(q.ABCNight().QualityStatement(),
            because + "there are less than 3 rest days or less than 8 day shift days.");
    }
}

TEST(Quality, TimepointGrade)
{
    struct TCase
    {
        TQualityInput::TTimepoint t;
        QString statement, qualityStatement;
    };
    const QString optimal = "The data is of optimal quality for timepoint analysis";
    // The grade needs at least 4 readings and a waking hour no more than 2 away from the rest
    // value of 7: 5 and 9 pass, 10 and 0 do not. The second number appears in brackets unless it
    // is 0.
    const std::vector<TCase> cases{
        {{4, 4, tsYes, 7}, "Positive (4)", optimal},
        {{5, 0, tsNo, 9}, "Negative", optimal},
        {{6, 1, tsNotSure, 5}, "Not Sure (1)", optimal},
        {{3, 3, tsYes, 7}, "Timepoint analysis not available due to number of readings.",
            "The data is of suboptimal quality for timepoint analysis due to number of readings."},
        {{4, 0, tsNo, 10}, "Timepoint analysis not available due to waking time differences.",
            "The data is of suboptimal quality for timepoint analysis due to waking time differences."},
        {{0, 0, tsNotSure, 0},
            "Timepoint analysis not available due to number of readings and waking time differences.",
            "The data is of suboptimal quality for timepoint analysis due to number of readings and waking "
            "time "
            "differences."},
    };
    for (const TCase& c : cases) {
        TQualityFixture f("R");
        f.input.restModalWakingHour = 7;
        f.input.timepoint[qsAfternoon] = c.t;
        const TTarvoQuality& q = f.Check();
        EXPECT_EQ(q.TimepointAfternoon().Statement(), c.statement);
        EXPECT_EQ(q.TimepointAfternoon().QualityStatement(), c.qualityStatement);
        EXPECT_EQ(q.TimepointAfternoon().Quality(), c.qualityStatement == optimal);
    }
}

TEST(WorkShiftToReport, ScoresAndTies)
{
    struct TCase
    {
        const char* name;
        int work;
        // In the order day, afternoon, night; each entry has a timepoint flag, an ABC flag and a
        // number of readings.
        std::array<TShiftReportScore, 3> shifts;
        TarvoShiftType expected;
    };
    // Flags outweigh the share of readings: an afternoon with both flags and 1 of 20 readings
    // beats a day with ABC alone and 18. With equal flags the share decides, 15 of 20 over 5 of
    // 20, and a full tie between day and afternoon goes to day. With 0 working readings the answer
    // is day, even against an afternoon with both flags.
    const std::vector<TCase> cases{
        {"no working readings", 0, {{{false, false, 0}, {true, true, 0}, {false, false, 0}}}, osDay},
        {"equal scores choose day", 20, {{{false, false, 10}, {false, false, 10}, {false, false, 0}}}, osDay},
        {"both parts beat ABC only", 20, {{{false, true, 18}, {true, true, 1}, {false, false, 1}}},
            osAfternoon},
        {"ABC beats timepoint", 20, {{{true, false, 18}, {false, false, 1}, {false, true, 1}}}, osNight},
        {"share of readings breaks a tie", 20, {{{true, false, 5}, {true, false, 15}, {false, false, 0}}},
            osAfternoon},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ChooseWorkShiftToReport(c.work, c.shifts), c.expected) << c.name;
}
