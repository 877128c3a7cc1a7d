#pragma once

#include "analysis/LineSimplification.h"
#include "analysis/PseudoDay.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/TObject.h"

#include <QString>

#include <vector>

// What the suspect-pattern search reads of a finished analysis.
struct TSuspectPatternInput
{
    // The analysed days, for the dates of the descriptions.
    const TPseudoDayListReadOnly* days = nullptr;
    // Per analysed day: its mean PEF (0 without readings) and its readings.
    std::vector<Extended> dailyMeans;
    std::vector<int> dailyCounts;
    // SD of the daily means over the days with readings.
    Extended dailyMeansSD = 0;
    // Rest mean minus work mean of the record.
    float restMinusWork = 0;
    // Mean and standard error of the mean of all readings.
    Extended readingsMean = 0;
    Extended readingsSEM = 0;
};

// Stretches of days that look like a transient fall of PEF unrelated to
// work: troughs of the four-day mean line below the record's mean, widened
// to the nearest pairs of days above the lower 95 % bound of the mean. A
// pattern's start may lie after its end when the trough day and its
// neighbour are themselves above that bound.
class TTarvoSuspectPatternAnalysis : public TObject
{
public:
    static constexpr int Window = 4;

    void Analyse(const TSuspectPatternInput& input);

    // x = first day of a four-day window, y = the window's mean PEF.
    const TVaskFloatPointListReadOnly& MeanDaysLine() const { return FMeanDaysLine.Locked(); }
    const TVaskFloatPointListReadOnly& SimplifiedLine() const { return FSimplifier.SmoothedLine(); }
    float Tolerance() const { return FSimplifier.Tolerance(); }
    const std::vector<int>& StartIndexes() const { return FStartIndexes; }
    const std::vector<int>& MiddleIndexes() const { return FMiddleIndexes; }
    const std::vector<int>& EndIndexes() const { return FEndIndexes; }
    int Count() const { return static_cast<int>(FMiddleIndexes.size()); }

    // "Possible infection from dd/mm/yyyy to dd/mm/yyyy"; an index outside
    // the patterns raises ERangeError.
    QString Description(int i) const;

private:
    void FindPatterns(const TSuspectPatternInput& input);

    const TPseudoDayListReadOnly* FDays = nullptr;
    TVaskFloatPointListContainer FMeanDaysLine;
    TPeakTroughLineSimplification FSimplifier;
    std::vector<int> FStartIndexes;
    std::vector<int> FMiddleIndexes;
    std::vector<int> FEndIndexes;
};
