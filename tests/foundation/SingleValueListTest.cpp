/*
 * Checks which values a single-value list holds after a change and which notifications its client
 * gets for it. A spy registered before each test appends to the log, and Received() hands the log
 * over and empties it, so a check covers what happened since the last one. The tests go through
 * sorting, refused duplicates, copying, searching and destruction.
 */
#include "SpyClient.h"

#include "foundation/core/VaskListExceptions.h"
#include "foundation/core/VaskTypedLists.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The generic single-value behaviour, seen through the integer family.
class SingleValueListTest : public ::testing::Test
{
protected:
    void SetUp() override { list->RegisterClient(spy.Function()); }

    std::vector<int32_t> Values() const
    {
        std::vector<int32_t> values;
        for (int i = 0; i < container->Count(); ++i)
            values.push_back(container->Locked().getInteger(i));
        return values;
    }
    QStringList Received()
    {
        QStringList got = log;
        log.clear();
        return got;
    }

    // The order of these members matters: the container is destroyed before the spy and the log,
    // which still receive its last notifications. list points into the container and is valid no
    // longer than that.
    QStringList log;
    TSpyClient spy{log, "c"};
    std::unique_ptr<TIntegerListContainer> container = std::make_unique<TIntegerListContainer>();
    TIntegerList* list = &container->Editable();
};

} // namespace

TEST_F(SingleValueListTest, UnsortedListReportsEachChangeAtOnce)
{
    list->Add(5);
    list->Add(3);
    list->Insert(0, 9);
    list->Delete(1);
    // The list goes from 9,5,3 through 9,3 to 4,3. Setting a value sends no notification, so five
    // calls leave four entries.
    list->setInteger(0, 4);
    EXPECT_EQ(Received(), (QStringList{"c:lntAdd", "c:lntAdd", "c:lntInsert", "c:lntDelete"}));
    EXPECT_EQ(Values(), (std::vector<int32_t>{4, 3}));
    list->Sort();
    EXPECT_EQ(Values(), (std::vector<int32_t>{3, 4}));
    list->Clear();
    // Clearing an empty list still reports a batch, which makes three together with the sort and
    // the first clear.
    list->Clear();
    EXPECT_EQ(Received(), (QStringList{"c:lntBatch", "c:lntBatch", "c:lntBatch"}));
}

TEST_F(SingleValueListTest, SortedListResortsOnEveryAdditionEvenInsideABracket)
{
    list->Add(5);
    list->Add(1);
    // Sorts the values already held at once, not just those added later.
    list->SetSorted(true);
    EXPECT_EQ(Values(), (std::vector<int32_t>{1, 5}));
    Received();
    list->Add(3);
    // The requested index gives way to the order: 7 ends up last. Because the list is sorted
    // again, a batch is reported instead of lntInsert.
    list->Insert(0, 7);
    EXPECT_EQ(Received(), (QStringList{"c:lntBatch", "c:lntBatch"}));
    EXPECT_EQ(Values(), (std::vector<int32_t>{1, 3, 5, 7}));

    // The bracket puts off the notification, not the sorting: 2 is in its place before EndUpdates,
    // and the two additions then give a single batch.
    list->BeginUpdates();
    list->Add(2);
    EXPECT_EQ(Values(), (std::vector<int32_t>{1, 2, 3, 5, 7}));
    list->Add(0);
    list->EndUpdates();
    EXPECT_EQ(Received(), (QStringList{"c:lntBatch"}));
    EXPECT_EQ(Values(), (std::vector<int32_t>{0, 1, 2, 3, 5, 7}));

    // Removing a value cannot break the order, so this is reported as a plain lntDelete.
    list->Delete(0);
    EXPECT_EQ(Received(), (QStringList{"c:lntDelete"}));
}

TEST_F(SingleValueListTest, RefusedDuplicatesLeaveTheListAndItsClientsAlone)
{
    list->Add(1);
    list->Add(2);
    list->SetAllowDuplicates(false);
    Received();
    EXPECT_EQ(ErrorOf([this] { list->Add(2); }),
        "EVaskListDuplicateException: TIntegerList: This list does not allow duplicates.");
    // The refused value object is freed; AddressSanitizer reports a leak otherwise.
    EXPECT_EQ(ErrorOf([this] { list->Insert(0, 1); }),
        "EVaskListDuplicateException: TIntegerList: This list does not allow duplicates.");
    // From here on a duplicate is dropped silently: no exception, no change and no notification.
    list->SetDuplicateExceptions(false);
    list->Add(1);
    list->Insert(1, 2);
    EXPECT_EQ(Values(), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(Received().isEmpty());
    list->Insert(1, 3);
    EXPECT_EQ(Values(), (std::vector<int32_t>{1, 3, 2}));
    EXPECT_EQ(list->getInteger(1), 3);

    // Turning off duplicate exceptions does not silence index errors. Three values are held, so 3
    // is already one past the last for Delete.
    EXPECT_EQ(ErrorOf([this] { list->Insert(4, 8); }), "EListError: List index out of bounds (4)");
    EXPECT_EQ(ErrorOf([this] { list->Delete(3); }), "EListError: List index out of bounds (3)");
    EXPECT_EQ(ErrorOf([this] { list->getInteger(-1); }), "EListError: List index out of bounds (-1)");
}

TEST_F(SingleValueListTest, DuplicatesCannotBeSwitchedOffWhileTheListHoldsSome)
{
    list->Add(4);
    list->Add(4);
    EXPECT_TRUE(list->hasDuplicates());
    EXPECT_EQ(ErrorOf([this] { list->SetAllowDuplicates(false); }),
        "EVaskListException: TIntegerList.setDuplicates: List already has duplicates.");
    EXPECT_TRUE(list->AllowDuplicates());

    TIntegerListContainer refusing;
    refusing.Editable().SetAllowDuplicates(false);
    refusing.Editable().Add(8);
    Received();
    // Copy takes over the source's ban while the list still holds 4,4. It fails on the old values,
    // although the single 8 to be copied has no duplicate, and leaves the list unchanged.
    EXPECT_EQ(ErrorOf([&] { list->Copy(refusing.Locked()); }),
        "EVaskListException: TIntegerList.setDuplicates: List already has duplicates.");
    EXPECT_EQ(Values(), (std::vector<int32_t>{4, 4}));
    EXPECT_TRUE(Received().isEmpty());
}

TEST_F(SingleValueListTest, CopyTakesFlagsAndValuesInOneBatch)
{
    TIntegerListContainer source;
    source.Editable().Add(6);
    source.Editable().Add(2);
    source.Editable().SetSorted(true);
    source.Editable().SetAllowDuplicates(false);
    source.Editable().SetDuplicateExceptions(false);
    list->Add(1);
    list->Add(1);
    // Leaves a single 1, because Copy could not take over the ban on duplicates while two are
    // held.
    list->Delete(0);
    Received();

    list->Copy(source.Locked());
    EXPECT_EQ(Received(), (QStringList{"c:lntBatch"}));
    EXPECT_EQ(Values(), (std::vector<int32_t>{2, 6}));
    EXPECT_TRUE(list->Sorted());
    EXPECT_FALSE(list->AllowDuplicates());
    EXPECT_FALSE(list->DuplicateExceptions());
    EXPECT_TRUE(container->Locked().Equal(source.Locked()));

    // Appending the same values again: refused silently, one batch all the same.
    list->Add(source.Locked());
    EXPECT_EQ(Received(), (QStringList{"c:lntBatch"}));
    EXPECT_EQ(Values(), (std::vector<int32_t>{2, 6}));
    source.Editable().Add(3);
    list->Add(source.Locked());
    // Of 2, 3 and 6 just the 3 is new; the other two are refused and the 3 is sorted in.
    EXPECT_EQ(Values(), (std::vector<int32_t>{2, 3, 6}));
    EXPECT_TRUE(container->Locked().Equal(source.Locked()));
    source.Editable().setInteger(0, 1);
    EXPECT_FALSE(container->Locked().Equal(source.Locked()));
}

TEST_F(SingleValueListTest, SearchesStartWhereTheyAreTold)
{
    for (int v : {7, 3, 7, 1})
        list->Add(v);
    const TIntegerListReadOnly* view = &container->Locked();
    // The list is 7,3,7,1. The start index itself is included in the search: 7 from 1 is found at
    // 2, and from 3 not at all. A start at or past the end, such as 4 or 9, gives -1 and no
    // exception.
    const struct
    {
        int32_t value;
        int first;
        int expected;
    } cases[] = {{7, 0, 0}, {7, 1, 2}, {7, 3, -1}, {1, 0, 3}, {1, 4, -1}, {1, 9, -1}, {5, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(view->IndexOf(c.value, c.first), c.expected) << c.value << " from " << c.first;
}

TEST_F(SingleValueListTest, DestroyingTheContainerClearsAndThenSaysFreeing)
{
    list->Add(1);
    Received();
    // The list still holds a value, and clearing it reports a batch before the farewell. list
    // dangles from here on.
    container.reset();
    EXPECT_EQ(Received(), (QStringList{"c:lntBatch", "c:lntFreeing"}));
}
