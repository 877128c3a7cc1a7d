/*
 * Chooses the positions of days to remove from plain yes/no flags, without touching the days. Each
 * function scans the flags and returns ascending positions, which lets a caller delete from the
 * last one backwards without shifting those still to come.
 */
#include "analysis/PeriodCurbChoices.h"

#include <algorithm>

// With limit 2 and flags yes, yes, yes, no, yes, only position 2 is returned; the no restarts the
// count for position 4.
std::vector<int> DaysBeyondRunLimit(const std::vector<bool>& matches, int limit)
{
    std::vector<int> removed;
    int count = 0;
    for (size_t i = 0; i < matches.size(); ++i) {
        if (!matches[i]) {
            count = 0;
            continue;
        }
        if (++count > limit)
            removed.push_back(static_cast<int>(i));
    }
    return removed;
}

std::vector<int> DaysBeyondRunLimitFromEnd(const std::vector<bool>& matches, int limit)
{
    const std::vector<bool> reversed(matches.rbegin(), matches.rend());
    std::vector<int> removed = DaysBeyondRunLimit(reversed, limit);
    const int last = static_cast<int>(matches.size()) - 1;
    // Maps back to the original order: with five days, reversed position 4 is day 0. The mapping
    // turns ascending into descending, hence the second reversal.
    for (int& i : removed)
        i = last - i;
    std::reverse(removed.begin(), removed.end());
    return removed;
}

std::vector<int> DaysBeyondTotalLimit(const std::vector<bool>& matches, int limit)
{
    std::vector<int> removed;
    int count = 0;
    // The count grows only on matching days and is never reset by the others.
    for (size_t i = 0; i < matches.size(); ++i)
        if (matches[i] && ++count > limit)
            removed.push_back(static_cast<int>(i));
    return removed;
}

std::vector<int> DaysTrimmedFromLongOffs(const std::vector<bool>& isRest, int longOffLength, int trimAt)
{
    std::vector<int> removed;
    if (trimAt == 0)
        return removed;
    const int n = static_cast<int>(isRest.size());
    int i = 0;
    while (i < n) {
        if (!isRest[static_cast<size_t>(i)]) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < n && isRest[static_cast<size_t>(i)])
            ++i;
        const int length = i - start;
        // A run of 5 with longOffLength 4 and trimAt 2 loses its first two days; min keeps a large
        // trimAt from reaching past the run.
        if (length >= longOffLength)
            for (int j = start; j < start + std::min(length, trimAt); ++j)
                removed.push_back(j);
    }
    return removed;
}
