#pragma once

#include "foundation/core/RealNumbers.h"

#include <QPoint>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// Small numeric helpers of graph scaling and score selection.

// Signed area of a closed polygon whose first point is repeated as the last:
// half the sum of x[i] * y[i+1] - x[i+1] * y[i]; positive when the points run
// anticlockwise in a y-up frame. The products are 32-bit and overflow raises
// EIntOverflow. Fewer than 4 entries raise "PolygonArea:  Polygon is
// degenerate".
double PolygonArea(std::span<const QPoint> points);

// Calls callback(combination) once for every choice of combination.size()
// items out of items, in lexicographic order of item positions (for A, B, C
// and size 2: AB, AC, BC). The caller sizes combination beforehand; its
// entries are overwritten for each combination. Size 0 calls back once with
// the empty combination; a size above items.size() never calls back.
template <typename T>
void EnumerateCombinations(const std::vector<T>& items, std::vector<T>& combination,
    const std::function<void(const std::vector<T>&)>& callback);

// The ceiling of x as a 32-bit integer. Raises ERangeError when the integer
// part is outside the 32-bit range and EIntOverflow when the ceiling is.
int32_t RoundUp(Extended x);

// Value rounded up or down to a whole multiple of Multiple (argument order:
// value, then multiple): RoundUpToMultiple(7, 5) = 10,
// RoundDownToMultiple(-7, 5) = -10. A Multiple of 0 raises EZeroDivide.
Extended RoundUpToMultiple(Extended Value, Extended Multiple);
Extended RoundDownToMultiple(Extended Value, Extended Multiple);

// The sum of the values; 0 for none.
Extended SumValues(std::span<const Extended> values);

// The index of the first largest value. No values raise ERangeError.
int32_t IndexOfMaxValue(std::span<const Extended> values);

namespace numericroutines_detail {

template <typename T>
void FillCombinationFrom(const std::vector<T>& items, std::vector<T>& combination, std::size_t position,
    std::size_t firstItem, const std::function<void(const std::vector<T>&)>& callback)
{
    if (position == combination.size()) {
        callback(combination);
        return;
    }
    const std::size_t stillNeeded = combination.size() - position;
    for (std::size_t item = firstItem; item + stillNeeded <= items.size(); ++item) {
        combination[position] = items[item];
        FillCombinationFrom(items, combination, position + 1, item + 1, callback);
    }
}

} // namespace numericroutines_detail

template <typename T>
void EnumerateCombinations(const std::vector<T>& items, std::vector<T>& combination,
    const std::function<void(const std::vector<T>&)>& callback)
{
    if (combination.size() > items.size())
        return;
    numericroutines_detail::FillCombinationFrom(items, combination, 0, 0, callback);
}
