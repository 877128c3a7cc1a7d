#pragma once

struct TTestScriptCalculation;

// "MILLERCORRECT": analyses the record with its readings made linear and
// compares each analysed reading, in order, with one real per line of the
// expected file (tolerance 0.001). A record whose readings cannot be made
// linear gives "Error - could not linearise records"; an analysed item that
// is not a reading raises, failing the line.
bool RunMillerCorrect(TTestScriptCalculation& calculation);
