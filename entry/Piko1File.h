#pragma once

#include <QString>

class ILineSource;
class IProcessUserMessage;
class PlatformStringList;
class TSpirometryRecord;

// The text export of the Piko-1 meter (".PK1"): comma-separated lines, any
// number of header lines naming the columns ("Date/Time", "PEF" and "FEV1",
// in any letter case, among others), then one line per blow whose date-time
// is written "dd/mm/yyyy hh:nn" (read by character positions). The PEF is
// the first three characters of its field, the FEV1 the first four, both
// with a point (or the user's own decimal separator) before the decimals.

// Reads the lines into the record, in one batch of changes: one reading per
// blow line holding PEF and FEV1, in time order whatever the order of the
// lines. Every blow line is read, the last one included; a line empty after
// trimming is passed over. A line that does not give a blow is reported as
// "Invalid blow found in file: " and the line, and reading goes on. Without
// the three columns: "This pk1 file is not formatted in a way that Tarvo can
// handle. It is lacking the column "Date/Time", "PEF" or "FEV1"." with the
// status "error", and no blow is read.
void ReadPiko1Lines(ILineSource& lines, TSpirometryRecord& record, IProcessUserMessage* messages);

// Reads the file into a new record of the meter type Piko-1 (also without
// readings) added to target under its description; its holder owns it. A
// failure reports "Error when opening Piko 1 file: " and the message with the
// status "error" and adds nothing.
void ReadPiko1File(const QString& fileName, IProcessUserMessage* messages, PlatformStringList& target);
