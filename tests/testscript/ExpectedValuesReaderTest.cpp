#include "testscript/ExpectedValuesReader.h"

#include "foundation/core/Exceptions.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// An expected-values file holding the bytes, open for reading.
class ExpectedFile
{
public:
    explicit ExpectedFile(const QByteArray& bytes)
    {
        FFile.OpenRead(FFolder.Write(QStringLiteral("expected.txt"), bytes));
    }
    TExpectedValuesReader& Reader() { return FReader; }

private:
    TempFolder FFolder;
    TextFile FFile;
    TExpectedValuesReader FReader{FFile};
};

} // namespace

TEST(ExpectedValuesReader, NumbersSkipBlanksTabsAndLineEndsAndReadZeroAtTheEnd)
{
    ExpectedFile file(" 12\t-3\r\n\r\n  4.5e1 \n+7 0.25");
    TExpectedValuesReader& r = file.Reader();
    EXPECT_EQ(r.ReadInteger(), 12);
    EXPECT_EQ(r.ReadInteger(), -3);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.ReadReal()), 45.0);
    EXPECT_EQ(r.ReadInteger(), 7);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.ReadReal()), 0.25);
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(r.ReadInteger(), 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.ReadReal()), 0.0);
}

TEST(ExpectedValuesReader, MalformedNumbersRaise)
{
    const char* const integers[] = {"1.5", "12a", "-", "99999999999"};
    for (const char* text : integers) {
        ExpectedFile file(text);
        EXPECT_THROW(file.Reader().ReadInteger(), EInOutError) << text;
    }
    const char* const reals[] = {"1,5", "x", "1.2.3", "1e"};
    for (const char* text : reals) {
        ExpectedFile file(text);
        EXPECT_THROW(file.Reader().ReadReal(), EInOutError) << text;
    }
}

TEST(ExpectedValuesReader, EolnOnlyRightBeforeTheLineEnd)
{
    ExpectedFile file("1 2\r\n3 \r\nnext line\r\n");
    TExpectedValuesReader& r = file.Reader();
    r.ReadInteger();
    EXPECT_FALSE(r.Eoln());
    r.ReadInteger();
    EXPECT_TRUE(r.Eoln());
    r.ReadInteger();
    EXPECT_FALSE(r.Eoln()) << "a trailing blank is not the line end";
    r.Readln();
    EXPECT_EQ(r.ReadTextLine(), QStringLiteral("next line"));
    EXPECT_TRUE(r.Eoln());
}

TEST(ExpectedValuesReader, ReadlnSkipsTheRestOfTheLine)
{
    ExpectedFile file("1 ignored words\r\n2\r\n");
    TExpectedValuesReader& r = file.Reader();
    EXPECT_EQ(r.ReadInteger(), 1);
    r.Readln();
    EXPECT_EQ(r.ReadInteger(), 2);
}

TEST(ExpectedValuesReader, TabTokensAndTriStateWords)
{
    ExpectedFile file("Yes\tNot Sure\tNo\r\nyes\r\n");
    TExpectedValuesReader& r = file.Reader();
    EXPECT_EQ(r.ReadTriState(), tsYes);
    EXPECT_EQ(r.ReadTriState(), tsNotSure);
    EXPECT_EQ(r.ReadTriState(), tsNo);
    EXPECT_TRUE(r.Eoln());
    r.Readln();
    try {
        r.ReadTriState();
        FAIL() << "a tri-state word in the wrong case must raise";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error in T3S value"));
    }
}

TEST(ExpectedValuesReader, TabTokenKeepsBlanks)
{
    ExpectedFile file("1.5 x\t2,5\r\n");
    TExpectedValuesReader& r = file.Reader();
    EXPECT_EQ(r.ReadTabToken(), QStringLiteral("1.5 x"));
    EXPECT_EQ(r.ReadTabToken(), QStringLiteral("2,5"));
    EXPECT_EQ(r.ReadTabToken(), QString());
}

TEST(ExpectedValuesReader, YesNoWordsInAnyCase)
{
    ExpectedFile file("yes NO\r\nmaybe\r\n");
    TExpectedValuesReader& r = file.Reader();
    EXPECT_TRUE(r.ReadYesNo());
    EXPECT_FALSE(r.ReadYesNo());
    r.Readln();
    EXPECT_THROW(r.ReadYesNo(), Exception);
}

TEST(ExpectedValuesReader, Dates)
{
    ExpectedFile file("05/03/2019 07:45:00\r\n5 3 19 7 45 0\r\n1 2 2019 23 59\r\n31 2 2019 0 0\r\n");
    TExpectedValuesReader& r = file.Reader();
    const TDateTime expected = EncodeDateTime(2019, 3, 5, 7, 45, 0, 0);
    EXPECT_DOUBLE_EQ(r.ReadDateTime(), expected);
    r.Readln();
    EXPECT_DOUBLE_EQ(r.ReadDateTime(), EncodeDateTime(1919, 3, 5, 7, 45, 0, 0));
    r.Readln();
    EXPECT_DOUBLE_EQ(r.ReadFiveIntegerDate(), EncodeDateTime(2019, 2, 1, 23, 59, 0, 0));
    r.Readln();
    EXPECT_THROW(r.ReadFiveIntegerDate(), EConvertError);
}
