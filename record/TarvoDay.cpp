/*
 * Reads and writes one day's section of the companion file. ReadFromDIF loops over the tags,
 * UpdateValues stores each value and moves to the next line, and a comment found on the way goes
 * to the caller's list once the loop ends.
 */
#include "record/TarvoDay.h"

#include "foundation/core/PlatformText.h"
#include "foundation/core/TextFileReaders.h"
#include "foundation/core/TextFileWriters.h"
#include "record/TarvoComment.h"

#include <memory>

bool TReadOnlyTarvoDay::ReadFromDIF(TextFile& file, TTarvoCommentList& comments)
{
    QString comment;
    for (;;) {
        const QString tag = Trim(ReadTag(file, true));
        UpdateValues(file, tag, comment);
        if (tag == QLatin1String("ENDRECORD:") || file.Eof())
            break;
    }
    // Waiting until the section is read lets "COMMENTS:" come before "DATE:", since the period is
    // built from FDay. FExclude does not reach this comment; the caller has to take it from
    // Exclude().
    if (!comment.isEmpty())
        comments.Add(
            std::make_unique<TTarvoCommentContainer>(QString(), FDay, FDay + 1, comment, false, false));
    return true;
}

void TReadOnlyTarvoDay::UpdateValues(TextFile& file, const QString& tag, QString& comment)
{
    if (tag == QLatin1String("DATE:")) {
        FDay = ReadDate(file);
    } else if (tag == QLatin1String("EXCLUDED:")) {
        FExclude = ReadBooleanWord(file, QStringLiteral("Yes"), QStringLiteral("No"));
    } else if (tag == QLatin1String("COMMENTS:")) {
        comment = Trim(ReadTag(file, false));
        ReadTag(file, true);
    }
    ReadNextLine(file);
}

void TTarvoDay::Copy(const TReadOnlyTarvoDay& d)
{
    FDay = d.Day();
    FExclude = d.Exclude();
}

void TTarvoDay::SaveToKDF(TextFile& file) const
{
    WriteText(file, QStringLiteral("RECORD:"));
    WriteNewLine(file);
    WriteText(file, QStringLiteral("DATE:"));
    WriteDateBackslashed(file, FDay);
    WriteNewLine(file);
    WriteText(file, QStringLiteral("EXCLUDED:"));
    WriteBoolean(file, FExclude, QStringLiteral("Yes"), QStringLiteral("No"));
    WriteNewLine(file);
    WriteText(file, QStringLiteral("ENDRECORD:"));
    WriteNewLine(file);
}
