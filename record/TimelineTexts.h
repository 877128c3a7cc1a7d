#pragma once

#include "record/TarvoEnumerations.h"

#include <QString>

#include <cstdint>

// Codes and texts of the timeline: event codes of KDF item lines, shift and
// complex descriptions.

// --- Event types in KDF item lines ----------------------------------------
// The item code written (as two digits with a leading zero) after the date
// and time of a KDF item line: wake up 1, start work 0, end work 3, go to
// bed 2, medication 4, reading 5, interpreted reading 6, discontinuity 7.
// oeNothing and oeCustom have no code and raise ERangeError.
int32_t EventTypeToKDFCode(TarvoEventType t);
// The other way for codes 0 to 7; code 8 gives oeNothing (which the item
// factory refuses); any other code raises ERangeError.
TarvoEventType KDFCodeToEventType(int32_t code);

// --- Shift types ----------------------------------------------------------
// "No Data", "Rest", "Day", "Afternoon", "Night", "Work".
QString ShiftTypeToString(TarvoShiftType s);
// "Patient recorded no data", "Patient rested", "Patient worked a day shift", ...
QString ShiftTypeToSentence(TarvoShiftType s);
// The number under which a test script's expected values give the shift of
// an analysed day: blank 4, rest 0, day 1, afternoon 2, night 3, work 5.
int32_t ShiftTypeToTestScriptCode(TarvoShiftType s);
// The other way; a number outside 0 ... 5 raises ERangeError.
TarvoShiftType TestScriptCodeToShiftType(int32_t code);

// The label of a day the analysis left out.
inline const QString DayExcludedText = QStringLiteral("Day excluded");

// --- Complex types ----------------------------------------------------------
// "Rest-Work-Rest", "Work-Rest-Work" (the short and the long description
// are the same text).
QString ComplexTypeToString(TarvoComplexType c);
