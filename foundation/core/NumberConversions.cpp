/*
 * Converts between text and numbers without using the locale. The Try functions do the parsing and
 * report failure by returning false, leaving value unchanged; the StrTo functions build on them
 * and raise EConvertError or return a default. Integer texts of both widths go through
 * ParseInteger, which yields sign and magnitude apart, and the callers then apply the range of
 * their type. Float texts are first rewritten into a plain form that std::from_chars accepts.
 */
#include "foundation/core/NumberConversions.h"

#include "foundation/core/Exceptions.h"

#include <charconv>
#include <limits>
#include <string>

namespace {

int HexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    // Letters count as 10 to 15 even in a decimal text; the caller's comparison with the base
    // rejects them there.
    return -1;
}

// The magnitude and sign of an integer text, or false when it is not one or
// the magnitude passes limit. hex tells whether it was written in hexadecimal.
bool ParseInteger(const QString& text, uint64_t limit, uint64_t& magnitude, bool& negative, bool& hex)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only leading blanks are skipped; a trailing blank reaches the digit loop and makes the text
    // invalid.
    while (i < n && text.at(i) == u' ')
        ++i;
    negative = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    hex = false;
    // The prefix follows the sign, so "-$10" is -16 while "$-10" is rejected.
    if (i < n && text.at(i) == u'$') {
        hex = true;
        ++i;
    } else if (i < n && (text.at(i) == u'x' || text.at(i) == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        hex = true;
        i += 2;
    }
    const uint64_t base = hex ? 16 : 10;
    magnitude = 0;
    const qsizetype firstDigit = i;
    for (; i < n; ++i) {
        const int digit = HexDigit(text.at(i));
        if (digit < 0 || static_cast<uint64_t>(digit) >= base)
            return false;
        // Tests before multiplying, so magnitude cannot wrap. With limit 4294967295 and magnitude
        // 429496729, a digit 5 passes and a digit 6 fails. The limit must be at least 15, or the
        // subtraction itself would wrap.
        if (magnitude > (limit - static_cast<uint64_t>(digit)) / base)
            return false;
        magnitude = magnitude * base + static_cast<uint64_t>(digit);
    }
    // At least one digit is required, so an empty text, a lone sign or a bare "0x" is refused.
    return i > firstDigit;
}

QString InvalidInteger(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

} // namespace

bool TryStrToInt(const QString& text, int32_t& value)
{
    uint64_t magnitude;
    bool negative, hex;
    if (!ParseInteger(text, std::numeric_limits<uint32_t>::max(), magnitude, negative, hex))
        return false;
    // Hexadecimal digits give the bit pattern, so all 32 bits may be used: "$FFFFFFFF" is -1, and
    // "-$FFFFFFFF" is 1.
    if (hex) {
        const uint32_t bits = static_cast<uint32_t>(magnitude);
        value = static_cast<int32_t>(negative ? 0u - bits : bits);
        return true;
    }
    // The negative range reaches one further than the positive one, so "-2147483648" is accepted
    // and "2147483648" is not.
    if (magnitude > (negative ? 2147483648ull : 2147483647ull))
        return false;
    // Negated in 64 bits, because 2147483648 does not fit in an int32_t.
    value =
        negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
    return true;
}

int32_t StrToInt(const QString& text)
{
    int32_t value;
    if (!TryStrToInt(text, value))
        throw EConvertError(InvalidInteger(text));
    return value;
}

int32_t StrToIntDef(const QString& text, int32_t defaultValue)
{
    int32_t value;
    return TryStrToInt(text, value) ? value : defaultValue;
}

bool TryStrToInt64(const QString& text, int64_t& value)
{
    uint64_t magnitude;
    bool negative, hex;
    if (!ParseInteger(text, std::numeric_limits<uint64_t>::max(), magnitude, negative, hex))
        return false;
    if (hex) {
        // Negating the unsigned value wraps by definition, so no signed overflow can occur.
        const uint64_t bits = negative ? 0 - magnitude : magnitude;
        value = static_cast<int64_t>(bits);
        return true;
    }
    if (magnitude > (negative ? 9223372036854775808ull : 9223372036854775807ull))
        return false;
    // Subtracting while still unsigned also covers 9223372036854775808, whose positive value
    // int64_t cannot hold.
    value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

int64_t StrToInt64(const QString& text)
{
    int64_t value;
    if (!TryStrToInt64(text, value))
        throw EConvertError(InvalidInteger(text));
    return value;
}

QString IntToStr(int64_t value)
{
    // The longest result, "-9223372036854775808", has 20 characters. std::to_chars writes no
    // closing zero, so the length comes from the returned pointer.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

namespace {

// Whether the text from i on, case ignored (A to Z), begins with word; i
// then stands after it.
template <class At> bool SkipWord(qsizetype n, At at, qsizetype& i, const char* word)
{
    // Works on a copy, so that i stays put after a mismatch and the caller can try another word
    // from the same place. The word must be given in capitals, since only the text is converted.
    qsizetype j = i;
    for (; *word; ++word, ++j) {
        if (j == n)
            return false;
        const char16_t c = at(j);
        const char16_t upper = c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
        if (upper != char16_t(*word))
            return false;
    }
    i = j;
    return true;
}

// The spellings of an infinity or not-a-number that other programs and
// earlier builds wrote, after the sign: "INF", "INFINITY", "NAN" and the old
// Microsoft run time's "1.#INF", "1.#IND", "1.#QNAN", "1.#SNAN" (with the
// digits it may append). Blanks may follow; nothing else.
template <class At> bool TryNotFiniteWord(qsizetype n, At at, qsizetype i, bool negative, Extended& value)
{
    bool infinite = false;
    // The point here is fixed and does not follow the decimal separator. An ordinary "1.5" fails
    // at the "#", leaving i unmoved, and ends as false after the other words fail too.
    if (SkipWord(n, at, i, "1.#")) {
        infinite = SkipWord(n, at, i, "INF");
        if (!infinite && !SkipWord(n, at, i, "IND") && !SkipWord(n, at, i, "QNAN")
            && !SkipWord(n, at, i, "SNAN"))
            return false;
        while (i < n && at(i) >= u'0' && at(i) <= u'9')
            ++i;
    } else if (SkipWord(n, at, i, "INF")) {
        infinite = true;
        // The result is ignored because the ending is optional; a partial one such as "INFIN"
        // leaves characters over and fails the end test below.
        SkipWord(n, at, i, "INITY");
    } else if (!SkipWord(n, at, i, "NAN")) {
        return false;
    }
    while (i < n && at(i) == u' ')
        ++i;
    if (i != n)
        return false;
    if (!infinite)
        value = std::numeric_limits<Extended>::quiet_NaN();
    else
        value =
            negative ? -std::numeric_limits<Extended>::infinity() : std::numeric_limits<Extended>::infinity();
    return true;
}

// The float syntax over any text whose characters at(i) gives as UTF-16 code units.
template <class At> bool TryTextToFloat(qsizetype n, At at, Extended& value, char16_t decimalSeparator)
{
    qsizetype i = 0;
    while (i < n && at(i) == u' ')
        ++i;
    // Collects the text for std::from_chars, which refuses a leading "+", so only a "-" is carried
    // over. That is also why a non-empty string means negative in the next call.
    std::string normal;
    if (i < n && (at(i) == u'-' || at(i) == u'+')) {
        if (at(i) == u'-')
            normal += '-';
        ++i;
    }
    if (TryNotFiniteWord(n, at, i, !normal.empty(), value))
        return true;
    int digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = at(i);
        if (c >= u'0' && c <= u'9') {
            normal += static_cast<char>(c);
            ++digits;
        } else if (c == decimalSeparator && !point) {
            // Whatever separator was asked for, std::from_chars needs ".". A second separator ends
            // the number and is then refused as a leftover character.
            normal += '.';
            point = true;
        } else {
            break;
        }
    }
    // Digits on either side of the separator will do, so ".5" and "5." pass but "." alone does
    // not.
    if (digits == 0)
        return false;
    if (i < n && (at(i) == u'e' || at(i) == u'E')) {
        normal += 'e';
        ++i;
        if (i < n && (at(i) == u'-' || at(i) == u'+'))
            normal += static_cast<char>(at(i++));
        int exponentDigits = 0;
        for (; i < n && at(i) >= u'0' && at(i) <= u'9'; ++i, ++exponentDigits)
            normal += static_cast<char>(at(i));
        // Without this test "1e" would only be caught later, when std::from_chars stops before the
        // "e".
        if (exponentDigits == 0)
            return false;
    }
    while (i < n && at(i) == u' ')
        ++i;
    if (i != n)
        return false;
    // Parsed into a local, so that a failure, including a number out of range for Extended, leaves
    // the caller's value alone.
    Extended parsed;
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), parsed);
    if (result.ec != std::errc() || result.ptr != normal.data() + normal.size())
        return false;
    value = parsed;
    return true;
}

} // namespace

bool TryStrToFloat(const QString& text, Extended& value, QChar decimalSeparator)
{
    return TryTextToFloat(
        text.size(), [&text](qsizetype i) { return text.at(i).unicode(); }, value,
        decimalSeparator.unicode());
}

bool TryStrToFloat(QLatin1StringView text, Extended& value, QChar decimalSeparator)
{
    // Reads the Latin-1 characters directly, without first building a QString.
    return TryTextToFloat(
        text.size(), [&text](qsizetype i) { return char16_t(text.at(i).unicode()); }, value,
        decimalSeparator.unicode());
}

Extended StrToFloat(const QString& text, QChar decimalSeparator)
{
    Extended value;
    if (!TryStrToFloat(text, value, decimalSeparator))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}
