/*
 * Checks how a reader of expected values splits a text file into numbers, words, lines and dates,
 * and how it fails on short or malformed input. A case writes its bytes to a temporary file, opens
 * it and makes a run of calls on one reader. The reader keeps its place between calls, so the
 * order of the reads is part of the case, and Readln is what moves it past a line end when words
 * or lines are read. Errors about a short file count values from 1 over the whole file.
 */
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
        // The file has to be written before it is opened. FReader is already bound to FFile here,
        // but nothing is read from it until a test asks.
        FFile.OpenRead(FFolder.Write(QStringLiteral("expected.txt"), bytes));
    }
    TExpectedValuesReader& Reader() { return FReader; }
    // The full message for a file that ends too early. The value is the one-based number of the
    // first value that could not be read, so an empty file ends before value 1.
    QString EndsBefore(int value) const
    {
        return QStringLiteral("The expected-values file ") + FFolder.File(QStringLiteral("expected.txt"))
            + QStringLiteral(" ends before value ") + QString::number(value) + u'.';
    }

private:
    // The order of these three members matters: FReader is built from FFile, and destruction runs
    // backwards, so the reader goes first, then the file, then the folder that holds it.
    TempFolder FFolder;
    TextFile FFile;
    TExpectedValuesReader FReader{FFile};
};

} // namespace

TEST(ExpectedValuesReader, NumbersSkipBlanksTabsAndLineEnds)
{
    // Blanks, tabs, CR LF, a lone LF and an empty line all separate numbers. Signs may be written
    // out and reals may have an exponent: 4.5e1 reads as 45.
    ExpectedFile file(" 12\t-3\r\n\r\n  4.5e1 \n+7 0.25");
    TExpectedValuesReader& r = file.Reader();
    EXPECT_EQ(r.ReadInteger(), 12);
    EXPECT_EQ(r.ReadInteger(), -3);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.ReadReal()), 45.0);
    EXPECT_EQ(r.ReadInteger(), 7);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.ReadReal()), 0.25);
    EXPECT_TRUE(r.Eof());
}

// A value asked for after the last one raises, whatever its kind, and names
// which value the file lacks: a short file must never read as zeros.
TEST(ExpectedValuesReader, EveryKindOfValueRaisesAtTheEndOfTheFile)
{
    using Read = void (*)(TExpectedValuesReader&);
    const struct
    {
        const char* name;
        QByteArray bytes;
        Read read;
        // One-based number of the value the message must name. With two integers in the file and
        // three asked for, it is 3.
        int missing;
    } cases[] = {
        {"integer after blank lines", "1 2 \r\n\r\n\t",
            [](TExpectedValuesReader& r) {
                // The first two reads succeed. The third finds only blanks and empty lines, which
                // hold no value.
                for (int i = 0; i < 3; ++i)
                    r.ReadInteger();
            },
            3},
        {"real in an empty file", "", [](TExpectedValuesReader& r) { r.ReadReal(); }, 1},
        {"number after a Ctrl-Z",
            "1.5\x1a"
            "2",
            [](TExpectedValuesReader& r) {
                // Ctrl-Z ends the data, so the 2 behind it is not read. The literal is split in
                // the table because \x1a2 would be taken as one longer hex escape.
                r.ReadReal();
                r.ReadReal();
            },
            2},
        {"text line", "a line\r\n",
            [](TExpectedValuesReader& r) {
                r.ReadTextLine();
                r.ReadTextLine();
            },
            2},
        {"yes/no word", "Yes\r\n",
            [](TExpectedValuesReader& r) {
                r.ReadYesNo();
                // Moves past the line end after the word, so that the second read meets the end of
                // the file.
                r.Readln();
                r.ReadYesNo();
            },
            2},
        {"tri-state word", "Yes\tNo\t",
            [](TExpectedValuesReader& r) {
                for (int i = 0; i < 3; ++i)
                    r.ReadTriState();
            },
            3},
        // Each of the five integers of a date is a value.
        {"minute of a five-integer date", "1 3 2024 8",
            [](TExpectedValuesReader& r) { r.ReadFiveIntegerDate(); }, 5},
        // A date-time is one value, however many parts it lacks.
        {"time of a date-time", "7\r\n1/3/2024 ",
            [](TExpectedValuesReader& r) {
                // The 7 is value 1, so the date-time is value 2 as a whole, although its date part
                // is there and only the time is lacking.
                r.ReadInteger();
                r.Readln();
                r.ReadDateTime();
            },
            2},
        {"time", "", [](TExpectedValuesReader& r) { r.ReadTime(); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectedFile file(c.bytes);
        try {
            c.read(file.Reader());
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "the end of the file must raise";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message().toStdString(), file.EndsBefore(c.missing).toStdString());
        }
    }
}

TEST(ExpectedValuesReader, SkipToEndTellsWhetherAValueIsLeft)
{
    const struct
    {
        // The first value is read before the question is asked; atEnd tells whether only blanks,
        // line ends or a Ctrl-Z follow it. In the last row the x counts as something left, though
        // it is no number.
        QByteArray bytes;
        bool atEnd;
    } cases[] = {
        {"1", true},
        {"1 \t\r\n\r\n ", true},
        {"1\r\n\x1a"
         "2",
            true},
        {"1\r\n\r\n0", false},
        {"1 x", false},
    };
    for (const auto& c : cases) {
        ExpectedFile file(c.bytes);
        file.Reader().ReadInteger();
        EXPECT_EQ(file.Reader().SkipToEnd(), c.atEnd) << c.bytes.toStdString();
    }
}

TEST(ExpectedValuesReader, MalformedNumbersRaise)
{
    // A fraction, trailing letters, a sign without digits, and a number beyond the 32-bit limit of
    // 2147483647.
    const char* const integers[] = {"1.5", "12a", "-", "99999999999"};
    for (const char* text : integers) {
        ExpectedFile file(text);
        EXPECT_THROW(file.Reader().ReadInteger(), EInOutError) << text;
    }
    // The decimal sign is a point, so 1,5 is malformed, as is an exponent without digits.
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
    // The blank after the 3 still lies before the line end, and reading a number does not consume
    // it.
    EXPECT_FALSE(r.Eoln()) << "a trailing blank is not the line end";
    r.Readln();
    EXPECT_EQ(r.ReadTextLine(), QStringLiteral("next line"));
    // ReadTextLine returns the text but leaves its line end unread, so a Readln is needed before
    // the next line.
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
    // Tri-state words are split at tabs only, which lets Not Sure hold a blank. The second line
    // tests the case of the letters.
    ExpectedFile file("Yes\tNot Sure\tNo\r\nyes\r\n");
    TExpectedValuesReader& r = file.Reader();
    EXPECT_EQ(r.ReadTriState(), tsYes);
    EXPECT_EQ(r.ReadTriState(), tsNotSure);
    EXPECT_EQ(r.ReadTriState(), tsNo);
    EXPECT_TRUE(r.Eoln());
    r.Readln();
    // Caught by hand because the text of the error is checked as well as its type.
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
    // At the line end a token is empty and nothing is raised, since the file has not ended yet.
    EXPECT_EQ(r.ReadTabToken(), QString());
}

TEST(ExpectedValuesReader, YesNoWordsInAnyCase)
{
    // Unlike tri-state words, yes/no words are split at blanks and match in any case.
    ExpectedFile file("yes NO\r\nmaybe\r\n");
    TExpectedValuesReader& r = file.Reader();
    EXPECT_TRUE(r.ReadYesNo());
    EXPECT_FALSE(r.ReadYesNo());
    r.Readln();
    EXPECT_THROW(r.ReadYesNo(), Exception);
}

TEST(ExpectedValuesReader, Dates)
{
    // Day comes before month, so 05/03 is 5 March. The second line gives the same moment as six
    // integers, but its year 19 is read as 1919, not 2019. The last line is 31 February, which no
    // calendar has.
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
