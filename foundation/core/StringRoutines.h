#pragma once

#include "foundation/core/PlatformStringList.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// The program's small text routines: joining and splitting, fields of
// delimited and comma-separated lines, sentences for counts and lists,
// Boolean and digit conversions, a hexadecimal dump, a similarity measure
// of two words and a test whether two personal names denote one person.

// first + separator + second; second alone when first is empty.
QString AppendWithSeparator(const QString& first, const QString& second, const QString& separator);

// Appends prefix + each line of source to target, in order.
void AddPrefixedStrings(const PlatformStringList& source, PlatformStringList& target, const QString& prefix);

QString IfThenText(bool flag, const QString& trueText, const QString& falseText);

// "true" or "false".
QString BooleanToText(bool value);

// true when text equals trueText, false when it equals falseText (exact
// comparison, trueText first). Raises EConvertError
// "<text> is not convertible to a boolean value" for any other text.
bool TextToBoolean(const QString& text, const QString& trueText = QStringLiteral("true"),
    const QString& falseText = QStringLiteral("false"));

// noneText for 0, oneText for 1, manyText otherwise.
QString PluralText(int n, const QString& noneText, const QString& oneText, const QString& manyText);

// The number formed by the decimal digits of text, all else dropped. Raises
// EConvertError "'<digits>' is not a valid integer value" when there are no
// digits or they pass the 32-bit range.
int32_t DigitsToInteger(const QString& text);

// The bytes from startIndex (count of them, or all when count < 0) as
// upper-case hexadecimal pairs joined by "-": 0A-FF. Raises ERangeError for
// a negative startIndex.
QString BytesToHex(const QByteArray& bytes, int count, int startIndex);

// A copy with every byte below the blank written as "[", its code and "]".
QByteArray ShowControlCharacters(const QByteArray& text);

// text with every occurrence of find (case-sensitive) replaced, scanning on
// behind each replacement; an empty find changes nothing.
QString ReplaceAllText(const QString& find, const QString& replacement, const QString& text);

// Sorts the characters of text in place, ascending by code unit.
void SortCharacters(QString& text);

// The number of letters by which two words differ, ignoring letter case and
// letter order: BROWN and brawn differ by 1, ABC and CBA by 0.
int StringDifference(const QString& a, const QString& b);

// Whether two personal names denote the same person: titles (MR, SIR,
// CAPTAIN, MASTER, MS, MISS, MRS) are dropped, an initial matches a word with
// the same first letter, and other words match when their StringDifference
// is at most their greater length / 2.5, rounded. Letter case is ignored
// (Unicode upper-casing, so accented names compare as expected).
bool NamesMatch(const QString& nameA, const QString& nameB);

// Splits a personal name at its first and last blank: "X Y Z" gives first X,
// middle Y and family Z; "X Z" gives X and Z; one word gives only first.
// Every part is trimmed (Trim), so no part keeps a control character at
// either end.
void SplitFullName(const QString& fullName, QString& first, QString& family, QString& middle);

// The field at index (from 0) between separators; empty past the last field.
QString GetDelimitedField(const QString& text, QChar separator, int index);

// The next token of text from cursor: delimiter characters are skipped; a
// terminator character is a token by itself; otherwise the longest run of
// characters that are neither. The cursor moves behind the token; an empty
// token means the end.
QString NextToken(
    const QString& text, qsizetype& cursor, const QString& delimiters, const QString& terminators);

// Clears list and adds the tokens of text in order.
void SplitText(
    const QString& text, const QString& delimiters, const QString& terminators, PlatformStringList& list);

// Appends the fields of one comma-separated line to list (which is not
// cleared). A field starting with a double quote runs to its closing quote,
// a doubled quote inside giving one; characters after the closing quote up
// to the next comma are dropped. Other fields are taken as they stand,
// quotes included, untrimmed. Every field is added, empty ones included (a
// final comma adds an empty last field); a quoted field left open at the end
// of the line is dropped; an empty line adds nothing.
void SplitCSVLine(const QString& line, PlatformStringList& list);

// prefix + the non-empty items joined by ", " with lastSeparator before the
// final one + suffix: "PEF, FEV1 and FVC.".
QString JoinAsSentence(
    const QString& prefix, const QString& suffix, const QString& lastSeparator, const QStringList& items);

// A sentence for a count and its parts: noneText for 0; otherwise oneText
// for 1 or "<count> <pluralWord>", followed, when any part is written, by
// " (" + the parts joined by ", " + ")". Part k is "All <label>" when its
// sub-count equals the count (only the label when the count is 1),
// "<sub-count> <label>" when it is another non-zero number, and extras[k]
// (when not empty) for a zero sub-count:
// "5 outlying readings (2 checked and bad quality)".
// labels and extras must be at least as long as subCounts (ERangeError).
QString DescribeCounts(int count, const QList<int>& subCounts, const QString& noneText,
    const QString& oneText, const QString& pluralWord, const QStringList& extras, const QStringList& labels);

// Fills lines with a summary of three lists: title, a blank line, a count
// line per non-empty list (" <count>\t<label>"), a blank line, heading, a
// blank line, then for each non-empty list " <caption>", its lines indented
// by three blanks and a blank line.
void SummariseThreeLists(PlatformStringList& lines, const PlatformStringList& listA,
    const PlatformStringList& listB, const PlatformStringList& listC, const QString& title,
    const QString& countLabelA, const QString& countLabelB, const QString& countLabelC,
    const QString& heading, const QString& captionA, const QString& captionB, const QString& captionC);
