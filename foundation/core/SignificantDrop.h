#pragma once

#include "foundation/core/RealNumbers.h"

class TOneWayAnovaReadOnly;

// The significant-drop test of the hourly PEF graphs: a work mean lies
// significantly below the rest mean when it is lower by more than Drop, the
// least significant difference over the one-way analysis of variance of the
// rest days.
class TSignificantDropTest
{
public:
    // The test at level prob; the analysis must have within-groups degrees of
    // freedom (withindf() above 0) and outlive the test.
    TSignificantDropTest(const TOneWayAnovaReadOnly& restAnova, Extended prob);

    // The Student t whose two-tailed probability, with the analysis's
    // within-groups degrees of freedom, is 2 * (1 - prob).
    Extended TStat() const { return FTStat; }
    // For nWork work days against nRest rest days:
    // TStat * sqrt(1 / nWork + 1 / nRest) * sqrt(the within-groups mean square).
    Extended Drop(Extended nWork, Extended nRest) const;

private:
    const TOneWayAnovaReadOnly& FRestAnova;
    Extended FTStat;
};
