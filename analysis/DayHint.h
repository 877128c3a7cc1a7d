#pragma once

#include "analysis/PseudoDayTypes.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/VaskTypes.h"
#include "record/TarvoEnumerations.h"

#include <QString>

#include <optional>
#include <vector>

// The facts the hint text of one analysed day is written from, gathered by
// the day itself (times of the items its wakings point at already looked up).
struct TDayHintWaking
{
    // The wake-up's time; absent when neither its item nor a stored time is known.
    std::optional<TDateTime> WakeUp;
    bool WRExists = false;
    T3S CreatedWR = tsNotSure;
    float WakingReading = 0;
    // The waking reading's time; absent when unknown.
    std::optional<TDateTime> ReadingTime;
    T3S WRAtWork = tsNotSure;
};

struct TDayHintFacts
{
    TPseudoDayTypes DayTypes;
    KDFReadingType ReadingType = ortPEF;
    TDateTime StartDT = 0;
    TDateTime EndDT = 0;
    TarvoShiftType Shift = osBlank;
    bool Excluded = false;
    std::vector<TDayHintWaking> Wakings;
    int DaySequence = 0;
    int TFTPeriodLength = 0;
    int TFTDaysUsed = 0;
    // The texts of the comments overlapping the day; absent when none does.
    std::optional<QString> Comments;
};

// The hint text of a day, parts separated by carriage returns: its span, the
// shift, the exclusion, every wake-up with its waking reading, the pattern
// of the day interpreter, the "252" period and the comments.
QString DescribeDayHint(const TDayHintFacts& day);
