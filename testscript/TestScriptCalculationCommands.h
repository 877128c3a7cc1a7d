#pragma once

#include "foundation/core/UserMessageProcessor.h"

#include <QString>

class TextFile;
class TInterpretation;
class TSpirometryRecordReadOnly;
class TTestScriptChecks;

// The record commands of test scripts. A record command names a record file
// and an expected-values file; its command word chooses which results of
// the record's calculation are compared with that file:
// "MILLERCORRECT", "NUMBERPREFERENCE", "AVERAGEHOUR", "AVERAGEHOURAREAS",
// "AVERAGEHOURFROMWAKING", "AVERAGEHOURFROMWAKINGAREAS",
// "AVERAGEBYDAYOFPERIOD", "DIURNALVARIATION", "QUALITY", "TARVO2SCORE",
// "AVWORKREST", "WAKINGREADING", "INTERPRETATIONMESSAGE", "INTERPRETATION",
// "252", "WORKEXPOSURE", "DAYEXCLUDE", "EXTREMEREADINGS", "HOURLYERRORBARS",
// "HOURLYFROMWAKINGERRORBARS", "SLEEPINGLENGTHS", "WORKINGLENGTHS",
// "TIMEPOINT", "TIMEPOINTFROMWAKING", "TIMEPOINTV2", "TIMEPOINTV2FROMWAKING".

// What a calculation command works on, all owned by the runner for the one line.
struct TTestScriptCalculation
{
    // The expected-values file, open for reading.
    TextFile& Expected;
    // The record read from the record file.
    const TSpirometryRecordReadOnly& Record;
    // An editable copy of the record's calendar-day settings; the command
    // may change it.
    TInterpretation& Settings;
    TTestScriptChecks& Checks;
    IProcessUserMessage& Results;
    // Cleared by a command that gives up before reading the expected file
    // (it could not calculate); what the file holds is then left unchecked.
    bool ExpectedFileUsed = true;
};

// Compares the results it calculates with the expected file; true when all agreed.
using TTestScriptCalculationCommand = bool (*)(TTestScriptCalculation& calculation);

// A known word and its command.
struct TTestScriptCalculationEntry
{
    const char* Word;
    TTestScriptCalculationCommand Command;
};

// The entry of the word (exact, upper-case comparison); null for an unknown word.
const TTestScriptCalculationEntry* FindCalculationCommand(const QString& word);

// Runs the command of the word. An unknown word gives "Error - unknown
// command" and " Command found: " + word, and answers false. Anything but
// blanks, tabs and line ends left in the expected file after the command's
// last value gives "The expected-values file <file> holds more values than
// were calculated." and fails the command too.
bool RunCalculationCommand(const QString& word, TTestScriptCalculation& calculation);

// The two messages of a command word the runner does not know.
void ReportUnknownCommand(IProcessUserMessage& results, const QString& word);
