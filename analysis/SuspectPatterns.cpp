/*
 * Looks for temporary dips in the daily means. Analyse draws a moving four-day mean line and
 * simplifies it, then FindPatterns turns each remaining point that is not above the record's mean
 * into a start, middle and end day, held at the same position of three parallel vectors.
 * Description reads dates through the day list pointer kept by Analyse, so that list must outlive
 * its use here.
 */
#include "analysis/SuspectPatterns.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/RealNumbers.h"
#include "record/DMYDates.h"

#include <algorithm>
#include <memory>

void TTarvoSuspectPatternAnalysis::Analyse(const TSuspectPatternInput& input)
{
    FDays = input.days;
    Extended tolerance = 1.96L * input.dailyMeansSD;
    // Only a positive difference widens the tolerance: an SD of 10 gives 19.6, or 34.6 with a
    // difference of 15, and still 19.6 with -5.
    if (input.restMinusWork > 0)
        tolerance += input.restMinusWork;
    FSimplifier.setTolerance(static_cast<float>(tolerance));

    TVaskFloatPointList& line = FMeanDaysLine.Editable();
    line.Clear();
    const int days = static_cast<int>(input.dailyMeans.size());
    for (int i = 0; i + Window <= days; ++i) {
        bool allRead = true;
        Extended sum = 0;
        for (int k = i; k < i + Window; ++k) {
            allRead = allRead && input.dailyCounts[k] > 0;
            sum += input.dailyMeans[k];
        }
        // A window holding a day without readings is skipped, because that day's mean of 0 would
        // feign a trough.
        if (allRead && sum != 0)
            line.Add(std::make_unique<TVaskFloatPointContainer>(i, sum / Window));
    }
    FSimplifier.SmoothLine(line.Locked());
    FindPatterns(input);
}

void TTarvoSuspectPatternAnalysis::FindPatterns(const TSuspectPatternInput& input)
{
    FStartIndexes.clear();
    FMiddleIndexes.clear();
    FEndIndexes.clear();
    const Extended L = input.readingsMean - 1.96L * input.readingsSEM;
    const std::vector<Extended>& means = input.dailyMeans;
    const int days = static_cast<int>(means.size());
    const TVaskFloatPointListReadOnly& troughs = SimplifiedLine();
    for (int p = 0; p < troughs.Count(); ++p) {
        const TVaskFloatPointReadOnly& point = troughs.getPointReadOnly(p);
        if (point.Y() > input.readingsMean)
            continue;
        // A window starting at day 5 covers days 5 to 8 and gives 7 as its middle.
        const int middle = static_cast<int>(Round(point.X() + Window / 2.0L));
        FMiddleIndexes.push_back(middle);

        int start = 0;
        // Walks back to the nearest two adjacent days above L and starts just after them: days 3
        // and 4 give 5. Without such a pair the pattern starts at day 0.
        for (int c = middle; c >= 1; --c) {
            if (means[c] > L && means[c - 1] > L) {
                start = std::min(c + 1, days - 1);
                break;
            }
        }
        FStartIndexes.push_back(start);

        int end = days - 1;
        for (int v = middle; v <= days - 2; ++v) {
            if (means[v] > L && means[v + 1] > L) {
                end = std::max(v - 1, 0);
                break;
            }
        }
        FEndIndexes.push_back(end);
    }
}

QString TTarvoSuspectPatternAnalysis::Description(int i) const
{
    // Before the first analysis Count is 0, so this also keeps the null FDays from being used.
    if (i < 0 || i >= Count())
        throw ERangeError();
    return QStringLiteral("Possible infection from ")
        + DateToDMYString(FDays->getPseudoDayReadOnly(FStartIndexes[i]).StartDT()) + QStringLiteral(" to ")
        + DateToDMYString(FDays->getPseudoDayReadOnly(FEndIndexes[i]).EndDT());
}
