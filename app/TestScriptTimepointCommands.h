#pragma once

struct TTestScriptCalculation;

// The record commands that check the timepoint test of work against rest PEF.
// The expected file holds three lines: the pooled standard deviation and the
// degrees of freedom of the rest one-way analysis of variance; the test's
// probability, t statistic and required drop; then the significant drop of
// each point as "Yes", "No" or "Not Sure", separated by tabs. Answers true
// when every value agreed.

// "TIMEPOINT": the 12 two-hour clock bins.
bool TestTimepoint(TTestScriptCalculation& calculation);
// "TIMEPOINTFROMWAKING": the steps from waking, as many words as the line
// holds; a count that differs from the calculated one is reported and fails.
bool TestTimepointFromWaking(TTestScriptCalculation& calculation);
