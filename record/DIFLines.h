#pragma once

#include "foundation/core/RealNumbers.h"
#include "foundation/core/TextFile.h"

#include <QString>

// Line-level reading and writing of the sections of a DIF companion file.
// Readers consume whole lines, so a section always ends at a line boundary.

// The text and a CR LF.
void WriteDIFLine(TextFile& file, const QString& text);
// A number of a blow or curve line: at most 4 significant digits, "." as
// the decimal point, whatever the process locale. An infinity or not a
// number raises EKDFException naming field (CheckSavedNumber).
QString DIFNumberText(double value, const QString& field);

// The next line, trimmed.
QString ReadDIFLine(TextFile& file);

// A line split after its first colon: "FSGFIRSTX:0.5" gives the tag
// "FSGFIRSTX:" and the value "0.5" (both trimmed). A line without a colon is
// all tag.
struct TDIFTagLine
{
    QString Tag;
    QString Value;
};
TDIFTagLine ReadDIFTagLine(TextFile& file);

// The number at the start of a tag's value: 0 when the value is empty;
// otherwise its first word, with "," taken as the decimal point (files
// written under a comma locale). A word that is no number raises EConvertError.
double DIFTagNumber(const QString& value);
// A data line of a curve: one number, "," or "." as the decimal point; any
// other text, an empty line too, raises EConvertError.
double DIFDataNumber(const QString& line);
