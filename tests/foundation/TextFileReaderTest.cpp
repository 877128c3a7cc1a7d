/*
 * Feeds known bytes through temporary files to the text readers and checks both the values
 * returned and the place where reading stops. Reader puts the bytes in a file and opens it, and
 * ReadItems runs a whole record through the readers in fixed order. The file position is the
 * shared state: each call starts where the previous one stopped, so the expectations within a test
 * depend on their order. The cases cover line ends, tokens, dates, numbers, tags and free text,
 * then input that must raise. Two tests also use the writers, to show that written text reads
 * back.
 */
#include "foundation/core/TextFileReaders.h"

#include "foundation/core/DateTime.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/TextFileWriters.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Raised.h"
#include "tests/support/RequireInstalled.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// A file holding the given bytes, open for reading in the given style.
class Reader
{
public:
    // FFolder is declared after F, but both are constructed before this body runs, so the folder
    // is ready for Write. The style is set after opening and before the first read. The default
    // here is line feed only, which differs from the style a freshly opened file has.
    explicit Reader(const QByteArray& bytes, TTextLineBreakStyle style = tlbsLF)
    {
        OpenTextRead(F, FFolder.Write("in.txt", bytes));
        F.SetLineBreakStyle(style);
    }

    // Public because the reader functions take the file itself. Its position carries over from one
    // call to the next.
    TextFile F;

private:
    TempFolder FFolder;
};

// What the record readers take from the fixture.
struct ItemsRead
{
    // The defaults in this struct differ from what the fixture test expects, for example tsYes
    // against tsNotSure and 0 against 450, so a value that was not read shows up as a failure.
    QString header;
    TDateTime date = 0;
    TDateTime born = 0;
    bool rated = false;
    T3S sure = tsYes;
    QString comments;
    int32_t first = 0;
    Extended second = 0;
    int32_t third = 0;
    QStringList lastLines;
};

// Reads the fixture's parts strictly in file order. A wrong tag is reported by EXPECT_EQ without
// stopping, so later mismatches in the same run may just follow from the first one.
ItemsRead ReadItems(const QByteArray& bytes)
{
    Reader r(bytes);
    ItemsRead got;
    EXPECT_EQ(ReadTag(r.F), "HEADER");
    // ReadRestOfLine also takes the line end, so the next tag can be read at once. The date,
    // number and word readers stop within the line and need ReadNextLine after them.
    got.header = ReadRestOfLine(r.F);
    EXPECT_EQ(ReadTag(r.F), "DATE");
    got.date = ReadDateTime(r.F);
    ReadNextLine(r.F);
    EXPECT_EQ(ReadTag(r.F), "BORN");
    got.born = ReadDate(r.F);
    ReadNextLine(r.F);
    EXPECT_EQ(ReadTag(r.F), "RATED");
    got.rated = ReadBooleanWord(r.F, "Yes", "No");
    got.sure = ReadT3S(r.F);
    ReadNextLine(r.F);
    EXPECT_EQ(ReadTag(r.F), "COMMENTS");
    // Takes the rest of the terminator's line as well, which is why no ReadNextLine stands before
    // the next tag.
    ReadTextUntil(r.F, ":ENDCOMMENTS:", got.comments);
    EXPECT_EQ(ReadTag(r.F), "VALUES");
    got.first = ReadInteger(r.F);
    got.second = ReadFloat(r.F);
    got.third = ReadInteger(r.F);
    ReadNextLine(r.F);
    // Each pass consumes a line together with its end, so the loop reaches Eof even when the last
    // line has no line end.
    while (!r.F.Eof())
        got.lastLines << ReadRestOfLine(r.F);
    return got;
}

} // namespace

TEST(TextFileReader, ReadsCrLfAndLfFilesAlikeInLineFeedStyle)
{
    const QByteArray lf = ReadFixture("textfile/items.txt");
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    // Stops the test if the fixture holds no line feed, because both passes would then read the
    // same bytes and prove nothing about CR LF.
    ASSERT_NE(crlf, lf);

    for (const QByteArray& bytes : {lf, crlf}) {
        const ItemsRead got = ReadItems(bytes);
        // The blank after the tag's colon and the double blank inside are kept: ReadRestOfLine
        // does not trim. In the CR LF pass no carriage return may be left at the end either.
        EXPECT_EQ(got.header, QString::fromUtf8(" Smith  é"));
        EXPECT_EQ(got.date, EncodeDateTime(2001, 5, 12, 8, 30, 0, 0));
        EXPECT_EQ(got.born, EncodeDate(1960, 5, 12));
        EXPECT_TRUE(got.rated);
        EXPECT_EQ(got.sure, tsNotSure);
        // The lines are joined with CR LF whatever line ends the input had, so both passes expect
        // the same text.
        EXPECT_EQ(got.comments, "first\r\nsecond\r\nthird");
        EXPECT_EQ(got.first, 450);
        EXPECT_EQ(got.second, -150);
        EXPECT_EQ(got.third, 7);
        // Ctrl-Z ends a line.
        EXPECT_EQ(got.lastLines, (QStringList{"LAST", "after"}));
    }
}

TEST(TextFileReader, DefaultStyleEndsLinesAtCarriageReturnOrLineFeed)
{
    // CR LF counts as one line end here. If it counted as two, an empty string would appear
    // between "one" and "two".
    Reader r("one\r\ntwo\nthree\rfour", tlbsCRLF);
    QStringList lines;
    while (!r.F.Eof())
        lines << ReadRestOfLine(r.F);
    EXPECT_EQ(lines, (QStringList{"one", "two", "three", "four"}));
}

TEST(TextFileReader, ReadsTokens)
{
    Reader r("Yes No\n   \nYes\tNo Maybe\n");
    // The blank that ends the token is consumed with it, so the rest of the line is "No" and not "
    // No".
    EXPECT_EQ(ReadToken(r.F), "Yes");
    EXPECT_EQ(ReadRestOfLine(r.F), "No");
    // A line of blanks gives an empty token, and the reader stays on it.
    EXPECT_EQ(ReadToken(r.F), "");
    EXPECT_TRUE(r.F.Eoln());
    EXPECT_EQ(ReadToken(r.F), "");
    ReadNextLine(r.F);
    // A tab is not a delimiter.
    EXPECT_EQ(ReadToken(r.F), "Yes\tNo");
    EXPECT_EQ(ReadToken(r.F), "Maybe");
    EXPECT_EQ(ReadToken(r.F), "");
    EXPECT_TRUE(r.F.Eoln());
}

TEST(TextFileReader, OtherTokenDelimitersLastForTheirScope)
{
    Reader r("Not Sure\tYes\tA B\n");
    {
        // With the blank left out of the set, "Not Sure" is a single token and the tab ends it.
        TTokenDelimitersScope tabs("\t\r\n");
        EXPECT_EQ(ReadToken(r.F), "Not Sure");
        EXPECT_EQ(ReadToken(r.F), "Yes");
    }
    // Leaving the block has restored the usual set, so the blank splits "A B" again.
    EXPECT_EQ(TokenDelimiters(), " \r\n");
    EXPECT_EQ(ReadToken(r.F), "A");
}

TEST(TextFileReader, ReadsDates)
{
    struct Case
    {
        const char* text;
        TDateTime expected;
    };
    // The parts are day, month, year: "01 02 99" is 1 February 1999. A part outside its range
    // gives 0 instead of an exception, as with month 13, day 0, day 32 or year 10000. A
    // three-digit year is taken as it stands, so 100 means the year 100.
    const Case cases[] = {
        {"01 02 99", EncodeDate(1999, 2, 1)},
        // Two-digit years always belong to the 1900s.
        {"01 02 05", EncodeDate(1905, 2, 1)},
        {"12/05/2001", EncodeDate(2001, 5, 12)},
        {"12\\05\\2001", EncodeDate(2001, 5, 12)},
        {"\t 12.05.2001", EncodeDate(2001, 5, 12)},
        // One stray character before a part is tolerated.
        {"x05 06 2001", EncodeDate(2001, 6, 5)},
        {"05 06 ,2001", EncodeDate(2001, 6, 5)},
        {"01 13 1999", 0},
        {"00 12 1999", 0},
        {"32 12 1999", 0},
        {"01 12 10000", 0},
        {"01 12 100", EncodeDate(100, 12, 1)},
    };
    for (const Case& c : cases) {
        Reader r(c.text);
        EXPECT_EQ(ReadDate(r.F), c.expected) << c.text;
    }

    // Every part is within its own range, so this is not caught like month 13. The day does not
    // exist in that month, and the result is an exception, not 0.
    Reader impossible("31 02 2001");
    EXPECT_THROW(ReadDate(impossible.F), EConvertError);
    // These go beyond the one stray character allowed: two in a row before the day, two before the
    // month, and a line end where the year should follow.
    for (const char* text : {"xx05 06 2001", "05 06\n2001", "05 -+6 2001"}) {
        Reader r(text);
        EXPECT_EQ(MessageOf<EVaskFileException>([&] { ReadDate(r.F); }), "Invalid integer format") << text;
    }
}

TEST(TextFileReader, ReadsTimesAndDateTimes)
{
    struct Case
    {
        const char* text;
        TDateTime expected;
    };
    // Hour 24, minute 60 and second 60 lie just past their ranges and give 0, the same value as
    // midnight, so a caller cannot tell the two apart.
    const Case cases[] = {
        {"08 30 00", EncodeTime(8, 30, 0, 0)},
        {"08:30:00", EncodeTime(8, 30, 0, 0)},
        {"23:59:59", EncodeTime(23, 59, 59, 0)},
        {"24:00:00", 0},
        {"10:60:00", 0},
        {"10:00:60", 0},
    };
    for (const Case& c : cases) {
        Reader r(c.text);
        EXPECT_EQ(ReadTime(r.F), c.expected) << c.text;
    }
    // Two values on one line show that ReadDateTime stops right after the seconds, leaving the
    // next date to be read.
    Reader r("05 06 2001 13:45:10 31 12 1899 18:00:00\n");
    EXPECT_EQ(ReadDateTime(r.F), EncodeDateTime(2001, 6, 5, 13, 45, 10, 0));
    // Before day 0 the time still counts forward from midnight.
    EXPECT_EQ(ReadDateTime(r.F), EncodeDateTime(1899, 12, 29 + 2, 18, 0, 0, 0));
}

TEST(TextFileReader, ReadsIntegerTokens)
{
    // The blank, the tab and the control character \a before the digits are all skipped.
    Reader r(" \t\a42x7\n-5");
    EXPECT_EQ(ReadIntegerToken(r.F), 42);
    // The "x" ended the number and is gone.
    EXPECT_EQ(ReadIntegerToken(r.F), 7);
    EXPECT_TRUE(r.F.Eoln());
    ReadNextLine(r.F);
    // A minus sign is not accepted here, whereas ReadInteger below takes signed numbers.
    EXPECT_EQ(MessageOf<EVaskFileException>([&] { ReadIntegerToken(r.F); }), "Invalid integer format");
    // Nothing was consumed.
    EXPECT_EQ(ReadRestOfLine(r.F), "-5");
}

TEST(TextFileReader, ReadsNumbersAsTheRunTimeDid)
{
    Reader r("12 -3\n+4   \n\n\t 5 1.5 -2e3 .25 6\r\n7  ");
    EXPECT_EQ(ReadInteger(r.F), 12);
    EXPECT_EQ(ReadInteger(r.F), -3);
    // At the end of a line: 0, and the next line is left alone.
    EXPECT_EQ(ReadInteger(r.F), 0);
    EXPECT_EQ(ReadFloat(r.F), 0);
    ReadNextLine(r.F);
    // Three blanks follow the 4, so the reader is not yet at the line end. The next read therefore
    // skips the blanks, the empty line and the tab, and finds 5. After -3 the line end came at
    // once, which gave 0.
    EXPECT_EQ(ReadInteger(r.F), 4);
    // Past the end of a line's values the read goes on over line ends.
    EXPECT_EQ(ReadInteger(r.F), 5);
    EXPECT_EQ(ReadFloat(r.F), 1.5L);
    EXPECT_EQ(ReadFloat(r.F), -2000.0L);
    EXPECT_EQ(ReadFloat(r.F), 0.25L);
    // In line-feed style the carriage return is white space.
    EXPECT_EQ(ReadInteger(r.F), 6);
    EXPECT_EQ(ReadInteger(r.F), 7);
    // At the end of the file.
    EXPECT_EQ(ReadInteger(r.F), 0);

    // The whole token must be a number: "12a" is not cut down to 12. The long row of nines does
    // not fit in 32 bits, and hexadecimal prefixes are refused.
    for (const char* text : {"12a", "1.5", "+", "99999999999", "$10", "0x10"}) {
        Reader bad(text);
        EXPECT_EQ(MessageOf<EInOutError>([&] { ReadInteger(bad.F); }), "Invalid numeric input") << text;
    }
    // Incomplete forms such as "-" and "1e" raise, and so does an exponent too large for the type.
    for (const char* text : {"1.5x", "-", "1e", "1.2.3", "1,5", "1e99999"}) {
        Reader bad(text);
        EXPECT_EQ(MessageOf<EInOutError>([&] { ReadFloat(bad.F); }), "Invalid numeric input") << text;
    }
}

TEST(TextFileReader, NumbersIgnoreTheProcessLocale)
{
    const ScopedLocale comma(CommaDecimalLocale);
    // Unless the comma locale is really active, the checks below would pass without testing
    // anything.
    REQUIRE_INSTALLED(comma.Active(), "The de_DE.UTF-8 locale", "locales");
    TempFolder folder;
    const QString path = folder.File("n.txt");
    TextFile out;
    OpenTextWrite(out, path);
    WriteFloat(out, 1234.5L);
    WriteSpace(out);
    // "2,5" would be a valid number under this locale's rules. It must raise, and the bad token
    // must be consumed, so that the next read gives 1.25.
    WriteText(out, "2,5 1.25");
    // The file has to be closed before it is read, because the writer puts the new content under
    // its name at closing.
    CloseFile(out);
    TextFile in;
    OpenTextRead(in, path);
    EXPECT_EQ(ReadFloat(in), 1234.5L);
    EXPECT_THROW(ReadFloat(in), EInOutError);
    EXPECT_EQ(ReadFloat(in), 1.25L);
}

TEST(TextFileReader, ReadsCharactersButNeverTheOneBeforeALineEnd)
{
    Reader lf("AB\nABCDEFG\n");
    // "B" stands right before the line end, so it is left out even though five characters were
    // asked for. ReadNextLine then drops it.
    EXPECT_EQ(ReadChars(lf.F, 5), "A");
    ReadNextLine(lf.F);
    EXPECT_EQ(ReadChars(lf.F, 3), "ABC");
    // Starts at "D" and stops before "G", the last character of the line.
    EXPECT_EQ(ReadChars(lf.F, 10), "DEF");

    // In line-feed style the carriage return is an ordinary character, so a
    // CR LF line gives one character more.
    Reader crlf("AB\r\n");
    EXPECT_EQ(ReadChars(crlf.F, 5), "AB");
    Reader crlfDefault("AB\r\n", tlbsCRLF);
    EXPECT_EQ(ReadChars(crlfDefault.F, 5), "A");
}

TEST(TextFileReader, SkipsCharactersWithinTheLine)
{
    Reader r("ABCD\nEF");
    SkipChars(r.F, 2);
    EXPECT_EQ(ReadChars(r.F, 1), "C");
    // Just "D" is left. SkipChars takes it, unlike ReadChars, and then stops at the line end
    // without entering the next line.
    SkipChars(r.F, 5);
    EXPECT_TRUE(r.F.Eoln());
    ReadNextLine(r.F);
    EXPECT_EQ(ReadRestOfLine(r.F), "EF");
    EXPECT_TRUE(r.F.Eof());
    EXPECT_EQ(ReadRestOfLine(r.F), "");
}

TEST(TextFileReader, ReadsTagsAndTextUpToAChar)
{
    Reader r("NAME:Smith\nNAME:Jones\n  AGE: 5\nrest");
    EXPECT_EQ(ReadTag(r.F, true), "NAME:");
    EXPECT_EQ(ReadRestOfLine(r.F), "Smith");
    EXPECT_EQ(ReadTag(r.F), "NAME");
    // A tag runs up to the next colon, even across a line end, so the rest of this line and the
    // blanks of the next become part of it.
    EXPECT_EQ(ReadTag(r.F), "Jones\n  AGE");
    // There is no "x" ahead, so the text runs to the end of the file and keeps its line feed as it
    // was.
    EXPECT_EQ(ReadUntilChar(r.F, u'x'), " 5\nrest");
    EXPECT_TRUE(r.F.Eof());
}

TEST(TextFileReader, ReadsTextUpToATerminator)
{
    Reader r("first\n   second  \nthird:ENDCOMMENTS:\nafter\n");
    QString text;
    ReadTextUntil(r.F, ":ENDCOMMENTS:", text);
    // Each line is trimmed, the lines are joined with CR LF, and the text before the terminator
    // counts as the last line.
    EXPECT_EQ(text, "first\r\nsecond\r\nthird");
    EXPECT_EQ(ReadRestOfLine(r.F), "after");

    // A terminator alone on the first line adds nothing; the text passed in
    // is kept and trimmed.
    Reader alone(" :ENDCOMMENTS: \nafter\n");
    QString kept = "  kept ";
    ReadTextUntil(alone.F, ":ENDCOMMENTS:", kept);
    EXPECT_EQ(kept, "kept");
    EXPECT_EQ(ReadRestOfLine(alone.F), "after");

    // Without a terminator the text runs to the end of the file.
    Reader open("one\n\ntwo");
    QString joined = "zero";
    ReadTextUntil(open.F, "END:", joined);
    // The blank line adds nothing, so no double line break appears, and the new lines are appended
    // to the text passed in.
    EXPECT_EQ(joined, "zero\r\none\r\ntwo");
}

TEST(TextFileReader, ReadsWords)
{
    Reader r("yes NO maybe notsure Yes No Sure");
    EXPECT_TRUE(ReadBooleanWord(r.F, "Yes", "No"));
    EXPECT_FALSE(ReadBooleanWord(r.F, "Yes", "No"));
    // The word found is shown in upper case, while the expected words appear as the caller passed
    // them. The bad word is consumed, so the next read starts at "notsure".
    EXPECT_EQ(MessageOf<EVaskFileException>([&] { ReadBooleanWord(r.F, "Yes", "No"); }),
        "\"Yes\" or \"No\" expected, \"MAYBE\" found");
    EXPECT_EQ(ReadT3S(r.F), tsNotSure);
    EXPECT_EQ(ReadT3S(r.F), tsYes);
    EXPECT_EQ(ReadT3S(r.F), tsNo);
    EXPECT_EQ(
        MessageOf<EVaskFileException>([&] { ReadT3S(r.F); }), "'Yes' 'No' or 'NotSure' expected, SURE found");

    Reader upper("maybe");
    EXPECT_EQ(MessageOf<EVaskFileException>([&] { ReadBooleanWord(upper.F, "YES", "NO"); }),
        "\"YES\" or \"NO\" expected, \"MAYBE\" found");
}

TEST(TextFileReader, WrittenPiecesReadBack)
{
    TempFolder folder;
    const QString path = folder.File("round.txt");
    // A whole second, since the written time has no fraction and could not give one back.
    const TDateTime when = EncodeDateTime(1987, 11, 3, 17, 5, 9, 0);
    TextFile out;
    OpenTextWrite(out, path);
    WriteDate(out, when);
    WriteSpace(out);
    WriteTime(out, when);
    WriteSpace(out);
    WriteFloat(out, 1.0L / 3.0L);
    WriteSpace(out);
    WriteFloat(out, -2.5e-7L);
    WriteSpace(out);
    WriteT3S(out, tsNo);
    WriteNewLine(out);
    WriteDateBackslashed(out, when);
    WriteNewLine(out);
    CloseFile(out);

    TextFile in;
    OpenTextRead(in, path);
    in.SetLineBreakStyle(tlbsLF);
    EXPECT_EQ(ReadDateTime(in), when);
    // The written form keeps 15 significant digits, so one third comes back cut to 15 threes and
    // not as the original value.
    EXPECT_EQ(ReadFloat(in), 0.333333333333333L);
    EXPECT_EQ(ReadFloat(in), -2.5e-7L);
    EXPECT_EQ(ReadT3S(in), tsNo);
    ReadNextLine(in);
    EXPECT_EQ(ReadDate(in), EncodeDate(1987, 11, 3));
    ReadNextLine(in);
    EXPECT_TRUE(in.Eof());
}

TEST(TextFileReader, RefusesWhatItCannotRead)
{
    TempFolder folder;
    TextFile file;
    EXPECT_THROW(OpenTextRead(file, folder.File("missing.kdf")), EInOutError);
    // The failed opening leaves the file closed, so reading raises as well.
    EXPECT_THROW(ReadToken(file), EInOutError);
    OpenTextWrite(file, folder.File("out.kdf"));
    EXPECT_EQ(MessageOf<EInOutError>([&] { ReadToken(file); }), "File not open for input");
}
