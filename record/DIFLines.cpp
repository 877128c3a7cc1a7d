/*
 * Reads and writes single lines of a DIF file; both number readers turn a comma into a point, so
 * files written with either decimal sign read alike.
 */
#include "record/DIFLines.h"

#include "foundation/core/NumberConversions.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/TextFileReaders.h"
#include "foundation/core/TextFileWriters.h"
#include "record/SingleValues.h"

void WriteDIFLine(TextFile& file, const QString& text)
{
    WriteText(file, text);
    WriteNewLine(file);
}

QString DIFNumberText(double value, const QString& field)
{
    // Must come before the formatting, which would otherwise write an infinity as text. 0.123456
    // becomes "0.1235".
    CheckSavedNumber(value, field);
    return Format(QStringLiteral("%.4g"), {value});
}

QString ReadDIFLine(TextFile& file)
{
    return Trim(ReadRestOfLine(file));
}

TDIFTagLine ReadDIFTagLine(TextFile& file)
{
    const QString line = ReadRestOfLine(file);
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0)
        return {Trim(line), QString()};
    // Only the first colon splits, so "TAG:10:30" gives "TAG:" and "10:30".
    return {Trim(line.left(colon + 1)), Trim(line.mid(colon + 1))};
}

double DIFTagNumber(const QString& value)
{
    if (value.isEmpty())
        return 0;
    // "12,5 x" stops at index 4 and reads as 12.5.
    qsizetype end = 0;
    while (end < value.size() && value[end] != u' ' && value[end] != u'\t')
        ++end;
    return static_cast<double>(StrToFloat(value.left(end).replace(u',', u'.')));
}

double DIFDataNumber(const QString& line)
{
    return static_cast<double>(StrToFloat(Trim(line).replace(u',', u'.')));
}
