/*
 * Recalculates a record and compares wake events, explanations, analysed days and work periods
 * with the expected file. Each command builds its own interpreter, hands it the settings and the
 * record, then walks the results and reads the expected lines in step with them, so the calculated
 * items decide how many lines are read. Three commands go through CalculateDays, the work command
 * through Calculate alone. A mismatch clears the result but the walk goes on, so later mismatches
 * are reported too. The interpreter has to stay in scope while its results are compared.
 */
#include "testscript/TestScriptDayCommands.h"

#include "analysis/Interpreter.h"
#include "analysis/KorvoInterpretation.h"
#include "analysis/PseudoDay.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/Exceptions.h"
#include "record/Interpretation.h"
#include "record/WorkExposure.h"
#include "testscript/ExpectedValuesReader.h"
#include "testscript/TestScriptCalculationCommands.h"
#include "testscript/TestScriptChecks.h"

namespace {

// Explanations, analysed days and work periods agree within 3 minutes.
constexpr TDateTime ThreeMinutes = 1.0 / 480;
constexpr Extended RealTolerance = 0.001;

QString DateAndMinute(TDateTime value)
{
    return FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), value);
}

// The settings given to a fresh interpreter and the record interpreted with them.
void Calculate(TInterpreter& interpreter, TTestScriptCalculation& calculation)
{
    // The settings have to be in place before Interpret; messages of the interpretation itself go
    // to the same sink as the comparisons.
    interpreter.setInterpretation(calculation.Settings, calculation.Record);
    interpreter.Interpret(calculation.Record, &calculation.Results);
}

// The same with wake-to-wake days switched on; the day interpreter must have run.
const TKorvoInterpretation& CalculateDays(TInterpreter& interpreter, TTestScriptCalculation& calculation)
{
    // Set before Calculate, since the settings are passed on there; the change stays in the line's
    // own copy.
    calculation.Settings.SetDay(true);
    Calculate(interpreter, calculation);
    const TKorvoInterpretation* days = interpreter.DayInterpreter();
    // Throwing ends the command before it reads the expected file; RunScriptLine turns the error
    // into a message and fails the line.
    if (days == nullptr)
        throw Exception(QStringLiteral("The wake-to-wake day interpreter did not run for this record."));
    return *days;
}

// One explanation line: date, sequence and type; the rest of the line is skipped.
bool CheckExplanation(
    TTestScriptCalculation& calculation, TExpectedValuesReader& file, const TExplanationObject& explanation)
{
    // The reads follow the order of the columns and come ahead of the checks, so the file stands
    // at the next line whatever the outcome.
    const TDateTime date = file.ReadFiveIntegerDate();
    const int sequence = file.ReadInteger();
    const int type = file.ReadInteger();
    file.Readln();
    TTestScriptChecks& checks = calculation.Checks;
    const QString on = DateAndMinute(date) + QStringLiteral(". ");
    // Each check gets its own variable before they are combined, because && on the calls
    // themselves would stop at the first mismatch and leave the others unreported.
    const bool start = checks.CheckDateTime(QStringLiteral("Error: Incorrect start date for message. "),
        ThreeMinutes, explanation.StartDate, date);
    const bool expType = checks.CheckInteger(
        type, explanation.ExpType, QStringLiteral("Error: Incorrect type for message on ") + on);
    const bool sequenceAgrees = checks.CheckInteger(
        sequence, explanation.Sequence, QStringLiteral("Error: Incorrect sequence for message on ") + on);
    return start && expType && sequenceAgrees;
}

} // namespace

bool TestWakingReadings(TTestScriptCalculation& calculation)
{
    TInterpreter interpreter;
    const TEventDataList& events = CalculateDays(interpreter, calculation).EventData();
    TExpectedValuesReader file(calculation.Expected);
    TTestScriptChecks& checks = calculation.Checks;
    bool result = true;
    // The search starts from -1, ahead of index 0, and a negative answer ends it.
    for (int i = events.NextWakeEvent(-1); i >= 0; i = events.NextWakeEvent(i)) {
        const TEventData& event = *events.getByIndex(i);
        const bool exists = file.ReadYesNo();
        const bool created = file.ReadYesNo();
        const Extended pef = file.ReadReal();
        file.Readln();
        const QString at = DateAndMinute(event.DT) + QStringLiteral(". ");
        if (!checks.CheckBoolean(exists, event.WakingReadingExists,
                QStringLiteral("Error: Incorrect value of waking reading exists for ") + at))
            result = false;
        // The line has been read whole by now, so skipping its last two values keeps file and
        // events in step. The expected word decides: with "no" in the file, a reading that was
        // found still fails through the check above.
        if (!exists)
            continue;
        if (!checks.CheckBoolean(created, event.WakingReadingCreated,
                QStringLiteral("Error: Incorrect value of waking reading Created for ") + at))
            result = false;
        if (!checks.CheckReal(QStringLiteral("Error: Incorrect value of waking PEF for ") + at, RealTolerance,
                event.WakingReading, pef))
            result = false;
    }
    return result;
}

bool TestInterpretationMessages(TTestScriptCalculation& calculation)
{
    TInterpreter interpreter;
    const TExplanationList& explanations = CalculateDays(interpreter, calculation).Explanations();
    TExpectedValuesReader file(calculation.Expected);
    bool result = true;
    for (int i = 0; i < explanations.Count(); ++i)
        if (!CheckExplanation(calculation, file, *explanations.getByIndex(i)))
            result = false;
    return result;
}

bool TestInterpretation(TTestScriptCalculation& calculation)
{
    TInterpreter interpreter;
    const TExplanationList& explanations = CalculateDays(interpreter, calculation).Explanations();
    TExpectedValuesReader file(calculation.Expected);
    TTestScriptChecks& checks = calculation.Checks;
    // This number filters both loops below: with 3, a day or explanation of sequence 2 is passed
    // over without reading a line.
    const int sequence = file.ReadInteger();
    file.Readln();
    bool result = true;
    bool selected = false;
    const TPseudoDayListReadOnly& days = *interpreter.PseudoDays();
    for (int i = 0; i < days.Count(); ++i) {
        const TPseudoDayReadOnly& day = days.getPseudoDayReadOnly(i);
        if (day.DaySequence() != sequence)
            continue;
        selected = true;
        const TDateTime start = file.ReadFiveIntegerDate();
        const TDateTime end = file.ReadFiveIntegerDate();
        file.Readln();
        if (!checks.CheckDateTime(QStringLiteral("Error: Incorrect period start date / time. "), ThreeMinutes,
                day.StartDT(), start))
            result = false;
        if (!checks.CheckDateTime(
                QStringLiteral("Error: Incorrect period end date / time. "), ThreeMinutes, day.EndDT(), end))
            result = false;
    }
    // The explanation lines follow all the day lines in the file, so this loop must come second.
    for (int i = 0; i < explanations.Count(); ++i) {
        const TExplanationObject& explanation = *explanations.getByIndex(i);
        if (explanation.Sequence != sequence)
            continue;
        selected = true;
        if (!CheckExplanation(calculation, file, explanation))
            result = false;
    }
    // A step that selects neither a day nor an explanation would compare
    // nothing and pass. A step that builds no day (the removed rest day) or
    // whose periods were all left out is checked on its explanations alone.
    if (!selected) {
        calculation.Results.processUserMessage(QString(),
            QStringLiteral("No day or explanation has step ") + QString::number(sequence) + u'.', QString());
        result = false;
    }
    return result;
}

bool TestWorkExposures(TTestScriptCalculation& calculation)
{
    TWorkExposureList& exposures = calculation.Settings.WorkExposures();
    TExpectedValuesReader file(calculation.Expected);
    TTestScriptChecks& checks = calculation.Checks;
    bool result = true;
    for (int e = 0; e < exposures.Count(); ++e) {
        // Exactly one exposure is included per pass. With three exposures, the pass for index 1
        // sets them to false, true, false; the flags of the pass before are overwritten, so none
        // has to be reset.
        for (int other = 0; other < exposures.Count(); ++other)
            exposures.getWorkExposure(other).SetIncluded(other == e);
        const QString description = exposures.Locked().getWorkExposureReadOnly(e).Description();
        TInterpreter interpreter;
        Calculate(interpreter, calculation);
        const TPseudoDayListReadOnly& days = *interpreter.PseudoDays();
        days.SyncLinearList();
        const TSpirometryItemReadOnlyObjectListReadOnly& items = days.Linearlist();
        for (int i = 0; i < items.Count(); ++i) {
            const TSpirometryItemReadOnly& startItem = items.getSpirometryReadOnly(i);
            if (startItem.ItemType() != oeStartWork)
                continue;
            // Both dates are read before the end of work is looked for, so an open last period
            // uses up its line too.
            const TDateTime start = file.ReadFiveIntegerDate();
            const TDateTime end = file.ReadFiveIntegerDate();
            file.Readln();
            if (!checks.CheckDateTime(
                    QStringLiteral("Error: Incorrect start time for ") + description + QStringLiteral(". "),
                    ThreeMinutes, startItem.DateTime(), start))
                result = false;
            // Finds the first end after the start. A second start on the way is passed over and
            // gets no line of its own: start, start, end makes one period, from the first start to
            // the end.
            int j = i + 1;
            while (j < items.Count() && items.getSpirometryReadOnly(j).ItemType() != oeEndWork)
                ++j;
            // A work period still open at the end of the record has no end to compare.
            if (j == items.Count())
                break;
            if (!checks.CheckDateTime(
                    QStringLiteral("Error: Incorrect end time for ") + description + QStringLiteral(". "),
                    ThreeMinutes, items.getSpirometryReadOnly(j).DateTime(), end))
                result = false;
            // The loop's ++i then goes on after the end item: a start at 2 with its end at 5 sets
            // i to 5, and the search resumes at 6.
            i = j;
        }
    }
    return result;
}
