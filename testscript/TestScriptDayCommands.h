#pragma once

struct TTestScriptCalculation;

// The record commands that check the wake-to-wake day interpreter and the
// work periods of each exposure. Each reads its lines from the expected file
// and answers true when every comparison agreed.

// "WAKINGREADING": per wake-up of the day interpreter, one line of a yes/no
// word (a waking reading exists), a yes/no word (it was created) and the
// waking PEF; the last two are compared only when the first is yes.
bool TestWakingReadings(TTestScriptCalculation& calculation);

// "INTERPRETATIONMESSAGE": per explanation of the day interpreter, one line
// of a five-integer date (day month year hour minute), the sequence number
// and the type.
bool TestInterpretationMessages(TTestScriptCalculation& calculation);

// "INTERPRETATION": a line with one sequence number; then per analysed day of
// that sequence a line of two five-integer dates (start, end), then per
// explanation of that sequence a line as in "INTERPRETATIONMESSAGE". A
// sequence number that neither a day nor an explanation has gives "No day
// or explanation has step <n>." and fails; one with explanations but no day
// (a rule that builds none, or whose periods were all left out) is checked
// on its explanations.
bool TestInterpretation(TTestScriptCalculation& calculation);

// "WORKEXPOSURE": per work exposure of the settings, with only that exposure
// included, per start of work a line of two five-integer dates: the start of
// work and the next end of work after it.
bool TestWorkExposures(TTestScriptCalculation& calculation);
