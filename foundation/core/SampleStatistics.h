#pragma once

#include "foundation/core/RealNumbers.h"

#include <cstdint>

// Normal-theory bounds around a mean, for an accessor class Derived that
// offers Mean(), SD() and SEM(). The multipliers are the exact decimal
// constants 1.96, 2.57, 3.39 (times the SEM) and 1.96, 1.645 (times the SD).
template <class Derived> class TNormalBounds
{
public:
    Extended UpperSEM() const { return mean() + sem(); }
    Extended LowerSEM() const { return mean() - sem(); }
    Extended Upper95SEMNormal() const { return mean() + 1.96L * sem(); }
    Extended Lower95SEMNormal() const { return mean() - 1.96L * sem(); }
    Extended Upper99SEMNormal() const { return mean() + 2.57L * sem(); }
    Extended Lower99SEMNormal() const { return mean() - 2.57L * sem(); }
    Extended Upper999SEMNormal() const { return mean() + 3.39L * sem(); }
    Extended Lower999SEMNormal() const { return mean() - 3.39L * sem(); }
    Extended Upper95SDNormal() const { return mean() + 1.96L * sd(); }
    Extended Lower95SDNormal() const { return mean() - 1.96L * sd(); }
    Extended Upper90SDNormal() const { return mean() + 1.645L * sd(); }
    Extended Lower90SDNormal() const { return mean() - 1.645L * sd(); }

private:
    Extended mean() const { return static_cast<const Derived&>(*this).Mean(); }
    Extended sd() const { return static_cast<const Derived&>(*this).SD(); }
    Extended sem() const { return static_cast<const Derived&>(*this).SEM(); }
};

// The sample standard deviation and standard error of the mean from a count,
// a total and a sum of squares: both 0 for fewer than two values or when the
// variance comes out negative by rounding.
struct TSpread
{
    Extended sd = 0;
    Extended sem = 0;
};
// totalSquared is the square of the total, formed exactly by the caller.
TSpread SampleSpread(int32_t count, Extended totalSquared, Extended sumOfSquares);
