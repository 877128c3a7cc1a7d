/*
 * Runs the value lists through the same container interface and checks where the families agree
 * and where they differ. Sorted fills a container, sorts it and returns its values through
 * ValuesOf, so each expectation is a plain vector. The spy client writes every notification into a
 * log, which the tests compare to see which calls notify, how often and in which order. The last
 * tests cover exact equality, copying and searching from a given index.
 */
#include "SpyClient.h"

#include "foundation/core/VaskListExceptions.h"
#include "foundation/core/VaskTypedLists.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// V cannot be deduced from the argument, so callers have to name both types.
template <class C, class V> std::vector<V> ValuesOf(const C& container)
{
    std::vector<V> values;
    for (int i = 0; i < container.Count(); ++i)
        values.push_back(container.Locked().getValue(i));
    return values;
}

template <class C, class V> std::vector<V> Sorted(const std::vector<V>& values)
{
    C container;
    for (const V& v : values)
        container.Editable().Add(v);
    // Sorting is switched on after the values are in, so this tests the ordering of existing items
    // and not insertion into a sorted list.
    container.Editable().SetSorted(true);
    return ValuesOf<C, V>(container);
}

} // namespace

TEST(TypedListsTest, EachFamilySortsInItsOwnOrder)
{
    // The order is tsNotSure, tsYes, tsNo.
    EXPECT_EQ((Sorted<TT3SListContainer, T3S>({tsNo, tsYes, tsNotSure})),
        (std::vector<T3S>{tsNotSure, tsYes, tsNo}));
    // The extremes matter: comparing by subtraction would overflow for INT_MIN and INT_MAX and
    // give a wrong order.
    EXPECT_EQ((Sorted<TIntegerListContainer, int32_t>({3, INT_MIN, INT_MAX, -1, 0})),
        (std::vector<int32_t>{INT_MIN, -1, 0, 3, INT_MAX}));
    EXPECT_EQ((Sorted<TTwoIntegersListContainer, TTwoIntegers>({{2, 1}, {1, 9}, {2, 0}, {1, -5}})),
        (std::vector<TTwoIntegers>{{1, -5}, {1, 9}, {2, 0}, {2, 1}}));
    // The small values lie less than 1 apart, so a comparison that cut their difference to an
    // integer would take them for equal.
    EXPECT_EQ((Sorted<TExtendedListContainer, Extended>({0.5L, -1e300L, 0.25L, 1e-30L})),
        (std::vector<Extended>{-1e300L, 1e-30L, 0.25L, 0.5L}));
    EXPECT_EQ(
        (Sorted<TBooleanListContainer, bool>({true, false, true})), (std::vector<bool>{false, true, true}));
}

TEST(TypedListsTest, OnlyThePairSetterNotifiesAndResorts)
{
    QStringList log;
    TSpyClient spy(log, "c");

    TIntegerListContainer integers;
    for (int v : {1, 2, 3})
        integers.Editable().Add(v);
    integers.Editable().SetSorted(true);
    integers.Editable().RegisterClient(spy.Function());
    // The list is marked as sorted, yet 9 stays at index 0 and the log stays empty: this setter
    // just replaces the value.
    integers.Editable().setInteger(0, 9);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ((ValuesOf<TIntegerListContainer, int32_t>(integers)), (std::vector<int32_t>{9, 2, 3}));

    TTwoIntegersListContainer pairs;
    pairs.Editable().Add(1, 1);
    pairs.Editable().Add(2, 2);
    pairs.Editable().RegisterClient(spy.Function());
    pairs.Editable().setTwoIntegers(0, {1, 5});
    // In an unsorted list the edit gives a single lntEdit.
    EXPECT_EQ(log, (QStringList{"c:lntEdit"}));
    log.clear();
    pairs.Editable().SetSorted(true);
    pairs.Editable().setTwoIntegers(0, {3, 0});
    // Sorting and the edit together give two lntBatch entries and no lntEdit. The changed pair {3,
    // 0} moves behind {2, 2}.
    EXPECT_EQ(log, (QStringList{"c:lntBatch", "c:lntBatch"}));
    EXPECT_EQ((ValuesOf<TTwoIntegersListContainer, TTwoIntegers>(pairs)),
        (std::vector<TTwoIntegers>{{2, 2}, {3, 0}}));

    TExtendedListContainer extendeds;
    extendeds.Editable().Add(1.5L);
    extendeds.Editable().setExtended(0, 2.5L);
    TBooleanListContainer booleans;
    booleans.Editable().Add(false);
    booleans.Editable().setBoolean(0, true);
    TT3SListContainer t3s;
    t3s.Editable().Add(tsYes);
    t3s.Editable().setT3S(0, tsNo);
    EXPECT_EQ(extendeds.Locked().getExtended(0), 2.5L);
    EXPECT_TRUE(booleans.Locked().getBoolean(0));
    EXPECT_EQ(t3s.Locked().getT3S(0), tsNo);
}

TEST(TypedListsTest, SetCountGrowsThroughAddAndShrinksFromTheEnd)
{
    QStringList log;
    TSpyClient spy(log, "c");

    TIntegerListContainer refusing;
    refusing.Editable().SetAllowDuplicates(false);
    refusing.Editable().RegisterClient(spy.Function());
    // Growing adds default values one at a time. The first is accepted, the second is a duplicate
    // and raises, so one item and one lntAdd remain: the call does not undo what it has added.
    EXPECT_THROW(refusing.Editable().SetCount(3), EVaskListDuplicateException);
    EXPECT_EQ(refusing.Count(), 1);
    EXPECT_EQ(log, (QStringList{"c:lntAdd"}));

    TIntegerListContainer quiet;
    quiet.Editable().SetAllowDuplicates(false);
    quiet.Editable().SetDuplicateExceptions(false);
    // With the exceptions off, the duplicates are refused silently and the call still returns,
    // leaving the count at 1 instead of the 3 asked for.
    quiet.Editable().SetCount(3);
    EXPECT_EQ(quiet.Count(), 1);

    TT3SListContainer defaults;
    defaults.Editable().SetCount(2);
    EXPECT_EQ((ValuesOf<TT3SListContainer, T3S>(defaults)), (std::vector<T3S>{tsNotSure, tsNotSure}));
    TTwoIntegersListContainer pairs;
    pairs.Editable().SetCount(1);
    EXPECT_EQ(pairs.Locked().getTwoIntegers(0), TTwoIntegers(0, 0));

    TExtendedListContainer shrinking;
    for (Extended v : {4.0L, 3.0L, 2.0L, 1.0L})
        shrinking.Editable().Add(v);
    // Cleared before registering, so the log holds just the notifications from shrinking.
    log.clear();
    shrinking.Editable().RegisterClient(spy.Function());
    shrinking.Editable().SetCount(1);
    // Going from four items to one gives one lntDelete for each item removed. The first value,
    // 4.0, is the one that stays.
    EXPECT_EQ(log, (QStringList{"c:lntDelete", "c:lntDelete", "c:lntDelete"}));
    EXPECT_EQ((ValuesOf<TExtendedListContainer, Extended>(shrinking)), (std::vector<Extended>{4.0L}));
    EXPECT_THROW(shrinking.Editable().SetCount(-1), EVaskListException);
}

TEST(TypedListsTest, ExtendedValuesAreEqualOnlyWhenExactlyEqual)
{
    TExtendedListContainer list;
    list.Editable().SetAllowDuplicates(false);
    list.Editable().Add(0.1L);
    // Accepted although duplicates are off, because 0.1 widened from double is not the same value
    // as 0.1L. Adding 0.1L again below does raise.
    list.Editable().Add(static_cast<Extended>(0.1));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Locked().IndexOf(static_cast<Extended>(0.1), 0), 1);
    EXPECT_THROW(list.Editable().Add(0.1L), EVaskListDuplicateException);
}

TEST(TypedListsTest, CopyingAValueOfAnotherFamilyIsAnInvalidCast)
{
    TIntegerListBase base(nullptr);
    const TBooleanObject stranger(true);
    const TIntegerObject seven(7);
    EXPECT_THROW(base.CreateCopy(&stranger), EInvalidCast);
    // The caller owns the copy, so it goes straight into a unique_ptr.
    std::unique_ptr<TObject> copy(base.CreateCopy(&seven));
    EXPECT_EQ(static_cast<TIntegerObject*>(copy.get())->Value, 7);
}

TEST(TypedListsTest, DateViewReadsAndSearchesDateObjects)
{
    TVaskSingleValueStorage dates;
    // d1 and d3 are separate objects with the same date, so the search below can succeed only by
    // comparing values, not addresses.
    TDateObject d1(45000.25), d2(45001.0), d3(45000.25);
    dates = {&d1, &d2, &d3};
    TDateListBaseReadOnly base(&dates);
    const TDateListReadOnly view(&dates, nullptr, &base);
    EXPECT_EQ(view.getDateTime(1), 45001.0);
    // Starting at 1 passes over the match at index 0 and finds the one at 2. Starting at 3, just
    // past the end, gives -1.
    EXPECT_EQ(view.IndexOf(45000.25, 1), 2);
    EXPECT_EQ(view.IndexOf(45000.25, 3), -1);
    EXPECT_TRUE(view.Equal(view));
}
