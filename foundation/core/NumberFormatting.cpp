/*
 * Turns real numbers and argument lists into text by way of one decimal record. FloatToDecimal
 * does the rounding and yields digits with an exponent and a sign; FloatToStrF lays them out as
 * plain, grouped or scientific text, and FormatFloat lays them out along a parsed picture. Format
 * walks its pattern with a FormatParser, which takes arguments through a moving index and hands
 * real numbers to FloatToStrF. Rounding comes before layout, so the layout helpers just pick
 * digits by position.
 */
#include "foundation/core/NumberFormatting.h"

#include "foundation/core/Exceptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

// The digits of a value at one decimal position: index 0 is the first
// significant digit, negative indexes are leading zeros.
char DigitAt(const TFloatRec& rec, int index)
{
    // The record drops trailing zeros, so positions past its end are zeros too: with Digits "15"
    // and Exponent 4, indexes 0 to 3 read 1, 5, 0, 0, which is 1500.
    return index >= 0 && index < static_cast<int>(rec.Digits.size()) ? rec.Digits[static_cast<size_t>(index)]
                                                                     : '0';
}

QString SpecialValueText(const TFloatRec& rec)
{
    if (rec.NaN)
        return QStringLiteral("NAN");
    return rec.Negative ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// A minus is written whenever the exponent is negative, a plus only on request. The sign does not
// count towards leastDigits: 4 with a plus and 3 digits gives "+004".
QString ExponentText(int exponent, bool plusSign, int leastDigits)
{
    QString text;
    if (exponent < 0)
        text += u'-';
    else if (plusSign)
        text += u'+';
    const QString digits = QString::number(std::abs(exponent));
    text += QString(std::max<qsizetype>(0, leastDigits - digits.size()), u'0') + digits;
    return text;
}

// Integer digits of a value (no leading zeros; empty below 1).
QString IntegerDigits(const TFloatRec& rec)
{
    QString text;
    for (int i = 0; i < rec.Exponent; ++i)
        text += QChar(DigitAt(rec, i));
    return text;
}

QString Grouped(const QString& digits, QChar separator)
{
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const qsizetype fromRight = digits.size() - 1 - i;
        text += digits.at(i);
        if (fromRight > 0 && fromRight % 3 == 0)
            text += separator;
    }
    return text;
}

// mantissaDigits counts the digit before the separator too. Positions beyond the record come out
// as zeros, so 1.5 with 3 digits has the mantissa "1.50".
QString ExponentForm(const TFloatRec& rec, int mantissaDigits, bool plusSign, int exponentDigits,
    const TFormatSettings& settings)
{
    QString text = rec.Negative ? QStringLiteral("-") : QString();
    text += QChar(DigitAt(rec, 0));
    if (mantissaDigits > 1) {
        text += settings.DecimalSeparator;
        for (int i = 1; i < mantissaDigits; ++i)
            text += QChar(DigitAt(rec, i));
    }
    text += u'E';
    // The record reads 0.Digits, while the text has one digit before the separator, so the
    // exponent drops by one: 1500 is 0.15 x 10^4 and is written with exponent 3. Zero has no
    // digits and takes exponent 0.
    text += ExponentText(rec.Digits.empty() ? 0 : rec.Exponent - 1, plusSign, exponentDigits);
    return text;
}

QString FixedForm(const TFloatRec& rec, int decimals, bool thousands, const TFormatSettings& settings)
{
    QString integer = IntegerDigits(rec);
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    QString text = rec.Negative ? QStringLiteral("-") : QString();
    text += thousands ? Grouped(integer, settings.ThousandSeparator) : integer;
    if (decimals > 0) {
        text += settings.DecimalSeparator;
        // Fraction digits start at index Exponent, which is negative for small values: 0.05 has
        // Digits "5" and Exponent -1, so two decimals read indexes -1 and 0, giving 0 and 5.
        for (int i = 0; i < decimals; ++i)
            text += QChar(DigitAt(rec, rec.Exponent + i));
    }
    return text;
}

// ---- FormatFloat pictures -------------------------------------------------

struct PictureToken
{
    enum Kind { Literal, IntegerDigit, Point, FractionDigit, Exponent } kind;
    QString text; // Literal
    QChar placeholder; // '0' or '#'
    QChar exponentLetter; // 'E' or 'e'
    bool exponentPlus = false;
    int exponentDigits = 0;
};

struct Picture
{
    // Kept in picture order, because literals may stand between the digits.
    std::vector<PictureToken> tokens;
    bool thousands = false;
    bool scientific = false;
    int integerPlaceholders = 0;
    int fractionPlaceholders = 0;
};

// A ";" inside quotes does not end a section. The quotes stay in the result since ParsePicture
// needs them: "0;'a;b'" gives "0" and "'a;b'". At least one section comes back, so FormatFloat may
// always take the first.
QStringList SplitSections(const QString& format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    sections.append(current);
    return sections;
}

// Reads a section from left to right into tokens. "#,##0.00" gives four integer placeholders, a
// point and two fraction placeholders; the comma sets thousands and leaves no token.
Picture ParsePicture(const QString& section)
{
    Picture picture;
    bool afterPoint = false;
    const auto literal = [&](const QString& text) {
        if (!picture.tokens.empty() && picture.tokens.back().kind == PictureToken::Literal)
            picture.tokens.back().text += text;
        else
            picture.tokens.push_back({PictureToken::Literal, text, {}, {}});
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype close = section.indexOf(c, i + 1);
            // A quote left open runs to the end of the section.
            const qsizetype end = close < 0 ? section.size() : close;
            literal(section.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                picture.tokens.push_back({PictureToken::FractionDigit, {}, c, {}});
                ++picture.fractionPlaceholders;
            } else {
                picture.tokens.push_back({PictureToken::IntegerDigit, {}, c, {}});
                ++picture.integerPlaceholders;
            }
        } else if (c == u'.' && !afterPoint && !picture.scientific) {
            picture.tokens.push_back({PictureToken::Point, {}, {}, {}});
            // From here on digits count as fraction placeholders, and a further "." becomes a
            // literal.
            afterPoint = true;
        } else if (c == u',') {
            picture.thousands = true;
        } else if ((c == u'E' || c == u'e') && !picture.scientific && i + 1 < section.size()
            && (section.at(i + 1) == u'+' || section.at(i + 1) == u'-')) {
            PictureToken token{PictureToken::Exponent, {}, {}, c};
            token.exponentPlus = section.at(i + 1) == u'+';
            i += 2;
            while (i < section.size() && section.at(i) == u'0') {
                ++token.exponentDigits;
                ++i;
            }
            // The scan stopped on the first character after the exponent, and the loop's own step
            // must land on it again.
            --i;
            picture.tokens.push_back(token);
            picture.scientific = true;
            afterPoint = true;
        } else {
            literal(QString(c));
        }
    }
    return picture;
}

// How many fraction placeholders write a digit: every one up to the last
// significant digit or the last "0" placeholder.
int FractionDigitsShown(const Picture& picture, const QString& fraction)
{
    // fraction must hold one character per fraction placeholder, as ApplyPicture builds it. For
    // "0.0##" and "250" the first place shows because of its "0", the second because of the 5, and
    // the third not at all, so the result is 2.
    int shown = 0;
    int k = 0;
    for (const PictureToken& token : picture.tokens) {
        if (token.kind != PictureToken::FractionDigit)
            continue;
        if (token.placeholder == u'0' || fraction.at(k) != u'0')
            shown = k + 1;
        ++k;
    }
    for (int j = k - 1; j >= shown; --j)
        if (fraction.at(j) != u'0')
            return j + 1;
    return shown;
}

// magnitude comes without its sign; minus says whether one is to be written. The rounded digits
// are first laid out in integer and fraction, then the tokens are walked and draw from these two.
QString ApplyPicture(const Picture& picture, Extended magnitude, bool minus, const TFormatSettings& settings)
{
    TFloatRec rec;
    QString integer;
    QString fraction;
    int exponent = 0;
    if (picture.scientific) {
        const int precision = std::clamp(picture.integerPlaceholders + picture.fractionPlaceholders, 1, 18);
        // With 9999 decimals allowed, only precision governs the rounding.
        rec = FloatToDecimal(magnitude, precision, 9999);
        const int before = std::max(picture.integerPlaceholders, 1);
        for (int i = 0; i < picture.integerPlaceholders; ++i)
            integer += QChar(DigitAt(rec, i));
        for (int i = 0; i < picture.fractionPlaceholders; ++i)
            fraction += QChar(DigitAt(rec, picture.integerPlaceholders + i));
        // The exponent drops by the digits placed before the point: 12345 has record exponent 5,
        // so "0.00E+00" gives "1.23E+04" and "00.0E+0" gives "12.3E+3". Without integer
        // placeholders it stays, and ".00E+0" gives ".12E+5".
        exponent = rec.Digits.empty() ? 0 : rec.Exponent - (picture.integerPlaceholders > 0 ? before : 0);
    } else {
        // Rounding can carry into the integer digits, so both parts are read from the same rounded
        // record: 9.99 with "0.0" gives "10.0".
        rec = FloatToDecimal(magnitude, 18, picture.fractionPlaceholders);
        integer = IntegerDigits(rec);
        for (int i = 0; i < picture.fractionPlaceholders; ++i)
            fraction += QChar(DigitAt(rec, rec.Exponent + i));
        // Pad to the placeholders from the first "0" on.
        int leastDigits = 0;
        for (const PictureToken& token : picture.tokens) {
            if (token.kind != PictureToken::IntegerDigit)
                continue;
            // A "#" after the first "0" counts like a "0": 5 gives "05" with "#00" and "005" with
            // "0##".
            if (leastDigits > 0 || token.placeholder == u'0')
                ++leastDigits;
        }
        if (integer.size() < leastDigits)
            integer = QString(leastDigits - integer.size(), u'0') + integer;
    }

    const int shownFraction = FractionDigitsShown(picture, fraction);
    const int places = picture.integerPlaceholders;
    const qsizetype length = integer.size();
    const auto writeDigit = [&](QString& out, qsizetype index) {
        out += integer.at(index);
        const qsizetype fromRight = length - 1 - index;
        if (picture.thousands && !picture.scientific && fromRight > 0 && fromRight % 3 == 0)
            out += settings.ThousandSeparator;
    };

    // A value that rounds to zero loses its minus: -0.001 with "0.00" gives "0.00".
    QString text = minus && !rec.Digits.empty() ? QStringLiteral("-") : QString();
    int integerPlace = 0;
    int fractionPlace = 0;
    // Without integer placeholders the integer digits go before the point, or to the end when
    // there is no point: 12.5 with ".00" gives "12.50", and 12 with "'x'" gives "x12".
    bool integerWritten = places > 0;
    for (const PictureToken& token : picture.tokens) {
        switch (token.kind) {
        case PictureToken::Literal:
            text += token.text;
            break;
        case PictureToken::IntegerDigit: {
            // The first placeholder takes every digit beyond the others.
            const int fromRight = places - 1 - integerPlace;
            // The later placeholders take one digit each, aligned from the right: 12345 with
            // "0-00" gives "123-45".
            if (integerPlace == 0) {
                for (qsizetype i = 0; i < length - fromRight; ++i)
                    writeDigit(text, i);
            } else if (length - 1 - fromRight >= 0) {
                writeDigit(text, length - 1 - fromRight);
            }
            ++integerPlace;
            break;
        }
        case PictureToken::Point:
            if (!integerWritten) {
                for (qsizetype i = 0; i < length; ++i)
                    writeDigit(text, i);
                integerWritten = true;
            }
            // 5 with "0.##" has no fraction digit to show and gives "5", without a separator.
            if (shownFraction > 0)
                text += settings.DecimalSeparator;
            break;
        case PictureToken::FractionDigit:
            if (fractionPlace < shownFraction)
                text += fraction.at(fractionPlace);
            ++fractionPlace;
            break;
        case PictureToken::Exponent:
            text += token.exponentLetter;
            text += ExponentText(exponent, token.exponentPlus, std::max(token.exponentDigits, 1));
            break;
        }
    }
    if (!integerWritten)
        for (qsizetype i = 0; i < length; ++i)
            writeDigit(text, i);
    return text;
}

// ---- Format ------------------------------------------------------------------

class FormatParser
{
public:
    // Keeps references to the format and settings and a view of the argument array, and owns none
    // of them, so they must live until Run returns. Format builds and runs a parser in a single
    // expression.
    FormatParser(
        const QString& format, std::initializer_list<FormatArg> args, const TFormatSettings& settings)
        : FFormat(format)
        , FArgs(args)
        , FSettings(settings)
    { }

    QString Run();

private:
    [[noreturn]] void Invalid() const
    {
        throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(FFormat));
    }
    // Hands out arguments in order. A "*" takes its number through here too, before the value is
    // fetched: "%*d" with 5 and 42 writes 42 in a width of five.
    const FormatArg& NextArg()
    {
        if (FNext >= FArgs.size())
            throw EConvertError(QStringLiteral("No argument for format '%1'").arg(FFormat));
        return FArgs.begin()[FNext++];
    }
    // A number written in the specifier, or "*" taken from the arguments; -1 when absent.
    int ReadNumber(qsizetype& i)
    {
        if (i < FFormat.size() && FFormat.at(i) == u'*') {
            ++i;
            const FormatArg& arg = NextArg();
            if (arg.GetKind() != FormatArg::Kind::Integer)
                Invalid();
            return static_cast<int>(arg.Integer());
        }
        int value = -1;
        // isDigit also accepts digits of other scripts, for which subtracting "0" would not give
        // the value, hence the ASCII limit.
        while (i < FFormat.size() && FFormat.at(i).isDigit() && FFormat.at(i).unicode() < 0x80) {
            value = std::max(value, 0) * 10 + (FFormat.at(i).unicode() - u'0');
            // Stops a long run of digits well before int can overflow.
            if (value > 100000)
                Invalid();
            ++i;
        }
        return value;
    }
    QString Convert(QChar type, int precision);

    const QString& FFormat;
    std::initializer_list<FormatArg> FArgs;
    const TFormatSettings& FSettings;
    size_t FNext = 0;
};

// Takes the argument before looking at the type, so a specifier with no argument left reports that
// even if its type is unknown. A negative precision means none was written, and the type's default
// applies.
QString FormatParser::Convert(QChar type, int precision)
{
    const FormatArg& arg = NextArg();
    const bool isInteger = arg.GetKind() == FormatArg::Kind::Integer;
    const bool isNumber = arg.GetKind() != FormatArg::Kind::Text;
    switch (type.toUpper().unicode()) {
    case u'D':
    case u'U':
    case u'X': {
        if (!isInteger)
            Invalid();
        int64_t value = arg.Integer();
        bool negative = false;
        QString digits;
        if (type.toUpper() == u'X' || type.toUpper() == u'U') {
            // Negative 32-bit values read as their unsigned bit pattern.
            const uint64_t bits =
                value >= INT32_MIN && value < 0 ? static_cast<uint32_t>(value) : static_cast<uint64_t>(value);
            // -1 gives "FFFFFFFF" with x and "4294967295" with u, whether it was passed as int or
            // as long long.
            digits = QString::number(bits, type.toUpper() == u'X' ? 16 : 10).toUpper();
        } else {
            // Negating in unsigned arithmetic also works for the lowest 64-bit value, whose
            // magnitude does not fit int64_t.
            negative = value < 0;
            digits =
                QString::number(negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value));
        }
        if (digits.size() < precision)
            digits = QString(precision - digits.size(), u'0') + digits;
        return negative ? u'-' + digits : digits;
    }
    case u'E':
        if (!isNumber)
            Invalid();
        return FloatToStrF(arg.Real(), ffExponent, precision < 0 ? 15 : precision, 3, FSettings);
    case u'F':
        if (!isNumber)
            Invalid();
        return FloatToStrF(arg.Real(), ffFixed, 18, precision < 0 ? 2 : precision, FSettings);
    case u'G':
        if (!isNumber)
            Invalid();
        // The 3 is the least number of exponent digits, so 1E20 gives "1E020" here but "1E20" from
        // FloatToStr.
        return FloatToStrF(arg.Real(), ffGeneral, precision < 0 ? 15 : precision, 3, FSettings);
    case u'N':
        if (!isNumber)
            Invalid();
        return FloatToStrF(arg.Real(), ffNumber, 18, precision < 0 ? 2 : precision, FSettings);
    case u'S':
        if (isNumber)
            Invalid();
        return precision >= 0 ? arg.Text().left(precision) : arg.Text();
    default:
        Invalid();
    }
}

QString FormatParser::Run()
{
    QString result;
    qsizetype i = 0;
    const qsizetype n = FFormat.size();
    while (i < n) {
        const QChar c = FFormat.at(i++);
        if (c != u'%') {
            result += c;
            continue;
        }
        if (i < n && FFormat.at(i) == u'%') {
            result += u'%';
            ++i;
            continue;
        }
        // A lone "%" closing the format writes nothing.
        if (i == n)
            break;
        // The first number can be an argument index or a width, and only a ":" after it tells: in
        // "%1:5d" the 1 is the index and the 5 is read below, while in "%5d" the 5 is the width.
        int number = ReadNumber(i);
        if (i < n && FFormat.at(i) == u':') {
            if (number < 0)
                Invalid();
            // Later specifiers go on from here: "%1:s %s" writes the second and third arguments.
            FNext = static_cast<size_t>(number);
            ++i;
            number = -1;
        }
        bool left = false;
        if (number < 0 && i < n && FFormat.at(i) == u'-') {
            left = true;
            ++i;
        }
        const int width = number >= 0 ? number : ReadNumber(i);
        int precision = -1;
        if (i < n && FFormat.at(i) == u'.') {
            ++i;
            // A "." without a number means precision 0, and so does a negative number from "*".
            precision = std::max(ReadNumber(i), 0);
        }
        if (i >= n)
            Invalid();
        const QString text = Convert(FFormat.at(i++), precision);
        if (width > text.size()) {
            const QString pad(width - text.size(), u' ');
            result += left ? text + pad : pad + text;
        } else {
            result += text;
        }
    }
    return result;
}

} // namespace

TFloatRec FloatToDecimal(Extended value, int precision, int decimals)
{
    TFloatRec rec;
    if (std::isnan(value)) {
        rec.NaN = true;
        return rec;
    }
    if (std::isinf(value)) {
        rec.Infinite = true;
        rec.Negative = value < 0;
        return rec;
    }
    // Also catches negative zero, whose record stays without a sign.
    if (value == 0)
        return rec;

    // The first 18 significant digits, then rounding half away from zero.
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 17);
    const std::string text(buffer, written.ptr);
    std::string digits = text.substr(0, 1) + text.substr(2, 17);
    int exponent = 0;
    // from_chars does not accept a leading "+", so it is stepped over, while a "-" is left for it
    // to read.
    std::from_chars(text.data() + text.find('e') + 1 + (text[text.find('e') + 1] == '+'),
        text.data() + text.size(), exponent);
    // From d.ddd to 0.dddd: 1234.5 is written with e+03 and gets exponent 4.
    exponent += 1;

    // Keeps the fewer of precision and the digits up to the last decimal allowed: 1234.567 with 2
    // decimals keeps 4 + 2 = 6, and 0.06 with 1 decimal keeps -1 + 1 = 0. The sum is made in 64
    // bits so that a large decimals cannot overflow it.
    const int keep = static_cast<int>(
        std::min<long long>(std::clamp(precision, 1, 18), static_cast<long long>(exponent) + decimals));
    // Even the first digit lies past the place that decides the rounding, as for 0.006 with 1
    // decimal.
    if (keep < 0)
        return rec;
    std::string kept = digits.substr(0, static_cast<size_t>(keep));
    // With all 18 digits kept there is no next digit to look at. With none kept the first digit
    // decides, and a carry makes a lone "1": 0.06 with 1 decimal becomes 0.1.
    if (keep < 18 && digits[static_cast<size_t>(keep)] >= '5') {
        int k = keep - 1;
        while (k >= 0 && kept[static_cast<size_t>(k)] == '9')
            kept[static_cast<size_t>(k--)] = '0';
        if (k >= 0) {
            ++kept[static_cast<size_t>(k)];
        } else {
            // No digit could take the carry: 9.99 with 2 digits turns into "100" with exponent 2,
            // which is 10.
            kept.insert(kept.begin(), '1');
            ++exponent;
        }
    }
    // ffGeneral relies on this, since it derives its decimals from the number of digits left.
    while (!kept.empty() && kept.back() == '0')
        kept.pop_back();
    if (kept.empty())
        return rec;
    rec.Digits = kept;
    rec.Exponent = exponent;
    rec.Negative = value < 0;
    return rec;
}

QString FloatToStrF(
    Extended value, TFloatFormat format, int precision, int digits, const TFormatSettings& settings)
{
    precision = std::clamp(precision, 1, 18);
    switch (format) {
    case ffGeneral: {
        const TFloatRec rec = FloatToDecimal(value, precision, 9999);
        if (rec.NaN || rec.Infinite)
            return SpecialValueText(rec);
        if (rec.Digits.empty())
            return QStringLiteral("0");
        const int count = static_cast<int>(rec.Digits.size());
        // 0.0001 has record exponent -3 and stays plain; 0.00001 has -4 and turns scientific.
        if (rec.Exponent > precision || rec.Exponent < -3)
            return ExponentForm(rec, count, false, digits, settings);
        // 0.05 has one digit and exponent -1, which makes two decimals. 1500 has two digits and
        // exponent 4, so the difference is negative and is held at 0.
        return FixedForm(rec, std::max(0, count - rec.Exponent), false, settings);
    }
    case ffExponent: {
        const TFloatRec rec = FloatToDecimal(value, precision, 9999);
        if (rec.NaN || rec.Infinite)
            return SpecialValueText(rec);
        return ExponentForm(rec, precision, true, digits, settings);
    }
    case ffFixed:
    case ffNumber: {
        // Rounds within 18 digits whatever precision is; that only decides below whether the
        // integer part is too long.
        const TFloatRec rec = FloatToDecimal(value, 18, digits);
        if (rec.NaN || rec.Infinite)
            return SpecialValueText(rec);
        // digits means decimals here but least exponent digits in ffExponent, hence the clamp.
        if (rec.Exponent > precision)
            return FloatToStrF(value, ffExponent, precision, std::clamp(digits, 0, 4), settings);
        return FixedForm(rec, digits, format == ffNumber, settings);
    }
    }
    return QString();
}

QString FloatToStr(Extended value, const TFormatSettings& settings)
{
    return FloatToStrF(value, ffGeneral, 15, 0, settings);
}

QString FormatFloat(const QString& format, Extended value, const TFormatSettings& settings)
{
    if (format.isEmpty())
        return FloatToStr(value, settings);
    const TFloatRec check = FloatToDecimal(value, 15, 9999);
    if (check.NaN || check.Infinite)
        return SpecialValueText(check);
    const QStringList sections = SplitSections(format);
    // Zero is judged before the picture rounds: 0.001 with "0.0;;'none'" uses the first section
    // and gives "0.0", while 0 gives "none".
    const int wanted = check.Digits.empty() ? 2 : (value < 0 ? 1 : 0);
    const bool own = wanted < sections.size() && !sections.at(wanted).isEmpty();
    const QString& section = own ? sections.at(wanted) : sections.at(0);
    // The negative section writes the value without its sign.
    const bool minus = value < 0 && !(own && wanted == 1);
    return ApplyPicture(ParsePicture(section), std::fabs(value), minus, settings);
}

QString Format(const QString& format, std::initializer_list<FormatArg> args, const TFormatSettings& settings)
{
    return FormatParser(format, args, settings).Run();
}
