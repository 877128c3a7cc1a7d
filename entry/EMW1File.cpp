/*
 * Imports peak flow readings from comma-separated text, one line at a time. FLineType remembers
 * which section the lines are in: a heading line sets the column positions, and the rows after it
 * are read by those positions. Accepted rows go to FImport, which also numbers the rows and keeps
 * the messages. A missing required column sets EMW1ImportError and ends the import, whereas
 * trouble in a single row is reported and the next row is still read.
 */
#include "entry/EMW1File.h"

#include "entry/ImportTexts.h"
#include "entry/LineSource.h"
#include "entry/ReadingImport.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/StringRoutines.h"
#include "record/SpirometryReading.h"

namespace {

// A field of the row, or false when the row ends before it.
bool FieldAt(const PlatformStringList& fields, int index, QString& text)
{
    // A row may be shorter than its heading; text then keeps its former content. The index must
    // not be negative, so callers rule out a missing column first.
    if (index >= fields.Count())
        return false;
    text = fields[index];
    return true;
}

} // namespace

TEMW1File::TEMW1File(TReadingImport& import)
    : FImport(import)
{ }

void TEMW1File::Import(ILineSource& lines)
{
    FImport.Start();
    FLineType = EMW1ImportUnknown;
    FImportStatus = {};
    QString line;
    // The status is tested before the next line is fetched, so nothing more is read from the
    // source after an error.
    while (!FImportStatus.Contains(EMW1ImportError) && lines.NextLine(line))
        ImportLine(line);
}

void TEMW1File::ImportLine(const QString& line)
{
    // A line of nothing but blanks is no row: skipped without a word, not counted.
    if (Trim(line).isEmpty())
        return;
    if (line.contains(QStringLiteral("Last Name")))
        FLineType = EMW1ImportDemographicsHeader;
    // Tested second, so a line holding both words counts as the heading of the readings. Both
    // searches regard case.
    if (line.contains(QStringLiteral("Time")))
        FLineType = EMW1ImportReadingsHeader;
    switch (FLineType) {
    case EMW1ImportUnknown:
        break;
    // The patient section is the heading and the one line after it; neither is stored. After that,
    // lines are ignored until another heading appears. Blank lines returned above, so they do not
    // advance the section.
    case EMW1ImportDemographicsHeader:
        FLineType = EMW1ImportDemographics;
        break;
    case EMW1ImportDemographics:
        FLineType = EMW1ImportUnknown;
        break;
    case EMW1ImportReadingsHeader:
        ReadColumnPositions(line);
        FLineType = EMW1ImportReading;
        break;
    case EMW1ImportReading:
        ImportReading(line);
        break;
    }
}

// The whole field must equal the name, ignoring case, and the first match wins. The caller chooses
// through missing whether an absent column is an error or a warning; -1 marks it absent.
int TEMW1File::ColumnPosition(
    const PlatformStringList& fields, const QString& name, TEMW1ImportStatusItem missing)
{
    for (int i = 0; i < fields.Count(); ++i)
        if (SameText(fields[i], name))
            return i;
    FImport.Write(QStringLiteral("\"") + name + QStringLiteral("\" Column not found"));
    FImportStatus.Include(missing);
    return -1;
}

void TEMW1File::ReadColumnPositions(const QString& line)
{
    PlatformStringList fields;
    SplitCSVLine(line, fields);
    // The lookups carry on after a missing column, so one run reports all that are absent. Without
    // the first three no row can be read; the last two are optional.
    FDateIndex = ColumnPosition(fields, QStringLiteral("Date"), EMW1ImportError);
    FTimeIndex = ColumnPosition(fields, QStringLiteral("Time"), EMW1ImportError);
    FPEFIndex = ColumnPosition(fields, QStringLiteral("PEF (L/min)"), EMW1ImportError);
    FBadBlowIndex = ColumnPosition(fields, QStringLiteral("Bad Blow"), EMW1ImportWarning);
    FNotReproducibleIndex = ColumnPosition(fields, QStringLiteral("Not Reproducible"), EMW1ImportWarning);
}

void TEMW1File::Warn(const QString& text)
{
    FImport.Write(text);
    FImportStatus.Include(EMW1ImportWarning);
}

// Date, time and peak flow are each checked even after one has failed, so a single row can give
// several messages. The number is taken before any check, so refused rows use up numbers too.
void TEMW1File::ImportReading(const QString& line)
{
    const int number = FImport.CountAttempt();
    PlatformStringList fields;
    SplitCSVLine(line, fields);
    bool refused = false;
    QString text;

    TDateTime date = 0;
    if (!FieldAt(fields, FDateIndex, text)) {
        Warn(QStringLiteral("No date column found in the following line: ") + line);
        refused = true;
    } else if (!TryReadDMYDate(text, date)) {
        Warn(QStringLiteral("Could not convert value in to a date: ") + text);
        refused = true;
    }

    TDateTime time = 0;
    if (!FieldAt(fields, FTimeIndex, text)) {
        Warn(QStringLiteral("No time column found in the following line: ") + line);
        refused = true;
    } else if (!TryReadTimeOfDay(text, time)) {
        Warn(QStringLiteral("Could not convert value in to a time: ") + text);
        refused = true;
    }

    float pef = 0;
    if (!FieldAt(fields, FPEFIndex, text)) {
        Warn(QStringLiteral("No PEF column found in the following line: ") + line);
        refused = true;
    } else if (!TryReadDecimalNumber(text, pef)) {
        Warn(QStringLiteral("Could not convert value in to a peak flow: ") + text);
        refused = true;
    }

    // The meter marks a blow it judged bad ("True") or good ("False"). A file
    // without the column, a row without the field, or a word other than those
    // two gives no judgement at all.
    T3S quality = tsNotSure;
    // An absent column was already reported at the heading and is not mentioned again for each
    // row. Trouble with this field leaves the quality at tsNotSure and does not refuse the row.
    if (FBadBlowIndex >= 0) {
        if (!FieldAt(fields, FBadBlowIndex, text))
            Warn(QStringLiteral("No Bad Blow column found in the following line: ") + line);
        else {
            try {
                // The sense is reversed: "True" means a bad blow and so tsNo for quality.
                quality = TextToBoolean(text, QStringLiteral("True"), QStringLiteral("False")) ? tsNo : tsYes;
            } catch (const EConvertError&) {
                Warn(QStringLiteral("Could not convert value in to a boolean: ") + text);
            }
        }
    }
    if (FNotReproducibleIndex >= 0) {
        if (!FieldAt(fields, FNotReproducibleIndex, text))
            Warn(QStringLiteral("No Not Reproducible column found in the following line: ") + line);
        else {
            try {
                // Only whether the word can be read is checked; the answer itself is not kept.
                TextToBoolean(text, QStringLiteral("True"), QStringLiteral("False"));
            } catch (const EConvertError&) {
                Warn(QStringLiteral("Could not convert value in to a boolean: ") + text);
            }
        }
    }

    if (refused)
        return;
    const TDateTime dt = CombineDateTime(date, time);
    // Comes before the duplicate test, so a reading that already exists still counts towards the
    // earliest date-time.
    FImport.KeepEarliest(dt);
    if (FImport.AlreadyExists(dt, number)) {
        FImportStatus.Include(EMW1ImportWarning);
        return;
    }
    // A reading that cannot be created is reported with its number and the import goes on with the
    // next row; it does not reach Loaded.
    try {
        FImport.AddReading(dt, {pef}, {ortPEF}).setMeterQuality(ortPEF, quality);
    } catch (const Exception& e) {
        FImport.Write(QStringLiteral("Error creating reading ") + IntToStr(number) + QStringLiteral(": ")
            + e.Message());
        return;
    }
    FImport.Loaded(number);
}
