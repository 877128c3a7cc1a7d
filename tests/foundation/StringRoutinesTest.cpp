/*
 * Checks text helpers with tables of inputs and expected results: fuzzy comparison of names,
 * splitting of CSV lines, tokens and full names, building of sentences, conversions, byte dumps
 * and replacement. Most cases sit at the edges, such as empty text, missing parts, unclosed quotes
 * and indexes out of range. Some helpers append to the list they are given and others replace its
 * content, so several tests start from a list that already has an entry to pin down which one
 * applies.
 */
#include "foundation/core/StringRoutines.h"
#include "foundation/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Starts from an empty list on each call, because SplitCSVLine appends to the list it receives.
QStringList CsvFields(const QString& line)
{
    PlatformStringList list;
    SplitCSVLine(line, list);
    return list.ToStringList();
}

} // namespace

TEST(StringRoutines, StringDifferenceIgnoresCaseAndOrder)
{
    struct Case
    {
        const char* a;
        const char* b;
        // JACK and MARY share only the A, which leaves 3. The Smith pair stands in the table in
        // both directions and in mixed case, since neither may change the result.
        int difference;
    };
    // SMITH/SMYTHE worked by hand: HIMST against EHMSTY loses E to the length
    // cut, then HMSTY against HIMST leaves Y: 1 + 1.
    const Case cases[] = {{"BROWN", "brawn", 1}, {"ABC", "CBA", 0}, {"ABCD", "ABC", 1}, {"ABC", "", 3},
        {"", "ABC", 3}, {"", "", 0}, {"SMITH", "SMYTHE", 2}, {"SMYTHE", "smith", 2}, {"JACK", "MARY", 3}};
    for (const Case& c : cases)
        EXPECT_EQ(StringDifference(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.difference)
            << c.a << " / " << c.b;
}

TEST(StringRoutines, NamesMatch)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool match;
    };
    // Titles do not count as names: MR and SIR both leave nothing and match like two empty texts,
    // while MR against JOHN fails because one side still has a name. An initial matches a name
    // that starts with it, so J fits JOHN but K does not. Case, accents, commas and word order
    // make no difference, and a similar family name such as SMYTHE for SMITH is accepted.
    const Case cases[] = {
        {"MR JOHN SMITH", "J. SMITH", true},
        {"JOHN SMITH", "JOHN", true},
        {"JOHN", "JOHN SMITH", true},
        {"JACK SMITH", "MARY SMITH", false},
        {"MR", "SIR", true},
        {"MR", "JOHN", false},
        {"", "", true},
        {"Smith, John", "john smith", true},
        {"JOHN SMITH", "J. SMYTHE", true},
        {"JOHN SMITH", "K SMITH", false},
        {"José García", "JOSE GARCIA", true},
        {"Mrs Ann Lee", "Miss A Lee", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamesMatch(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.match) << c.a << " / " << c.b;
}

TEST(StringRoutines, SplitCSVLine)
{
    struct Case
    {
        const char* line;
        QStringList fields;
    };
    // A comma inside quotes belongs to the field, and a doubled quote there stands for one quote.
    // A quote in the middle of an unquoted field is an ordinary character, and spaces are kept. A
    // trailing comma adds an empty last field, yet an empty line has no fields. A field whose
    // quote is not closed is dropped, with the rest of the line.
    const Case cases[] = {
        {"a,\"b,c\",d", {"a", "b,c", "d"}},
        {"\"say \"\"hi\"\"\",2", {"say \"hi\"", "2"}},
        {"1,2,3", {"1", "2", "3"}},
        {"a,,", {"a", "", ""}},
        {"x,", {"x", ""}},
        {",", {"", ""}},
        {"\"\",x", {"", "x"}},
        {"\"x\"", {"x"}},
        {"ab\"c,d", {"ab\"c", "d"}},
        {" a , b ", {" a ", " b "}},
        {"\"open,b", {}},
        {"a,\"open", {"a"}},
        {"", {}},
        // Characters after a closing quote are dropped up to the next comma,
        // which still ends the field: no field is lost or shifted.
        {"\"ab\" ,c", {"ab", "c"}},
        {"\"ab\"x,\"cd\",e", {"ab", "cd", "e"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvFields(QString::fromUtf8(c.line)), c.fields) << c.line;

    // The entry already in the list must survive, as the fields are added behind it.
    PlatformStringList list(QStringList({"kept"}));
    SplitCSVLine(QStringLiteral("a,b"), list);
    EXPECT_EQ(list.ToStringList(), QStringList({"kept", "a", "b"}));
}

TEST(StringRoutines, FieldsAndTokens)
{
    const QString abc = QStringLiteral("a,b,c");
    // Fields count from 0. An index outside the text on either side gives an empty text, which the
    // caller cannot tell from a field that is empty.
    EXPECT_EQ(GetDelimitedField(abc, u',', 0), "a");
    EXPECT_EQ(GetDelimitedField(abc, u',', 2), "c");
    EXPECT_EQ(GetDelimitedField(abc, u',', 5), "");
    EXPECT_EQ(GetDelimitedField(abc, u',', -1), "");
    EXPECT_EQ(GetDelimitedField(QStringLiteral("a,,c"), u',', 1), "");

    // Unlike SplitCSVLine, SplitText clears the list first, so the old entry is gone afterwards.
    // Characters of the second argument separate tokens and are dropped; those of the third also
    // separate but become tokens themselves.
    PlatformStringList tokens(QStringList({"old"}));
    SplitText(QStringLiteral("x = (a+b);"), QStringLiteral(" "), QStringLiteral("=();+"), tokens);
    EXPECT_EQ(tokens.ToStringList(), QStringList({"x", "=", "(", "a", "+", "b", ")", ";"}));
    // A run of separators, such as the dot and space after MR, gives no empty tokens.
    SplitText(QStringLiteral("MR. J.  SMITH,"), QStringLiteral(" .,"), QString(), tokens);
    EXPECT_EQ(tokens.ToStringList(), QStringList({"MR", "J", "SMITH"}));

    // The cursor carries the position from call to call. The first call skips two spaces, reads ab
    // and stops at index 4 on the semicolon, which the next call returns; at the end of the text
    // the result is empty.
    qsizetype cursor = 0;
    const QString text = QStringLiteral("  ab;");
    EXPECT_EQ(NextToken(text, cursor, QStringLiteral(" "), QStringLiteral(";")), "ab");
    EXPECT_EQ(cursor, 4);
    EXPECT_EQ(NextToken(text, cursor, QStringLiteral(" "), QStringLiteral(";")), ";");
    EXPECT_EQ(NextToken(text, cursor, QStringLiteral(" "), QStringLiteral(";")), "");
}

TEST(StringRoutines, SplitFullName)
{
    struct Case
    {
        const char* name;
        const char* first;
        const char* family;
        const char* middle;
    };
    // The first word is the first name, the last is the family name and whatever lies between is
    // the middle name; a single word leaves the family name empty. The characters 0x01 and 0x1F
    // act as spaces, but 0x7F stays part of its word.
    const Case cases[] = {{"  John  Smith ", "John", "Smith", ""}, {"John Smith", "John", "Smith", ""},
        {"John Paul Smith", "John", "Smith", "Paul"},
        {"John Paul George Smith", "John", "Smith", "Paul George"}, {"Madonna", "Madonna", "", ""},
        {"Eve\x01 Rose\x1F Day\x7F", "Eve", "Day\x7F", "Rose"}, {"", "", "", ""}};
    for (const Case& c : cases) {
        // The outputs start with a marker, so a part that is left unset shows up even where an
        // empty text is expected.
        QString first = "x", family = "x", middle = "x";
        SplitFullName(QString::fromUtf8(c.name), first, family, middle);
        EXPECT_EQ(first, c.first) << c.name;
        EXPECT_EQ(family, c.family) << c.name;
        EXPECT_EQ(middle, c.middle) << c.name;
    }
}

TEST(StringRoutines, Sentences)
{
    const QString none;
    // Empty items are skipped before the separators are placed, so the joining word still comes
    // before the last remaining item.
    EXPECT_EQ(JoinAsSentence(none, ".", " and ", {"PEF", "", "FEV1", "FVC"}), "PEF, FEV1 and FVC.");
    EXPECT_EQ(JoinAsSentence("(", ")", " or ", {"A", "B"}), "(A or B)");
    EXPECT_EQ(JoinAsSentence("(", ")", " or ", {"", "A"}), "(A)");
    EXPECT_EQ(JoinAsSentence("(", ")", " or ", {}), "()");
    EXPECT_EQ(AppendWithSeparator(none, "b", ", "), "b");
    EXPECT_EQ(AppendWithSeparator("a", "b", ", "), "a, b");

    const QStringList labels = {"checked and bad quality", "checked and suspect"};
    const QStringList noExtras = {"", ""};
    // Fixes the wording, so that the cases below differ only in the count, the sub-counts and the
    // extra remarks.
    const auto describe = [&](int count, const QList<int>& subCounts, const QStringList& extras) {
        return DescribeCounts(count, subCounts, "No outlying readings", "1 outlying reading",
            "outlying readings", extras, labels);
    };
    EXPECT_EQ(describe(5, {2, 0}, noExtras), "5 outlying readings (2 checked and bad quality)");
    // A sub-count equal to the whole count is written as All instead of the number, and a
    // sub-count of 0 is left out.
    EXPECT_EQ(describe(5, {5, 0}, noExtras), "5 outlying readings (All checked and bad quality)");
    EXPECT_EQ(describe(5, {2, 3}, noExtras),
        "5 outlying readings (2 checked and bad quality, 3 checked and suspect)");
    EXPECT_EQ(describe(5, {0, 0}, {"", "none suspect"}), "5 outlying readings (none suspect)");
    EXPECT_EQ(describe(5, {0, 0}, noExtras), "5 outlying readings");
    // With a single reading the number in the brackets would add nothing, so only the label is
    // shown.
    EXPECT_EQ(describe(1, {1, 0}, noExtras), "1 outlying reading (checked and bad quality)");
    EXPECT_EQ(describe(0, {0, 0}, noExtras), "No outlying readings");
    // Three sub-counts face two labels, which is refused because the third would have no text.
    EXPECT_THROW(describe(5, {1, 1, 1}, noExtras), ERangeError);
}

TEST(StringRoutines, BooleanAndDigitConversions)
{
    EXPECT_TRUE(TextToBoolean("Yes", "Yes", "No"));
    EXPECT_FALSE(TextToBoolean("No", "Yes", "No"));
    EXPECT_TRUE(TextToBoolean(BooleanToText(true)));
    EXPECT_FALSE(TextToBoolean(BooleanToText(false)));
    // The comparison is exact, so yes in lower case is refused just like an unrelated word or an
    // empty text.
    for (const char* text : {"maybe", "yes", ""}) {
        try {
            TextToBoolean(QString::fromUtf8(text), "Yes", "No");
            ADD_FAILURE() << text << " was accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(text) + " is not convertible to a boolean value");
        }
    }

    // Everything but the digits is dropped before the conversion. That includes a minus sign, so
    // -7 gives 7.
    EXPECT_EQ(DigitsToInteger("PEF 4-5-0 l/min"), 450);
    EXPECT_EQ(DigitsToInteger("0012"), 12);
    EXPECT_EQ(DigitsToInteger("-7"), 7);
    try {
        DigitsToInteger("abc");
        ADD_FAILURE() << "a text without digits was accepted";
    } catch (const EConvertError& e) {
        // With no digits left the conversion receives an empty text, which is why the message
        // quotes nothing instead of the original input.
        EXPECT_EQ(e.Message(), "'' is not a valid integer value");
    }
    // One more than the largest int32_t, so the digits are valid but the value does not fit.
    EXPECT_THROW(DigitsToInteger("2147483648"), EConvertError);
}

TEST(StringRoutines, ByteDumps)
{
    const QByteArray bytes("\x01\x02\x03", 3);
    // The second argument is the number of bytes, with -1 for up to the end, and the third is the
    // start offset. A count past the end is cut short and a start past the end gives an empty
    // text, but a negative start raises an error.
    EXPECT_EQ(BytesToHex(bytes, -1, 1), "02-03");
    EXPECT_EQ(BytesToHex(bytes, 1, 1), "02");
    EXPECT_EQ(BytesToHex(bytes, 0, 0), "");
    EXPECT_EQ(BytesToHex(bytes, -1, 5), "");
    EXPECT_EQ(BytesToHex(QByteArray("\x0A\xFF", 2), 10, 0), "0A-FF");
    EXPECT_THROW(BytesToHex(bytes, -1, -1), ERangeError);

    // The length is given explicitly so that the zero byte at the end is part of the data. Bytes
    // below 32 appear as decimal numbers in brackets; the space and 0x7F are passed through.
    EXPECT_EQ(ShowControlCharacters(QByteArray("a\r\nb\0", 5)), "a[13][10]b[0]");
    EXPECT_EQ(ShowControlCharacters(QByteArray("\x1f \x7f")), "[31] \x7f");
}

TEST(StringRoutines, ReplaceAllTextNeverRescansAReplacement)
{
    // The arguments are the text to find, its replacement and the text to search. Four letters
    // hold two pairs, giving aa; a second pass would shrink that to a. In the next case rescanning
    // would find new matches without end.
    EXPECT_EQ(ReplaceAllText("aa", "a", "aaaa"), "aa");
    EXPECT_EQ(ReplaceAllText("a", "aa", "aa"), "aaaa");
    EXPECT_EQ(ReplaceAllText("A", "b", "aA"), "ab");
    // An empty search text matches nothing, so the text comes back unchanged.
    EXPECT_EQ(ReplaceAllText("", "x", "abc"), "abc");
}

TEST(StringRoutines, SummariseThreeLists)
{
    PlatformStringList lines(QStringList({"old"}));
    const PlatformStringList a(QStringList({"x", "y"}));
    const PlatformStringList b;
    const PlatformStringList c(QStringList({"z"}));
    // The lines replace the old content of the list. The empty second list gets neither a count
    // line nor a section of its own.
    SummariseThreeLists(
        lines, a, b, c, "Title", "added", "changed", "removed", "Details", "Added:", "Changed:", "Removed:");
    EXPECT_EQ(lines.ToStringList(),
        QStringList({"Title", "", " 2\tadded", " 1\tremoved", "", "Details", "", " Added:", "   x", "   y",
            "", " Removed:", "   z", ""}));

    // AddPrefixedStrings, by contrast, keeps what the target holds and appends to it.
    PlatformStringList target(QStringList({"first"}));
    AddPrefixedStrings(a, target, "- ");
    EXPECT_EQ(target.ToStringList(), QStringList({"first", "- x", "- y"}));
}
