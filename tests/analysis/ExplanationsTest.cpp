/*
 * Checks the names of explanation types, the text built from an explanation list and the order of
 * that list. Entries carry a start, an end and a text; sorting goes by the start, and the joined
 * text shows all three.
 */
#include "analysis/Explanations.h"
#include "foundation/core/DateTime.h"

#include <gtest/gtest.h>

TEST(Explanations, TypeNames)
{
    // Values outside 0 to 7, on either side, get the fallback name instead of raising.
    const std::pair<int, const char*> cases[] = {{0, "Complex Excluded"}, {1, "Complex Created"},
        {2, "First day left out"}, {3, "Left Out"}, {4, "Kept In"}, {5, "Unusually Short"},
        {6, "Unusually Long"}, {7, "Combination"}, {8, "Type not known"}, {-1, "Type not known"}};
    for (const auto& [type, name] : cases)
        EXPECT_EQ(ExplanationTypeDescription(type), QString::fromLatin1(name)) << type;
}

TEST(Explanations, AllExplanationsJoinsSpansAndTextsWithCarriageReturns)
{
    TExplanationList list;
    EXPECT_EQ(AllExplanationsText(list), QString());
    // The end time has 999 ms yet prints as 13:30:59, so fractions are cut, not rounded. The last
    // two constructor arguments do not show in the text.
    list.Add(new TExplanationObject(EncodeDateTime(2024, 3, 1, 6, 0, 1, 0),
        EncodeDateTime(2024, 3, 1, 13, 30, 59, 999), QStringLiteral("First."), 4, 1));
    EXPECT_EQ(AllExplanationsText(list), QStringLiteral("01/03/2024 06:00:01 - 01/03/2024 13:30:59\rFirst."));
    list.Add(new TExplanationObject(EncodeDateTime(2024, 3, 12, 22, 0, 0, 0),
        EncodeDateTime(2024, 3, 13, 7, 5, 0, 0), QStringLiteral("Second."), 3, 8));
    // One carriage return parts a span from its text, two part the entries, and none follows the
    // last.
    EXPECT_EQ(AllExplanationsText(list),
        QStringLiteral("01/03/2024 06:00:01 - 01/03/2024 13:30:59\rFirst.\r\r"
                       "12/03/2024 22:00:00 - 13/03/2024 07:05:00\rSecond."));
}

TEST(Explanations, SortedByStartKeepingTheOrderOfEqualStarts)
{
    TExplanationList list;
    const TDateTime day = EncodeDate(2024, 3, 1);
    // Added as c, a, d, b with two pairs of equal starts. A sort that is not stable could put b
    // before a or d before c.
    list.Add(new TExplanationObject(day + 0.5, day + 1, QStringLiteral("c"), 0, 0));
    list.Add(new TExplanationObject(day + 0.25, day + 1, QStringLiteral("a"), 0, 0));
    list.Add(new TExplanationObject(day + 0.5, day + 1, QStringLiteral("d"), 0, 0));
    list.Add(new TExplanationObject(day + 0.25, day + 1, QStringLiteral("b"), 0, 0));
    list.SetSorted(true);
    QString order;
    for (int i = 0; i < list.Count(); ++i)
        order += list.getByIndex(i)->Explanation;
    EXPECT_EQ(order, QStringLiteral("abcd"));
}
