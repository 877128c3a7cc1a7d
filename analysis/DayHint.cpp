/*
 * Builds the hint text of one analysed day by appending to a single string in a fixed order, from
 * the day's span down to its comments. Three small helpers turn three-state facts into words, with
 * their default branch covering the uncertain case. Everything comes from the facts passed in, so
 * nothing is looked up or kept between calls.
 */
#include "analysis/DayHint.h"

#include "analysis/ShiftFromTimes.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/NumberFormatting.h"
#include "record/ReadingTypes.h"
#include "record/TimelineTexts.h"

namespace {

QString CreatedWord(T3S created)
{
    switch (created) {
    case tsYes:
        return QStringLiteral("Created");
    case tsNo:
        return QStringLiteral("Recorded");
    default:
        return QStringLiteral("Possibly Created");
    }
}

QString AtWorkEnding(T3S atWork)
{
    switch (atWork) {
    case tsYes:
        return QStringLiteral(" which was taken after starting work.");
    case tsNo:
        return QStringLiteral(".");
    default:
        return QStringLiteral(" which might have been taken after starting work.");
    }
}

// A shift whose working flag is neither yes nor no, such as a blank one, gives "blank".
QString PeriodWord(TarvoShiftType shift)
{
    switch (IsShiftWorking(shift)) {
    case tsYes:
        return QStringLiteral("work");
    case tsNo:
        return QStringLiteral("rest");
    default:
        return QStringLiteral("blank");
    }
}

} // namespace

QString DescribeDayHint(const TDayHintFacts& day)
{
    const QString longFormat = QStringLiteral("d mmmm h:nn am/pm");
    // A day without day types is headed by its date alone, so its times need only the clock. A day
    // with day types is headed by a span that may cross dates, so each of its times carries its
    // own date.
    const QString timeFormat = day.DayTypes.IsEmpty() ? QStringLiteral("h:nn am/pm") : longFormat;

    QString text;
    if (!day.DayTypes.IsEmpty())
        text = FormatDateTime(longFormat, day.StartDT) + QStringLiteral(" - ")
            + FormatDateTime(longFormat, day.EndDT);
    else
        text = FormatDateTime(QStringLiteral("d mmmm yyyy"), day.StartDT);
    text += QStringLiteral(".\r\r") + ShiftTypeToSentence(day.Shift) + QStringLiteral(".\r\r");
    if (day.Excluded)
        text += QStringLiteral("Some / All readings excluded.\r\r");

    if (day.Wakings.empty())
        text += QStringLiteral("Patient did not wake up today.");
    for (size_t i = 0; i < day.Wakings.size(); ++i) {
        const TDayHintWaking& w = day.Wakings[i];
        if (i > 0)
            text += QStringLiteral("\r");
        if (w.WakeUp)
            text +=
                QStringLiteral("Wake up at ") + FormatDateTime(timeFormat, *w.WakeUp) + QStringLiteral(", ");
        // Without a reading the sentence ends here; the value, time and at-work parts below would
        // describe fields that hold only their initial values.
        if (!w.WRExists) {
            text += QStringLiteral("No waking reading.");
            continue;
        }
        text += CreatedWord(w.CreatedWR) + QStringLiteral(" waking reading of ")
            + Format(ReadingTypeFormat(day.ReadingType), {w.WakingReading});
        if (w.ReadingTime)
            text += QStringLiteral(" taken at ") + FormatDateTime(timeFormat, *w.ReadingTime);
        text += AtWorkEnding(w.WRAtWork);
    }

    if (day.DayTypes.Contains(pdtDay))
        text += QStringLiteral("\r\rDay Interpreted using sequence %1.").arg(day.DaySequence);
    if (day.DayTypes.Contains(pdt252)) {
        // A work period of 5 days with 3 days used reads "252 Manipulated from a 5 day work period
        // by merging 3 days."; with fewer than 2 days used it stops after "period".
        text += QStringLiteral("\r\r252 Manipulated from a %1 day %2 period")
                    .arg(day.TFTPeriodLength)
                    .arg(PeriodWord(day.Shift));
        text += day.TFTDaysUsed < 2 ? QStringLiteral(".")
                                    : QStringLiteral(" by merging %1 days.").arg(day.TFTDaysUsed);
    }
    if (day.Comments)
        text += QStringLiteral("\r\r") + *day.Comments;
    return text;
}
