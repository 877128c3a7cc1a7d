#pragma once

#include "analysis/Periods.h"
#include "analysis/PseudoDay.h"
#include "foundation/core/ExtendedMaxMinMeanTotalSD.h"
#include "foundation/core/TObject.h"

#include <cstdint>
#include <vector>

// What the "252" rebuilding needs of the analysis of its input days: whether
// it succeeded, its work and rest periods, and each day's PEF statistics.
// Day indexes address both the analysis' days and the input days.
class I252Analysis
{
public:
    virtual ~I252Analysis() = default;
    virtual bool DataValid() const = 0;
    virtual const TPeriodListReadOnly& Periods() const = 0;
    virtual const TExtendedMaxMinMeanTotalSDReadOnly& DayPef(int32_t dayIndex) const = 0;
};

// Rebuilds analysed days as "252" days: every work period becomes five days
// and every rest period two, as in a regular five-on, two-off pattern.
// Periods longer than their target are condensed into synthetic days that
// keep the average low, mean and high PEF of the days they stand for; shorter
// ones repeat their days. Only the period's days with PEF readings are used.
//
// A synthetic day holds three interpreted readings dated 00:00 on 1 January
// 1900 (L, 3M - H - L and H: the mean daily minimum, a value that makes the
// three average the mean of all readings M, and the mean daily maximum),
// copies of the wakings of its days with their date-times filled in and
// their positions -1, and copies of their event markers.
class TFTManipulation : public TObject
{
public:
    // Empties dest, gives it the input's list data with pdt252 added, and
    // fills it period by period. An analysis that is not valid raises
    // EInterpretationError "Must have valid data to perform 252 interpretation".
    void TFTManipulate(
        const TPseudoDayListReadOnly& source, TPseudoDayList& dest, const I252Analysis& analysis);

private:
    void AddPeriod(const TOnePeriod& period);
    void AddEmptyDay(TarvoShiftType shift, int32_t periodLength, const TOnePeriod& period);
    void AddCopy(int32_t dayIndex);
    // A synthetic day from the days with readings first .. last (positions in FUsed).
    void AddSynthetic(int first, int last);

    const TPseudoDayListReadOnly* FSourcelist = nullptr;
    TPseudoDayList* FDestlist = nullptr;
    const I252Analysis* CData = nullptr;
    // The day indexes of the current period's days with readings.
    std::vector<int32_t> FUsed;
};
