#pragma once

#include "analysis/PseudoRandom.h"
#include "foundation/core/DateTime.h"

#include <vector>

// Which readings of a day survive when a day may keep only k of its n
// readings. Times are the readings' date-times in time order; the results are
// positions into that list, ascending.

// All positions when n <= k; otherwise ChooseMiddleReading for k < 4 and
// ChooseReadings for k >= 4.
std::vector<int> ChooseEvenlySpreadReadings(const std::vector<TDateTime>& times, int k);

// n > k, k < 4: the first reading; for k > 1 also the last; for k >= 3 also
// the middle one, the nearer of the last reading strictly before and the
// first strictly after the midpoint of first and last (the earlier on a
// tie). Compared on whole milliseconds. k < 1 raises the list index error.
std::vector<int> ChooseMiddleReading(const std::vector<TDateTime>& times, int k);

// n > k >= 4: the first, the last, and the k - 2 inner readings whose points
// on the circle (time from first to last mapped onto 0 ... 360 degrees,
// coordinates truncated to thousandths) span the largest polygon with the
// point (1000, 0); of equal areas (compared in single precision) the
// combination enumerated later wins. First and last at the same time raise
// EZeroDivide.
std::vector<int> ChooseReadings(const std::vector<TDateTime>& times, int k);

// One deletion of the random curb: the reading at position Reading (counting
// readings only) of day Day.
struct TRandomCurbDeletion
{
    int Day;
    int Reading;
    bool operator==(const TRandomCurbDeletion&) const = default;
};

// The deletions, in the order they are to be made, that bring every day
// down to at most k readings, given each day's number of readings. With M
// the largest count, for t = M, M - 1, ..., k every day with more than t
// readings loses one reading drawn from the generator. Nothing when M < k.
std::vector<TRandomCurbDeletion> RandomCurbDeletions(
    std::vector<int> readingCounts, int k, TPseudoRandom& generator);
