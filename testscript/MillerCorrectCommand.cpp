/*
 * Checks a record's readings after an analysis in linear form. The command turns linearising on in
 * the settings, calculates, stops if the analysis did not come out linear, and otherwise compares
 * the linear list item by item with the expected file.
 */
#include "testscript/MillerCorrectCommand.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "analysis/PseudoDay.h"
#include "foundation/core/DateTimeFormatting.h"
#include "testscript/CalculationCommandSupport.h"
#include "testscript/ExpectedValuesReader.h"
#include "testscript/TestScriptCalculationCommands.h"
#include "testscript/TestScriptChecks.h"

namespace {

constexpr Extended ValueTolerance = 0.001;

} // namespace

bool RunMillerCorrect(TTestScriptCalculation& calculation)
{
    // Set before the calculation so that the analysis runs with it; setting it later would leave
    // the finished analysis unchanged.
    calculation.Settings.SetLinear(tsYes);
    const auto analysis = CalculateRecord(calculation);
    const TInterpreter& interpreter = analysis->Interpreter();
    if (interpreter.InterpretationReadOnly().Linear() != tsYes) {
        calculation.Results.processUserMessage(
            QString(), QStringLiteral("Error - could not linearise records"), QString());
        // No expected value has been read when the command leaves here.
        calculation.ExpectedFileUsed = false;
        return false;
    }
    const TPseudoDayListReadOnly& days = *interpreter.PseudoDays();
    // Has to come before the list is counted and read below.
    days.SyncLinearList();
    const TSpirometryItemReadOnlyObjectListReadOnly& items = days.Linearlist();
    TExpectedValuesReader expected(calculation.Expected);
    bool result = true;
    for (int i = 0; i < items.Count(); ++i) {
        const TSpirometryInterpretedReadingReadOnly& reading = items.getInterpretedReadingReadOnly(i);
        const Extended correct = expected.ReadReal();
        expected.Readln();
        const QString label = QStringLiteral("Error: Incorrect value at ")
            + FormatDateTime(QStringLiteral("dd/mm/yyyy hh"), reading.DateTime()) + QStringLiteral(". ");
        result = calculation.Checks.CheckReal(label, ValueTolerance, reading.Reading(), correct) && result;
    }
    return result;
}
