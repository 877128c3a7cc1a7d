#pragma once

struct TTestScriptCalculation;

// The hourly-curve commands of test scripts; each calculates the record and
// compares the curves of the rest, work, day, afternoon and night shifts
// with the expected file.

// "AVERAGEHOUR": per shift the min, mode and max start and end of work
// (integers, one line each) and the mean PEF of the 12 two-hour clock bins.
bool RunAverageHour(TTestScriptCalculation& calculation);
// "AVERAGEHOURAREAS": per shift the 12 bin areas; then for work, day,
// afternoon and night the total and bin areas between that curve and rest.
bool RunAverageHourAreas(TTestScriptCalculation& calculation);
// "AVERAGEHOURFROMWAKING": per shift one mean PEF for every two-hour step
// from waking; a 0 expects a step without readings.
bool RunAverageHourFromWaking(TTestScriptCalculation& calculation);
// "AVERAGEHOURFROMWAKINGAREAS": per shift a line of the step areas; then for
// work, day, afternoon and night a line of the total and step differences
// from rest. Lines are read to their end and their lengths checked.
bool RunAverageHourFromWakingAreas(TTestScriptCalculation& calculation);
