#pragma once

#include <QString>

#include <exception>

// How the options keep their values in the settings store: a yes/no value is
// the text "Yes" or "No", compared with case, and each value is read under a
// guard of its own, so one bad value leaves only that value at its default.

// True only for "Yes".
bool YesNoToBoolean(const QString& text);
QString BooleanToYesNo(bool value);

// Runs one value's read; whatever it raises leaves that value as it was.
template <class Read> void GuardedRead(Read read)
{
    try {
        read();
    } catch (const std::exception&) { }
}
