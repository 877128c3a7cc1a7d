/*
 * Translates between short text lines and timeline events, so that tests can state both input and
 * expected result as text. Parse() and Fill() go from lines to events, and the two Describe()
 * functions go back. Both directions rest on KindLetter() for the kinds and on At() for the
 * calendar, so a change to either keeps them in step.
 */
#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/UpdateBracket.h"
#include "record/CustomTimeline.h"
#include "record/SpirometryList.h"
#include "record/WorkExposure.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Small helpers for timeline tests: items written as "<kind> <day> hh:nn[:ss]"
// (day 1 is 1 March 2024), a timeline built from such lines, and a record
// stand-in with no work exposures or custom timelines.

namespace TimelineFixture {

inline TDateTime At(int day, int hour, int minute, int second = 0)
{
    return EncodeDateTime(2024, 3, day, hour, minute, second, 0);
}

// The cases are listed without a default; oeNothing and values outside the list end at "?".
inline QString KindLetter(TarvoEventType t)
{
    switch (t) {
    case oeWakeUp:
        return QStringLiteral("w");
    case oeStartWork:
        return QStringLiteral("s");
    case oeEndWork:
        return QStringLiteral("e");
    case oeGoToBed:
        return QStringLiteral("b");
    case oeMedication:
        return QStringLiteral("m");
    case oeReading:
        return QStringLiteral("r");
    case oeInterpretedReading:
        return QStringLiteral("ir");
    case oeDiscontinuity:
        return QStringLiteral("d");
    case oeCustom:
        return QStringLiteral("c");
    case oeNothing:
        break;
    }
    return QStringLiteral("?");
}

// Searches KindLetter() backwards instead of keeping a second table, so a new kind needs its
// letter there only. An unknown letter gives oeNothing, not an error.
inline TarvoEventType KindOf(const QString& letter)
{
    for (TarvoEventType t : EnumValues<TarvoEventType>())
        if (KindLetter(t) == letter)
            return t;
    return oeNothing;
}

// "r 1 06:50" is day 1 (1 March 2024) at 06:50; seconds are shown when not 0.
inline QString Describe(const TSpirometryItemReadOnly& item)
{
    const TDateTime dt = item.DateTime();
    // Counts from 1, as At() does: an item on 3 March is 2 days after 1 March and so becomes day
    // 3.
    const int day = DayNumber(dt) - DayNumber(At(1, 0, 0)) + 1;
    const QString clock = FormatDateTime(QStringLiteral("hh:nn"), dt);
    const QString seconds = FormatDateTime(QStringLiteral("ss"), dt);
    return KindLetter(item.ItemType()) + u' ' + QString::number(day) + u' ' + clock
        + (seconds == QLatin1String("00") ? QString() : u':' + seconds);
}

// Works for any list that has Count() and getSpirometryReadOnly(), and keeps the list's own order,
// so a comparison of the result also checks the sorting.
template <class L> QStringList Describe(const L& list)
{
    QStringList result;
    for (int i = 0; i < list.Count(); ++i)
        result << Describe(list.getSpirometryReadOnly(i));
    return result;
}

// Parses "r 1 06:50" or "r 1 06:50:30".
inline std::pair<TarvoEventType, TDateTime> Parse(const QString& line)
{
    // The line needs three parts with single blanks between them, and the clock needs hours and
    // minutes, since these are indexed without a check. Further parts are ignored, and a number
    // that cannot be read becomes 0.
    const QStringList parts = line.split(u' ');
    const QStringList clock = parts[2].split(u':');
    return {KindOf(parts[0]),
        At(parts[1].toInt(), clock[0].toInt(), clock[1].toInt(), clock.size() > 2 ? clock[2].toInt() : 0)};
}

// Adds the items in one bracket, in the order given.
inline void Fill(TSpirometryList& timeline, const QStringList& lines)
{
    // The bracket lives until the function returns, so it closes after the last event has been
    // added.
    TUpdateBracket<TVaskList> bracket(timeline);
    for (const QString& line : lines) {
        const auto [kind, dt] = Parse(line);
        timeline.AddEvent(dt, kind);
    }
}

// Nothing here fills the two containers, so both lists stay empty for the life of the record.
class TStandInRecord : public ITimelineItemRecord
{
public:
    const TWorkExposureListReadOnly& ItemWorkExposures() const override { return FExposures.Locked(); }
    const TCustomTimelineListReadOnly& ItemCustomTimelines() const override { return FCustom.Locked(); }

private:
    TWorkExposureListContainer FExposures;
    TCustomTimelineListContainer FCustom;
};

} // namespace TimelineFixture
