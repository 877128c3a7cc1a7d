#pragma once

#include "foundation/core/RealNumbers.h"

#include <QString>

#include <optional>

class IProcessUserMessage;

// Real values that the record holds in 32 bits (heights, predicted values,
// reading limits, curve points, custom-timeline scales): narrowing what a
// file holds, and refusing what no file can hold.

// value as a 32-bit float, or nothing when it does not fit one (beyond
// about 3.4E38, an infinity or not a number).
std::optional<float> SingleOf(Extended value);

// For readers: SingleOf(value); when that is nothing, reports "The value of
// <field> is out of range and was not read." and the caller leaves the
// field as it was.
std::optional<float> ReadSingle(Extended value, const QString& field, IProcessUserMessage* messages);

// For readers of a height in metres from other programs' files: ReadSingle,
// and a height from which no predicted value can be calculated
// (PredictableHeight) reported and refused in the same words.
std::optional<float> ReadHeight(Extended metres, const QString& field, IProcessUserMessage* messages);

// For writers, before anything is written: raises EKDFException "The value
// of <field> is not a number that can be saved." when value is an infinity
// or not a number, so that no file ever holds "INF" or "NAN".
void CheckSavedNumber(double value, const QString& field);
