/*
 * Derives standard deviation and standard error from running sums, without needing the single
 * values.
 */
#include "foundation/core/SampleStatistics.h"

#include <cmath>

TSpread SampleSpread(int32_t count, Extended totalSquared, Extended sumOfSquares)
{
    if (count <= 1)
        return {};
    // Values 1, 2, 3: (14 - 36 / 3) / 2 = 1.
    const Extended variance = (sumOfSquares - totalSquared / count) / (count - 1);
    // Written as a negation so that NaN is caught too.
    if (!(variance >= 0))
        return {};
    const Extended sd = std::sqrt(variance);
    return {sd, sd / std::sqrt(static_cast<Extended>(count))};
}
