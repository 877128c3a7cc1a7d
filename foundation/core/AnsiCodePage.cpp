/*
 * Converts between Windows-1252 bytes and UTF-16 text through one table used in both directions.
 * Reading indexes the table by byte, while writing searches it for the character.
 */
#include "foundation/core/AnsiCodePage.h"

namespace {

// Bytes 0x80 to 0x9F; every other byte stands for the code point of its own value.
constexpr char16_t HighControlRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

char UnicodeToAnsiChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // For example 0x2122 stands at index 25, giving byte 0x99. The undefined bytes are found as
    // well, since the table holds their own values.
    for (int i = 0; i < 32; ++i)
        if (HighControlRange[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

char16_t AnsiCharToUnicode(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? HighControlRange[byte - 0x80] : static_cast<char16_t>(byte);
}

QString AnsiToString(QByteArrayView bytes)
{
    QString result(bytes.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(AnsiCharToUnicode(static_cast<unsigned char>(bytes[i])));
    return result;
}

QByteArray StringToAnsi(QStringView text)
{
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Skips the second half, so the pair 0xD83D 0xDE00 gives one "?". A lone surrogate falls
        // through and also becomes "?".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            result.append('?');
            ++i;
            continue;
        }
        result.append(UnicodeToAnsiChar(c));
    }
    return result;
}
