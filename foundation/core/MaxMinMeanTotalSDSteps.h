#pragma once

#include "foundation/core/AggregateType.h"
#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/SampleStatistics.h"

#include <cstdint>
#include <limits>

// The steps shared by the one-pass accumulators TExtendedMaxMinMeanTotalSD
// and TIntegerMaxMinMeanTotalSD. Each works on an accumulator's data: fmin,
// fmax and ftotal of the value type, fmean, fsd, fsem and fsxx as Extended,
// fcount as int32_t. Only the value type's total and square differ.

namespace MaxMinMeanTotalSD {

inline Extended Square(Extended value)
{
    return value * value;
}

// Exact for every 32-bit value, and exactly representable in Extended.
inline Extended Square(int32_t value)
{
    return static_cast<Extended>(static_cast<int64_t>(value) * value);
}

inline Extended AddToTotal(Extended total, Extended value)
{
    return total + value;
}

// Overflow raises EIntOverflow.
inline int32_t AddToTotal(int32_t total, int32_t value)
{
    return CheckedAdd(total, value);
}

// Count and sums 0; Min the largest value of the type, Max the lowest.
template <class Base> void Initialise(Base& data)
{
    using Value = decltype(data.fmin);
    data.fcount = 0;
    data.ftotal = 0;
    data.fmean = 0;
    data.fsd = 0;
    data.fsem = 0;
    data.fsxx = 0;
    data.fmin = std::numeric_limits<Value>::max();
    data.fmax = std::numeric_limits<Value>::lowest();
}

// An overflow of Total or Count raises EIntOverflow, leaving the fields
// updated before the failing step.
template <class Base> void Update(Base& data, decltype(Base::fmin) value)
{
    if (value < data.fmin)
        data.fmin = value;
    if (value > data.fmax)
        data.fmax = value;
    data.ftotal = AddToTotal(data.ftotal, value);
    data.fsxx += Square(value);
    data.fcount = CheckedAdd(data.fcount, 1);
}

// Mean, SD and SEM from the sums; with no value Min, Max and Mean are 0.
template <class Base> void Finalise(Base& data)
{
    if (data.fcount == 0) {
        data.fmin = 0;
        data.fmax = 0;
        data.fmean = 0;
    } else {
        data.fmean = static_cast<Extended>(data.ftotal) / data.fcount;
    }
    const TSpread spread = SampleSpread(data.fcount, Square(data.ftotal), data.fsxx);
    data.fsd = spread.sd;
    data.fsem = spread.sem;
}

// The accumulator's value of an aggregate type; atMode and atSD raise
// "<owner>: Unsupported aggregate type.".
template <class ReadOnly> Extended AggregateValue(const ReadOnly& stats, TAggregateType at, const char* owner)
{
    switch (at) {
    case atMin:
        return stats.Min();
    case atMean:
        return stats.Mean();
    case atMax:
        return stats.Max();
    case atCount:
        return stats.Count();
    case atTotal:
        return stats.Total();
    case atU95CISDN:
        return stats.Upper95SDNormal();
    case atL95CISDN:
        return stats.Lower95SDNormal();
    case atU95CISEMN:
        return stats.Upper95SEMNormal();
    case atL95CISEMN:
        return stats.Lower95SEMNormal();
    case atMode:
    case atSD:
        break;
    }
    throw Exception(QLatin1String(owner) + QStringLiteral(": Unsupported aggregate type."));
}

} // namespace MaxMinMeanTotalSD
