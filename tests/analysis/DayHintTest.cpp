/*
 * Fills in the facts of one day by hand and compares the whole hint text made from them, paragraph
 * breaks included. Both tests change the same facts and describe them again, so fields not reset
 * carry over to the second text.
 */
#include "analysis/DayHint.h"

#include <gtest/gtest.h>

namespace {

TDateTime March(int day, int hour, int minute)
{
    return EncodeDate(2021, 3, day) + EncodeTime(hour, minute, 0, 0);
}

} // namespace

// Start and end lie on one date, so the heading is that date and the times stand without one.
TEST(DayHint, CalendarDay)
{
    TDayHintFacts day;
    day.StartDT = March(1, 0, 0);
    day.EndDT = March(1, 23, 59);
    day.Shift = osDay;
    TDayHintWaking waking;
    waking.WakeUp = March(1, 6, 30);
    waking.WRExists = true;
    waking.CreatedWR = tsNo;
    waking.WakingReading = 452.5f; // a decimal half rounds away from zero
    waking.ReadingTime = March(1, 6, 45);
    waking.WRAtWork = tsNo;
    day.Wakings = {waking};
    EXPECT_EQ(DescribeDayHint(day),
        QStringLiteral("1 March 2021.\r\rPatient worked a day shift.\r\r"
                       "Wake up at 6:30 am, Recorded waking reading of 453 taken at 6:45 am."));

    // Without wakings and with a blank shift the hint still has all its paragraphs, each saying
    // what is lacking.
    day.Wakings.clear();
    day.Shift = osBlank;
    EXPECT_EQ(DescribeDayHint(day),
        QStringLiteral("1 March 2021.\r\rPatient recorded no data.\r\rPatient did not wake up today."));
}

// The day runs over two dates, so each time is given with its date. FEV1 is shown with two
// decimals: 3.456 becomes 3.46 and 2.5 becomes 2.50.
TEST(DayHint, InterpretedAnd252Day)
{
    TDayHintFacts day;
    day.DayTypes = {pdtDay, pdt252};
    day.ReadingType = ortFEV1;
    day.StartDT = March(1, 6, 0);
    day.EndDT = March(2, 17, 59);
    day.Shift = osRest;
    day.Excluded = true;
    TDayHintWaking first;
    first.WakeUp = March(1, 6, 0);
    // No wake up or reading time is set, so the sentence starts at the reading and gives no time.
    TDayHintWaking second;
    second.WRExists = true;
    second.CreatedWR = tsNotSure;
    second.WakingReading = 3.456f;
    second.WRAtWork = tsYes;
    TDayHintWaking third;
    third.WakeUp = March(2, 5, 5);
    third.WRExists = true;
    third.CreatedWR = tsYes;
    third.WakingReading = 2.5f;
    third.ReadingTime = March(2, 5, 10);
    third.WRAtWork = tsNotSure;
    day.Wakings = {first, second, third};
    day.DaySequence = 7;
    day.TFTPeriodLength = 5;
    day.TFTDaysUsed = 3;
    day.Comments = QStringLiteral("a\r\nb");
    EXPECT_EQ(DescribeDayHint(day),
        QStringLiteral("1 March 6:00 am - 2 March 5:59 pm.\r\rPatient rested.\r\r"
                       "Some / All readings excluded.\r\r"
                       "Wake up at 1 March 6:00 am, No waking reading.\r"
                       "Possibly Created waking reading of 3.46 which was taken after starting work.\r"
                       "Wake up at 2 March 5:05 am, Created waking reading of 2.50 taken at 2 March 5:10 am"
                       " which might have been taken after starting work."
                       "\r\rDay Interpreted using sequence 7."
                       "\r\r252 Manipulated from a 5 day rest period by merging 3 days."
                       "\r\ra\r\nb"));

    // DaySequence is still 7, but without pdtDay the sequence is not mentioned. One day used means
    // nothing was merged, and the night shift turns the rest period into a work period.
    day.DayTypes = {pdt252};
    day.Shift = osNight;
    day.TFTDaysUsed = 1;
    day.Excluded = false;
    day.Wakings.clear();
    day.Comments.reset();
    EXPECT_EQ(DescribeDayHint(day),
        QStringLiteral("1 March 6:00 am - 2 March 5:59 pm.\r\rPatient worked a night shift.\r\r"
                       "Patient did not wake up today.\r\r252 Manipulated from a 5 day work period."));
}
