/*
 * Compares the hourly PEF curves of a calculated record with the numbers in a test script's
 * expected file, shift by shift. Each command calculates the record, puts a TExpectedValuesReader
 * on the expected file and walks the shifts in a fixed order, so the file must list its values in
 * exactly the order of the loops. A mismatch makes the result false without ending the walk, so
 * one run reports the later differences too. Malformed input or a file that ends early raises out
 * of the command instead.
 */
#include "testscript/HourlyCurveCommands.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "analysis/ShiftMembers.h"
#include "testscript/CalculationCommandSupport.h"
#include "testscript/ExpectedValuesReader.h"
#include "testscript/TestScriptCalculationCommands.h"
#include "testscript/TestScriptChecks.h"

namespace {

constexpr Extended ValueTolerance = 0.001;
constexpr int ClockBins = 12;

// Hands the lookups for all five kinds of day to OfKindOfDay together with the shift. startOrEnd
// is 0 for the start of work and 1 for its end.
const TIntegerMaxMinModeTotalReadOnly& WorkTimes(
    const TModeWorkTimesByShift& times, TarvoShiftType shift, int startOrEnd)
{
    return OfKindOfDay(shift, times.getRest(startOrEnd), times.getWork(startOrEnd), times.getDay(startOrEnd),
        times.getAfternoon(startOrEnd), times.getNight(startOrEnd));
}

QString ShiftEnding(TarvoShiftType shift)
{
    return ScriptShiftName(shift) + QStringLiteral(" shift. ");
}

// "00:30 and 02:30"; the last bin ends at endHour 0 or 24 as the label wants.
QString BinHours(int bin, int endHour)
{
    // Bin 11 starts at 2 * 11 = 22; with endHour 0 its label reads "22:30 and 00:30", with 24 it
    // reads "22:30 and 24:30".
    return TwoDigitHour(2 * bin) + QStringLiteral(":30 and ") + TwoDigitHour(endHour) + QStringLiteral(":30");
}

QString StepHours(int step)
{
    return QString::number(2 * step) + QStringLiteral(" and ") + QString::number(2 * step + 2)
        + QStringLiteral(" hours for ");
}

// Reads min, mode and max, in that order, before anything is checked, so the reader stands at the
// next line whatever the checks give. CheckInteger takes the expected value before the calculated
// one, the reverse of CheckReal.
bool CheckWorkTimes(TTestScriptCalculation& calculation, TExpectedValuesReader& expected,
    const TIntegerMaxMinModeTotalReadOnly& times, const QString& which, TarvoShiftType shift)
{
    const int32_t min = expected.ReadInteger();
    const int32_t mode = expected.ReadInteger();
    const int32_t max = expected.ReadInteger();
    expected.Readln();
    const QString ending = QStringLiteral(" work time for ") + ShiftEnding(shift);
    TTestScriptChecks& checks = calculation.Checks;
    // Each check has its own variable because joining the calls directly with && would stop at the
    // first mismatch and leave the others unreported.
    const bool minOk =
        checks.CheckInteger(min, times.Min(), QStringLiteral("Error: Incorrect min ") + which + ending);
    const bool modeOk =
        checks.CheckInteger(mode, times.Mode(), QStringLiteral("Error: Incorrect mode ") + which + ending);
    const bool maxOk =
        checks.CheckInteger(max, times.Max(), QStringLiteral("Error: Incorrect max ") + which + ending);
    return minOk && modeOk && maxOk;
}

} // namespace

bool RunAverageHour(TTestScriptCalculation& calculation)
{
    const auto analysis = CalculateRecord(calculation);
    const TAveragePefByHourByShiftReadOnly& hours = analysis->AverageHour();
    TExpectedValuesReader expected(calculation.Expected);
    bool result = true;
    for (TarvoShiftType shift : ScriptShifts) {
        const TModeWorkTimesByShift& times = hours.ModeWorkTimes();
        // The check stands left of && so that it still runs, and still reads its line, after an
        // earlier failure. The other way round, the skipped reads would leave later values
        // compared with the wrong numbers.
        result =
            CheckWorkTimes(calculation, expected, WorkTimes(times, shift, 0), QStringLiteral("start"), shift)
            && result;
        result =
            CheckWorkTimes(calculation, expected, WorkTimes(times, shift, 1), QStringLiteral("end"), shift)
            && result;
        const TAveragePefByHourReadOnly& curve = hours.Curve(shift);
        for (int bin = 0; bin < ClockBins; ++bin) {
            const Extended correct = expected.ReadReal();
            const QString label = QStringLiteral("Error: Incorrect Average PEF between ")
                + BinHours(bin, (2 * bin + 2) % 24) + QStringLiteral(" for ") + ShiftEnding(shift);
            result = calculation.Checks.CheckReal(label, ValueTolerance, curve.getPEF(bin).Mean(), correct)
                && result;
        }
        // Drops whatever follows the twelfth mean, so that the next shift's start times are read
        // from a fresh line.
        expected.Readln();
    }
    return result;
}

bool RunAverageHourAreas(TTestScriptCalculation& calculation)
{
    const auto analysis = CalculateRecord(calculation);
    const TAveragePefByHourByShiftReadOnly& hours = analysis->AverageHour();
    TExpectedValuesReader expected(calculation.Expected);
    TTestScriptChecks& checks = calculation.Checks;
    bool result = true;
    // ReadReal skips line ends and this loop never calls Readln, so the areas may be spread over
    // lines freely, but an extra number would be taken as the next bin's area.
    for (TarvoShiftType shift : ScriptShifts) {
        const TAveragePefByHourReadOnly& curve = hours.Curve(shift);
        for (int bin = 0; bin < ClockBins; ++bin) {
            const Extended correct = expected.ReadReal();
            const QString label = QStringLiteral("Error: Incorrect Area for ") + BinHours(bin, 2 * bin + 2)
                + QStringLiteral(" for ") + ShiftEnding(shift);
            result = checks.CheckReal(label, ValueTolerance, curve.getArea(bin), correct) && result;
        }
    }
    for (TarvoShiftType shift : ScriptWorkShifts) {
        const TAreaDifferences& areas = hours.RestAreas(shift);
        const QString name = ScriptShiftName(shift);
        const Extended total = expected.ReadReal();
        result = checks.CheckReal(QStringLiteral("Error: Incorrect total area between ") + name
                         + QStringLiteral(" and rest."),
                     ValueTolerance, areas.TotalArea(), total)
            && result;
        // The total has been read just before, so a shift takes 1 + 12 = 13 numbers here; the
        // Readln after the loop then drops the rest of the line.
        for (int bin = 0; bin < ClockBins; ++bin) {
            const Extended correct = expected.ReadReal();
            const QString label = QStringLiteral("Error: Incorrect Area between ") + name
                + QStringLiteral(" and rest  for ") + BinHours(bin, 2 * bin + 2) + QStringLiteral(".");
            result = checks.CheckReal(label, ValueTolerance, areas.getArea(bin), correct) && result;
        }
        expected.Readln();
    }
    return result;
}

bool RunAverageHourFromWaking(TTestScriptCalculation& calculation)
{
    const auto analysis = CalculateRecord(calculation);
    const TAveragePefByHourFromWakingByShiftReadOnly& hours = analysis->AverageHourFromWake();
    TExpectedValuesReader expected(calculation.Expected);
    bool result = true;
    for (TarvoShiftType shift : ScriptShifts) {
        const TAveragePefByHourFromWakingReadOnly& curve = hours.Curve(shift);
        // The calculated StepCount, not a line end, decides how many numbers are read for a shift.
        // The file must hold exactly that many, because a missing or extra one displaces the
        // values after it.
        for (int step = 0; step < curve.StepCount(); ++step) {
            const Extended correct = expected.ReadReal();
            const TExtendedMaxMinMeanTotalSDReadOnly& pef = *curve.Averages().getByIndex(step);
            // An expected 0 compares the number of readings with 0 in place of the mean. Only an
            // exact zero does this; 0.0004 is still compared as a mean.
            if (correct != 0)
                result = calculation.Checks.CheckReal(
                             QStringLiteral("Error: Incorrect Average PEF from waking between ")
                                 + StepHours(step) + ShiftEnding(shift),
                             ValueTolerance, pef.Mean(), correct)
                    && result;
            else
                result = calculation.Checks.CheckInteger(0, pef.Count(),
                             QStringLiteral("Error: Incorrect PEF count from waking between ")
                                 + StepHours(step) + ShiftEnding(shift))
                    && result;
        }
    }
    return result;
}

bool RunAverageHourFromWakingAreas(TTestScriptCalculation& calculation)
{
    const auto analysis = CalculateRecord(calculation);
    const TAveragePefByHourFromWakingByShiftReadOnly& hours = analysis->AverageHourFromWake();
    TExpectedValuesReader expected(calculation.Expected);
    TTestScriptChecks& checks = calculation.Checks;
    const auto message = [&](const QString& text) {
        calculation.Results.processUserMessage(QString(), text, QString());
    };
    bool result = true;
    for (TarvoShiftType shift : ScriptShifts) {
        const TExtendedListReadOnly& areas = hours.Curve(shift).Areas();
        const QString name = ScriptShiftName(shift);
        int i = 0;
        // The line itself says how many areas are expected. With two calculated areas, a line of
        // three numbers compares i = 0 and 1 and reports the third as too few; a line of one
        // number leaves i at 1, which the test after the loop reports as too many. The last number
        // must be followed directly by the line end: at a trailing blank Eoln is false and
        // ReadReal would go on into the next line.
        for (; !expected.Eoln(); ++i) {
            const Extended correct = expected.ReadReal();
            if (i < areas.Count())
                result = checks.CheckReal(QStringLiteral("Error: Incorrect Area from waking between ")
                                 + StepHours(i) + name + QStringLiteral(" shift."),
                             ValueTolerance, areas.getExtended(i), correct)
                    && result;
            else {
                message(QStringLiteral("Error: Too few areas under the Pef by time from waking graph for ")
                    + name + QStringLiteral(" shift."));
                result = false;
            }
        }
        if (i < areas.Count()) {
            message(QStringLiteral("Error: Too many areas under the Pef by time from waking graph for ")
                + name + QStringLiteral(" shift."));
            result = false;
        }
        // Needed before the next shift: Eoln stays true until the line end is passed, and the next
        // loop would otherwise read nothing.
        expected.Readln();
    }
    for (TarvoShiftType shift : ScriptWorkShifts) {
        const TAreaDifferences& differences = hours.RestAreas(shift);
        const QString ending = ScriptShiftName(shift) + QStringLiteral(" shift.");
        // Read without asking Eoln first, so each of these lines must hold at least the total; on
        // an empty line ReadReal would take the number from the line after it.
        const Extended total = expected.ReadReal();
        result = checks.CheckReal(QStringLiteral("Error: Incorrect Total Area Difference from waking for ")
                         + ending + QStringLiteral(" "),
                     ValueTolerance, differences.TotalArea(), total)
            && result;
        int i = 0;
        for (; !expected.Eoln(); ++i) {
            const Extended correct = expected.ReadReal();
            if (i < differences.Count())
                result = checks.CheckReal(QStringLiteral("Error: Incorrect Area difference from waking for ")
                                 + ending + QStringLiteral(" "),
                             ValueTolerance, differences.getArea(i), correct)
                    && result;
            else {
                message(QStringLiteral(
                            "Error: Too few area differences under the Pef by time from waking graph for ")
                    + ending);
                result = false;
            }
        }
        // Steps the line did not cover are accepted as long as getAnyArea is false for them. The
        // first one where it is true is reported and ends the search, so the message appears at
        // most once per shift.
        for (int rest = i; rest < differences.Count(); ++rest)
            if (differences.getAnyArea(rest)) {
                message(QStringLiteral(
                            "Error: Too many area differences under the Pef by time from waking graph for ")
                    + ending);
                result = false;
                break;
            }
        expected.Readln();
    }
    return result;
}
