/*
 * Calculates the per-day statistics of a record and compares them with the expected file. A
 * command first switches on the settings it needs, then Calculate passes them with the record to a
 * fresh analysis, whose day averages or extreme readings are walked against the file. Two reading
 * styles occur: some commands read one line per calculated day, while the lengths and extreme
 * readings read to the end of the file and report a surplus on either side themselves. The
 * analysis has to stay in scope while its lists are compared.
 */
#include "testscript/TestScriptDayStatisticsCommands.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/DateRoutines.h"
#include "record/Interpretation.h"
#include "testscript/ExpectedValuesReader.h"
#include "testscript/TestScriptCalculationCommands.h"
#include "testscript/TestScriptChecks.h"

#include <functional>

namespace {

constexpr Extended RealTolerance = 0.001;
// Times are fractions of a day of 1440 minutes: 1440 / 480 is 3 minutes, or 180000 ms, and 1.0 /
// 1440 is one minute.
constexpr TDateTime ThreeMinutes = 1.0 / 480;
constexpr TDateTime OneMinute = 1.0 / 1440;

void Calculate(TCalculateTarvo2bScore& analysis, TTestScriptCalculation& calculation)
{
    // Settings first, then the calculation; a switch that a command needs has to be set before it
    // calls this.
    analysis.Interpreter().setInterpretation(calculation.Settings, calculation.Record);
    analysis.Calculate(calculation.Record, &calculation.Results);
}

void Report(TTestScriptCalculation& calculation, const QString& text)
{
    calculation.Results.processUserMessage(QString(), text, QString());
}

// The expected file holds one line per analysed day up to its end; blank
// lines are passed over.
bool TestLengths(TTestScriptCalculation& calculation, const QString& activity,
    const std::function<TDateTime(const TAverageEverythingByDay&)>& length)
{
    TCalculateTarvo2bScore analysis;
    Calculate(analysis, calculation);
    const TAverageEverythingByDayListReadOnly& days = analysis.AverageDay();
    TExpectedValuesReader file(calculation.Expected);
    bool result = true;
    int day = 0;
    // The file drives the loop. With 5 calculated days and 7 filled lines, the last two lines each
    // give " Missing day".
    while (!file.Eof()) {
        // A blank line moves the file on but not the day index.
        if (file.Eoln()) {
            file.Readln();
            continue;
        }
        if (day >= days.Count()) {
            Report(calculation, QStringLiteral(" Missing day"));
            result = false;
            file.Readln();
            continue;
        }
        const TDateTime correct = file.ReadTime();
        file.Readln();
        // The label counts days from 1, so index 0 is named by OrdinalText(1).
        const QString label = QStringLiteral("Error: Incorrect time ") + activity + QStringLiteral(" on ")
            + OrdinalText(day + 1) + QStringLiteral(" day. ");
        if (!calculation.Checks.CheckDateTime(label, OneMinute, length(days.getByIndex(day)), correct))
            result = false;
        ++day;
    }
    // Runs only for days the file had no line for: 5 days against 3 lines give two messages, for
    // indexes 3 and 4.
    for (; day < days.Count(); ++day) {
        Report(calculation, QStringLiteral(" Extra day"));
        result = false;
    }
    return result;
}

// The number a "252" expected file gives a shift.
int ShiftNumber(TarvoShiftType shift)
{
    switch (shift) {
    case osRest:
        return 0;
    case osDay:
        return 1;
    case osAfternoon:
        return 2;
    case osNight:
        return 3;
    case osBlank:
        return 4;
    case osGenericWork:
        return 5;
    }
    // Reached only for a value outside the listed ones, which then gets the same number as
    // osBlank.
    return 4;
}

} // namespace

bool TestDayExclusions(TTestScriptCalculation& calculation)
{
    // Both switches have to be on before Calculate, because the analysis is given its settings
    // there.
    calculation.Settings.SetExcludeRanges(true);
    calculation.Settings.SetExcludeReadings(true);
    TCalculateTarvo2bScore analysis;
    Calculate(analysis, calculation);
    const TAverageEverythingByDayListReadOnly& days = analysis.AverageDay();
    TExpectedValuesReader file(calculation.Expected);
    bool result = true;
    for (int i = 0; i < days.Count(); ++i) {
        const int correct = file.ReadInteger();
        file.Readln();
        if (!calculation.Checks.CheckInteger(correct, days.getByIndex(i).PEF().Count(),
                QStringLiteral("Error: Incorrect number of readings for day ") + QString::number(i)
                    + QStringLiteral(". ")))
            result = false;
    }
    return result;
}

bool TestExtremeReadings(TTestScriptCalculation& calculation)
{
    TCalculateTarvo2bScore analysis;
    Calculate(analysis, calculation);
    TExpectedValuesReader file(calculation.Expected);
    TTestScriptChecks& checks = calculation.Checks;
    const TXYAnalysisReadOnly& readings = analysis.XYAnalysis();
    const Extended mean = file.ReadReal();
    const Extended lower = file.ReadReal();
    const Extended upper = file.ReadReal();
    file.Readln();
    bool result = checks.CheckReal(
        QStringLiteral("Error: Incorrect Whole record mean"), RealTolerance, readings.MeanY(), mean);
    // The check stands left of && so that it runs, and reports, even when an earlier one failed;
    // with result on the left, a wrong mean would hide wrong limits.
    result = checks.CheckReal(QStringLiteral("Error: Incorrect lower confidence limit"), RealTolerance,
                 readings.Lower95SDNormalY(), lower)
        && result;
    result = checks.CheckReal(QStringLiteral("Error: Incorrect upper conidence limit"), RealTolerance,
                 readings.Upper95SDNormalY(), upper)
        && result;
    const TTarvoExtremeReadings& extremes = analysis.ExtremeValues();
    int next = 0;
    while (!file.Eof()) {
        if (file.Eoln()) {
            file.Readln();
            continue;
        }
        // Readings are matched by position, and the index moves only for a line that was compared.
        // One reading absent early in the list therefore shifts those after it and can give
        // several messages.
        if (next >= extremes.Count()) {
            Report(calculation, QStringLiteral(" Missing extreme reading"));
            result = false;
            file.Readln();
            continue;
        }
        const TDateTime correct = file.ReadDateTime();
        file.Readln();
        result = checks.CheckDateTime(QStringLiteral("Error: Incorrect Date / Time of extreme reading. "),
                     ThreeMinutes, extremes.getByIndex(next).DateTime(), correct)
            && result;
        ++next;
    }
    // Does nothing after a " Missing extreme reading", since that message needs the index to have
    // reached the count already.
    for (; next < extremes.Count(); ++next) {
        Report(calculation, QStringLiteral(" Extra extreme reading"));
        result = false;
    }
    return result;
}

bool TestSleepingLengths(TTestScriptCalculation& calculation)
{
    return TestLengths(calculation, QStringLiteral("sleeping"),
        [](const TAverageEverythingByDay& day) { return day.Sleeps().TotalTimeSlept(); });
}

bool TestWorkingLengths(TTestScriptCalculation& calculation)
{
    return TestLengths(calculation, QStringLiteral("working"),
        [](const TAverageEverythingByDay& day) { return day.WorkExposures().TotalTimeWorked(); });
}

bool TestTwoFiveTwo(TTestScriptCalculation& calculation)
{
    calculation.Settings.SetTFT(true);
    TCalculateTarvo2bScore analysis;
    Calculate(analysis, calculation);
    const TAverageEverythingByDayListReadOnly& days = analysis.AverageDay();
    TExpectedValuesReader file(calculation.Expected);
    TTestScriptChecks& checks = calculation.Checks;
    bool result = true;
    for (int i = 0; i < days.Count(); ++i) {
        // A line "1 300 350 400" expects a day shift with a lowest PEF of 300, a mean of 350 and a
        // highest of 400.
        const int shift = file.ReadInteger();
        const Extended min = file.ReadReal();
        const Extended mean = file.ReadReal();
        const Extended max = file.ReadReal();
        file.Readln();
        const QString of = QString::number(i) + QStringLiteral(". ");
        const TExtendedMaxMinMeanTotalSDReadOnly& pef = days.getByIndex(i).PEF();
        // The same index is used in the pseudo-day list and the day averages, so the two must hold
        // the same days in the same order.
        result =
            checks.CheckInteger(shift, ShiftNumber(analysis.PseudoDays().getPseudoDayReadOnly(i).Shift()),
                QStringLiteral("Error: Incorrect type of shift for ") + of)
            && result;
        result =
            checks.CheckReal(QStringLiteral("Error: Incorrect min for ") + of, RealTolerance, pef.Min(), min)
            && result;
        result = checks.CheckReal(
                     QStringLiteral("Error: Incorrect mean for ") + of, RealTolerance, pef.Mean(), mean)
            && result;
        result =
            checks.CheckReal(QStringLiteral("Error: Incorrect max for ") + of, RealTolerance, pef.Max(), max)
            && result;
    }
    return result;
}
