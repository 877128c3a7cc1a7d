/*
 * Maps the word of a record command to the function that runs it and wraps that function with a
 * check common to these commands. The lookup walks a fixed table; the run then calls the function
 * through its pointer and looks at what is left of the expected-values file. Command and wrapper
 * share one calculation struct, whose file position and flag tell the wrapper what the command
 * consumed.
 */
#include "testscript/TestScriptCalculationCommands.h"

#include "foundation/core/TextFile.h"
#include "testscript/DayResultCommands.h"
#include "testscript/ExpectedValuesReader.h"
#include "testscript/HourlyCurveCommands.h"
#include "testscript/MillerCorrectCommand.h"
#include "testscript/QualityScoreCommands.h"
#include "testscript/TestScriptDayCommands.h"
#include "testscript/TestScriptDayStatisticsCommands.h"
#include "testscript/TestScriptErrorBarCommands.h"
#include "testscript/TestScriptTimepointCommands.h"

#include <iterator>

namespace {

// In the order the words are tested.
const TTestScriptCalculationEntry CalculationCommands[] = {
    {"MILLERCORRECT", RunMillerCorrect},
    {"NUMBERPREFERENCE", RunNumberPreference},
    {"AVERAGEHOUR", RunAverageHour},
    {"AVERAGEHOURAREAS", RunAverageHourAreas},
    {"AVERAGEHOURFROMWAKING", RunAverageHourFromWaking},
    {"AVERAGEHOURFROMWAKINGAREAS", RunAverageHourFromWakingAreas},
    {"AVERAGEBYDAYOFPERIOD", RunAverageByDayOfPeriod},
    {"DIURNALVARIATION", RunDiurnalVariation},
    {"QUALITY", RunQuality},
    {"TARVO2SCORE", RunTarvo2Score},
    {"AVWORKREST", RunAverageWorkRest},
    {"WAKINGREADING", TestWakingReadings},
    {"INTERPRETATIONMESSAGE", TestInterpretationMessages},
    {"INTERPRETATION", TestInterpretation},
    {"252", TestTwoFiveTwo},
    {"WORKEXPOSURE", TestWorkExposures},
    {"DAYEXCLUDE", TestDayExclusions},
    {"EXTREMEREADINGS", TestExtremeReadings},
    {"HOURLYERRORBARS", TestHourlyErrorBars},
    {"HOURLYFROMWAKINGERRORBARS", TestHourlyFromWakingErrorBars},
    {"SLEEPINGLENGTHS", TestSleepingLengths},
    {"WORKINGLENGTHS", TestWorkingLengths},
    {"TIMEPOINT", TestTimepoint},
    {"TIMEPOINTFROMWAKING", TestTimepointFromWaking},
    {"TIMEPOINTV2", TestTimepointV2},
    {"TIMEPOINTV2FROMWAKING", TestTimepointV2FromWaking},
};

} // namespace

const TTestScriptCalculationEntry* FindCalculationCommand(const QString& word)
{
    // The whole word must match, so "AVERAGEHOURAREAS" passes over the "AVERAGEHOUR" entry. The
    // pointer returned leads into the static table and stays valid for the whole run.
    for (const TTestScriptCalculationEntry& entry : CalculationCommands)
        if (word == QLatin1String(entry.Word))
            return &entry;
    return nullptr;
}

bool RunCalculationCommand(const QString& word, TTestScriptCalculation& calculation)
{
    const TTestScriptCalculationEntry* entry = FindCalculationCommand(word);
    if (entry == nullptr) {
        ReportUnknownCommand(calculation.Results, word);
        return false;
    }
    const bool passed = entry->Command(calculation);
    // The new reader works on the same open file, so it carries on where the command stopped. The
    // flag is tested first, because a command that gave up leaves its lines unread and would
    // otherwise get a second, misleading message. With only blanks left, the command's own verdict
    // stands, passed or failed.
    if (!calculation.ExpectedFileUsed || TExpectedValuesReader(calculation.Expected).SkipToEnd())
        return passed;
    calculation.Results.processUserMessage(QString(),
        QStringLiteral("The expected-values file ") + calculation.Expected.FileName()
            + QStringLiteral(" holds more values than were calculated."),
        QString());
    return false;
}

void ReportUnknownCommand(IProcessUserMessage& results, const QString& word)
{
    results.processUserMessage(QString(), QStringLiteral("Error - unknown command"), QString());
    results.processUserMessage(QString(), QStringLiteral(" Command found: ") + word, QString());
}
