#pragma once

#include "foundation/core/AggregateType.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/SampleStatistics.h"
#include "foundation/core/VaskSimpleList.h"

#include <cstdint>

// One-pass accumulator of whole numbers: minimum, maximum and total (32-bit,
// overflow raises EIntOverflow), mean, sample standard deviation and
// standard error of the mean. The squares of the values and of the total are
// formed in 64 bits, so every 32-bit value is accepted. Use: Initialise,
// Update per value, Finalise, then read.

class TIntegerMaxMinMeanTotalSDBase : public TVaskSimpleBaseListObject
{
public:
    int32_t fmax = 0;
    int32_t fmin = 0;
    int32_t ftotal = 0;
    Extended fmean = 0;
    Extended fsd = 0;
    Extended fsem = 0;
    int32_t fcount = 0;
    Extended fsxx = 0; // sum of squares
};

class TIntegerMaxMinMeanTotalSDReadOnly : public TVaskSimpleAccessListObject,
                                          public TNormalBounds<TIntegerMaxMinMeanTotalSDReadOnly>
{
public:
    explicit TIntegerMaxMinMeanTotalSDReadOnly(TIntegerMaxMinMeanTotalSDBase* base)
        : FBase(base)
    { }

    int32_t Min() const { return FBase->fmin; }
    Extended Mean() const { return FBase->fmean; }
    int32_t Max() const { return FBase->fmax; }
    int32_t Total() const { return FBase->ftotal; }
    Extended SD() const { return FBase->fsd; }
    Extended SEM() const { return FBase->fsem; }
    int32_t Count() const { return FBase->fcount; }

    // atMin, atMean, atMax, atCount, atTotal and the four 95 % bounds; atMode
    // and atSD raise "TIntegerMaxMinMeanTotalSD: Unsupported aggregate type.".
    Extended getValue(TAggregateType at) const;

protected:
    TIntegerMaxMinMeanTotalSDBase* FBase;
};

class TIntegerMaxMinMeanTotalSD : public TIntegerMaxMinMeanTotalSDReadOnly
{
public:
    using TIntegerMaxMinMeanTotalSDReadOnly::TIntegerMaxMinMeanTotalSDReadOnly;

    // Count and sums 0; Min 2147483647, Max -2147483648.
    void Initialise();
    // Total and Count overflow raise EIntOverflow, leaving the fields
    // updated before the failing step.
    void Update(int32_t value);
    void Finalise();
};

// Owns the data and both accessors; created initialised.
class TIntegerMaxMinMeanTotalSDContainer
    : public TVaskSimpleContainerListObjectOf<TIntegerMaxMinMeanTotalSDBase,
          TIntegerMaxMinMeanTotalSDReadOnly, TIntegerMaxMinMeanTotalSD>
{
public:
    TIntegerMaxMinMeanTotalSDContainer();
};
