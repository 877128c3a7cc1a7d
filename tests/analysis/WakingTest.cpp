/*
 * Checks that a waking list shares its entries with a copy, refuses indexes outside its range by
 * throwing, and that a single waking carries its values over to another. List entries are held by
 * shared pointer, so a change made through one list shows in the other and an entry survives the
 * list it came from.
 */
#include "analysis/Waking.h"
#include "foundation/core/Exceptions.h"

#include <gtest/gtest.h>

TEST(WakingList, CopySharesWakingsThatOutliveTheOriginalList)
{
    auto original = std::make_unique<TWakingList>();
    original->Add(std::make_shared<TWaking>());
    original->getByIndex(0).SetWRIndex(3);

    TWakingList copy;
    // An entry of its own beforehand shows that Copy replaces the contents: appending would give a
    // count of 2.
    copy.Add(std::make_shared<TWaking>());
    copy.Copy(*original);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.getByIndex(0).WRIndex(), 3);

    copy.getByIndex(0).SetWakingReading(420);
    EXPECT_EQ(original->getByIndex(0).WakingReading(), 420.0f);

    original.reset();
    EXPECT_EQ(copy.getByIndex(0).WakingReading(), 420.0f);
}

TEST(WakingList, IndexOutsideTheListRaises)
{
    TWakingList list;
    list.Add(std::make_shared<TWaking>());
    EXPECT_THROW(list.getByIndex(1), EVaskListException);
    EXPECT_THROW(list.getByIndex(-1), EVaskListException);
    EXPECT_THROW(list.setByIndex(1, std::make_shared<TWaking>()), EVaskListException);
    // With one entry, 1 is the position just past the end, so 2 would leave a gap.
    EXPECT_THROW(list.Insert(2, std::make_shared<TWaking>()), Exception);
}

TEST(Waking, StartsWithoutReadingAndCopiesEveryValue)
{
    TWaking fresh;
    EXPECT_EQ(fresh.WRIndex(), -1);
    EXPECT_FALSE(fresh.WRExists());
    EXPECT_EQ(fresh.CreatedWR(), tsNotSure);

    TWaking source;
    source.SetWRExists(true);
    source.SetWIndex(2);
    source.SetWDT(44256.25);
    source.SetWRIndex(4);
    source.SetWRDT(44256.3);
    source.SetWakingReading(512.5f);
    source.SetCreatedWR(tsYes);
    source.SetWRAtWork(tsNo);
    TWaking copy;
    copy.Copy(source);
    EXPECT_TRUE(copy.WRExists());
    EXPECT_EQ(copy.WIndex(), 2);
    EXPECT_EQ(copy.WDT(), 44256.25);
    EXPECT_EQ(copy.WRIndex(), 4);
    EXPECT_EQ(copy.WRDT(), 44256.3);
    EXPECT_EQ(copy.WakingReading(), 512.5f);
    EXPECT_EQ(copy.CreatedWR(), tsYes);
    EXPECT_EQ(copy.WRAtWork(), tsNo);
}
