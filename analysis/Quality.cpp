/*
 * Grades how well an analysed record supports its conclusions and words the reasons. One call of
 * CheckQuality does the work: it flags each period, then each complex from its periods' flags,
 * derives the rounding and slope remarks, and grades four shifts separately for the ABC score and
 * the timepoint test. The results stay in the object for the getters. ChooseWorkShiftToReport
 * stands apart and ranks three shifts from figures passed in.
 */
#include "analysis/Quality.h"

#include "foundation/core/NumberConversions.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/core/NumericRoutines.h"
#include "foundation/core/StringRoutines.h"
#include "record/DMYDates.h"
#include "record/ReadingTypes.h"

namespace {

Extended Share(const std::array<Extended, 10>& shares, std::initializer_list<int> digits)
{
    Extended total = 0;
    for (int d : digits)
        total += shares[d];
    return total;
}

} // namespace

TTarvoQuality::TTarvoQuality() = default;

void TTarvoQuality::RequireCalculated() const
{
    if (!FQualityCalculated)
        throw EQualityNotCalculated(
            QStringLiteral("Requesting quality information before calling CheckQuality"));
}

// Joins reasons in the statement, which is a bare chain of reasons until CheckQuality wraps it in
// a sentence. Each reason has to begin with a space, as none is added here.
void TTarvoQuality::AppendReason(const QString& reason)
{
    if (!FTarvo2QualityStatement.isEmpty())
        FTarvo2QualityStatement += QStringLiteral(" and");
    FTarvo2QualityStatement += reason;
}

// Records days with fewer than 4 readings, index and date span in parallel, and fails when they
// exceed a quarter of the days. 2 short days of 8 give 0.25 and pass; 3 of 8 give 0.375 and fail.
bool TTarvoQuality::CheckReadingsPerDay(const TQualityInput& input)
{
    const int days = static_cast<int>(input.readingsPerDay.size());
    for (int i = 0; i < days; ++i) {
        if (input.readingsPerDay[i] < 4) {
            FThreeReadingIndices.push_back(i);
            const TPseudoDayReadOnly& day = input.days->getPseudoDayReadOnly(i);
            FThreeReadingStrings.append(DMYSpanString(day.StartDT(), day.EndDT()));
        }
    }
    if (days == 0)
        return false;
    if (static_cast<Extended>(FThreeReadingIndices.size()) / days > 0.25L) {
        AppendReason(QStringLiteral(
            " there are not at least 4 readings per (interpreted) day on at least 75% of days"));
        return false;
    }
    return true;
}

// A working period is valid with a Length above 2, any other period at every length. The flag is
// written into the caller's list, where CheckComplexes reads it, so this has to run first.
void TTarvoQuality::CheckPeriods(const TQualityInput& input)
{
    TPeriodList& periods = *input.periods;
    for (int i = 0; i < periods.Count(); ++i) {
        TOnePeriod& p = periods.getByIndex(i);
        const bool valid = p.Working() != tsYes || p.Length() > 2;
        p.setQuality(valid);
        if (!valid)
            FInvalidPeriodStrings.append(DMYSpanString(p.StartDT(), p.EndDT()));
    }
}

// Finds the longest run of valid complexes in which each begins with the middle period of the one
// before. A run from the first complex counts 1, 2, 3 and passes with three; one that begins after
// a break in that overlap counts 0, 1, 2, 3 and needs four.
bool TTarvoQuality::CheckComplexes(const TQualityInput& input)
{
    TComplexList& complexes = *input.complexes;
    int run = 0;
    int maxRun = 0;
    for (int k = 0; k < complexes.Count(); ++k) {
        TOneComplex& c = complexes.getByIndex(k);
        const bool valid = c.getPeriodObject(0).Quality() && c.getPeriodObject(1).Quality()
            && c.getPeriodObject(2).Quality();
        c.setQuality(valid);
        if (valid) {
            // A valid complex that does not continue the previous one starts
            // the run again at 0.
            if (k == 0 || c.getPeriod(0) == complexes.getByIndex(k - 1).getPeriod(1))
                maxRun = std::max(maxRun, ++run);
            else
                run = 0;
        } else {
            run = 0;
            FInvalidComplexStrings.append(
                DMYSpanString(c.getPeriodObject(0).StartDT(), c.getPeriodObject(2).EndDT()));
        }
    }
    if (maxRun < 3) {
        AppendReason(QStringLiteral(
            " there are less than 3 consecutive complexes with work periods 3 days long or more"));
        return false;
    }
    return true;
}

// The fewer days there are, the more readings per day are asked for. With 15 shift days, 8 rest
// days need a mean of 4.5 and 5 rest days need 6.5; 20 shift days with 4 rest days fall to the
// last tier and need 7.5.
void TTarvoQuality::GradeABC(const TQualityInput& input, TQualityShift shift)
{
    const Extended s = input.shiftDays[shift];
    const Extended r = input.restDays;
    const Extended m = input.meanReadingsPerDay;
    QString reason;
    if (s >= 15 && r >= 8) {
        if (m < 4.5L)
            reason = QStringLiteral("there are less than 5 readings per day");
    } else if (s >= 15 && r >= 5) {
        if (m < 6.5L)
            reason = QStringLiteral("there are less than 7 readings per day");
    } else if (s >= 8 && r >= 3) {
        if (m < 7.5L)
            reason = QStringLiteral("there are less than 8 readings per day");
    } else {
        reason = QStringLiteral("there are less than 3 rest days or less than 8 day shift days.");
    }
    TABCQuality& grade = FABC[shift];
    grade.FQuality = reason.isEmpty();
    grade.FQualityStatement = grade.FQuality
        ? QStringLiteral("The data is of optimal quality for the ABC score")
        : QStringLiteral("The record is of suboptimal quality for the ABC score because ") + reason;
}

// Withholds the test result when either condition fails and gives the reasons in its place. Waking
// hours may differ by 2 at most: 6 against 8 is accepted, 6 against 9 is not.
void TTarvoQuality::GradeTimepoint(const TQualityInput& input, TQualityShift shift)
{
    const TQualityInput::TTimepoint& t = input.timepoint[shift];
    TTimepointQuality& grade = FTimepoint[shift];
    grade.FStatement.clear();
    QStringList reasons;
    if (t.comparedBins < 4)
        reasons.append(QStringLiteral("number of readings"));
    if (std::abs(input.restModalWakingHour - t.modalWakingHour) > 2)
        reasons.append(QStringLiteral("waking time differences"));
    grade.FQuality = reasons.isEmpty();
    if (grade.FQuality) {
        switch (t.result) {
        case tsYes:
            grade.FStatement = QStringLiteral("Positive (%1)").arg(t.drops);
            break;
        case tsNo:
            grade.FStatement = QStringLiteral("Negative");
            break;
        case tsNotSure:
            grade.FStatement = QStringLiteral("Not Sure (%1)").arg(t.drops);
            break;
        }
        grade.FQualityStatement = QStringLiteral("The data is of optimal quality for timepoint analysis");
    } else {
        grade.FStatement = JoinAsSentence(QStringLiteral("Timepoint analysis not available due to "),
            QStringLiteral("."), QStringLiteral(" and "), reasons);
        grade.FQualityStatement =
            JoinAsSentence(QStringLiteral("The data is of suboptimal quality for timepoint analysis due to "),
                QStringLiteral("."), QStringLiteral(" and "), reasons);
    }
}

void TTarvoQuality::CheckQuality(const TQualityInput& input)
{
    // The checks below append to these, so a repeated call would otherwise keep the entries of the
    // previous one.
    FThreeReadingIndices.clear();
    FThreeReadingStrings.clear();
    FInvalidPeriodStrings.clear();
    FInvalidComplexStrings.clear();
    FTarvo2QualityStatement.clear();

    FSlope = 0;
    if (input.readings->Count() > 1) {
        Extended intercept = 0;
        input.readings->getLinearRegression(FSlope, intercept);
    }

    // Both results are taken before they are combined, so that a failed first check does not skip
    // the second one with its flags and its reason.
    const bool readingsPerDay = CheckReadingsPerDay(input);
    CheckPeriods(input);
    const bool complexes = CheckComplexes(input);
    FTarvo2Quality = readingsPerDay && complexes;

    FRounding50 = false;
    FRounding25 = false;
    // Readings rounded to 50 end in 00 or 50, those rounded to 25 also in 25 or 75. Multiples of
    // 50 would pass the wider test as well, so the narrower one is tried first and at most one
    // flag is set.
    if (Share(input.ones, {0, 5}) > 0.95L) {
        if (Share(input.tens, {0, 5}) > 0.95L)
            FRounding50 = true;
        else if (Share(input.tens, {0, 2, 5, 7}) > 0.95L)
            FRounding25 = true;
    }

    FTarvo2QualityStatement = FTarvo2Quality
        ? QStringLiteral("The data is of optimal quality for Tarvo2 analysis.")
        : QStringLiteral("The data is of suboptimal quality for Tarvo 2 analysis because")
            + FTarvo2QualityStatement
            + QStringLiteral(". This reduces the sensitivity and specificty to 64% and 83% respectively.");

    // Tests the slope as it would be printed: one that the format rounds to 0 gives an empty
    // statement, not a remark about a slope of 0.
    const QString slope = Format(ReadingTypeFormat(input.readingType), {FSlope});
    FSlopeStatement = StrToFloat(slope) == 0 ? QString()
                                             : QStringLiteral("The record is sloping at ") + slope + u' '
            + ReadingTypeUnits(input.readingType) + QStringLiteral(" per day.");

    if (FRounding50)
        FNumPrefStatement =
            QStringLiteral("Tarvo thinks that this record has been rounded to the nearest 50.");
    else if (FRounding25)
        FNumPrefStatement =
            QStringLiteral("Tarvo thinks that this record has been rounded to the nearest 25.");
    else
        FNumPrefStatement.clear();

    for (int s = 0; s < QualityShiftCount; ++s) {
        GradeABC(input, static_cast<TQualityShift>(s));
        GradeTimepoint(input, static_cast<TQualityShift>(s));
    }
    // Set last, so that a first call that throws midway leaves the getters refusing.
    FQualityCalculated = true;
}

const QString& TTarvoQuality::Tarvo2QualityStatement() const
{
    RequireCalculated();
    return FTarvo2QualityStatement;
}

const QString& TTarvoQuality::SlopeStatement() const
{
    RequireCalculated();
    return FSlopeStatement;
}

const QString& TTarvoQuality::NumPrefStatement() const
{
    RequireCalculated();
    return FNumPrefStatement;
}

bool TTarvoQuality::Tarvo2Quality() const
{
    RequireCalculated();
    return FTarvo2Quality;
}

bool TTarvoQuality::Rounding50() const
{
    RequireCalculated();
    return FRounding50;
}

bool TTarvoQuality::Rounding25() const
{
    RequireCalculated();
    return FRounding25;
}

bool TTarvoQuality::Fabrication() const
{
    RequireCalculated();
    return FFabrication;
}

const QStringList& TTarvoQuality::ThreeReadingDates() const
{
    RequireCalculated();
    return FThreeReadingStrings;
}

const std::vector<int>& TTarvoQuality::ThreeReadingIndices() const
{
    RequireCalculated();
    return FThreeReadingIndices;
}

const QStringList& TTarvoQuality::InvalidPeriod() const
{
    RequireCalculated();
    return FInvalidPeriodStrings;
}

const QStringList& TTarvoQuality::InvalidComplex() const
{
    RequireCalculated();
    return FInvalidComplexStrings;
}

const TABCQuality& TTarvoQuality::ABC(TQualityShift shift) const
{
    RequireCalculated();
    return FABC[shift];
}

const TTimepointQuality& TTarvoQuality::Timepoint(TQualityShift shift) const
{
    RequireCalculated();
    return FTimepoint[shift];
}

// The base outweighs the share of readings, which stays within 0 to 1 while no shift has more than
// workReadings. Timepoint alone with 10 of 60 readings scores 1.17 and beats 50 of 60 with nothing
// positive, at 0.83.
TarvoShiftType ChooseWorkShiftToReport(int workReadings, const std::array<TShiftReportScore, 3>& shifts)
{
    if (workReadings == 0)
        return osDay;
    std::array<Extended, 3> scores{};
    for (size_t k = 0; k < shifts.size(); ++k) {
        const TShiftReportScore& s = shifts[k];
        const int base = s.timepointPositive && s.abcPositive ? 3
            : s.abcPositive                                   ? 2
            : s.timepointPositive                             ? 1
                                                              : 0;
        scores[k] = base + static_cast<Extended>(s.readings) / workReadings;
    }
    static constexpr std::array<TarvoShiftType, 3> order{osDay, osAfternoon, osNight};
    return order[IndexOfMaxValue(scores)];
}
