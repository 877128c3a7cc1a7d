/*
 * Checks the conversion between single-byte Windows-1252 text and QString, in both directions and
 * for characters that the code page lacks.
 */
#include "foundation/core/AnsiCodePage.h"

#include <gtest/gtest.h>

TEST(AnsiCodePage, EveryByteRoundTrips)
{
    // Built with an int counter, because an unsigned char could never reach 256 and the loop would
    // not end.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = AnsiToString(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(StringToAnsi(text), all);
}

TEST(AnsiCodePage, ReadsTheWindows1252Characters)
{
    struct Case
    {
        unsigned char byte;
        char16_t unicode;
    };
    // From the published Windows-1252 table.
    const Case cases[] = {{0x41, u'A'}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D},
        {0x8F, 0x008F}, {0x90, 0x0090}, {0x92, 0x2019}, {0x96, 0x2013}, {0x9D, 0x009D}, {0x9F, 0x0178},
        {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}};
    for (const Case& c : cases)
        EXPECT_EQ(AnsiCharToUnicode(c.byte), c.unicode) << int(c.byte);
}

TEST(AnsiCodePage, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // The emoji takes two UTF-16 units in a QString but must give one question mark, not two.
    const QString text = QString::fromUtf8("€ ā \xF0\x9F\x98\x80 é");
    EXPECT_EQ(StringToAnsi(text), QByteArray("\x80 ? ? \xE9"));
}
