#pragma once

#include "foundation/core/DateTime.h"
#include "record/TarvoEnumerations.h"

#include <QString>

#include <memory>

class TCalculateTarvo2bScore;
struct TTestScriptCalculation;

// A fresh analysis of the command's record under the command's settings,
// calculated with the runner's message sink.
std::unique_ptr<TCalculateTarvo2bScore> CalculateRecord(TTestScriptCalculation& calculation);

// The names of the kinds of day, in the order the commands run over them.
// Every working day is osGenericWork.
constexpr TarvoShiftType ScriptShifts[] = {osRest, osGenericWork, osDay, osAfternoon, osNight};
constexpr TarvoShiftType ScriptWorkShifts[] = {osGenericWork, osDay, osAfternoon, osNight};
// "rest", "work", "day", "afternoon" or "night".
QString ScriptShiftName(TarvoShiftType shift);

// A whole hour written with two digits ("%.2d").
QString TwoDigitHour(int hour);

// A date, optionally followed by a time, written in the user's locale: day,
// month and year in the order of the locale's short date format, separated
// by "/", "-", "." or blanks; the time as hours and minutes with optional
// seconds, separated by ":". A two-digit year lies within fifty years of
// the current one. Anything else raises EConvertError.
TDateTime LocaleTextToDateTime(const QString& text);
