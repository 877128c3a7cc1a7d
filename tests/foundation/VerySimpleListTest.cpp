/*
 * Covers a typed object list in two forms: one whose copies share the source's objects, and one
 * that clones them while it owns its contents. Numbered objects write their value into the
 * fixture's set when destroyed, so ownership is checked by comparing that set after each step. The
 * remaining tests deal with when the sorted flag takes effect and which indexes are refused.
 */
#include "foundation/core/VerySimpleList.h"
#include "foundation/core/VaskListExceptions.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A numbered object that records its own destruction in a shared set.
class TNumber : public TObject
{
public:
    // The set is borrowed and must outlive the object.
    TNumber(int value, std::set<int>* freed)
        : Value(value)
        , Freed(freed)
    { }
    ~TNumber() override { Freed->insert(Value); }
    int Value;
    std::set<int>* Freed;
};

class TNumberList : public TVerySimpleListOf<TNumber>
{
public:
    void Sort() override
    {
        // A negative result puts a first: comparing 2 with 5 gives -3, so 2 comes before 5.
        SortWithCompare([](const TNumber* a, const TNumber* b) { return a->Value - b->Value; });
    }
};

class TNumberCopyList : public TVerySimpleListOf<TNumber, TVerySimpleListWithCopy>
{
protected:
    // Called when an owning list copies another. The cast holds because the list stores TNumber
    // objects; the clone reports to the same set as its original, and the new list becomes its
    // owner.
    TObject* FCreateObjectAndAssign(const TObject* a) const override
    {
        const auto* n = static_cast<const TNumber*>(a);
        return new TNumber(n->Value, n->Freed);
    }
};

template <class L> std::vector<int> Values(const L& list)
{
    std::vector<int> values;
    for (int i = 0; i < list.Count(); ++i)
        values.push_back(list.getByIndex(i)->Value);
    return values;
}

class VerySimpleListTest : public ::testing::Test
{
protected:
    // The caller must hand the result to an owning list or delete it.
    TNumber* N(int v) { return new TNumber(v, &freed); }
    std::set<int> freed;
};

} // namespace

TEST_F(VerySimpleListTest, SortedFlagSortsOnAddButNotOnInsertOrSet)
{
    TNumberList list;
    list.Add(N(5));
    list.Add(N(2));
    EXPECT_EQ(Values(list), (std::vector<int>{5, 2}));
    // Switching the flag on sorts the existing items at once.
    list.SetSorted(true);
    EXPECT_EQ(Values(list), (std::vector<int>{2, 5}));
    list.Add(N(3));
    EXPECT_EQ(Values(list), (std::vector<int>{2, 3, 5}));
    // Insert and setByIndex keep the position they are given even in a sorted list: 2, 3, 5
    // becomes 9, 2, 3, 5 and then 9, 7, 3, 5, with the replaced 2 freed.
    list.Insert(0, N(9));
    list.setByIndex(1, N(7));
    EXPECT_EQ(Values(list), (std::vector<int>{9, 7, 3, 5}));
    EXPECT_EQ(freed, (std::set<int>{2}));
    // The next Add sorts the whole list again, including the items placed by hand.
    list.Add(N(4));
    EXPECT_EQ(Values(list), (std::vector<int>{3, 4, 5, 7, 9}));
}

TEST_F(VerySimpleListTest, OutOfRangeAccessNamesTheClassAndTheRange)
{
    TNumberList list;
    const auto message = [&list](
                             int i) { return MessageOf<EVaskListException>([&] { list.getByIndex(i); }); };
    // The upper bound is the count minus one, so an empty list reports 0 to -1.
    EXPECT_EQ(message(0), "TNumberList item 0 is not available, possible range is 0 to -1");
    for (int v = 1; v <= 3; ++v)
        list.Add(N(v));
    EXPECT_EQ(message(3), "TNumberList item 3 is not available, possible range is 0 to 2");
    EXPECT_EQ(message(-1), "TNumberList item -1 is not available, possible range is 0 to 2");
    EXPECT_EQ(list.getByIndex(2)->Value, 3);

    // A refused call does not take over the object, so it can be offered twice and must be deleted
    // here at the end.
    TNumber* stray = N(99);
    EXPECT_THROW(list.Insert(4, stray), EVaskListException);
    EXPECT_THROW(list.setByIndex(3, stray), EVaskListException);
    EXPECT_THROW(list.Delete(3), EVaskListException);
    EXPECT_EQ(list.Count(), 3);
    delete stray;
}

TEST_F(VerySimpleListTest, OwningListFreesWhatLeavesIt)
{
    {
        TNumberList list;
        for (int v = 1; v <= 5; ++v)
            list.Add(N(v));
        list.Delete(0);
        EXPECT_EQ(freed, (std::set<int>{1}));
        // Storing the object a slot already holds must not free it, or the slot would be left
        // pointing at a deleted object.
        TNumber* same = list.getByIndex(0);
        list.setByIndex(0, same);
        EXPECT_EQ(freed, (std::set<int>{1}));
        list.setByIndex(0, N(6));
        EXPECT_EQ(freed, (std::set<int>{1, 2}));
        list.Clear();
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(freed, (std::set<int>{1, 2, 3, 4, 5, 6}));
        list.Add(N(7));
    }
    EXPECT_TRUE(freed.count(7));
}

TEST_F(VerySimpleListTest, ListThatDoesNotOwnFreesNothing)
{
    // The pointers here own the numbers and outlive the list, so the set must still be empty when
    // it is checked after the list is gone.
    std::vector<std::unique_ptr<TNumber>> owned;
    for (int v = 1; v <= 3; ++v)
        owned.emplace_back(N(v));
    {
        TNumberList list;
        list.SetFreeObjects(false);
        for (auto& n : owned)
            list.Add(n.get());
        list.Delete(0);
        // After the deletion the list is 2, 3; this replaces 2 with 1, and the replaced object
        // survives as well.
        list.setByIndex(0, owned[0].get());
        list.Clear();
        list.Add(owned[2].get());
    }
    EXPECT_TRUE(freed.empty());
}

TEST_F(VerySimpleListTest, CopyItemsSharesTheOtherListsObjects)
{
    auto source = std::make_unique<TNumberList>();
    source->Add(N(3));
    source->Add(N(1));
    source->SetSorted(true);
    source->Add(N(2));

    TNumberList copy;
    copy.Add(N(50));
    // 50 is freed while the list still owns its contents; then the list takes over the pointers
    // and the sorted flag and gives up ownership.
    copy.Copy(*source);
    EXPECT_EQ(freed, (std::set<int>{50}));
    EXPECT_FALSE(copy.FreeObjects());
    EXPECT_TRUE(copy.Sorted());
    EXPECT_EQ(Values(copy), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(copy.getByIndex(0), source->getByIndex(0));

    {
        TNumberList shortLived;
        shortLived.Copy(*source);
    }
    EXPECT_EQ(freed, (std::set<int>{50}));
    // Deletes the shared objects, so the copy's items must not be read from here on. Its own
    // destruction leaves them alone because it does not own them.
    source.reset();
    EXPECT_EQ(freed, (std::set<int>{1, 2, 3, 50}));
}

TEST_F(VerySimpleListTest, CopyListMakesItsOwnObjectsWhileOwning)
{
    auto source = std::make_unique<TNumberCopyList>();
    source->Add(N(1));
    source->Add(N(2));

    TNumberCopyList copy;
    copy.Add(N(50));
    copy.Copy(*source);
    EXPECT_TRUE(copy.FreeObjects());
    EXPECT_EQ(Values(copy), (std::vector<int>{1, 2}));
    EXPECT_NE(copy.getByIndex(0), source->getByIndex(0));
    EXPECT_NE(copy.getByIndex(1), source->getByIndex(1));
    source.reset();
    // The 1 and 2 recorded here are the source's; the copies carry the same values but are still
    // alive.
    EXPECT_EQ(freed, (std::set<int>{1, 2, 50}));
    // Reading the copies after the source is gone is safe (checked by ASan).
    EXPECT_EQ(Values(copy), (std::vector<int>{1, 2}));

    TNumberCopyList sharing;
    // Has to precede the copy: a list that does not own takes the same pointers instead of making
    // clones.
    sharing.SetFreeObjects(false);
    sharing.Copy(copy);
    EXPECT_EQ(sharing.getByIndex(1), copy.getByIndex(1));
}
