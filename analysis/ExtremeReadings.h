#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/TObject.h"
#include "record/SpirometryInterpretedReading.h"
#include "record/SpirometryItemReferences.h"
#include "record/TarvoEnumerations.h"

#include <QString>

// The interpreted readings of an analysis that lie outside the reading
// limits. The list refers to items that the analysis' days own and is valid
// while the analysis lives.
class TTarvoExtremeReadings : public TObject
{
public:
    struct TStatusBreakdown
    {
        int unchecked = 0;
        int good = 0;
        int suspect = 0;
        int bad = 0;
        int created = 0;
    };

    const TSpirometryItemReadOnlyObjectListReadOnly& Locked() const { return FList.Locked(); }
    int Count() const { return FList.Locked().Count(); }
    // Outside the list raises the list's index error.
    const TSpirometryInterpretedReadingReadOnly& getByIndex(int i) const;

    float LowerReadingLimit() const { return FLowerReadingLimit; }
    float UpperReadingLimit() const { return FUpperReadingLimit; }
    void setLimits(float lower, float upper);

    void Clear() { FList.Editable().Clear(); }
    // Keeps the interpreted reading when it is below the lower or above the
    // upper limit.
    void CheckReading(TSpirometryContainer* reading);

    // The index of the first listed reading later than after; when none is
    // later, 0 (navigation wraps) or -1 for an empty list.
    int NextReading(TDateTime after) const;
    // Readings the interpretation created count as created; the others by
    // the check status of the reading they were taken from.
    TStatusBreakdown StatusBreakdown() const;
    // Empty when every listed reading is good or created; otherwise one
    // sentence counting the outlying readings and the bad and suspect ones.
    QString ConciseStatement() const;

private:
    TSpirometryItemReadOnlyObjectListContainer FList;
    float FLowerReadingLimit = 0;
    float FUpperReadingLimit = 0;
};

// The report's sentence on the limits of outlying readings. lower and upper
// are the limits in use; handLower and handUpper the entered limits (0 =
// none entered); lower95 and upper95 the readings' mean -/+ 1.96 SD. Values
// in the reading type's format and unit.
QString ExtremeValueRangeExplanation(KDFReadingType readingType, Extended lower, Extended upper,
    float handLower, float handUpper, Extended lower95, Extended upper95);
