/*
 * Free functions that compare, convert, split and compose text, with no state kept between calls.
 * Splitting by delimiters rests on NextToken, which moves a cursor owned by the caller; SplitText
 * loops over it, and name matching uses SplitText to cut names into words. Those words are
 * compared through StringDifference, which upper-cases and sorts the letters before
 * SortedDifference counts what is left unmatched. CSV lines go through a state machine of their
 * own, and the last functions compose counts and lists into readable summaries.
 */
#include "foundation/core/StringRoutines.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/RealNumbers.h"

#include <algorithm>

namespace {

// StringDifference of two texts already upper-cased and sorted.
int SortedDifference(QString a, QString b)
{
    if (a == b)
        return 0;
    if (a.isEmpty())
        return static_cast<int>(b.size());
    if (b.isEmpty())
        return static_cast<int>(a.size());
    // The steps below rely on a being the longer text; the swap is harmless because the count does
    // not depend on which text comes first.
    if (a.size() < b.size())
        return SortedDifference(b, a);
    if (a.size() > b.size()) {
        // The surplus letters count as differences at once, then a is thinned to b's length by
        // removing letters that do not line up. ABCD against BD: cut is 2, A and C go, and BD
        // against BD adds 0, so the result is 2.
        const int cut = static_cast<int>(a.size() - b.size());
        qsizetype i = 0;
        while (i < b.size() && a.size() != b.size()) {
            if (a.at(i) == b.at(i))
                ++i;
            else
                a.remove(i, 1);
        }
        // When all of b has lined up before the lengths agree, the surplus is a's tail. Cutting it
        // makes the lengths equal, so the recursive call cannot come back to this branch.
        a.truncate(b.size());
        return cut + SortedDifference(a, b);
    }
    // Equal lengths: first drop what matches position by position, then
    // what matches anywhere.
    qsizetype i = 0;
    while (i < a.size()) {
        if (a.at(i) == b.at(i)) {
            // Both texts lose a letter together, so they stay equally long and b.at(i) stays in
            // range.
            a.remove(i, 1);
            b.remove(i, 1);
        } else {
            ++i;
        }
    }
    i = 0;
    while (i < a.size()) {
        const qsizetype j = b.indexOf(a.at(i));
        if (j >= 0) {
            a.remove(i, 1);
            b.remove(j, 1);
        } else {
            ++i;
        }
    }
    // What remains has no partner in b. ABC against BCD leaves A facing D and gives 1, so a
    // replaced letter counts once, not twice.
    return static_cast<int>(a.size());
}

// Upper-casing comes first because the titles are matched exactly. "Mr. J. Smith" gives J and
// SMITH; a title is dropped wherever it stands in the name.
QStringList NameWords(const QString& name)
{
    static const QStringList titles = {"MR", "SIR", "CAPTAIN", "MASTER", "MS", "MISS", "MRS"};
    PlatformStringList words;
    SplitText(AnsiUpperCase(name), QStringLiteral(" .,"), QString(), words);
    QStringList result;
    for (const QString& word : words.ToStringList())
        if (!titles.contains(word))
            result.append(word);
    return result;
}

bool WordsMatch(const QString& a, const QString& b)
{
    // A single letter is taken as an initial and matches any word that starts with it. Reading
    // at(0) needs non-empty words, which NameWords guarantees because SplitText adds no empty
    // token.
    if (a.size() == 1 || b.size() == 1)
        return a.at(0) == b.at(0);
    // The tolerance grows with the longer word: five letters allow 5 / 2.5 = 2 differences, so
    // SMITH matches SMYTH, which differs by 1.
    const qsizetype longer = std::max(a.size(), b.size());
    return StringDifference(a, b) <= Round(static_cast<Extended>(longer) / 2.5L);
}

} // namespace

QString AppendWithSeparator(const QString& first, const QString& second, const QString& separator)
{
    return first.isEmpty() ? second : first + separator + second;
}

void AddPrefixedStrings(const PlatformStringList& source, PlatformStringList& target, const QString& prefix)
{
    // The lines are copied out before the first Add, so source and target may be the same list.
    const QStringList lines = source.ToStringList();
    for (const QString& line : lines)
        target.Add(prefix + line);
}

QString IfThenText(bool flag, const QString& trueText, const QString& falseText)
{
    return flag ? trueText : falseText;
}

QString BooleanToText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The comparison is exact, including case, and trueText is tried first.
bool TextToBoolean(const QString& text, const QString& trueText, const QString& falseText)
{
    if (text == trueText)
        return true;
    if (text == falseText)
        return false;
    throw EConvertError(text + QStringLiteral(" is not convertible to a boolean value"));
}

QString PluralText(int n, const QString& noneText, const QString& oneText, const QString& manyText)
{
    return n == 0 ? noneText : n == 1 ? oneText : manyText;
}

int32_t DigitsToInteger(const QString& text)
{
    // Signs, points and blanks vanish with the other non-digits, so "12-3" is read as 123.
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return StrToInt(digits);
}

QString BytesToHex(const QByteArray& bytes, int count, int startIndex)
{
    if (startIndex < 0)
        throw ERangeError();
    // A start beyond the end leaves nothing to take and gives an empty text. A negative count
    // means everything from startIndex on, and a count that is too large is cut to what is there.
    const qsizetype available = std::max<qsizetype>(0, bytes.size() - startIndex);
    const qsizetype taken = count >= 0 ? std::min<qsizetype>(count, available) : available;
    static const char digits[] = "0123456789ABCDEF";
    QString text;
    for (qsizetype i = 0; i < taken; ++i) {
        // Without the unsigned cast a byte from 0x80 up could be negative and index outside the
        // digits.
        const auto byte = static_cast<unsigned char>(bytes.at(startIndex + i));
        if (i > 0)
            text += u'-';
        text += QChar(digits[byte >> 4]);
        text += QChar(digits[byte & 0x0F]);
    }
    return text;
}

QByteArray ShowControlCharacters(const QByteArray& text)
{
    QByteArray result;
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would otherwise test as below 0x20. A carriage
        // return becomes [13], the code in decimal.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20)
            result += '[' + QByteArray::number(byte) + ']';
        else
            result += c;
    }
    return result;
}

QString ReplaceAllText(const QString& find, const QString& replacement, const QString& text)
{
    // An empty search text is found at every position without moving from forward, so the loop
    // would never end.
    if (find.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(find, from); at >= 0; at = text.indexOf(find, from)) {
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        // The search resumes after the match in the original text, so a replacement that contains
        // find is not replaced again.
        from = at + find.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

void SortCharacters(QString& text)
{
    std::sort(text.begin(), text.end(), [](QChar a, QChar b) { return a.unicode() < b.unicode(); });
}

// Sorting makes the order of letters irrelevant: LISTEN and SILENT differ by 0.
int StringDifference(const QString& a, const QString& b)
{
    QString upperA = AnsiUpperCase(a);
    QString upperB = AnsiUpperCase(b);
    SortCharacters(upperA);
    SortCharacters(upperB);
    return SortedDifference(upperA, upperB);
}

bool NamesMatch(const QString& nameA, const QString& nameB)
{
    const QStringList wordsA = NameWords(nameA);
    const QStringList wordsB = NameWords(nameB);
    // Without this test all_of would accept an empty word list against any name. Two names made
    // only of titles, or empty, do match.
    if (wordsA.isEmpty() || wordsB.isEmpty())
        return wordsA.isEmpty() && wordsB.isEmpty();
    const bool aIsShorter = wordsA.size() <= wordsB.size();
    const QStringList& shorter = aIsShorter ? wordsA : wordsB;
    const QStringList& longer = aIsShorter ? wordsB : wordsA;
    // Each word of the shorter name needs a partner in the longer one, whatever the order, and one
    // word may serve as partner more than once. "J Smith" matches "John Paul Smith".
    return std::all_of(shorter.begin(), shorter.end(), [&](const QString& word) {
        return std::any_of(
            longer.begin(), longer.end(), [&](const QString& other) { return WordsMatch(word, other); });
    });
}

void SplitFullName(const QString& fullName, QString& first, QString& family, QString& middle)
{
    // "Anna Maria van Berg" gives first Anna, middle "Maria van" and family Berg. Trimming first
    // ensures that a blank found below has a word on both sides.
    const QString name = Trim(fullName);
    const qsizetype firstBlank = name.indexOf(u' ');
    family.clear();
    middle.clear();
    if (firstBlank < 0) {
        first = name;
        return;
    }
    first = Trim(name.left(firstBlank));
    const qsizetype lastBlank = name.lastIndexOf(u' ');
    family = Trim(name.mid(lastBlank + 1));
    if (lastBlank > firstBlank)
        middle = Trim(name.mid(firstBlank + 1, lastBlank - firstBlank - 1));
}

QString GetDelimitedField(const QString& text, QChar separator, int index)
{
    // Fields count from 0, and adjacent separators enclose an empty field: index 3 of "a,b,,d" is
    // d. A missing field and an empty one both come back as empty text.
    if (index < 0)
        return QString();
    qsizetype start = 0;
    for (int i = 0; i < index; ++i) {
        const qsizetype next = text.indexOf(separator, start);
        if (next < 0)
            return QString();
        start = next + 1;
    }
    const qsizetype end = text.indexOf(separator, start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

QString NextToken(
    const QString& text, qsizetype& cursor, const QString& delimiters, const QString& terminators)
{
    // Leading delimiters are skipped, while a terminator is returned as a token of its own. With
    // delimiters " ," and terminator ";", the text "a, b;c" gives a, b, ; and c. An empty result
    // therefore means the end of the text.
    const qsizetype n = text.size();
    while (cursor < n && delimiters.contains(text.at(cursor)))
        ++cursor;
    if (cursor >= n)
        return QString();
    if (terminators.contains(text.at(cursor)))
        return QString(text.at(cursor++));
    const qsizetype start = cursor;
    while (cursor < n && !delimiters.contains(text.at(cursor)) && !terminators.contains(text.at(cursor)))
        ++cursor;
    return text.mid(start, cursor - start);
}

void SplitText(
    const QString& text, const QString& delimiters, const QString& terminators, PlatformStringList& list)
{
    list.Clear();
    qsizetype cursor = 0;
    for (QString token = NextToken(text, cursor, delimiters, terminators); !token.isEmpty();
         token = NextToken(text, cursor, delimiters, terminators))
        list.Add(token);
}

void SplitCSVLine(const QString& line, PlatformStringList& list)
{
    // Fields are appended to list without clearing it, and an empty line adds none. The line a,"b
    // ""c""", gives three fields: a, then b "c", then an empty one.
    enum class State { StartOfField, Unquoted, Quoted, AfterQuote };
    State state = State::StartOfField;
    QString field;
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line.at(i);
        switch (state) {
        case State::StartOfField:
            field.clear();
            if (c == u'"') {
                state = State::Quoted;
            } else if (c == u',') {
                list.Add(QString());
            } else {
                field += c;
                state = State::Unquoted;
            }
            break;
        case State::Unquoted:
            if (c == u',') {
                list.Add(field);
                state = State::StartOfField;
            } else {
                // A quote inside a field that did not start with one is kept as ordinary text.
                field += c;
            }
            break;
        case State::Quoted:
            if (c != u'"')
                field += c;
            else if (i + 1 < n && line.at(i + 1) == u',')
                state = State::Unquoted; // the comma ends the field
            else
                state = State::AfterQuote;
            break;
        case State::AfterQuote:
            // A quote here is the second of a doubled pair; a comma ends the
            // field; anything else after a closing quote is dropped.
            if (c == u'"') {
                field += c;
                state = State::Quoted;
            } else if (c == u',') {
                list.Add(field);
                state = State::StartOfField;
            }
            break;
        }
    }
    // The last field has no comma to add it, so it is added here; AfterQuote means that its
    // closing quote ended the line.
    if (state == State::Unquoted || state == State::AfterQuote)
        list.Add(field);
    else if (state == State::StartOfField && n > 0)
        list.Add(QString()); // the line ended with a comma
}

QString JoinAsSentence(
    const QString& prefix, const QString& suffix, const QString& lastSeparator, const QStringList& items)
{
    // Empty items are removed first so that lastSeparator falls before the last visible item: A,
    // an empty text, B and C with " and " give "A, B and C".
    QStringList present;
    for (const QString& item : items)
        if (!item.isEmpty())
            present.append(item);
    QString text = prefix;
    for (qsizetype i = 0; i < present.size(); ++i) {
        if (i > 0)
            text += i == present.size() - 1 ? lastSeparator : QStringLiteral(", ");
        text += present.at(i);
    }
    return text + suffix;
}

QString DescribeCounts(int count, const QList<int>& subCounts, const QString& noneText,
    const QString& oneText, const QString& pluralWord, const QStringList& extras, const QStringList& labels)
{
    if (count == 0)
        return noneText;
    QString text = count == 1 ? oneText : IntToStr(count) + u' ' + pluralWord;
    QStringList pieces;
    for (qsizetype k = 0; k < subCounts.size(); ++k) {
        // labels and extras run parallel to subCounts, so the index is checked against both before
        // either is read.
        CheckIndex(k, labels.size());
        CheckIndex(k, extras.size());
        const int sub = subCounts.at(k);
        // count is not 0 here, so a zero sub-count never lands in this branch; it shows its extras
        // text, if there is one. A count of 3 with sub-counts 2, 0 and 1 lists "2 " and "1 " with
        // their labels.
        if (sub == count)
            pieces.append(count == 1 ? labels.at(k) : QStringLiteral("All ") + labels.at(k));
        else if (sub != 0)
            pieces.append(IntToStr(sub) + u' ' + labels.at(k));
        else if (!extras.at(k).isEmpty())
            pieces.append(extras.at(k));
    }
    if (!pieces.isEmpty())
        text += QStringLiteral(" (") + pieces.join(QStringLiteral(", ")) + u')';
    return text;
}

void SummariseThreeLists(PlatformStringList& lines, const PlatformStringList& listA,
    const PlatformStringList& listB, const PlatformStringList& listC, const QString& title,
    const QString& countLabelA, const QString& countLabelB, const QString& countLabelC,
    const QString& heading, const QString& captionA, const QString& captionB, const QString& captionC)
{
    struct Part
    {
        const PlatformStringList& list;
        const QString& countLabel;
        const QString& caption;
    };
    const Part parts[] = {
        {listA, countLabelA, captionA}, {listB, countLabelB, captionB}, {listC, countLabelC, captionC}};
    // The source lists are read only after this, so lines must not be one of them. With all three
    // empty, the title, heading and blank lines still appear.
    lines.Clear();
    lines.Add(title);
    lines.Add(QString());
    for (const Part& part : parts)
        if (!part.list.IsEmpty())
            lines.Add(u' ' + IntToStr(part.list.Count()) + u'\t' + part.countLabel);
    lines.Add(QString());
    lines.Add(heading);
    lines.Add(QString());
    for (const Part& part : parts) {
        if (part.list.IsEmpty())
            continue;
        lines.Add(u' ' + part.caption);
        AddPrefixedStrings(part.list, lines, QStringLiteral("   "));
        lines.Add(QString());
    }
}
