#include "analysis/CalculateTarvo2bScore.h"
#include "analysis/InterpretationError.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/UpdateBracket.h"
#include "tests/support/AnalysisRecord.h"
#include "tests/support/RecordingUserMessages.h"

#include <gtest/gtest.h>

// A record whose first and last items lie more than 100 years apart is
// refused before any day is built; one within the limit is analysed with a
// calendar day for every date between its first and last items.

namespace {

struct TSpanCase
{
    const char* name;
    TDateTime first;
    TDateTime last;
    const char* message;
};

void PrintTo(const TSpanCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedSpan : public testing::TestWithParam<TSpanCase>
{ };

// A reading at 08:00 on each of the two dates.
void FillEnds(TAnalysisRecord& record, TDateTime first, TDateTime last)
{
    TSpirometryList& timeline = record.Timeline();
    TUpdateBracket<TVaskList> bracket(timeline);
    for (TDateTime date : {first, last})
        timeline.AddReading(date + EncodeTime(8, 0, 0, 0), {420, 4.2f}, {tsYes, tsYes}, {ortPEF, ortFEV1}, 1);
}

} // namespace

// Day counts by hand: 1900-01-01 to 9999-12-31 is 8,100 years with 1,964 leap
// years (2,025 multiples of 4 less the 61 centuries not divisible by 400):
// 8,100 x 365 + 1,964 = 2,958,464 days. 1900-01-01 to 2020-03-01 is 120
// years (29 leap years: 1904 to 2016 less 1900) and Jan and Feb 2020:
// 120 x 365 + 29 + 31 + 29 + 1 = 43,890 days. 2000-01-01 to 2100-01-01 is
// 100 years with 25 leap years (2000 counts, 2100 is no leap year):
// 36,525 days apart, the most allowed; a day later is refused.
INSTANTIATE_TEST_SUITE_P(Analysis, RefusedSpan,
    testing::Values(
        TSpanCase{"WholeRangeOfDates", EncodeDate(1900, 1, 1), EncodeDate(9999, 12, 31),
            "The record spans from 01/01/1900 to 31/12/9999 (2958464 days); check the dates of its "
            "first and last items."},
        TSpanCase{"YearZeroReadAs1900", EncodeDate(1900, 1, 1), EncodeDate(2020, 3, 1),
            "The record spans from 01/01/1900 to 01/03/2020 (43890 days); check the dates of its first "
            "and last items."},
        TSpanCase{"OneDayBeyondTheLimit", EncodeDate(2000, 1, 1), EncodeDate(2100, 1, 2),
            "The record spans from 01/01/2000 to 02/01/2100 (36527 days); check the dates of its first "
            "and last items."}),
    [](const testing::TestParamInfo<TSpanCase>& info) { return std::string(info.param.name); });

TEST_P(RefusedSpan, TheAnalysisDoesNotStartAndSaysWhy)
{
    const TSpanCase& c = GetParam();
    TAnalysisRecord record;
    FillEnds(record, c.first, c.last);
    TCalculateTarvo2bScore analysis;
    analysis.Interpreter().setInterpretation(record.settings.Locked(), record.Patient());
    TRecordingUserMessages messages;
    try {
        analysis.Calculate(record.Patient(), &messages);
        FAIL() << "the record was analysed";
    } catch (const EInterpretationError& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
    }
    EXPECT_FALSE(analysis.DataValid());
    EXPECT_EQ(analysis.Interpreter().PseudoDays(), nullptr);
    EXPECT_TRUE(messages.Messages().empty());
}

// Twenty years, 2004-03-01 to 2024-03-31: readings on every day of the first
// and the last month, nothing in between. 2004-03-01 to 2024-03-01 is 20 years
// with 5 leap days (Feb 2008, 2012, 2016, 2020, 2024): 7,305 days, so the
// last date is day 7,335 and the record has 7,336 calendar days.
TEST(RecordSpan, TwentyYearsWithDataInTheFirstAndLastMonthAreAnalysed)
{
    TAnalysisRecord record;
    {
        TSpirometryList& timeline = record.Timeline();
        TUpdateBracket<TVaskList> bracket(timeline);
        for (TDateTime month : {EncodeDate(2004, 3, 1), EncodeDate(2024, 3, 1)})
            for (int d = 0; d < 31; ++d) {
                timeline.AddEvent(month + d + EncodeTime(7, 0, 0, 0), oeWakeUp);
                timeline.AddReading(
                    month + d + EncodeTime(7, 30, 0, 0), {400, 4}, {tsYes, tsYes}, {ortPEF, ortFEV1}, 1);
                timeline.AddReading(
                    month + d + EncodeTime(18, 0, 0, 0), {380, 3.8f}, {tsYes, tsYes}, {ortPEF, ortFEV1}, 1);
                timeline.AddEvent(month + d + EncodeTime(22, 0, 0, 0), oeGoToBed);
            }
    }
    TCalculateTarvo2bScore analysis;
    analysis.Interpreter().setInterpretation(
        record.Patient().Demographic().SolarInterpretation(), record.Patient());
    TRecordingUserMessages messages;
    analysis.Calculate(record.Patient(), &messages);
    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_TRUE(analysis.DataValid());
    ASSERT_EQ(analysis.DayCount(), 7336);
    const TPseudoDayListReadOnly& days = analysis.PseudoDays();
    EXPECT_TRUE(days.CurrentDayConformity());
    EXPECT_EQ(days.getPseudoDayReadOnly(31).StartDT(), EncodeDate(2004, 4, 1));
    EXPECT_EQ(days.getPseudoDayReadOnly(31).Shift(), osBlank);
    EXPECT_EQ(days.getPseudoDayReadOnly(7304).Records().Count(), 0);
    EXPECT_EQ(days.getPseudoDayReadOnly(7305).StartDT(), EncodeDate(2024, 3, 1));
    EXPECT_EQ(days.getPseudoDayReadOnly(7305).Shift(), osRest);
    // 62 rest days in two runs; the 7,274 days without data between them
    // form one run that counts neither as work nor as rest.
    EXPECT_EQ(analysis.AverageShift().PeriodLengths().Rest().Count(), 2);
    EXPECT_EQ(analysis.AverageShift().PeriodLengths().Rest().Max(), 31);
    EXPECT_FLOAT_EQ(float(analysis.XYAnalysis().MeanY()), 390.0f);
}
