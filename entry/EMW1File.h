#pragma once

#include "record/EnumSet.h"

#include <QString>

class ILineSource;
class PlatformStringList;
class TReadingImport;

// Where the reader of an eMini-Wright export stands: the file holds a
// demographics header line (with "Last Name") and the line after it, then a
// readings header line (with "Time") that names the columns, then one
// reading per line.
enum TEMW1LineType {
    EMW1ImportUnknown,
    EMW1ImportDemographicsHeader,
    EMW1ImportDemographics,
    EMW1ImportReadingsHeader,
    EMW1ImportReading
};
enum TEMW1ImportStatusItem : uint8_t { EMW1ImportOk, EMW1ImportWarning, EMW1ImportError };
template <> inline constexpr int EnumCount<TEMW1ImportStatusItem> = 3;
using TEMW1ImportStatus = TEnumSet<TEMW1ImportStatusItem>;

// Reads the CSV export of an eMini-Wright meter into the import's record:
// PEF readings with the meter's judgement of the blow (Bad Blow "False" good,
// "True" bad; no column, no field or another word: not given). Every problem
// of a row is a line of the import's log; a row that cannot give a date, time
// or PEF is refused and the import goes on. A readings header without a "Date",
// "Time" or "PEF (L/min)" column stops the import after that line.
class TEMW1File
{
public:
    explicit TEMW1File(TReadingImport& import);

    // Starts the import afresh (counters, earliest date-time, state) and reads
    // every line of the source. An error of the source ends the reading with
    // that error; what was added before it stays in the record.
    void Import(ILineSource& lines);
    // Acts on one line of the file; a line of nothing but blanks is passed
    // over, neither counted nor reported.
    void ImportLine(const QString& line);

    TEMW1LineType LineType() const { return FLineType; }
    TEMW1ImportStatus ImportStatus() const { return FImportStatus; }

private:
    void ReadColumnPositions(const QString& line);
    int ColumnPosition(const PlatformStringList& fields, const QString& name, TEMW1ImportStatusItem missing);
    void ImportReading(const QString& line);
    void Warn(const QString& text);

    TReadingImport& FImport;
    TEMW1LineType FLineType = EMW1ImportUnknown;
    TEMW1ImportStatus FImportStatus;
    int FDateIndex = -1;
    int FTimeIndex = -1;
    int FPEFIndex = -1;
    int FBadBlowIndex = -1;
    int FNotReproducibleIndex = -1;
};
