#pragma once

#include <QStringList>

class TReadingImport;

// Reads the CSV export of the Smart Peak Flow application (UTF-8) into the
// import's record. The first line is a header; each other line is one PEF
// reading: field 0 its ISO 8601 date and time, field 1 the PEF, field 4 the
// location and field 5 the patient's comments, which become the reading's
// comment by "Smart Peak Flow Import". A row that cannot give a date-time or
// PEF, or whose date-time the record already has, is refused with a line of
// the log, and the import goes on. Lines of nothing but blanks are passed
// over, neither counted nor reported.
class TSmartPeakFlowFile
{
public:
    explicit TSmartPeakFlowFile(TReadingImport& import);

    // Starts the import afresh (counters, earliest date-time) and reads the lines.
    void Import(const QStringList& lines);
    void ImportLine(const QString& line);

    // The date-time text with a colon put into an offset written "+hhmm"
    // after the seconds; any other text as it is.
    static QString RepairOffset(const QString& text);

private:
    TReadingImport& FImport;
};
