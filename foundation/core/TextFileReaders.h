#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/TextFile.h"
#include "foundation/core/VaskTypes.h"

#include <QChar>
#include <QString>

#include <cstdint>

// Readers of the line-oriented text files. Each consumes one precisely
// defined piece of a file open for reading; the characters of a line end
// are ordinary characters to the character readers. Format errors raise
// EVaskFileException with the texts below, malformed numbers of ReadInteger
// and ReadFloat EInOutError "Invalid numeric input".

// --- Token delimiters ------------------------------------------------------
// The characters that separate tokens: blank, carriage return and line feed
// unless a caller sets others (a tab is not a delimiter by default).
const QString& TokenDelimiters();
void SetTokenDelimiters(const QString& delimiters);
// Back to blank, carriage return and line feed.
void SetDefaultDelimiters();

// Uses other token delimiters for its lifetime and restores the previous set.
class TTokenDelimitersScope
{
public:
    explicit TTokenDelimitersScope(const QString& delimiters);
    ~TTokenDelimitersScope();
    TTokenDelimitersScope(const TTokenDelimitersScope&) = delete;
    TTokenDelimitersScope& operator=(const TTokenDelimitersScope&) = delete;

private:
    QString FPrevious;
};

// --- Lines and characters ----------------------------------------------------

// Skips what is left of the line and its line end.
void ReadNextLine(TextFile& file);
// One character, unless at the end of the line.
void SkipChar(TextFile& file);
void SkipChars(TextFile& file, int count);
// The characters up to the line end (without it); then moves past the line
// end. In line-feed style a carriage return before the line feed is dropped.
QString ReadRestOfLine(TextFile& file);
// Skips delimiters; at the end of the line (or file) gives "" and stays on
// the line. Otherwise the characters up to the end of the line or the next
// delimiter, which is consumed.
QString ReadToken(TextFile& file);
// At most count characters, one by one; reading stops as soon as the reader
// stands at the end of the line or file, and the character just read is
// then dropped: the character before a line end is never returned.
QString ReadChars(TextFile& file, int count);
// The characters, line ends included, up to and including stop, or up to
// the end of the file.
QString ReadUntilChar(TextFile& file, QChar stop);
// The text up to the next colon, with or without it. The result may begin
// with line-end characters and blanks.
QString ReadTag(TextFile& file, bool keepColon = false);
// Reads lines (each trimmed) until one holds terminator or the file ends.
// The part of each line before the terminator, when not empty, is added to
// text after a CR LF; finally text is trimmed. text is extended, not cleared.
void ReadTextUntil(TextFile& file, const QString& terminator, QString& text);

// --- Words -----------------------------------------------------------------

// A token compared with the two words without regard to case (A to Z).
// Anything else raises EVaskFileException
//   "<trueWord>" or "<falseWord>" expected, "<TOKEN>" found
// with the words as given and the token upper-cased.
bool ReadBooleanWord(TextFile& file, const QString& trueWord, const QString& falseWord);
// "YES", "NO" or "NOTSURE" in any case; anything else raises
// EVaskFileException "'Yes' 'No' or 'NotSure' expected, <TOKEN> found".
T3S ReadT3S(TextFile& file);

// --- Numbers ---------------------------------------------------------------

// Skips blanks, tabs and the control character 7; then one or more digits
// (no sign), ended by the end of the line or by one non-digit character,
// which is consumed. Raises EVaskFileException "Invalid integer format"
// when no digit comes first (nothing is consumed then).
int32_t ReadIntegerToken(TextFile& file);
// Skips blanks, tabs and line ends; false when the file ends there (at its
// end or at a Ctrl-Z), true when a number may follow.
bool SkipToNextNumber(TextFile& file);
// 0 at the end of a line, reading nothing. Otherwise skips blanks, tabs and
// line ends, then reads up to the next blank, tab, line end or the end of
// the file an optionally signed decimal integer (0 when the file ends first).
int32_t ReadInteger(TextFile& file);
// The same for a decimal number with "." and an optional exponent.
Extended ReadFloat(TextFile& file);

// --- Dates and times -------------------------------------------------------
// Each part is read with ReadIntegerToken, so any one character separates the
// parts ("12 05 2001", "12/05/2001", "08:30:00"). When a part cannot be read,
// one character is skipped and it is tried once more; a second failure
// raises. A year below 100 is taken as 19xx. A part out of range (year
// 100..9999, month 1..12, day 1..31, hour 0..23, minute and second 0..59)
// gives 0; an impossible date such as 31 February raises EConvertError.

TDateTime ReadDate(TextFile& file);
TDateTime ReadTime(TextFile& file);
TDateTime ReadDateTime(TextFile& file);
// As ReadDate and ReadTime, but a part out of range raises EConvertError
// "Invalid argument to date encode" or "Invalid argument to time encode"
// instead of giving 0, for files in which a date or time that cannot be is
// damage (item lines of record files).
TDateTime ReadValidDate(TextFile& file);
TDateTime ReadValidTime(TextFile& file);
