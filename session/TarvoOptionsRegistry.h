#pragma once

#include <QString>

class TKeyNameValues;
class TKeyNameValuesList;
class TTarvoOptions;

// The display and analysis options in the settings store (ProgramInformation()):
//
//   "Options\Analysis"  "HideComplexScores", "HideHourlyErrorBars",
//                       "HideTimepointV195Line", "HideTimepointV295Line",
//                       "SerialPlotUsePageScaling"                      "Yes" / "No"
//                       "SerialPlotCentimetresPerDay",
//                       "SerialPlotCentimetresPerReadingInterval"       reals in the user's format
//                       "SerialPlotDaysPerScreen" (SPDaysPerPage),
//                       "SerialPlotDaysPerPage" (SPDaysPerPageWidth),
//                       "SerialPlotGraphsPerPage"                       integers as text
//   "Options"           "UIMode"                      "Basic Mode" / "Advanced Mode" / "Research Mode"
//   "Options\KeyNameValues\<key name>"          "restrict" (DWORD 1 / 0)
//   "Options\KeyNameValues\<key name>\values"   one empty text value named after each allowed value
//
// Key names are escaped (EscapeKeyName) so that a "/" or "\" in them stays
// part of the name.

// SetDefault, then every value, each under its own guard: a missing or
// unreadable value keeps its default.
void LoadOptionsFromRegistry(TTarvoOptions& options);
// Writes every value; the mode written is the one the options answer (basic).
// Nothing is deleted, so a pick list removed during the run is read again at
// the next start. A store failure raises its ERegistryException.
void SaveOptionsToRegistry(const TTarvoOptions& options);

// Appends one pick list for every sub-key of the section.
void LoadKeyNameValues(TKeyNameValuesList& list, const QString& section);
void SaveKeyNameValues(const TKeyNameValuesList& list, const QString& section);
// One pick list: keyName's restrict flag and allowed values into item.
void LoadKeyNameValue(TKeyNameValues& item, const QString& section, const QString& keyName);
void SaveKeyNameValue(const TKeyNameValues& item, const QString& section);
