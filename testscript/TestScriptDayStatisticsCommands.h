#pragma once

struct TTestScriptCalculation;

// The record commands that check the statistics of each analysed day and
// the outlying readings. Each reads its lines from the expected file and
// answers true when every comparison agreed.

// "DAYEXCLUDE": with marked ranges and readings excluded, per analysed day a
// line with its number of readings.
bool TestDayExclusions(TTestScriptCalculation& calculation);

// "EXTREMEREADINGS": a line of the whole-record mean and the lower and upper
// limits of the readings; then, up to the end of the file, one date-time line
// per outlying reading. Lines beyond the outlying readings, and outlying
// readings beyond the lines, are each reported and fail the command.
bool TestExtremeReadings(TTestScriptCalculation& calculation);

// "SLEEPINGLENGTHS" and "WORKINGLENGTHS": up to the end of the file, per
// analysed day a time (hours, minutes, seconds), the day's total time slept
// or worked. Missing and extra days are each reported and fail the command.
bool TestSleepingLengths(TTestScriptCalculation& calculation);
bool TestWorkingLengths(TTestScriptCalculation& calculation);

// "252": with the five-days-on, two-days-off reshaping, per analysed day a
// line of its shift as a number (rest 0, day 1, afternoon 2, night 3, blank 4,
// generic work 5) and its minimum, mean and maximum PEF.
bool TestTwoFiveTwo(TTestScriptCalculation& calculation);
