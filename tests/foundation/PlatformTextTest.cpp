/*
 * Checks trimming, case folding, comparison and quoting of text, where the plain routines fold the
 * ASCII letters and the Ansi ones fold accented letters too.
 */
#include "foundation/core/PlatformText.h"

#include <gtest/gtest.h>

TEST(PlatformText, TrimStripsBlanksAndControlCharactersButNotNoBreakSpace)
{
    const QString nbsp = QString(QChar(0xA0));
    EXPECT_EQ(Trim(QStringLiteral("\t a b \x01\r\n")), "a b");
    EXPECT_EQ(Trim(nbsp + "x" + nbsp), nbsp + "x" + nbsp);
    EXPECT_EQ(Trim(QStringLiteral(" \t ")), "");
    EXPECT_EQ(TrimLeft(QStringLiteral("\n a ")), "a ");
    // The control character 0x1F counts as a blank and goes together with the space before it,
    // while the left end stays untouched.
    EXPECT_EQ(TrimRight(QStringLiteral(" a \x1f")), " a");
}

TEST(PlatformText, PlainCaseRoutinesTouchOnlyAToZ)
{
    EXPECT_EQ(UpperCase(QStringLiteral("straße é abc")), QStringLiteral("STRAßE é ABC"));
    EXPECT_EQ(LowerCase(QStringLiteral("ÉCOLE ABC")), QStringLiteral("École abc"));
    EXPECT_TRUE(SameText(QStringLiteral("abc"), QStringLiteral("ABC")));
    EXPECT_FALSE(SameText(QStringLiteral("é"), QStringLiteral("É")));
    EXPECT_LT(CompareText(QStringLiteral("abc"), QStringLiteral("ABD")), 0);
    // With case ignored, "ab" is the start of "ABC", and the shorter text sorts first.
    EXPECT_LT(CompareText(QStringLiteral("ab"), QStringLiteral("ABC")), 0);
    // '_' (0x5F) lies between the upper and the lower case letters.
    EXPECT_GT(CompareText(QStringLiteral("_"), QStringLiteral("a")), 0);
    // Case counts here: 'B' (0x42) sorts before 'a' (0x61).
    EXPECT_LT(CompareStr(QStringLiteral("B"), QStringLiteral("a")), 0);

    EXPECT_EQ(AnsiUpperCase(QStringLiteral("é")), QStringLiteral("É"));
    EXPECT_TRUE(AnsiSameText(QStringLiteral("é"), QStringLiteral("É")));
}

TEST(PlatformText, QuotedStrDoublesTheQuote)
{
    EXPECT_EQ(QuotedStr(QStringLiteral("it's")), "'it''s'");
    EXPECT_EQ(AnsiQuotedStr(QStringLiteral("a\"b"), u'"'), "\"a\"\"b\"");
}
