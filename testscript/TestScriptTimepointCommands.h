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

// "TIMEPOINTV2": as "TIMEPOINT" on the curves without waking readings, with
// the version-2 test: line 2 holds only the probability and the t statistic,
// line 3 the 12 required drops as tab-separated numbers in the user's number
// format, line 4 the 12 significant drops.
bool TestTimepointV2(TTestScriptCalculation& calculation);
// "TIMEPOINTV2FROMWAKING": the version-2 test from waking, with the rest
// analysis of variance without the waking step; lines 3 and 4 hold as many
// values as there are steps, a count that differs is reported and fails.
bool TestTimepointV2FromWaking(TTestScriptCalculation& calculation);
