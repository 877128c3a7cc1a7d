/*
 * Decides which of two timeline items goes first, by time and then by a fixed rank for each kind
 * of item.
 */
#include "record/SpirometryOrder.h"

#include "foundation/core/Exceptions.h"

namespace {
int SameTimeRank(const TSpirometryItemReadOnly& item)
{
    switch (item.ItemType()) {
    case oeWakeUp:
        return 0;
    case oeStartWork:
        return 1;
    case oeReading:
    case oeInterpretedReading:
        return 2;
    case oeMedication:
        return 3;
    case oeEndWork:
        return 4;
    case oeGoToBed:
        return 5;
    case oeDiscontinuity:
        return 6;
    case oeCustom:
        return 7;
    case oeNothing:
        break;
    }
    // Ranks are looked up only when both items fall in the same millisecond, so items further
    // apart are ordered without reaching this.
    throw Exception(QStringLiteral("Invalid record code in CompareKDFRecords"));
}
} // namespace

int CompareKDFRecords(const TSpirometryItemReadOnly& a, const TSpirometryItemReadOnly& b)
{
    // Date-times more than a millisecond apart round to different
    // milliseconds in the same order, so only close ones need the rounding.
    constexpr TDateTime Apart = 1.5 / MSecsPerDay;
    const TDateTime d = a.DateTime() - b.DateTime();
    if (d > Apart)
        return 1;
    if (d < -Apart)
        return -1;
    const int64_t ta = DateTimeToMSecs(a.DateTime());
    const int64_t tb = DateTimeToMSecs(b.DateTime());
    if (ta != tb)
        return ta < tb ? -1 : 1;
    // Ranks run from 0 to 7, so the difference cannot overflow. Medication against end work gives
    // 3 - 4 = -1: medication goes first.
    return SameTimeRank(a) - SameTimeRank(b);
}
