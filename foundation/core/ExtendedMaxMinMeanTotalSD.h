#pragma once

#include "foundation/core/AggregateType.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/SampleStatistics.h"
#include "foundation/core/TextFile.h"
#include "foundation/core/VaskSimpleList.h"

#include <cstdint>

// One-pass accumulator of floating-point values: minimum, maximum, total,
// mean, sample standard deviation (denominator n - 1) and standard error of
// the mean. No value is kept. Use: Initialise, Update per value, Finalise,
// then read. Min, Max, Total and Count are current after each Update; Mean,
// SD and SEM only after Finalise (0 after Initialise).

class TExtendedMaxMinMeanTotalSDBase : public TVaskSimpleBaseListObject
{
public:
    Extended fmax = 0;
    Extended fmin = 0;
    Extended ftotal = 0;
    Extended fmean = 0;
    Extended fsd = 0;
    Extended fsem = 0;
    int32_t fcount = 0;
    Extended fsxx = 0; // sum of squares
};

class TExtendedMaxMinMeanTotalSDReadOnly : public TVaskSimpleAccessListObject,
                                           public TNormalBounds<TExtendedMaxMinMeanTotalSDReadOnly>
{
public:
    explicit TExtendedMaxMinMeanTotalSDReadOnly(TExtendedMaxMinMeanTotalSDBase* base)
        : FBase(base)
    { }

    Extended Min() const { return FBase->fmin; }
    Extended Mean() const { return FBase->fmean; }
    Extended Max() const { return FBase->fmax; }
    Extended Total() const { return FBase->ftotal; }
    Extended SD() const { return FBase->fsd; }
    Extended SEM() const { return FBase->fsem; }
    int32_t Count() const { return FBase->fcount; }
    Extended SumOfSquares() const { return FBase->fsxx; }

    // atMin, atMean, atMax, atCount, atTotal and the four 95 % bounds; atMode
    // and atSD raise "TExtendedMaxMinMeanTotalSD: Unsupported aggregate type.".
    Extended getValue(TAggregateType at) const;

    // SD / Mean; 0 when the mean is exactly 0.
    Extended CoefficientOfVariance() const;

    // Writes Min, Mean and Max to a file open for writing, each in the
    // 23-character exponent form and separated by commas, with no line end.
    // A failed write raises EInOutError.
    void ToFile(TextFile& F) const;

protected:
    TExtendedMaxMinMeanTotalSDBase* FBase;
};

class TExtendedMaxMinMeanTotalSD : public TExtendedMaxMinMeanTotalSDReadOnly
{
public:
    using TExtendedMaxMinMeanTotalSDReadOnly::TExtendedMaxMinMeanTotalSDReadOnly;

    // Count and sums 0; Min the largest finite value, Max its negative.
    void Initialise();
    void Update(Extended value);
    void Finalise();
    // Takes over the source's count, sums, mean, SD, SEM, minimum and maximum.
    void Copy(const TExtendedMaxMinMeanTotalSDReadOnly& source);
};

// Owns the data and both accessors; created initialised.
class TExtendedMaxMinMeanTotalSDContainer
    : public TVaskSimpleContainerListObjectOf<TExtendedMaxMinMeanTotalSDBase,
          TExtendedMaxMinMeanTotalSDReadOnly, TExtendedMaxMinMeanTotalSD>
{
public:
    TExtendedMaxMinMeanTotalSDContainer();
};
