#pragma once

#include "session/CsvExportRun.h"

#include <QString>

// The blow-data exports: the individual blows behind the readings of the
// records, in comma-separated files. Dates "dd/mm/yyyy", times "hh:nn:ss",
// reals in the 23-character exponent form; a text holding a comma, a double
// quote or a line end is written as a quoted field.

// "One line per reading": per interpreted reading linked to a reading, walked
// day by day, the patient, the reading's date, time, day number (first day 1)
// and running number (first 1), then five PEF and five FEV1 slots filled from
// its first five blows.
extern const QString BlowSessionHeader;
void WriteBlowSessionRows(
    TextFile& file, const TSpirometryRecordReadOnly& record, const TCalculateTarvo2bScore& analysis);

// "One line per blow": per interpreted reading linked to a reading of at
// least two blows, one line per blow with the reading's running number
// (headed "Day Number") and the blow's number from 0.
extern const QString BlowRowsHeader;
void WriteBlowRows(
    TextFile& file, const TSpirometryRecordReadOnly& record, const TCalculateTarvo2bScore& analysis);

// One summary line per record from its timeline: of the readings with at
// least two blows above 0, the minimum, maximum and mean of their
// coefficients of variation and the mean, SD and coefficient of variation of
// their largest blows, for PEF and then FEV1.
extern const QString BlowSummaryHeader;
void WriteBlowSummaryRow(
    TextFile& file, const TSpirometryRecordReadOnly& record, const TCalculateTarvo2bScore& analysis);

// The driver: the header, then the row writer over every open record in the
// order of the open-records registry, in ExportRecordsCsv's frame with the
// hourglass alone: no Cancel, so "Success" always means every record.
void ExportBlowDataCsv(const QString& header, const TRecordRowWriter& writeRows);
