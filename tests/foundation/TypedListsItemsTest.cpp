/*
 * Checks the date range and float point lists: what counts as a duplicate, how they sort, and that
 * copies stand alone. Changes go through Editable and are checked through the read-only Locked
 * view of the same container. Equality is exact in both families, for the case of a description as
 * well as for the last bits of a number.
 */
#include "SpyClient.h"

#include "foundation/core/VaskDateRanges.h"
#include "foundation/core/VaskFloatPoints.h"
#include "foundation/core/VaskListExceptions.h"

#include <gtest/gtest.h>

#include <memory>

TEST(TypedListsTest, DateRangesDifferingOnlyInTheCaseOfTheirDescriptionAreDistinct)
{
    TVaskDateRangeListContainer ranges;
    TVaskDateRangeList& list = ranges.Editable();
    list.SetAllowDuplicates(false);
    EXPECT_TRUE(list.Add(45000.0, 45007.5, "Holiday"));
    EXPECT_TRUE(list.Add(45000.0, 45007.5, "holiday"));
    EXPECT_THROW(list.Add(45000.0, 45007.5, "Holiday"), EVaskListDuplicateException);
    EXPECT_EQ(ranges.Count(), 2);

    const TVaskDateRangeContainer probe(45000.0, 45007.5, "holiday");
    EXPECT_EQ(ranges.Locked().IndexOf(probe.ReadOnlyDateRange()), 1);
    // The search begins at the given index. Index 2 lies past the last of the two items, so
    // nothing is found.
    EXPECT_EQ(ranges.Locked().IndexOf(probe.ReadOnlyDateRange(), 2), -1);

    // An edit that would make the first range equal to the second is undone.
    EXPECT_THROW(list.getDateRange(0).SetDescription("holiday"), EVaskListDuplicateException);
    EXPECT_EQ(ranges.Locked().getDateRangeReadOnly(0).Description(), "Holiday");
}

TEST(TypedListsTest, DateRangesSortByStartAndPointsByXThenY)
{
    TVaskDateRangeListContainer ranges;
    TVaskDateRangeList& list = ranges.Editable();
    list.Add(45010.0, 45011.0, "late");
    list.Add(45001.0, 45020.0, "early, long");
    list.Add(45010.0, 45010.5, "late too");
    list.Add(45001.0, 45002.0, "early, short");
    list.SetSorted(true);
    // Just the start dates are compared, so the order of ranges with the same start is left open
    // by this test.
    const auto start = [&](int i) { return ranges.Locked().getDateRangeReadOnly(i).StartDT(); };
    EXPECT_EQ(start(0), 45001.0);
    EXPECT_EQ(start(1), 45001.0);
    EXPECT_EQ(start(2), 45010.0);
    EXPECT_EQ(start(3), 45010.0);

    TVaskFloatPointListContainer points;
    for (const auto& [x, y] : {std::pair{2.0L, 1.0L}, {1.0L, 5.0L}, {2.0L, -1.0L}, {-3.0L, 0.0L}})
        points.Editable().Add(std::make_unique<TVaskFloatPointContainer>(x, y));
    // The two points with X = 2 are decided by Y, so -1 comes before 1.
    points.Editable().SetSorted(true);
    const std::pair<Extended, Extended> expected[] = {
        {-3.0L, 0.0L}, {1.0L, 5.0L}, {2.0L, -1.0L}, {2.0L, 1.0L}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(points.Locked().getPointReadOnly(i).X(), expected[i].first) << i;
        EXPECT_EQ(points.Locked().getPointReadOnly(i).Y(), expected[i].second) << i;
    }
}

TEST(TypedListsTest, CopiesAreIndependentAndOfTheRightFamily)
{
    TVaskDateRangeListContainer source;
    source.Editable().Add(45000.0, 45001.0, "a");
    TVaskDateRangeListContainer copy;
    copy.Editable().Copy(source.Locked());
    // Changing the copy's item must not reach the source, which shows that Copy duplicates the
    // items instead of sharing them.
    copy.Editable().getDateRange(0).SetEndDT(45003.0);
    EXPECT_EQ(source.Locked().getDateRangeReadOnly(0).EndDT(), 45001.0);
    EXPECT_FALSE(copy.Locked().Equal(source.Locked()));

    const TVaskFloatPointContainer point(0.1L, 0.2L);
    // 0.1 rounded to double and then widened differs from 0.1L where Extended is the more precise
    // type. EqualTo allows no tolerance, so the points differ.
    const TVaskFloatPointContainer near(static_cast<Extended>(0.1), 0.2L);
    EXPECT_TRUE(point.Locked().EqualTo(TVaskFloatPointContainer(point.Locked()).Locked()));
    EXPECT_FALSE(point.Locked().EqualTo(near.Locked()));

    const TVaskDateRangeListBase dateRanges;
    // The argument's type is checked while running: each list base refuses an item of the other
    // family.
    EXPECT_THROW(dateRanges.CreateCopy(point.Locked()), EInvalidCast);
    const TVaskFloatPointListBase floatPoints;
    EXPECT_THROW(floatPoints.CreateCopy(source.Locked().getDateRangeReadOnly(0)), EInvalidCast);
}
