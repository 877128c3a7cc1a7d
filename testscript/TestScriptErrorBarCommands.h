#pragma once

struct TTestScriptCalculation;

// The record commands that check the error bars of the hourly curves of rest
// and work. The expected file holds eight lines, one per quantity, with one
// value per bin or step: rest means, rest standard errors of the mean, rest
// lower limits, rest upper limits, then the same four for work. The limits
// are the mean minus and plus its standard error. Answers true when every
// value agreed.

// "HOURLYERRORBARS": the 12 two-hour clock bins.
bool TestHourlyErrorBars(TTestScriptCalculation& calculation);
// "HOURLYFROMWAKINGERRORBARS": the first 10 two-hour steps from waking.
bool TestHourlyFromWakingErrorBars(TTestScriptCalculation& calculation);
