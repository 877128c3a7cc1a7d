#pragma once

struct TTestScriptCalculation;

// Test-script commands over the record's readings and analysed days.

// "NUMBERPREFERENCE": the shares of the ones digits 0 .. 9, then of the
// tens digits (tolerance 0.1).
bool RunNumberPreference(TTestScriptCalculation& calculation);
// "AVERAGEBYDAYOFPERIOD": per shift and day of period the days used, the
// mean PEF and the mean diurnal variations by predicted and record mean.
bool RunAverageByDayOfPeriod(TTestScriptCalculation& calculation);
// "DIURNALVARIATION": each analysed day's two diurnal variations, then the
// min, mean and max of the variations of the whole record and per shift.
bool RunDiurnalVariation(TTestScriptCalculation& calculation);
// "AVWORKREST": the whole-record mean work and rest PEF.
bool RunAverageWorkRest(TTestScriptCalculation& calculation);
