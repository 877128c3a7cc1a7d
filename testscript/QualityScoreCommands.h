#pragma once

struct TTestScriptCalculation;

// "QUALITY": the record's quality (a yes/no word), then one text line for
// each day with fewer than 4 readings and for each complex whose working
// period is shorter than 3 days.
bool RunQuality(TTestScriptCalculation& calculation);
// "TARVO2SCORE": a block per complex (its first and last dates, the period
// values, each difference with its four coefficients, the four totals and
// the score), then the record's four scores.
bool RunTarvo2Score(TTestScriptCalculation& calculation);
