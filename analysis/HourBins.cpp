/*
 * Maps clock times to two-hour bins that start at half past midnight, working in whole
 * milliseconds.
 */
#include "analysis/HourBins.h"

namespace {
constexpr int32_t HalfPastMidnight = MSecsOfTime(0, 30);
constexpr int32_t TwoHours = MSecsOfTime(2, 0);
} // namespace

int HourBinIndex(TDateTime cDate)
{
    const int32_t ms = TimeOfDayMSecs(cDate);
    if (ms <= HalfPastMidnight)
        return 11;
    // The extra 1 ms puts an exact end into the earlier bin: 06:30 gives 21,599,999 / 7,200,000 =
    // 2.
    const int k = (ms - HalfPastMidnight - 1) / TwoHours;
    return k > 10 ? 11 : k;
}

int RestAnovaBinIndex(TDateTime cDate)
{
    return TimeOfDayMSecs(cDate) == HalfPastMidnight ? -1 : HourBinIndex(cDate);
}

double BinStartTime(int k)
{
    return 1.0 / 48.0 + k / 12.0;
}

bool HourInBinSpan(int k, int32_t hour)
{
    // Whole hours against half-hour ends: 2k + 1 <= hour <= 2k + 2.
    return hour >= 2 * k + 1 && hour <= 2 * k + 2;
}
