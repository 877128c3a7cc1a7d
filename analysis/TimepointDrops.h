#pragma once

#include "foundation/core/RealNumbers.h"
#include "foundation/core/VaskTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class TAveragePefByHourFromWakingReadOnly;
class TAveragePefByHourReadOnly;
class TOneWayAnovaReadOnly;
struct TTimepointScalars;

// The marking of significant drops that the two timepoint tests make on a working curve against
// the rest curve, by clock (twelve bins) and from waking (as many steps as the readings need)
// alike. A bin is compared where both curves hold ComparableBinReadings readings in it; k
// compared bins are tested at the level 0.95 to the power 1/k, so that all of them together
// hold at 0.95, with the least significant difference over the rest days' analysis of variance
// (foundation/core/SignificantDrop.h). A working mean below the rest mean by more than the
// required drop is a significant drop. The four tests differ only in the rules below.

// The test, which also says where its results go among the working curve's.
enum class TTimepointTest {
    // One required drop for every compared bin, from the numbers of distinct days that
    // contributed to any of them (TProb, TStat, Drop, NumDrops, WakeDropsOnly, TimepointPositive).
    First,
    // A required drop for each compared bin, from the numbers of days that contributed to that
    // bin (the Timepointv2 results).
    Second,
};

// Which bins may be compared.
enum class TComparedBins {
    // From the later of the two curves' first adequate bins (StartIndex) to the earlier of their
    // last ones (EndIndex).
    AdequateOverlap,
    // Every bin of the curves (the second test by clock).
    All,
};

// Which drops count as drops at waking, and how they decide WakeDropsOnly. Where they are judged,
// the test is positive when a drop lies elsewhere (WakeDropsOnly tsNo), else on any drop.
enum class TWakingDrops {
    // Not judged (the second test).
    NotJudged,
    // By clock: a bin whose hour span holds the modal waking hour of the rest or of the working
    // days; WakeDropsOnly is tsYes when the first drop lies in such a bin and no other follows.
    FirstDropInModalWakingBin,
    // From waking: a step up to either curve's first adequate step; each drop decides anew, so
    // the last one settles WakeDropsOnly.
    LastDropUpToFirstAdequateStep,
};

struct TDropMarkingRules
{
    TTimepointTest test = TTimepointTest::First;
    // The lowest bin compared: 1 where the waking step never is (the second test from waking).
    int firstBin = 0;
    TComparedBins bins = TComparedBins::AdequateOverlap;
    TWakingDrops waking = TWakingDrops::NotJudged;
    // The modal waking hours of the rest and of the working days, for FirstDropInModalWakingBin.
    std::array<int32_t, 2> modalWakingHours{};
};

// How far a test got: it stops with no result when the rest analysis has no groups or no bin can
// be compared, and with the level alone when the analysis has no within-groups degrees of freedom.
enum class TDropMarking {
    Stopped,
    LevelOnly,
    Marked,
};

// What a test found.
struct TDropMarks
{
    TDropMarking reached = TDropMarking::Stopped;
    Extended level = 0;
    Extended tStat = 0;
    // The required drop of the first test.
    Extended drop = 0;
    // The bins compared, ascending.
    std::vector<int> compared;
    // Once marked, one entry per bin up to the last bin that could be compared: tsYes for a drop,
    // tsNo for a compared bin without one, tsNotSure elsewhere.
    std::vector<T3S> flags;
    // Once marked by the second test, the same entries: the drop each compared bin required, -1
    // elsewhere.
    std::vector<Extended> required;
    int32_t drops = 0;
    T3S wakeDropsOnly = tsNotSure;
    T3S positive = tsNotSure;

    // The flag of a bin, tsNotSure beyond the list.
    T3S Flag(int bin) const;
};

// Compares the working curve with the rest curve over the rest analysis given.
TDropMarks MarkDrops(const TAveragePefByHourReadOnly& rest, const TAveragePefByHourReadOnly& work,
    const TOneWayAnovaReadOnly& restAnova, const TDropMarkingRules& rules);
TDropMarks MarkDrops(const TAveragePefByHourFromWakingReadOnly& rest,
    const TAveragePefByHourFromWakingReadOnly& work, const TOneWayAnovaReadOnly& restAnova,
    const TDropMarkingRules& rules);

// Puts what a test found into the scalar results of that test: the level once the test got
// that far, the others once it marked the bins; the rest stay as they are.
void SetTimepointScalars(TTimepointScalars& scalars, TTimepointTest test, const TDropMarks& marks);
