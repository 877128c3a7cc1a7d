/*
 * Computes the least significant difference between two means: the critical t is fixed at
 * construction, while the within-groups mean square is read again at each Drop.
 */
#include "foundation/core/SignificantDrop.h"

#include "foundation/core/Distributions.h"
#include "foundation/core/OneWayAnova.h"

#include <cmath>

TSignificantDropTest::TSignificantDropTest(const TOneWayAnovaReadOnly& restAnova, Extended prob)
    : FRestAnova(restAnova)
    , FTStat(StudentTCriticalValue(2 * (1 - prob), restAnova.withindf()))
{ }

Extended TSignificantDropTest::Drop(Extended nWork, Extended nRest) const
{
    return FTStat * std::sqrt(1 / nWork + 1 / nRest) * std::sqrt(FRestAnova.withinms());
}
