/*
 * Recalculates the analysis of a test record and compares the mean, standard error and limits of
 * the rest and work curves, point by point, with the expected file. Both commands run through one
 * shared routine and differ in their number of points and in the function that picks a point's
 * statistics out of the analysis. That function may answer null, which the routine compares as
 * zeros.
 */
#include "testscript/TestScriptErrorBarCommands.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/DateRoutines.h"
#include "testscript/ExpectedValuesReader.h"
#include "testscript/TestScriptCalculationCommands.h"
#include "testscript/TestScriptChecks.h"

#include <array>
#include <functional>
#include <vector>

namespace {

constexpr Extended RealTolerance = 0.001;

// The statistics of bin or step i of the rest (false) or work (true) curve;
// null for a step the curve does not reach, which holds no readings.
using TBinStatistics = std::function<const TExtendedMaxMinMeanTotalSDReadOnly*(
    const TCalculateTarvo2bScore& analysis, bool work, int i)>;

bool TestErrorBars(TTestScriptCalculation& calculation, int bins, const TBinStatistics& statistics)
{
    TCalculateTarvo2bScore analysis;
    // The interpretation is set before Calculate so that the curves come from this command's
    // settings and record.
    analysis.Interpreter().setInterpretation(calculation.Settings, calculation.Record);
    analysis.Calculate(calculation.Record, &calculation.Results);
    static const std::array<const char*, 8> Quantities = {" rest mean. ",
        " rest Standard error of the mean. ", " rest lower limit. ", " rest upper limit. ", " work mean. ",
        " work Standard error of the mean. ", " work lower limit. ", " work upper limit. "};
    TExpectedValuesReader file(calculation.Expected);
    std::vector<std::array<Extended, 8>> expected(static_cast<size_t>(bins));
    // The file runs by quantity but the comparison runs by bin, so the values are stored turned
    // round: the third value of the fifth line, a work mean, lands in expected[2][4].
    for (size_t line = 0; line < Quantities.size(); ++line) {
        for (std::array<Extended, 8>& bin : expected)
            bin[line] = file.ReadReal();
        file.Readln();
    }
    bool result = true;
    for (int i = 0; i < bins; ++i) {
        std::array<Extended, 8> found{};
        for (const bool work : {false, true}) {
            const TExtendedMaxMinMeanTotalSDReadOnly* bin = statistics(analysis, work, i);
            // A step without statistics counts as mean 0 and error 0, so its limits are 0 too and
            // the file must hold 0 in all four places.
            const Extended mean = bin != nullptr ? bin->Mean() : 0;
            const Extended sem = bin != nullptr ? bin->SEM() : 0;
            // Rest fills places 0 to 3 and work 4 to 7, in the order of Quantities. A work mean of
            // 400 with an error of 10 gives 400, 10, 390 and 410 in places 4 to 7.
            const size_t first = work ? 4 : 0;
            found[first] = mean;
            found[first + 1] = sem;
            found[first + 2] = mean - sem;
            found[first + 3] = mean + sem;
        }
        // The check stands left of && so that it still runs after an earlier mismatch.
        for (size_t q = 0; q < Quantities.size(); ++q)
            result = calculation.Checks.CheckReal(QStringLiteral("Error: Incorrect ") + OrdinalText(i + 1)
                             + QLatin1String(Quantities[q]),
                         RealTolerance, found[q], expected[static_cast<size_t>(i)][q])
                && result;
    }
    return result;
}

} // namespace

bool TestHourlyErrorBars(TTestScriptCalculation& calculation)
{
    return TestErrorBars(calculation, 12,
        [](const TCalculateTarvo2bScore& analysis, bool work,
            int i) -> const TExtendedMaxMinMeanTotalSDReadOnly* {
            const TAveragePefByHourByShiftReadOnly& curves = analysis.AverageHour();
            return work ? &curves.Work().getPEF(i) : &curves.Rest().getPEF(i);
        });
}

bool TestHourlyFromWakingErrorBars(TTestScriptCalculation& calculation)
{
    return TestErrorBars(calculation, 10,
        [](const TCalculateTarvo2bScore& analysis, bool work,
            int i) -> const TExtendedMaxMinMeanTotalSDReadOnly* {
            const TAveragePefByHourFromWakingByShiftReadOnly& curves = analysis.AverageHourFromWake();
            // The cast views the work curve through its base type, so that one reference can serve
            // either curve.
            const TAveragePefByHourFromWakingReadOnly& curve =
                work ? static_cast<const TAveragePefByHourFromWakingReadOnly&>(curves.Work()) : curves.Rest();
            // Rest and work may reach different numbers of steps, so the bound is tested on the
            // chosen curve: with 7 steps, i from 7 to 9 gives null.
            return i < curve.StepCount() ? curve.Averages().getByIndex(i) : nullptr;
        });
}
