#pragma once

#include <cstdint>

// The statistic a graph or report reads from an accumulator through getValue.
// The ordinals are fixed (0 to 10).
enum TAggregateType : uint8_t {
    atMin = 0,
    atMean = 1,
    atMax = 2,
    atMode = 3,
    atCount = 4,
    atTotal = 5,
    atSD = 6,
    atU95CISDN = 7,
    atL95CISDN = 8,
    atU95CISEMN = 9,
    atL95CISEMN = 10,
};
