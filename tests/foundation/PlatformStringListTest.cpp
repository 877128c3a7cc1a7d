/*
 * Checks a string list that can be sorted, restrict duplicates, carry an object or integer with a
 * line, and read or write name=value, comma-separated and multi-line text. Most tests build a
 * list, change it and compare all its lines at once through Lines, so order and content are
 * checked together. Settings act on later calls: case sensitivity affects searching and sorting,
 * and the duplicates rule applies to lines added to a sorted list. Misuse is checked by the exact
 * text of EStringListError.
 */
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/PlatformText.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

namespace {

QStringList Lines(const PlatformStringList& list)
{
    return list.ToStringList();
}

} // namespace

TEST(PlatformStringList, UnsortedListKeepsOrderAndDuplicatesAndSearchesIgnoringCase)
{
    PlatformStringList list;
    list.Add(QStringLiteral("b"));
    list.Add(QStringLiteral("a"));
    list.Add(QStringLiteral("B"));
    EXPECT_EQ(Lines(list), QStringList({"b", "a", "B"}));
    EXPECT_EQ(list.IndexOf(QStringLiteral("B")), 0);
    // The same search now passes over the b at 0 and finds the exact B at 2.
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf(QStringLiteral("B")), 2);
    EXPECT_EQ(list.IndexOf(QStringLiteral("c")), -1);
}

TEST(PlatformStringList, SortedListAppliesTheDuplicatesRule)
{
    PlatformStringList list;
    list.SetSorted(true);
    list.Add(QStringLiteral("c"));
    list.Add(QStringLiteral("a"));
    list.Add(QStringLiteral("B"));
    EXPECT_EQ(list.Add(QStringLiteral("A")), 0) << "an ignored duplicate answers the index of the line there";
    EXPECT_EQ(Lines(list), QStringList({"a", "B", "c"}));

    // The rule applies to lines added from here on. C equals the existing c because case is
    // ignored, and the refused Add must leave the count at 3.
    list.SetDuplicates(dupError);
    EXPECT_EQ(MessageOf<EStringListError>([&] { list.Add(QStringLiteral("C")); }),
        "String list does not allow duplicates");
    EXPECT_EQ(list.Count(), 3);

    list.SetDuplicates(dupAccept);
    list.Add(QStringLiteral("C"));
    EXPECT_EQ(list.Count(), 4);
    // Where the new line lands among its equals is left open, so both places are compared without
    // regard to case.
    EXPECT_TRUE(SameText(list[2], QStringLiteral("c")) && SameText(list[3], QStringLiteral("c")));
}

TEST(PlatformStringList, CaseSensitiveSortedListPutsLowerCaseFirst)
{
    PlatformStringList list(QStringList({"b", "A", "a", "B"}));
    // Set ahead of sorting so that a and A count as different lines. The order expected is
    // alphabetical with lower case first; plain character codes would put A and B before a.
    list.SetCaseSensitive(true);
    list.SetDuplicates(dupError);
    list.SetSorted(true);
    EXPECT_EQ(Lines(list), QStringList({"a", "A", "b", "B"}));
    EXPECT_EQ(MessageOf<EStringListError>([&] { list.Add(QStringLiteral("A")); }),
        "String list does not allow duplicates");
}

TEST(PlatformStringList, MisuseRaisesWithTheRunTimeTexts)
{
    PlatformStringList list(QStringList({"x"}));
    EXPECT_EQ(MessageOf<EStringListError>([&] { list.Strings(5); }), "List index out of bounds (5)");
    EXPECT_EQ(MessageOf<EStringListError>([&] { list.Delete(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(MessageOf<EStringListError>([&] { list.Insert(2, QStringLiteral("y")); }),
        "List index out of bounds (2)");
    list.SetSorted(true);
    // Index 0 would be valid, but a sorted list chooses the places itself, so inserting or
    // overwriting at a given position is refused and the line stays as it was.
    EXPECT_EQ(MessageOf<EStringListError>([&] { list.Insert(0, QStringLiteral("y")); }),
        "Operation not allowed on sorted list");
    EXPECT_EQ(MessageOf<EStringListError>([&] { list.SetStrings(0, QStringLiteral("y")); }),
        "Operation not allowed on sorted list");
    EXPECT_EQ(Lines(list), QStringList({"x"}));
}

TEST(PlatformStringList, ObjectSlotsHoldObjectsOrIntegersAndTravelWithTheirLines)
{
    // These objects live on the stack, so the list may hold their addresses but must not delete
    // them.
    TObject first, second;
    PlatformStringList list;
    list.AddObject(QStringLiteral("b"), &first);
    list.AddObject(QStringLiteral("a"), &second);
    list.Add(QStringLiteral("c"));
    list.SetIntegerObjects(2, 42);
    list.Sort();
    EXPECT_EQ(Lines(list), QStringList({"a", "b", "c"}));
    EXPECT_EQ(list.Objects(0), &second);
    EXPECT_EQ(list.Objects(1), &first);
    EXPECT_EQ(list.IntegerObjects(2), 42);
    EXPECT_EQ(list.IndexOfObject(&first), 1);

    // Largest integer first.
    list.SetIntegerObjects(0, 1);
    // The integers replace the object addresses in these slots. Lines a, b and c now carry 1, 7
    // and 42, so sorting downwards reverses them.
    list.SetIntegerObjects(1, 7);
    list.CustomSort([](const PlatformStringList& l, int i, int j) {
        // The callback receives positions, not lines, and a negative result puts i first. For a
        // with 1 and b with 7 it gives 7 - 1 = 6, so b goes ahead of a.
        return static_cast<int>(l.IntegerObjects(j) - l.IntegerObjects(i));
    });
    EXPECT_EQ(Lines(list), QStringList({"c", "b", "a"}));
}

TEST(PlatformStringList, NameValueLines)
{
    PlatformStringList list(QStringList({"Name=x", "colour=red=blue", "plain", "=nameless"}));
    EXPECT_EQ(list.Values(QStringLiteral("NAME")), "x");
    // Only the first equals sign separates name and value; later ones belong to the value.
    EXPECT_EQ(list.Values(QStringLiteral("colour")), "red=blue");
    // A line without an equals sign has no name, so it cannot be found by one. The line =nameless
    // does have a name, the empty one, and a search for an empty name finds it at 3.
    EXPECT_EQ(list.Values(QStringLiteral("plain")), "");
    EXPECT_EQ(list.IndexOfName(QStringLiteral("plain")), -1);
    EXPECT_EQ(list.IndexOfName(QString()), 3);
    EXPECT_EQ(list.Names(1), "colour");
    EXPECT_EQ(list.Names(2), "");
    EXPECT_EQ(list.ValueFromIndex(1), "red=blue");

    // The three calls show the three outcomes: a known name is changed in place, an unknown one is
    // appended, and an empty value removes the line.
    list.SetValues(QStringLiteral("colour"), QStringLiteral("green"));
    list.SetValues(QStringLiteral("size"), QStringLiteral("9"));
    list.SetValues(QStringLiteral("name"), QString());
    EXPECT_EQ(Lines(list), QStringList({"colour=green", "plain", "=nameless", "size=9"}));

    PlatformStringList sorted(QStringList({"b=1", "c=2"}));
    sorted.SetSorted(true);
    // Setting by name stays allowed on a sorted list, though setting by position is not. The new
    // line goes to its sorted place, and B=5 replaces b=1 because names ignore case.
    sorted.SetValues(QStringLiteral("a"), QStringLiteral("0"));
    sorted.SetValues(QStringLiteral("B"), QStringLiteral("5"));
    EXPECT_EQ(Lines(sorted), QStringList({"a=0", "B=5", "c=2"}));
}

TEST(PlatformStringList, CommaTextQuotesOnlyWhatNeedsIt)
{
    EXPECT_EQ(PlatformStringList().CommaText(), "");
    // A single empty line is written as a pair of quotes, since an empty text already stands for a
    // list without lines.
    EXPECT_EQ(PlatformStringList(QStringList({""})).CommaText(), "\"\"");
    const PlatformStringList list(QStringList({"a", "b c", "say \"hi\"", "", "x,y", "tab\there", "é"}));
    // Spaces, commas, tabs and quotes call for quoting, and inner quotes are doubled. The empty
    // item between two commas and the accented letter need none.
    EXPECT_EQ(list.CommaText(), "a,\"b c\",\"say \"\"hi\"\"\",,\"x,y\",\"tab\there\",é");

    PlatformStringList back;
    back.SetCommaText(list.CommaText());
    EXPECT_EQ(Lines(back), Lines(list));
}

TEST(PlatformStringList, CommaTextParsing)
{
    struct Case
    {
        const char* text;
        QStringList items;
    };
    // Spaces separate items just as commas do. A comma at the very end adds an empty item, but not
    // if a space follows it. A closing quote ends its item, so "ab"cd gives two, and a quote left
    // open runs to the end of the text.
    const Case cases[] = {
        {"a,b", {"a", "b"}},
        {"a b", {"a", "b"}},
        {"  \"x, y\" , z ", {"x, y", "z"}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,", {"a", ""}},
        {"a, ", {"a"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"open, never closed", {"open, never closed"}},
        {"\"ab\"cd,e", {"ab", "cd", "e"}},
        {"\"\"", {""}},
        {"", {}},
        {"   ", {}},
    };
    for (const Case& c : cases) {
        // Starts with a line of its own, so the cases that expect no items also show that the old
        // content is removed.
        PlatformStringList list(QStringList({"old"}));
        list.SetCommaText(QString::fromUtf8(c.text));
        EXPECT_EQ(Lines(list), c.items) << c.text;
    }
}

TEST(PlatformStringList, TextSplitsAtEveryLineEndAndWritesCrLf)
{
    PlatformStringList list;
    // A carriage return followed by a line feed is one break. There are five breaks and five
    // lines: the last break ends the empty line and does not open a sixth.
    list.SetText(QStringLiteral("a\r\nb\nc\rd\r\n\r\n"));
    EXPECT_EQ(Lines(list), QStringList({"a", "b", "c", "d", ""}));
    // Writing ends the last line with a break too, which is what keeps the trailing empty line
    // when the text is read again.
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n\r\n");
}
