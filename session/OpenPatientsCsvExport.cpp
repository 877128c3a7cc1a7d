/*
 * Builds a comma-separated export with one line per open record. The supplemental names of all
 * records are gathered first, because the header and the lines both take their trailing columns
 * from that one list. The fixed columns come from two shared tables whose entries pair a header
 * text with a writing function, so titles and values line up as long as both walk the tables in
 * the same order.
 */
#include "session/OpenPatientsCsvExport.h"

#include "foundation/core/PlatformStringList.h"
#include "foundation/core/TextFileWriters.h"
#include "record/SpirometryRecordList.h"
#include "session/CsvFields.h"
#include "session/FileController.h"
#include "session/OpenPatientsCsvColumns.h"

namespace {

void WriteColumns(TextFile& file, const std::vector<TOpenPatientsColumn>& columns,
    const TSpirometryRecordReadOnly& record, const TCalculateTarvo2bScore& analysis)
{
    for (const TOpenPatientsColumn& column : columns) {
        column.Write(file, record, analysis);
        WriteText(file, column.FollowedByBlank ? QStringLiteral(", ") : QStringLiteral(","));
    }
}

// The record's value of the name, the first of its lines whose name matches
// ignoring case; empty when none does.
QString SupplementalValue(const TSpirometryRecordReadOnly& record, const QString& name)
{
    // A record holding both "Dept" and "DEPT" exports just the first of them, as the two names
    // share one column.
    const TVaskStringListReadOnly& lines = record.Demographic().SupplementalInformation();
    for (int i = 0; i < lines.Count(); ++i)
        if (lines.getName(i).compare(name, Qt::CaseInsensitive) == 0)
            return lines.getValue(i);
    return QString();
}

} // namespace

void CollectSupplementalNames(const TSpirometryRecordListReadOnly& records, PlatformStringList& names)
{
    // The case and duplicate rules are set before any name is added, so that they hold from the
    // first one: "Smoker" followed by "SMOKER" gives a single column.
    names.Clear();
    names.SetCaseSensitive(false);
    names.SetDuplicates(dupIgnore);
    names.SetSorted(true);
    for (int r = 0; r < records.Count(); ++r) {
        const TVaskStringListReadOnly& lines =
            records.getSpirometryRecordReadOnly(r).Demographic().SupplementalInformation();
        for (int i = 0; i < lines.Count(); ++i)
            names.Add(lines.getName(i));
    }
}

QString OpenPatientsHeader(const PlatformStringList& names)
{
    QString header;
    for (const auto* columns : {&DemographicsColumns(), &ScoreColumns()})
        for (const TOpenPatientsColumn& column : *columns)
            header += column.Header + u',';
    // Quoted as a field is, so that a double quote in a name cannot break the line.
    for (int i = 0; i < names.Count(); ++i)
        header += CsvQuoted(names[i]) + u',';
    return header;
}

void WriteDemographicsColumns(
    TextFile& file, const TSpirometryRecordReadOnly& record, const TCalculateTarvo2bScore& analysis)
{
    WriteColumns(file, DemographicsColumns(), record, analysis);
}

void WriteScoreColumns(TextFile& file, const TSpirometryRecordReadOnly& record,
    const TCalculateTarvo2bScore& analysis, const PlatformStringList& names)
{
    WriteColumns(file, ScoreColumns(), record, analysis);
    for (int i = 0; i < names.Count(); ++i)
        WriteText(file, CsvQuoted(SupplementalValue(record, names[i])) + u',');
}

void ExportAllOpenPatientsCsv()
{
    const TSpirometryRecordListReadOnly& records = FileController().AllRecords();
    PlatformStringList names;
    CollectSupplementalNames(records, names);
    // The callback holds names by reference, so it must not be kept beyond this call. It writes
    // with the same list the header was built from, which keeps the trailing columns in step.
    ExportRecordsCsv(
        records, OpenPatientsHeader(names),
        [&names](
            TextFile& file, const TSpirometryRecordReadOnly& record, const TCalculateTarvo2bScore& analysis) {
            WriteDemographicsColumns(file, record, analysis);
            WriteScoreColumns(file, record, analysis, names);
            WriteNewLine(file);
        },
        TCsvExportProgress::WaitBar);
}
