/*
 * Turns the lines of a peak flow CSV into readings of the import's record. Import resets the
 * shared TReadingImport and passes over the header; ImportLine then counts a row, parses its
 * fields, asks whether its date-time is taken and only then adds the reading. The counters, the
 * log and the earliest date-time in that import are the state the rows share.
 */
#include "entry/SmartPeakFlowFile.h"

#include "entry/ImportTexts.h"
#include "entry/ReadingImport.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/StringRoutines.h"
#include "record/SpirometryReading.h"

namespace {

QString Field(const PlatformStringList& fields, int index)
{
    return index < fields.Count() ? fields[index] : QString();
}

} // namespace

TSmartPeakFlowFile::TSmartPeakFlowFile(TReadingImport& import)
    : FImport(import)
{ }

void TSmartPeakFlowFile::Import(const QStringList& lines)
{
    FImport.Start();
    for (qsizetype i = 1; i < lines.size(); ++i)
        ImportLine(lines[i]);
}

QString TSmartPeakFlowFile::RepairOffset(const QString& text)
{
    // The sign of the offset stands at index 19, and exactly two colons mean that the offset has
    // none: "2024-03-05T08:15:00+0100" is cut after 22 characters and becomes
    // "2024-03-05T08:15:00+01:00".
    if (text.size() >= 21 && (text[19] == u'+' || text[19] == u'-') && text.count(u':') == 2)
        return text.left(22) + u':' + text.right(2);
    return text;
}

void TSmartPeakFlowFile::ImportLine(const QString& line)
{
    // A line of nothing but blanks is no row: skipped without a word, not counted.
    if (Trim(line).isEmpty())
        return;
    const int number = FImport.CountAttempt();
    PlatformStringList fields;
    SplitCSVLine(line, fields);
    // Both fields are tried before the row is given up, so a bad date and a bad peak flow each get
    // their line in the log.
    bool skip = false;

    TDateTime dt = 0;
    const QString dateText = Field(fields, 0);
    if (!TryReadIsoDateTime(RepairOffset(dateText), dt)) {
        FImport.Write(QStringLiteral("Could not convert value to a date: ") + dateText);
        skip = true;
    }

    float pef = 0;
    const QString pefText = Field(fields, 1);
    if (!TryReadDecimalNumber(pefText, pef)) {
        FImport.Write(QStringLiteral("Could not convert value in to a peak flow: ") + pefText);
        skip = true;
    }

    QString comment;
    if (!Field(fields, 4).isEmpty())
        comment = QStringLiteral("Location: ") + Field(fields, 4);
    if (!Field(fields, 5).isEmpty()) {
        if (!comment.isEmpty())
            comment += QStringLiteral(", ");
        comment += QStringLiteral("Comments: ") + Field(fields, 5);
    }

    if (skip || FImport.AlreadyExists(dt, number))
        return;
    try {
        FImport.AddReading(dt, {pef}, {ortPEF})
            .SetComment(rcsUnassigned, QStringLiteral("Smart Peak Flow Import"), comment);
    } catch (const Exception& e) {
        FImport.Write(QStringLiteral("Error creating reading ") + IntToStr(number) + QStringLiteral(": ")
            + e.Message());
        return;
    }
    // Reached only once the reading is in the record, so a refused row neither counts as loaded
    // nor moves the earliest date-time.
    FImport.Loaded(number);
    FImport.KeepEarliest(dt);
}
