/*
 * Decides which readings a curbed day keeps or loses, working only on times and counts and
 * returning positions, so that callers do the deleting. The evenly spread choice hands small
 * limits to a midpoint search and larger ones to a search over every combination. The random
 * choice instead simulates the shrinking counts and returns its draws as an ordered list.
 */
#include "analysis/ReadingCurbChoices.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/ListIndexError.h"
#include "foundation/core/NumericRoutines.h"
#include "foundation/core/RealNumbers.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <numeric>

std::vector<int> ChooseEvenlySpreadReadings(const std::vector<TDateTime>& times, int k)
{
    const int n = static_cast<int>(times.size());
    if (n <= k) {
        std::vector<int> all(static_cast<size_t>(n));
        std::iota(all.begin(), all.end(), 0);
        return all;
    }
    return k < 4 ? ChooseMiddleReading(times, k) : ChooseReadings(times, k);
}

std::vector<int> ChooseMiddleReading(const std::vector<TDateTime>& times, int k)
{
    const int n = static_cast<int>(times.size());
    if (k < 1)
        CheckListIndex(k - 1, n);
    std::vector<int> kept{0};
    if (k > 1)
        kept.push_back(n - 1);
    if (k >= 3) {
        std::vector<int64_t> ms(times.size());
        std::transform(times.begin(), times.end(), ms.begin(), DateTimeToMSecs);
        // Twice the midpoint, so that halves stay whole.
        const int64_t twiceMid = ms.front() + ms.back();
        int before = -1;
        int after = -1;
        for (int i = 0; i < n; ++i) {
            if (2 * ms[static_cast<size_t>(i)] < twiceMid)
                before = i;
            else if (after < 0 && 2 * ms[static_cast<size_t>(i)] > twiceMid)
                after = i;
        }
        // On a tie the earlier one stays. The pick can be the first or last reading itself: for 0,
        // 10, 10 and 10 hours the tie falls to position 0, and the result is just 0 and 3 once the
        // duplicate is removed.
        int middle = before;
        if (after >= 0
            && (before < 0
                || 2 * ms[static_cast<size_t>(after)] - twiceMid
                    < twiceMid - 2 * ms[static_cast<size_t>(before)]))
            middle = after;
        if (middle >= 0)
            kept.push_back(middle);
    }
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    return kept;
}

std::vector<int> ChooseReadings(const std::vector<TDateTime>& times, int k)
{
    const int n = static_cast<int>(times.size());
    const Extended t0 = times.front();
    const Extended span = static_cast<Extended>(times.back()) - t0;
    if (span == 0)
        throw EZeroDivide();

    std::vector<QPoint> points(times.size());
    for (int i = 1; i < n - 1; ++i) {
        const Extended theta = (times[static_cast<size_t>(i)] - t0) / span * 360 * 0.017453L;
        points[static_cast<size_t>(i)] = QPoint(
            static_cast<int>(Trunc(1000 * std::cos(theta))), static_cast<int>(Trunc(1000 * std::sin(theta))));
    }

    // Every set of k - 2 inner readings is tried, so the work grows steeply: 10 readings cut to 4
    // give 28 sets, 20 cut to 10 give 43758.
    std::vector<int> inner(static_cast<size_t>(n - 2));
    std::iota(inner.begin(), inner.end(), 1);
    std::vector<int> combination(static_cast<size_t>(k - 2));
    std::vector<int> best;
    float maxArea = 0;
    std::vector<QPoint> polygon(static_cast<size_t>(k));
    polygon.front() = QPoint(1000, 0);
    polygon.back() = QPoint(1000, 0);
    EnumerateCombinations<int>(inner, combination, [&](const std::vector<int>& chosen) {
        for (size_t j = 0; j < chosen.size(); ++j)
            polygon[j + 1] = points[static_cast<size_t>(chosen[j])];
        const float area = static_cast<float>(PolygonArea(polygon));
        // With maxArea starting at 0, the equality also lets a set of zero area be chosen, so
        // readings bunched together can still yield their k - 2 inner positions.
        if (area >= maxArea) {
            maxArea = area;
            best = chosen;
        }
    });

    std::vector<int> kept{0};
    kept.insert(kept.end(), best.begin(), best.end());
    kept.push_back(n - 1);
    return kept;
}

// Trims all days towards k together, the fullest first. Counts 5 and 3 with k = 2 lose nothing at
// t = 5, then day 0 loses one at t = 4 and at t = 3, and both days lose one at t = 2. Each drawn
// position refers to the readings left by the earlier deletions.
std::vector<TRandomCurbDeletion> RandomCurbDeletions(
    std::vector<int> readingCounts, int k, TPseudoRandom& generator)
{
    std::vector<TRandomCurbDeletion> deletions;
    if (readingCounts.empty())
        return deletions;
    const int most = *std::max_element(readingCounts.begin(), readingCounts.end());
    if (most < k)
        return deletions;
    for (int t = most; t >= k; --t) {
        for (size_t day = 0; day < readingCounts.size(); ++day) {
            int& count = readingCounts[day];
            if (count <= t)
                continue;
            // A day with no reading left fails like deleting from an empty list.
            const int r = static_cast<int>(generator.Random(static_cast<uint32_t>(count)));
            if (count == 0)
                CheckListIndex(r, 0);
            deletions.push_back({static_cast<int>(day), r});
            --count;
        }
    }
    return deletions;
}
