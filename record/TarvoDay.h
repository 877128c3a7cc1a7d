#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/TObject.h"

#include <QString>

class TextFile;
class TTarvoCommentList;

// One "RECORD:" section of an old DIF companion file: a calendar day of the
// record, whether it is excluded from the analysis, and a comment for it.
// The record keeps no day objects: a day lives only while its section is
// read; its exclusion becomes an exclusion comment of the record and its
// comment a comment of the record covering the day.
class TReadOnlyTarvoDay : public TObject
{
public:
    TDateTime Day() const { return FDay; }
    bool Exclude() const { return FExclude; }

    // Reads the section after its "RECORD:" line, tag by tag, up to and
    // including "ENDRECORD:" or the end of the file. A comment that is not
    // empty is appended to comments (the record's full comment list) as a
    // comment from the day to the next day, without user name and not
    // excluding readings. A "DATE:" or "EXCLUDED:" value that does not read
    // raises. Answers true.
    bool ReadFromDIF(TextFile& file, TTarvoCommentList& comments);

protected:
    // Handles one tag of the section: "DATE:" (a date with any one
    // character between its parts), "EXCLUDED:" ("Yes" or "No" in any case),
    // "COMMENTS:" (the text up to the next colon, which may run over lines;
    // the closing tag after it is passed over); any other tag only moves to
    // the next line.
    void UpdateValues(TextFile& file, const QString& tag, QString& comment);

    TDateTime FDay = 0;
    bool FExclude = false;
};

class TTarvoDay : public TReadOnlyTarvoDay
{
public:
    void SetDay(TDateTime value) { FDay = value; }
    void SetExclude(bool value) { FExclude = value; }
    void Copy(const TReadOnlyTarvoDay& d);

    // Writes the section: "RECORD:", "DATE:dd\mm\yyyy", "EXCLUDED:Yes" or
    // "EXCLUDED:No", "ENDRECORD:", each line ending in CR LF.
    void SaveToKDF(TextFile& file) const;
};
