/*
 * Builds lines, tokens, numbers and dates out of the single-character steps of TextFile. Most
 * loops stop on Eoln, which is also true at the end of the file, so they need no separate test for
 * it. Tokens are split by one delimiter set shared by all files, while numbers use fixed white
 * space of their own. Dates and times are made of integer tokens, each of which consumes the
 * character behind it. What a reader leaves unread, above all a line end, is where the next one
 * starts, so the order of calls must follow the file's layout.
 */
#include "foundation/core/TextFileReaders.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/PlatformText.h"

namespace {

const QString DefaultDelimiters = QStringLiteral(" \r\n");

// The set lives in a function-local static: a change affects every later ReadToken on whatever
// file, until it is set back.
QString& Delimiters()
{
    static QString delimiters = DefaultDelimiters;
    return delimiters;
}

bool IsDigit(QChar c)
{
    // Compares with ASCII digits only; QChar::isDigit would also accept the digits of other
    // scripts.
    return c >= u'0' && c <= u'9';
}

// Skipped before an integer token: blank, the control character 7 and tab.
bool IsIntegerTokenSkip(QChar c)
{
    return c == u' ' || c == u'\a' || c == u'\t';
}

// White space to the number readers.
bool IsNumberSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

constexpr char16_t CtrlZ = 26;

void InvalidNumber()
{
    throw EInOutError(QStringLiteral("Invalid numeric input"));
}

// The text of the next number, or an empty text when there is none (end of
// line before it, or end of file).
QString ReadNumberText(TextFile& file)
{
    // Only the very next character is tested. Standing directly at a line end gives no number, but
    // with a blank before that line end the skip below crosses it and reads from the next line.
    if (file.Eoln())
        return QString();
    SkipToNextNumber(file);
    QString text;
    while (!file.Eof() && !IsNumberSpace(file.Peek()) && file.Peek() != QChar(CtrlZ))
        text += file.ReadChar();
    return text;
}

// One part of a date or time, tolerating one stray character before it.
int32_t ReadDatePart(TextFile& file)
{
    try {
        return ReadIntegerToken(file);
    } catch (const Exception&) {
        // For "12//05" the first part consumes one slash, the second attempt fails on the other,
        // and skipping it lets 05 be read. At a line end SkipChar does nothing, so the retry fails
        // too and its exception reaches the caller.
        SkipChar(file);
        return ReadIntegerToken(file);
    }
}

} // namespace

const QString& TokenDelimiters()
{
    return Delimiters();
}

void SetTokenDelimiters(const QString& delimiters)
{
    Delimiters() = delimiters;
}

void SetDefaultDelimiters()
{
    Delimiters() = DefaultDelimiters;
}

// The old set is copied before the new one replaces it, so nested scopes unwind correctly.
TTokenDelimitersScope::TTokenDelimitersScope(const QString& delimiters)
    : FPrevious(TokenDelimiters())
{
    SetTokenDelimiters(delimiters);
}

TTokenDelimitersScope::~TTokenDelimitersScope()
{
    SetTokenDelimiters(FPrevious);
}

void ReadNextLine(TextFile& file)
{
    while (!file.Eoln())
        file.ReadChar();
    file.SkipLineEnd();
}

void SkipChar(TextFile& file)
{
    if (!file.Eoln())
        file.ReadChar();
}

void SkipChars(TextFile& file, int count)
{
    for (int i = 0; i < count; ++i)
        SkipChar(file);
}

QString ReadRestOfLine(TextFile& file)
{
    QString line;
    while (!file.Eoln())
        line += file.ReadChar();
    if (file.LineBreakStyle() == tlbsLF && line.endsWith(u'\r'))
        line.chop(1);
    file.SkipLineEnd();
    return line;
}

QString ReadToken(TextFile& file)
{
    const QString& delimiters = TokenDelimiters();
    // Eoln is asked first, so a line end is not skipped although its characters are in the default
    // set. The carriage return there matters in tlbsLF, where it is an ordinary character and
    // would otherwise stick to the last token.
    while (!file.Eoln() && delimiters.contains(file.Peek()))
        file.ReadChar();
    QString token;
    while (!file.Eoln()) {
        const QChar c = file.ReadChar();
        // Just one delimiter is consumed behind the token; further ones are skipped by the next
        // call.
        if (delimiters.contains(c))
            break;
        token += c;
    }
    return token;
}

QString ReadChars(TextFile& file, int count)
{
    QString text;
    for (int i = 0; i < count && !file.Eof(); ++i) {
        const QChar c = file.ReadChar();
        // With "ABC" before a line end and a count of 3, C is read, the reader then stands at the
        // line end, and the result is "AB".
        if (file.Eoln())
            break;
        text += c;
    }
    return text;
}

QString ReadUntilChar(TextFile& file, QChar stop)
{
    QString text;
    while (!file.Eof()) {
        const QChar c = file.ReadChar();
        text += c;
        if (c == stop)
            break;
    }
    return text;
}

QString ReadTag(TextFile& file, bool keepColon)
{
    QString tag = ReadUntilChar(file, u':');
    // The test is needed because the text has no colon at its end when the file ran out first.
    if (!keepColon && tag.endsWith(u':'))
        tag.chop(1);
    return tag;
}

void ReadTextUntil(TextFile& file, const QString& terminator, QString& text)
{
    for (;;) {
        QString line = Trim(ReadRestOfLine(file));
        const qsizetype found = line.indexOf(terminator);
        // A position of 0 means nothing precedes the terminator, so no text is added; -1 keeps the
        // whole line. The rest of the terminator's line has already been consumed and is lost to
        // later readers.
        if (found > 0)
            line.truncate(found);
        if (found != 0 && !line.isEmpty())
            text += QStringLiteral("\r\n") + line;
        if (found >= 0 || file.Eof())
            break;
    }
    text = Trim(text);
}

bool ReadBooleanWord(TextFile& file, const QString& trueWord, const QString& falseWord)
{
    const QString token = UpperCase(ReadToken(file));
    if (token == UpperCase(trueWord))
        return true;
    if (token == UpperCase(falseWord))
        return false;
    throw EVaskFileException(
        QStringLiteral("\"%1\" or \"%2\" expected, \"%3\" found").arg(trueWord, falseWord, token));
}

T3S ReadT3S(TextFile& file)
{
    const QString token = UpperCase(ReadToken(file));
    if (token == u"YES")
        return tsYes;
    if (token == u"NO")
        return tsNo;
    if (token == u"NOTSURE")
        return tsNotSure;
    throw EVaskFileException(QStringLiteral("'Yes' 'No' or 'NotSure' expected, %1 found").arg(token));
}

int32_t ReadIntegerToken(TextFile& file)
{
    while (!file.Eof() && IsIntegerTokenSkip(file.Peek()))
        file.ReadChar();
    // Line ends are not among the skipped characters, so an integer token is not looked for on the
    // next line.
    if (file.Eof() || !IsDigit(file.Peek()))
        throw EVaskFileException(QStringLiteral("Invalid integer format"));
    QString digits;
    while (!file.Eoln()) {
        const QChar c = file.ReadChar();
        if (!IsDigit(c))
            break;
        digits += c;
    }
    return StrToInt(digits);
}

bool SkipToNextNumber(TextFile& file)
{
    while (!file.Eof() && IsNumberSpace(file.Peek()))
        file.ReadChar();
    return !file.Eof() && file.Peek() != QChar(CtrlZ);
}

int32_t ReadInteger(TextFile& file)
{
    const QString text = ReadNumberText(file);
    if (text.isEmpty())
        return 0;
    // A sign without digits is rejected here; the loop below would let it pass.
    qsizetype i = text.at(0) == u'-' || text.at(0) == u'+' ? 1 : 0;
    if (i == text.size())
        InvalidNumber();
    // Checking each character first means TryStrToInt sees nothing but an optional sign and
    // decimal digits.
    for (; i < text.size(); ++i)
        if (!IsDigit(text.at(i)))
            InvalidNumber();
    int32_t value = 0;
    if (!TryStrToInt(text, value))
        InvalidNumber();
    return value;
}

Extended ReadFloat(TextFile& file)
{
    const QString text = ReadNumberText(file);
    if (text.isEmpty())
        return 0;
    Extended value = 0;
    if (!TryStrToFloat(text, value))
        InvalidNumber();
    return value;
}

TDateTime ReadDate(TextFile& file)
{
    const int32_t day = ReadDatePart(file);
    const int32_t month = ReadDatePart(file);
    int32_t year = ReadDatePart(file);
    // 85 becomes 1985 and 5 becomes 1905, while 100 stays as it is; the year is therefore at least
    // 100 from here on.
    if (year < 100)
        year += 1900;
    // All three parts are consumed before this test, so the reader stands behind the date even
    // when the result is 0. The day is not checked against the month: 31 February goes on to
    // EncodeDate.
    if (year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return 0;
    return EncodeDate(year, month, day);
}

TDateTime ReadTime(TextFile& file)
{
    const int32_t hour = ReadDatePart(file);
    const int32_t minute = ReadDatePart(file);
    const int32_t second = ReadDatePart(file);
    // No lower bounds are needed, since the integer tokens carry no sign.
    if (hour > 23 || minute > 59 || second > 59)
        return 0;
    return EncodeTime(hour, minute, second, 0);
}

TDateTime ReadValidDate(TextFile& file)
{
    const int32_t day = ReadDatePart(file);
    const int32_t month = ReadDatePart(file);
    int32_t year = ReadDatePart(file);
    if (year < 100)
        year += 1900;
    // Without a range test of its own, this leaves it to EncodeDate to raise for an impossible
    // part.
    return EncodeDate(year, month, day);
}

TDateTime ReadValidTime(TextFile& file)
{
    const int32_t hour = ReadDatePart(file);
    const int32_t minute = ReadDatePart(file);
    const int32_t second = ReadDatePart(file);
    return EncodeTime(hour, minute, second, 0);
}

TDateTime ReadDateTime(TextFile& file)
{
    // Read in a statement of its own because C++ does not fix the order in which arguments are
    // evaluated; the date must be consumed before the time.
    const TDateTime date = ReadDate(file);
    return CombineDateTime(date, ReadTime(file));
}
