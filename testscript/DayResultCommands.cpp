/*
 * Compares the analysis of a record with a file of expected numbers, one function for each script
 * command. Each command calculates the record afresh, then walks through the results and reads the
 * expected values in step with them. The file carries no labels for the code to check, so the
 * order of reads is the file format, and one read too many or too few shifts all that follow.
 * Failed checks do not stop a command: the remaining values are still read and compared, and the
 * outcomes are joined into one result.
 */
#include "testscript/DayResultCommands.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "analysis/ShiftMembers.h"
#include "testscript/CalculationCommandSupport.h"
#include "testscript/ExpectedValuesReader.h"
#include "testscript/TestScriptCalculationCommands.h"
#include "testscript/TestScriptChecks.h"

namespace {

constexpr Extended ValueTolerance = 0.001;
constexpr Extended DigitTolerance = 0.1;
constexpr int Digits = 10;

// Reads ten values, for the digits 0 to 9 in that order, and compares each with the frequency
// found.
bool CheckDigits(TTestScriptCalculation& calculation, TExpectedValuesReader& expected,
    const TNumberFrequency& frequencies, const QString& which)
{
    bool result = true;
    for (int digit = 0; digit < Digits; ++digit) {
        const Extended correct = expected.ReadReal();
        const QString label = QStringLiteral("Error: ") + which
            + QStringLiteral(" number preference for digit ") + QString::number(digit) + QStringLiteral(". ");
        // The check stands to the left of && so that it still runs after an earlier digit has
        // failed. The other way round, the first error would hide the later ones.
        result = calculation.Checks.CheckReal(label, DigitTolerance, frequencies.getFrequency(digit), correct)
            && result;
    }
    return result;
}

// Min, mean and max of one kind of diurnal variation, one line.
bool CheckVariations(TTestScriptCalculation& calculation, TExpectedValuesReader& expected,
    const TExtendedMaxMinMeanTotalSDReadOnly& variations, const QString& name)
{
    // The values go into variables in the order of the file. Reading them inside the checks would
    // tie that order to the order of the checks.
    const Extended min = expected.ReadReal();
    const Extended mean = expected.ReadReal();
    const Extended max = expected.ReadReal();
    const QString ending = name + QStringLiteral(" incorrect. ");
    TTestScriptChecks& checks = calculation.Checks;
    // Each outcome has its own variable, so all three checks run and report before they are
    // joined.
    const bool minOk =
        checks.CheckReal(QStringLiteral("Error: min ") + ending, ValueTolerance, variations.Min(), min);
    const bool meanOk =
        checks.CheckReal(QStringLiteral("Error: mean ") + ending, ValueTolerance, variations.Mean(), mean);
    const bool maxOk =
        checks.CheckReal(QStringLiteral("Error: max ") + ending, ValueTolerance, variations.Max(), max);
    return minOk && meanOk && maxOk;
}

// Reads six groups of three, 18 numbers: whole record, rest, work, day, afternoon and night. The
// text in "by" ends up in the label, as in "Error: min rest DV by predicted PEF incorrect."
bool CheckVariationsByShift(TTestScriptCalculation& calculation, TExpectedValuesReader& expected,
    const TMeanExtendedByShiftReadOnly& variations, const QString& by)
{
    bool result = CheckVariations(
        calculation, expected, variations.WholeRecord(), QStringLiteral("whole record DV") + by);
    // CheckVariations() also reads from the file, so it must stand before && result. If a failed
    // group made the next one be skipped, its three numbers would stay unread and the groups after
    // it would be compared with the wrong values.
    result =
        CheckVariations(calculation, expected, variations.Rest(), QStringLiteral("rest DV") + by) && result;
    result =
        CheckVariations(calculation, expected, variations.Work(), QStringLiteral("work DV") + by) && result;
    result = CheckVariations(calculation, expected, variations.Day(), QStringLiteral("day shift DV") + by)
        && result;
    result = CheckVariations(
                 calculation, expected, variations.Afternoon(), QStringLiteral("afternoon shift DV") + by)
        && result;
    result = CheckVariations(calculation, expected, variations.Night(), QStringLiteral("night shift DV") + by)
        && result;
    return result;
}

} // namespace

// The file holds 20 numbers, ten for the ones and then ten for the tens.
bool RunNumberPreference(TTestScriptCalculation& calculation)
{
    const auto analysis = CalculateRecord(calculation);
    TExpectedValuesReader expected(calculation.Expected);
    // Kept in a variable so that the tens are read and checked even when the ones fail.
    const bool ones =
        CheckDigits(calculation, expected, analysis->NumberFrequencies().Ones(), QStringLiteral("Ones"));
    const bool tens =
        CheckDigits(calculation, expected, analysis->NumberFrequencies().Tens(), QStringLiteral("Tens"));
    return ones && tens;
}

// The file follows the order of ScriptShifts, with four numbers for each entry of a shift's list.
bool RunAverageByDayOfPeriod(TTestScriptCalculation& calculation)
{
    const auto analysis = CalculateRecord(calculation);
    const TAverageDayOfPeriodByShift& byShift = analysis->AverageDayOfPeriod();
    TExpectedValuesReader expected(calculation.Expected);
    TTestScriptChecks& checks = calculation.Checks;
    bool result = true;
    for (TarvoShiftType shift : ScriptShifts) {
        // Picks the list that belongs to the shift; the five are passed in the same order as the
        // shifts in ScriptShifts.
        const TAverageDayOfPeriodListReadOnly& days = OfKindOfDay(
            shift, byShift.Rest(), byShift.Work(), byShift.Day(), byShift.Afternoon(), byShift.Night());
        // The number of entries comes from the analysis and not from the file. If the analysis
        // finds 6 entries where the file was written for 7, the next shift starts reading at the
        // seventh entry's values.
        for (int i = 0; i < days.Count(); ++i) {
            const TAverageDayOfPeriodReadOnly& day = *days.getByIndex(i);
            const QString ending = QString::number(i) + QStringLiteral(" in ") + ScriptShiftName(shift)
                + QStringLiteral(" shift. ");
            // All four values are taken before the first check, in the order of the file: days
            // used, mean PEF, variation by predicted, variation by record mean.
            const int32_t numDays = expected.ReadInteger();
            const Extended pef = expected.ReadReal();
            const Extended dvp = expected.ReadReal();
            const Extended dvwr = expected.ReadReal();
            // CheckInteger() takes the expected value, the actual value and then the label,
            // whereas CheckReal() takes the label first and the actual value before the expected
            // one.
            result =
                checks.CheckInteger(numDays, day.NumDays(),
                    QStringLiteral("Error: Incorrect number of days used to make average for day ") + ending)
                && result;
            result = checks.CheckReal(QStringLiteral("Error: Incorrect average PEF for day ") + ending,
                         ValueTolerance, day.Pef().Mean(), pef)
                && result;
            result =
                checks.CheckReal(
                    QStringLiteral("Error: Incorrect average Diurnal Variation by predicted PEF for day ")
                        + ending,
                    ValueTolerance, day.MeanDVP().Mean(), dvp)
                && result;
            result =
                checks.CheckReal(
                    QStringLiteral("Error: Incorrect average Diurnal Variation by whole record mean for day ")
                        + ending,
                    ValueTolerance, day.MeanDVWR().Mean(), dvwr)
                && result;
        }
    }
    return result;
}

// Reads two numbers for each analysed day and then two blocks of 18, so a record of 10 days needs
// 20 + 36 = 56 numbers.
bool RunDiurnalVariation(TTestScriptCalculation& calculation)
{
    const auto analysis = CalculateRecord(calculation);
    TExpectedValuesReader expected(calculation.Expected);
    TTestScriptChecks& checks = calculation.Checks;
    bool result = true;
    for (int i = 0; i < analysis->AverageDay().Count(); ++i) {
        // One call gives both variations of the day: P by predicted PEF and WR by the whole record
        // mean.
        const TDVTypes dv = analysis->GetPefsDV(i);
        const Extended predicted = expected.ReadReal();
        const Extended wholeRecord = expected.ReadReal();
        const QString day = QString::number(i) + QStringLiteral(". ");
        result = checks.CheckReal(
                     QStringLiteral("Error: Diurnal variation by predicted PEF incorrect for day ") + day,
                     ValueTolerance, dv.P, predicted)
            && result;
        result = checks.CheckReal(
                     QStringLiteral("Error: Diurnal variation by whole record mean incorrect for day ") + day,
                     ValueTolerance, dv.WR, wholeRecord)
            && result;
    }
    const TShiftData& shifts = analysis->AverageShift();
    // The block by predicted PEF comes first in the file, then the one by record mean. Both calls
    // stand before && result because they read as well as check.
    result = CheckVariationsByShift(
                 calculation, expected, shifts.DVsPredicted(), QStringLiteral(" by predicted PEF"))
        && result;
    result = CheckVariationsByShift(
                 calculation, expected, shifts.DVsWholeRecord(), QStringLiteral(" by whole record mean"))
        && result;
    return result;
}

bool RunAverageWorkRest(TTestScriptCalculation& calculation)
{
    const auto analysis = CalculateRecord(calculation);
    TExpectedValuesReader expected(calculation.Expected);
    // Work comes before rest in the file, the reverse of the shift order used by the other
    // commands here.
    const Extended work = expected.ReadReal();
    const Extended rest = expected.ReadReal();
    const TShiftData& shifts = analysis->AverageShift();
    // Two separate outcomes, so a wrong work mean does not keep the rest mean from being checked.
    const bool workOk =
        calculation.Checks.CheckReal(QStringLiteral("Error: Incorrect value of whole record mean work PEF. "),
            ValueTolerance, shifts.WorkPef().Mean(), work);
    const bool restOk =
        calculation.Checks.CheckReal(QStringLiteral("Error: Incorrect value of whole record mean rest PEF. "),
            ValueTolerance, shifts.RestPef().Mean(), rest);
    return workOk && restOk;
}
