#pragma once

#include "session/CsvExportRun.h"

#include <QString>

class PlatformStringList;

// The export of all open patients: one comma-separated line per open record
// with its demographics and the scores of a fresh analysis with its own
// settings, then one column per supplemental-information name met in any
// open record. Every field is followed by a comma, two of them by ", ".
// Dates "dd/mm/yyyy", times "hh:nn:ss", reals in the 23-character exponent
// form, flags "True"/"False" and "TRUE"/"FALSE"/"Not Sure"; a text holding a
// comma, a double quote or a line end is written as a quoted field.

// The supplemental-information names of the records, sorted, a name met
// again in another letter case taken as the same (spelt as first met).
void CollectSupplementalNames(const TSpirometryRecordListReadOnly& records, PlatformStringList& names);
// The header line: the column titles, then each name between double quotes.
QString OpenPatientsHeader(const PlatformStringList& names);

// Columns 1 to 51 of a record's line.
void WriteDemographicsColumns(
    TextFile& file, const TSpirometryRecordReadOnly& record, const TCalculateTarvo2bScore& analysis);
// Columns 52 onward: the scores, then the record's value of each name (found
// ignoring case; "" when it has none).
void WriteScoreColumns(TextFile& file, const TSpirometryRecordReadOnly& record,
    const TCalculateTarvo2bScore& analysis, const PlatformStringList& names);

// The command: every open record in the order of the open-records registry,
// in ExportRecordsCsv's frame (save dialog, wait bar, "Success"/"Failure").
void ExportAllOpenPatientsCsv();
