/*
 * Exercises lists that hold pointers to items owned by another list. The fixture fills an owning
 * list, and each test copies it into a reference list through Editable() and inspects the result
 * through Locked(). Changes to which items are referred to, or in what order, leave the owner and
 * its client alone. An edit of an item reached through a reference still passes the owner's checks
 * and notifies its client.
 */
#include "GroupFamily.h"
#include "PairFamily.h"
#include "SpyClient.h"

#include "foundation/core/VaskListExceptions.h"
#include "foundation/core/VaskReadOnlyObjectList.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A reference family over the pairs: its own read-only base, sorted by value.
class TPairReferenceListReadOnly : public TVaskReferenceListReadOnly<TPairListBaseReadOnly>
{ };
class TPairReferenceList : public TVaskReferenceList<TPairReferenceListReadOnly>
{
protected:
    // Orders by value alone, so two references to the same pair compare as 0 and end up side by
    // side.
    void DoSort() override
    {
        SortBy([](const TPairReadOnly& a, const TPairReadOnly& b) {
            // Subtracting the two comparisons gives 1, 0 or -1: 3 against 1 is 1 - 0 = 1, and 1
            // against 3 is 0 - 1 = -1.
            return (a.Value() > b.Value()) - (a.Value() < b.Value());
        });
    }
};
class TPairReferenceListContainer : public TVaskReferenceListContainer<TPairReferenceList>
{ };

// The cast is unchecked, so the list passed in may hold nothing but pairs.
QString Names(const TVaskListReadOnly& list)
{
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names << static_cast<const TPairReadOnly*>(list.getReadOnlyObject(i))->Name();
    return names.join(u',');
}

// Pairs c=3, a=1, b=2 owned by a list that refuses duplicates, watched by "owner".
class ReferenceListTest : public ::testing::Test
{
protected:
    ReferenceListTest()
    {
        pairs.Editable().Add("c", 3);
        pairs.Editable().Add("a", 1);
        pairs.Editable().Add("b", 2);
        pairs.Editable().SetAllowDuplicates(false);
        // Registered last, so that filling the list above leaves nothing in the log.
        pairs.RegisterClient(spy.Function());
    }

    // The order of these members matters: pairs is destroyed first, while the spy and the log it
    // writes to still exist.
    QStringList log;
    TSpyClient spy{log, "owner"};
    TPairListContainer pairs;
};

} // namespace

TEST_F(ReferenceListTest, RefersWithoutOwningCheckingOrNotifying)
{
    {
        TPairReferenceListContainer refs;
        TPairReferenceList& list = refs.Editable();
        list.Copy(pairs.Locked());
        EXPECT_EQ(Names(refs.Locked()), "c,a,b");
        EXPECT_FALSE(refs.Locked().FreeObjects());
        // The owner's ban on duplicates does not bind the references: this gives c,a,b,c, and
        // inserting b in front gives b,c,a,b,c.
        list.Add(pairs.Locked().Container(0));
        list.Insert(0, pairs.Locked().Container(2));
        EXPECT_EQ(Names(refs.Locked()), "b,c,a,b,c");
        EXPECT_TRUE(refs.Locked().hasDuplicates());
        // Replacing index 1 gives b,a,a,b,c; deleting index 0 then leaves a,a,b,c, which is
        // already in order of value.
        list.Set(1, pairs.Locked().Container(1));
        list.Delete(0);
        EXPECT_EQ(Names(refs.Locked()), "a,a,b,c");
        list.Sort();
        EXPECT_EQ(Names(refs.Locked()), "a,a,b,c");
        list.Clear();
        list.Copy(pairs.Locked());
        // Three references are held again, so 3 is one past the last for Delete, and 4 would leave
        // a gap for Insert.
        EXPECT_THROW(list.Delete(3), EListError);
        EXPECT_THROW(list.Insert(4, pairs.Locked().Container(0)), EListError);
    }
    // The owner's items are intact (AddressSanitizer checks the reads) and its clients heard nothing.
    EXPECT_EQ(Names(pairs.Locked()), "c,a,b");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ReferenceListTest, SearchesAndSortsThroughTheFamilysRules)
{
    TPairReferenceListContainer refs;
    refs.Editable().Copy(pairs.Locked());
    // The probe shares just its name with the pair at index 1, as no pair has the value 99, so a
    // match shows that the search goes by name.
    const TPairContainer probe("a", 99);
    EXPECT_EQ(refs.Locked().IndexOf(probe.ReadOnlyItem()), 1);
    EXPECT_EQ(refs.Locked().IndexOf(probe.ReadOnlyItem(), 2), -1);
    EXPECT_EQ(refs.Locked().PointerIndexOf(pairs.Locked().Container(2)), 2);
    EXPECT_TRUE(refs.Locked().Equal(pairs.Locked()));

    refs.Editable().Sort();
    EXPECT_EQ(Names(refs.Locked()), "a,b,c");
    EXPECT_EQ(Names(pairs.Locked()), "c,a,b");
    // The same items in another order do not count as equal.
    EXPECT_FALSE(refs.Locked().Equal(pairs.Locked()));

    // A reference list of references.
    TPairReferenceListContainer again;
    again.Editable().Copy(refs.Locked());
    EXPECT_EQ(Names(again.Locked()), "a,b,c");
}

TEST_F(ReferenceListTest, AnEditThroughAReferenceStillGoesToTheOwner)
{
    TPairReferenceListContainer refs;
    refs.Editable().Copy(pairs.Locked());
    TPair& first = refs.Locked().Container(0)->EditableItem();
    first.SetValue(7);
    EXPECT_EQ(log, (QStringList{"owner:lntEdit"}));
    EXPECT_EQ(pairs.Locked().ReadOnlyItem(0).Value(), 7);
    // The owner already has an "a", so the rename is refused and the pair keeps its name.
    EXPECT_THROW(first.SetName("a"), EVaskListDuplicateException);
    EXPECT_EQ(refs.Locked().ReadOnlyItem(0).Name(), "c");
}

TEST_F(ReferenceListTest, ClassCheckNamesTheStrayItem)
{
    TPairReferenceListContainer refs;
    refs.Editable().Copy(pairs.Locked());
    EXPECT_EQ(MessageOf([&] { refs.CheckClasses(); }), NothingRaised);
    TGroupContainer stray("g");
    refs.Editable().AddObject(&stray);
    const QString expected =
        "The object at position 3 is of class TGroupReadOnly, but should be of TPairReadOnly";
    EXPECT_EQ(MessageOf([&] { refs.CheckClasses(); }), expected);
    EXPECT_EQ(MessageOf([&] { refs.Locked().CheckClasses(); }), expected);
    // The template arguments name the expected classes by hand. The stray item is still in the
    // list, yet the mismatch of the list itself is what gets reported, so the lists are checked
    // before their items.
    EXPECT_EQ(MessageOf([&] {
        refs.TVaskReadOnlyObjectListContainer::CheckClasses<TPairListBaseReadOnly, TPairReferenceList,
            TPairReferenceList, TPairReadOnly>();
    }),
        "FReadonly is of class TPairReferenceListReadOnly, but should be of TPairReferenceList");
    EXPECT_EQ(MessageOf([&] {
        refs.TVaskReadOnlyObjectListContainer::CheckClasses<TGroupListBaseReadOnly,
            TPairReferenceListReadOnly, TPairReferenceList, TPairReadOnly>();
    }),
        "FReadOnlyBase is of class TPairListBaseReadOnly, but should be of TGroupListBaseReadOnly");
    // stray is declared after refs and is destroyed before it, so its reference has to go while
    // the object still exists.
    refs.Editable().Delete(3);
}
