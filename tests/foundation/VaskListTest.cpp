/*
 * Puts the list classes through adding, replacing, sorting, copying and freeing, using the pair
 * family and, for wrong classes, the group family. Changes go through Editable() and reading
 * through Locked(), while a spy client writes every notification to a log under its own letter, so
 * that the order of events can be compared as text. Changes inside an update bracket end in a
 * single batch notification, and sorting waits until the bracket closes. Ownership runs through
 * all of it: a container that was accepted belongs to an owning list, and a refused one stays with
 * the caller.
 */
#include "GroupFamily.h"
#include "PairFamily.h"
#include "SpyClient.h"
#include "tests/support/Raised.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/UpdateBracket.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A pair that logs its own freeing, to place it among the notifications.
class TLoggedPairContainer : public TPairContainer
{
public:
    TLoggedPairContainer(QStringList& log, const QString& name)
        : TPairContainer(name, 0)
        , FLog(log)
    { }
    // The base part is still whole while this body runs, so the item's name can be read here.
    ~TLoggedPairContainer() override { FLog << QStringLiteral("freed ") + ReadOnlyItem().Name(); }

private:
    // The log has to outlive the container, whose destructor still writes to it.
    QStringList& FLog;
};

class VaskListTest : public ::testing::Test
{
protected:
    VaskListTest() { pairs.RegisterClient(spy.Function()); }

    TPairList& list() { return pairs.Editable(); }
    // Clears the log at the end so that a test sees only the notifications of its own actions.
    void Fill(std::initializer_list<std::pair<const char*, int>> items)
    {
        for (const auto& [name, value] : items)
            list().Add(name, value);
        log.clear();
    }

    // The order of these members matters. They are destroyed in reverse, so the list can send its
    // last notification while the spy and the log still exist.
    QStringList log;
    TSpyClient spy{log, "L"};
    TPairListContainer pairs;
};

} // namespace

TEST_F(VaskListTest, RefusedDuplicatesLeaveListClientsAndCallerUntouched)
{
    const struct
    {
        const char* operation;
        std::function<bool(TPairList&, TPairContainer*)> call;
        const char* message;
    } cases[] = {
        {"add", [](TPairList& l, TPairContainer* c) { return l.Add(c); },
            "TPairList: This list does not allow duplicates."},
        {"insert", [](TPairList& l, TPairContainer* c) { return l.Insert(0, c); },
            "TPairList: This list does not allow duplicates."},
        // Equal to the very item it replaces.
        {"set", [](TPairList& l, TPairContainer* c) { return l.Set(1, c); },
            "TPairList.SetObject: This class does not allow duplicates"},
    };
    // Items are equal when their names are, so the candidate b=9 used below clashes with b=2 in
    // spite of its value.
    Fill({{"a", 1}, {"b", 2}});
    list().SetAllowDuplicates(false);
    for (const auto& c : cases) {
        // A refusal shows itself either as an exception or as a false result, depending on this
        // flag. In both forms nothing else may change.
        for (const bool exceptions : {true, false}) {
            list().SetDuplicateExceptions(exceptions);
            // Owned here throughout: the sanitizer reports it if the list frees it too.
            auto refused = std::make_unique<TPairContainer>("b", 9);
            if (exceptions) {
                try {
                    c.call(list(), refused.get());
                    ADD_FAILURE() << c.operation << " was not refused";
                } catch (const EVaskListDuplicateException& e) {
                    EXPECT_EQ(e.Message(), c.message) << c.operation;
                }
            } else {
                EXPECT_FALSE(c.call(list(), refused.get())) << c.operation;
            }
            EXPECT_EQ(Contents(pairs.Locked()), "a=1,b=2") << c.operation;
            // An item reports its edits to its parent list, so a refused one must not be left
            // pointing at a list that does not hold it.
            EXPECT_EQ(refused->EditableItem().ParentList(), nullptr);
        }
    }
    // Six refusals and the flag changes between them have sent nothing. Duplicate exceptions are
    // off after the last pass, so the Add below returns false and does not raise.
    EXPECT_TRUE(log.isEmpty()) << log.join(' ').toStdString();
    // A refused container made by the list's own Add(fields) is freed, not leaked.
    EXPECT_FALSE(list().Add("a", 5));
}

TEST_F(VaskListTest, NotificationSequences)
{
    // Each action starts from the sorted list b=2,c=3. An add, insert, replacement or edit may
    // break the order, so the list sorts again and sends lntBatch ahead of the specific
    // notification. A delete cannot break it and sends lntDelete alone. An insert position does
    // not last in a sorted list: "d" goes in at 0 and ends up last.
    const struct
    {
        const char* name;
        std::function<void(TPairList&)> action;
        QStringList expected;
        const char* contents;
    } cases[] = {
        {"sorted add", [](TPairList& l) { l.Add("a", 0); }, {"L:lntBatch", "L:lntAdd"}, "a=0,b=2,c=3"},
        {"three adds in a bracket",
            [](TPairList& l) {
                // The bracket closes when the lambda ends. Until then the three adds are silent,
                // and afterwards one lntBatch stands for all of them.
                TUpdateBracket bracket(l);
                l.Add("z", 0);
                l.Add("a", 0);
                l.Add("m", 0);
            },
            {"L:lntBatch"}, "a=0,b=2,c=3,m=0,z=0"},
        {"sorted delete", [](TPairList& l) { l.Delete(0); }, {"L:lntDelete"}, "c=3"},
        {"sorted insert", [](TPairList& l) { l.Insert(0, new TPairContainer("d", 4)); },
            {"L:lntBatch", "L:lntInsert"}, "b=2,c=3,d=4"},
        {"sorted replace", [](TPairList& l) { l.Set(0, new TPairContainer("e", 1)); },
            {"L:lntBatch", "L:lntEdit"}, "c=3,e=1"},
        {"item edit", [](TPairList& l) { l.EditableItem(0).SetValue(7); }, {"L:lntBatch", "L:lntEdit"},
            "b=7,c=3"},
        {"sort by value", [](TPairList& l) { l.Sort(TPairList::smByValue); }, {"L:lntBatch"}, "b=2,c=3"},
        {"clear", [](TPairList& l) { l.Clear(); }, {"L:lntBatch"}, ""},
        {"clear twice", [](TPairList& l) { l.Clear(), l.Clear(); }, {"L:lntBatch", "L:lntBatch"}, ""},
        {"flags",
            [](TPairList& l) {
                // Flags are not contents, so changing them tells clients nothing. Switching
                // sorting off leaves the items where they are.
                l.SetAllowDuplicates(false), l.SetDuplicateExceptions(false), l.SetSorted(false);
            },
            {}, "b=2,c=3"},
        {"unmatched end", [](TPairList& l) { EXPECT_THROW(l.EndUpdates(), Exception); }, {}, "b=2,c=3"},
    };
    for (const auto& c : cases) {
        TPairListContainer sorted;
        sorted.Editable().Add("c", 3);
        sorted.Editable().Add("b", 2);
        // Turning sorting on reorders the items already there, from c, b to b, c.
        sorted.Editable().SetSorted(true);
        // The list of the previous pass logged lntFreeing when it was destroyed, so the log has to
        // be emptied before this case starts.
        log.clear();
        // Registered only now, so that filling and sorting the list go unlogged.
        sorted.RegisterClient(spy.Function());
        c.action(sorted.Editable());
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_EQ(Contents(sorted.Locked()), c.contents) << c.name;
        log.clear();
        // Batching still works afterwards.
        sorted.Editable().BeginUpdates();
        sorted.Editable().Add("x", 0);
        sorted.Editable().EndUpdates();
        // A bracket left open by the action, or a depth below zero after the unmatched end, would
        // show up here as a different log.
        EXPECT_EQ(log, QStringList({"L:lntBatch"})) << c.name;
    }
}

TEST_F(VaskListTest, UnsortedListNotifiesWithoutSorting)
{
    list().Add("b", 1);
    list().Insert(0, new TPairContainer("c", 2));
    list().Set(1, new TPairContainer("a", 3));
    // Without sorting no lntBatch comes first and positions are kept: b=1 becomes c=2,b=1, and
    // replacing index 1 gives c=2,a=3.
    EXPECT_EQ(log, QStringList({"L:lntAdd", "L:lntInsert", "L:lntEdit"}));
    EXPECT_EQ(Contents(pairs.Locked()), "c=2,a=3");

    // Switching Sorted on inside a bracket sorts when the bracket closes.
    log.clear();
    list().BeginUpdates();
    // Inside the bracket the old order remains, so code there cannot count on sorted items even
    // though the flag has been set.
    list().SetSorted(true);
    EXPECT_EQ(Contents(pairs.Locked()), "c=2,a=3");
    list().EndUpdates();
    EXPECT_EQ(log, QStringList({"L:lntBatch"}));
    EXPECT_EQ(Contents(pairs.Locked()), "a=3,c=2");
}

TEST_F(VaskListTest, DestroyingTellsClientsBeforeFreeingAnyItem)
{
    {
        TPairListContainer doomed;
        doomed.RegisterClient(spy.Function());
        doomed.Editable().Add(new TLoggedPairContainer(log, "a"));
        doomed.Editable().Add(new TLoggedPairContainer(log, "b"));
        log.clear();
    }
    // The notification comes while all items still exist, so a client can let go of them in time.
    // They are then freed in index order.
    EXPECT_EQ(log, QStringList({"L:lntFreeing", "freed a", "freed b"}));
}

TEST_F(VaskListTest, AllowDuplicatesCannotBeSwitchedOffOverDuplicates)
{
    Fill({{"a", 1}, {"a", 2}});
    EXPECT_TRUE(pairs.Locked().hasDuplicates());
    // The refusal leaves the flag as it was. Once the second "a" is deleted, the same call
    // succeeds.
    EXPECT_EQ(MessageOf([&] { list().SetAllowDuplicates(false); }),
        "TPairList.setDuplicates: List already has duplicates.");
    EXPECT_TRUE(pairs.AllowDuplicates());
    list().Delete(1);
    list().SetAllowDuplicates(false);
    EXPECT_FALSE(pairs.AllowDuplicates());
}

TEST_F(VaskListTest, OwningCopyTakesCopiesAndFlags)
{
    Fill({{"b", 2}, {"a", 1}});
    list().SetAllowDuplicates(false);
    list().SetSorted(true);
    TSpyClient copySpy{log, "C"};
    TPairListContainer copy;
    copy.RegisterClient(copySpy.Function());
    copy.Editable().Add("old", 0);
    log.clear();
    // Copying replaces what was there, so "old" disappears, and it takes over the source's flags
    // as well. Clients hear of all this as one batch.
    copy.Editable().Copy(pairs.Locked());
    EXPECT_EQ(log, QStringList({"C:lntBatch"}));
    EXPECT_EQ(Contents(copy.Locked()), "a=1,b=2");
    EXPECT_FALSE(copy.AllowDuplicates());
    EXPECT_TRUE(copy.Locked().Sorted());
    EXPECT_TRUE(copy.Locked().Equal(pairs.Locked()));
    // Equal contents in separate containers: each list owns its own and frees them itself.
    EXPECT_NE(copy.Editable().Container(0), list().Container(0));

    // The copies are the copy's own items: their edits report there only.
    log.clear();
    copy.Editable().EditableItem(0).SetValue(10);
    // The copy has become a sorted list through the flags it took over, so an edit is preceded by
    // lntBatch.
    EXPECT_EQ(log, QStringList({"C:lntBatch", "C:lntEdit"}));
    EXPECT_EQ(pairs.Locked().ReadOnlyItem(0).Value(), 1);
}

TEST_F(VaskListTest, SharingCopyFreesNothingAndEditsReportToTheOwner)
{
    Fill({{"a", 1}, {"b", 2}});
    {
        TSpyClient sharedSpy{log, "S"};
        TPairListContainer shared;
        // This has to be set before copying. It makes Copy take the source's own containers, as
        // the pointer comparison below shows, where an owning list would make new ones.
        shared.Editable().SetFreeObjects(false);
        shared.RegisterClient(sharedSpy.Function());
        shared.Editable().Copy(pairs.Locked());
        EXPECT_EQ(shared.Editable().Container(1), list().Container(1));
        log.clear();
        // A shared item keeps its original parent, so only the owner hears of the edit and the
        // sharing list's client does not.
        shared.Editable().EditableItem(1).SetValue(20);
        EXPECT_EQ(log, QStringList({"L:lntEdit"}));
        // This drops the shared list's pointer and frees nothing; "a" is still in the owner at the
        // end.
        shared.Editable().Delete(0);
        // Removes the entry for the delete, so that only the notification from the end of the
        // block is left to compare.
        log.clear();
    }
    EXPECT_EQ(log, QStringList({"S:lntFreeing"}));
    EXPECT_EQ(Contents(pairs.Locked()), "a=1,b=20");
}

TEST_F(VaskListTest, CopyFailingPartWayKeepsCopiesClosesBracketsAndTakesNoFlags)
{
    Fill({{"a", 1}, {"b", 2}, {"a", 3}, {"c", 4}});
    list().SetSorted(true);
    TSpyClient copySpy{log, "C"};
    TPairListContainer copy;
    copy.RegisterClient(copySpy.Function());
    // The source allows duplicates and the target does not, so the second "a" is refused in the
    // middle of the copy.
    copy.Editable().SetAllowDuplicates(false);
    log.clear();
    // The source is sorted a=1,a=3,b=2,c=4: the second item is refused.
    EXPECT_THROW(copy.Editable().Copy(pairs.Locked()), EVaskListDuplicateException);
    EXPECT_EQ(Contents(copy.Locked()), "a=1");
    // One lntBatch shows that the bracket around the copy is closed even when an exception breaks
    // it off.
    EXPECT_EQ(log, QStringList({"C:lntBatch"}));
    // Flags are taken over after the items, so a copy that fails leaves the target with its own.
    EXPECT_FALSE(copy.AllowDuplicates());
    EXPECT_FALSE(copy.Locked().Sorted());

    // Without exceptions the duplicate copy is skipped (and freed) and the rest taken.
    copy.Editable().SetDuplicateExceptions(false);
    copy.Editable().Copy(pairs.Locked());
    EXPECT_EQ(Contents(copy.Locked()), "a=1,b=2,c=4");
    // The target's old flag ruled during the copy and the source's arrives afterwards. The list
    // now allows duplicates, yet a=3 was skipped, so a copy made this way can be shorter than its
    // source.
    EXPECT_TRUE(copy.AllowDuplicates());
    EXPECT_TRUE(copy.Locked().Sorted());
}

TEST_F(VaskListTest, IndexErrorsRaiseBeforeAnythingChanges)
{
    Fill({{"a", 1}, {"b", 2}});
    // The test owns this container during the failing calls, so a call that raises must not free
    // it.
    auto spare = std::make_unique<TPairContainer>("z", 0);
    const struct
    {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { list().getItem(2); }, "List index out of bounds (2)"},
        {[&] { pairs.Locked().getReadOnlyObject(-1); }, "List index out of bounds (-1)"},
        {[&] { list().Delete(2); }, "List index out of bounds (2)"},
        {[&] { list().Set(-1, spare.get()); }, "List index out of bounds (-1)"},
        {[&] { list().Insert(3, spare.get()); }, "List index out of bounds (3)"},
    };
    // Each call runs twice, once for the text and once for the exception type. That only works
    // because a failed call changes nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(MessageOf(c.call), c.message);
        EXPECT_THROW(c.call(), EListError);
    }
    EXPECT_EQ(Contents(pairs.Locked()), "a=1,b=2");
    EXPECT_TRUE(log.isEmpty());
    // Count itself is a valid insert position.
    EXPECT_TRUE(list().Insert(2, spare.release()));
    EXPECT_EQ(Contents(pairs.Locked()), "a=1,b=2,z=0");
}

TEST_F(VaskListTest, Searches)
{
    Fill({{"a", 1}, {"b", 2}, {"a", 3}});
    const TPairListReadOnly& locked = pairs.Locked();
    // No item has the value 99, so finding this one at 0 shows that the search compares names.
    const TPairContainer probe("a", 99);
    EXPECT_EQ(locked.IndexOf(probe.ReadOnlyItem()), 0);
    // The second argument is the index to start from. Starting at 1 skips the first "a" and finds
    // the one at 2, and starting at the count gives -1 and no error.
    EXPECT_EQ(locked.IndexOf(probe.ReadOnlyItem(), 1), 2);
    EXPECT_EQ(locked.IndexOf(probe.ReadOnlyItem(), 3), -1);
    EXPECT_EQ(locked.IndexOfContainer(probe), 0);
    EXPECT_EQ(locked.IndexOfMatch(), -1);
    // Pointer searches go by identity: the probe equals the first item but is not in the list
    // itself.
    EXPECT_EQ(locked.PointerIndexOf(&probe), -1);
    EXPECT_EQ(locked.PointerIndexOf(list().Container(2)), 2);
    EXPECT_EQ(locked.PointerIndexOfReadOnly(&locked.ReadOnlyItem(1)), 1);
    EXPECT_EQ(locked.PointerIndexOfReadOnly(&locked.ReadOnlyItem(1), 2), -1);

    TPairListContainer other;
    other.Editable().Add("a", 0);
    other.Editable().Add("b", 0);
    // The lists must have the same length and equal items at each position. Here a,b is too short
    // for a,b,a, a third item makes them equal whatever the values, and sorting to a,a,b parts
    // them again.
    EXPECT_FALSE(locked.ItemsEqual(other.Locked()));
    other.Editable().Add("a", 0);
    EXPECT_TRUE(locked.ItemsEqual(other.Locked()));
    other.Editable().Sort();
    EXPECT_FALSE(locked.ItemsEqual(other.Locked()));
}

TEST_F(VaskListTest, SortModesAndStableOrderOfEqualKeys)
{
    Fill({{"c", 2}, {"a", 2}, {"b", 1}, {"d", 1}});
    // Items with equal keys keep their earlier order, so "b" stays before "d" and "c" before "a".
    // Sort() without a mode goes by name.
    list().Sort(TPairList::smByValue);
    EXPECT_EQ(Contents(pairs.Locked()), "b=1,d=1,c=2,a=2");
    list().Sort();
    EXPECT_EQ(Contents(pairs.Locked()), "a=2,b=1,c=2,d=1");
    EXPECT_EQ(log, QStringList({"L:lntBatch", "L:lntBatch"}));
}

TEST_F(VaskListTest, ClassSelfCheck)
{
    Fill({{"a", 1}});
    EXPECT_NO_THROW(pairs.CheckClasses());
    // The qualified name calls the base class version directly, even where a derived class
    // overrides it.
    EXPECT_NO_THROW(static_cast<const TVaskListContainer&>(pairs).TVaskListContainer::CheckClasses());

    // A foreign item slipped into a list that allows duplicates (so it is never compared).
    list().AddObject(new TGroupContainer("g"));
    // Positions count from 0, so the foreign item behind a=1 is at 1.
    EXPECT_EQ(MessageOf([&] { pairs.CheckClasses(); }),
        "The object at position 1 is of class TGroupContainer, but should be of TPairContainer");
    // The template arguments name the class expected for each part. This call and the three after
    // it each put one group class in the place of a pair class, and the message names just that
    // part. The foreign item is still in the list, so the parts are evidently checked before the
    // items.
    EXPECT_EQ(MessageOf([&] {
        pairs.Locked().CheckClasses<TPairListBaseReadOnly, TGroupListBase, TPairContainer>();
    }),
        "FEditableBase is of class TPairListBase, but should be of TGroupListBase");
    EXPECT_EQ(MessageOf([&] {
        pairs.Locked().CheckClasses<TGroupListBaseReadOnly, TPairListBase, TPairContainer>();
    }),
        "FReadOnlyBase is of class TPairListBaseReadOnly, but should be of TGroupListBaseReadOnly");
    EXPECT_EQ(MessageOf([&] {
        pairs.CheckClasses<TPairListBaseReadOnly, TPairListBase, TGroupListReadOnly, TPairList,
            TPairContainer>();
    }),
        "FReadonly is of class TPairListReadOnly, but should be of TGroupListReadOnly");
    EXPECT_EQ(MessageOf([&] {
        pairs.CheckClasses<TPairListBaseReadOnly, TPairListBase, TPairListReadOnly, TGroupList,
            TPairContainer>();
    }),
        "FEditable is of class TPairList, but should be of TGroupList");
    // Copies are made by the family's own copy maker, which refuses a foreign item.
    TPairListContainer target;
    EXPECT_THROW(target.Editable().Copy(pairs.Locked()), EInvalidCast);
    // The first pair was copied before the foreign item stopped the copy, and it stays in the
    // target.
    EXPECT_EQ(target.Count(), 1);
}
