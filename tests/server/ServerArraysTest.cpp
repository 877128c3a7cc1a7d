/*
 * Pins down searching, bounds errors, resizing and copying for the server's array types, using
 * integers for plain numbers and ttarvoopenfiles for structs.
 */
#include "server/ServerTypes.h"

#include "foundation/core/Exceptions.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

TEST(ServerArrays, IndexOfSearchesFromTheStartAndAnswersMinusOneAtOrPastTheEnd)
{
    integers ids;
    for (int32_t value : {5, 9, 5})
        ids.Add(value);
    EXPECT_EQ(ids.IndexOf(5), 0);
    // The start index is included in the search: in 5, 9, 5 a start of 1 passes over the first 5
    // and finds the one at 2. Starts of 3, the count, and 4 give -1 and no error.
    EXPECT_EQ(ids.IndexOf(5, 1), 2);
    EXPECT_EQ(ids.IndexOf(9, 2), -1);
    EXPECT_EQ(ids.IndexOf(5, 3), -1);
    EXPECT_EQ(ids.IndexOf(5, 4), -1);
    EXPECT_EQ(ids.IndexOf(7), -1);
}

TEST(ServerArrays, IndexesOutsideTheArrayAreRefusedWithTheirTexts)
{
    ttarvoopenfiles files;
    files.Add().recordid = 1;
    EXPECT_EQ(
        MessageOf<ERangeError>([&] { files.Items(1); }), QStringLiteral("Array index out of bounds (1)."));
    EXPECT_EQ(
        MessageOf<ERangeError>([&] { files.Items(-1); }), QStringLiteral("Array index out of bounds (-1)."));
    // Delete words its error differently from Items, so the two texts are checked apart.
    EXPECT_EQ(MessageOf<ERangeError>([&] { files.Delete(3); }), QStringLiteral("Invalid index 3"));
    files.Delete(0);
    EXPECT_EQ(files.Count(), 0);
}

TEST(ServerArrays, ResizeFillsWithEmptyStructsAndAssignCopiesDeeply)
{
    ttarvoopenfiles source;
    source.Add({11, 45000.0, 45010.0});
    source.Resize(3);
    EXPECT_EQ(source.Count(), 3);
    EXPECT_EQ(source.Items(2), ttarvoopenfile{});

    ttarvoopenfiles copy;
    // The element already in copy must be replaced, not kept: the count after Assign is 3, not 4.
    copy.Add({99, 1.0, 2.0});
    copy.Assign(source);
    copy.Items(0).recordid = 12;
    copy.Items(1).startdate = 7.0;
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(source.Items(0).recordid, 11);
    EXPECT_EQ(source.Items(1).startdate, 0.0);

    source.Resize(1);
    EXPECT_EQ(source.Count(), 1);
    EXPECT_EQ(copy.Count(), 3);
}
