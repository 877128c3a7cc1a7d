#include "GroupFamily.h"
#include "PairFamily.h"
#include "SpyClient.h"
#include "tests/support/Raised.h"

#include "foundation/core/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A list of pairs a=1, b=2, c=3 that refuses duplicates, watched by client "L".
class EditTransactionTest : public ::testing::Test
{
protected:
    EditTransactionTest()
    {
        list().Add("a", 1);
        list().Add("b", 2);
        list().Add("c", 3);
        list().SetAllowDuplicates(false);
        pairs.RegisterClient(spy.Function());
    }

    TPairList& list() { return pairs.Editable(); }
    TPair& item(int i) { return list().EditableItem(i); }

    QStringList log;
    TSpyClient spy{log, "L"};
    TPairListContainer pairs;
};

} // namespace

TEST_F(EditTransactionTest, EditsThatWouldDuplicateASiblingAreUndone)
{
    EXPECT_EQ(
        MessageOf([&] { item(0).SetName("b"); }), "TPairList.EndEdit: Duplicates not allowed in this list.");
    EXPECT_THROW(item(0).SetName("c"), EVaskListDuplicateException);
    list().SetDuplicateExceptions(false);
    item(0).SetName("b");

    // A composite change: the value written first is restored with the name.
    {
        TVaskEditGuard edit(item(2));
        item(2).SetValue(30);
        item(2).SetName("a");
        edit.Commit();
    }
    EXPECT_EQ(Contents(pairs.Locked()), "a=1,b=2,c=3");
    EXPECT_TRUE(log.isEmpty()) << log.join(' ').toStdString();

    // The list is not left locked by the refused edits.
    item(1).SetValue(20);
    EXPECT_EQ(log, QStringList({"L:lntEdit"}));
}

TEST_F(EditTransactionTest, CompositeChangeIsOneEditWithOneNotification)
{
    {
        TVaskEditGuard edit(item(0));
        item(0).SetName("b"); // a clash only until the next line
        item(0).SetName("z");
        item(0).SetValue(26);
        edit.Commit();
    }
    EXPECT_EQ(log, QStringList({"L:lntEdit"}));
    EXPECT_EQ(Contents(pairs.Locked()), "z=26,b=2,c=3");

    log.clear();
    item(1).Copy(TPairContainer("y", 25).ReadOnlyItem());
    EXPECT_EQ(log, QStringList({"L:lntEdit"}));
    EXPECT_EQ(Contents(pairs.Locked()), "z=26,y=25,c=3");
}

TEST_F(EditTransactionTest, AFailedCompositeChangeIsRolledBackSilently)
{
    try {
        TVaskEditGuard edit(item(0));
        item(0).SetName("q");
        item(0).SetValue(9);
        throw Exception("input refused");
    } catch (const Exception&) { }
    EXPECT_EQ(Contents(pairs.Locked()), "a=1,b=2,c=3");
    EXPECT_TRUE(log.isEmpty());
    item(2).SetValue(4);
    EXPECT_EQ(log, QStringList({"L:lntEdit"}));
}

TEST_F(EditTransactionTest, OneItemAtATimeAndFailedStartsLeaveTheListEditable)
{
    {
        TVaskEditGuard edit(item(0));
        EXPECT_EQ(MessageOf([&] { item(1).SetValue(5); }),
            "TPairList.StartEdit: Attempt to edit an object in the list while there are still open updates "
            "on "
            "another");
        EXPECT_THROW(item(1).SetValue(5), EVaskListStartEditException);
        item(0).SetValue(10); // the same item nests
        edit.Commit();
    }
    EXPECT_EQ(log, QStringList({"L:lntEdit"}));

    // An item that is not in the list.
    TPairContainer stranger("s", 0);
    EXPECT_EQ(MessageOf([&] { list().StartEdit(stranger.EditableItem()); }),
        "TPairList.StartEdit: This object is not in the list");

    log.clear();
    item(1).SetValue(5);
    EXPECT_EQ(log, QStringList({"L:lntEdit"}));
    EXPECT_EQ(Contents(pairs.Locked()), "a=10,b=5,c=3");
}

TEST_F(EditTransactionTest, MisuseOfEndEdit)
{
    EXPECT_EQ(MessageOf([&] { list().EndEdit(item(0)); }),
        "TPairList.EndEdit: FEditingObject not created. Probably missing call to StartEdit.");

    // The list changed under an open edit.
    list().StartEdit(item(2));
    list().Delete(0);
    list().Delete(0);
    EXPECT_EQ(MessageOf([&] { list().EndEdit(item(0)); }), "TPairList.EndEdit: FEditingIndex invalid.");

    // Duplicates switched on during an edit.
    list().StartEdit(item(0));
    list().SetAllowDuplicates(true);
    EXPECT_EQ(MessageOf([&] { list().EndEdit(item(0)); }),
        "TPairList.EndEdit: FEditingObject created but duplicates allowed.");

    // None of these leaves an edit open.
    log.clear();
    item(0).SetValue(7);
    EXPECT_EQ(log, QStringList({"L:lntEdit"}));
}

TEST_F(EditTransactionTest, ListThatAllowsDuplicatesReportsEveryEdit)
{
    list().SetAllowDuplicates(true);
    item(0).SetName("b");
    item(0).SetValue(2);
    {
        TVaskEditGuard edit(item(1));
        item(1).SetValue(7);
        EXPECT_NO_THROW(item(0).SetValue(8)); // no snapshot, so no one-item rule
        edit.Commit();
    }
    EXPECT_EQ(log, QStringList({"L:lntEdit", "L:lntEdit", "L:lntEdit"}));
    EXPECT_EQ(Contents(pairs.Locked()), "b=8,b=7,c=3");
}

TEST_F(EditTransactionTest, EditOfASortedListResortsFirst)
{
    list().SetSorted(true);
    log.clear();
    item(0).SetName("d");
    EXPECT_EQ(log, QStringList({"L:lntBatch", "L:lntEdit"}));
    EXPECT_EQ(Contents(pairs.Locked()), "b=2,c=3,d=1");

    // Inside an update bracket nothing is sent until it closes.
    log.clear();
    list().BeginUpdates();
    item(0).SetName("e");
    list().EndUpdates();
    EXPECT_EQ(log, QStringList({"L:lntBatch"}));
    EXPECT_EQ(Contents(pairs.Locked()), "c=3,d=1,e=2");
}

namespace {

// A holder that is in no list (a header): it reports each edit to its own clients.
class THolder : public TVaskAccessListObject
{
public:
    THolder() { FInner.Editable().SetParentAccessListObject(this); }
    void AssignData(const TVaskAccessListObject&) override { }
    void EndEdit() override
    {
        TVaskAccessListObject::EndEdit();
        FNotifier.NotifyClients(lntEdit);
    }

    TNotifier FNotifier;
    TPairListContainer FInner;
};

// Groups g1 (with pairs a=1, b=2) and g2 in a list of groups, watched as "G";
// g1's pairs are watched as "P".
class EditTransactionNestedTest : public ::testing::Test
{
protected:
    EditTransactionNestedTest()
    {
        groups.Editable().Add(new TGroupContainer("g1"));
        groups.Editable().Add(new TGroupContainer("g2"));
        inner().Add("a", 1);
        inner().Add("b", 2);
        inner().SetAllowDuplicates(false);
        groups.RegisterClient(groupSpy.Function());
        inner().RegisterClient(pairSpy.Function());
    }

    TPairList& inner() { return groups.Editable().EditableItem(0).Pairs(); }
    const TGroupReadOnly& group(int i) { return groups.Locked().ReadOnlyItem(i); }

    QStringList log;
    TSpyClient groupSpy{log, "G"};
    TSpyClient pairSpy{log, "P"};
    TGroupListContainer groups;
};

} // namespace

TEST(EditTransactionHolderTest, HolderHearsOfInnerChangesAfterTheInnerClients)
{
    QStringList log;
    TSpyClient holderSpy{log, "H"};
    TSpyClient innerSpy{log, "I"};
    THolder holder;
    holder.FNotifier.RegisterClient(holderSpy.Function());
    holder.FInner.RegisterClient(innerSpy.Function());

    holder.FInner.Editable().Add("a", 1);
    EXPECT_EQ(log, QStringList({"I:lntAdd", "H:lntEdit"}));

    // An item edit: the owner first, then the inner list.
    log.clear();
    holder.FInner.Editable().EditableItem(0).SetValue(2);
    EXPECT_EQ(log, QStringList({"H:lntEdit", "I:lntEdit"}));
}

TEST_F(EditTransactionNestedTest, InnerListOperationsAreOneEditOfTheOwningItem)
{
    const struct
    {
        const char* name;
        std::function<void(TPairList&)> action;
        QStringList expected;
    } cases[] = {
        {"add", [](TPairList& l) { l.Add("c", 3); }, {"P:lntAdd", "G:lntEdit"}},
        {"delete", [](TPairList& l) { l.Delete(0); }, {"P:lntDelete", "G:lntEdit"}},
        {"clear", [](TPairList& l) { l.Clear(); }, {"P:lntBatch", "G:lntEdit"}},
        {"sort", [](TPairList& l) { l.Sort(); }, {"P:lntBatch", "G:lntEdit"}},
        {"flag", [](TPairList& l) { l.SetDuplicateExceptions(true); }, {"G:lntEdit"}},
        // Refused before the owning edit opens.
        {"refused add", [](TPairList& l) { EXPECT_THROW(l.Add("a", 0), EVaskListDuplicateException); }, {}},
        // Refused inside the owning edit, which still closes and reports.
        {"refused replace",
            [](TPairList& l) {
                TPairContainer equal("a", 0);
                EXPECT_THROW(l.Set(0, &equal), EVaskListDuplicateException);
            },
            {"G:lntEdit"}},
        {"bad index", [](TPairList& l) { EXPECT_THROW(l.Delete(5), EListError); }, {"G:lntEdit"}},
    };
    for (const auto& c : cases) {
        inner().Clear();
        inner().Add("a", 1);
        inner().Add("b", 2);
        log.clear();
        c.action(inner());
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(EditTransactionNestedTest, InnerItemEditsReachTheOwningListFirst)
{
    inner().EditableItem(1).SetValue(5);
    EXPECT_EQ(log, QStringList({"G:lntEdit", "P:lntEdit"}));

    // A clash inside is undone; the owning item's edit still closes.
    log.clear();
    EXPECT_THROW(inner().EditableItem(1).SetName("a"), EVaskListDuplicateException);
    EXPECT_EQ(log, QStringList({"G:lntEdit"}));
    EXPECT_EQ(Contents(group(0).Pairs()), "a=1,b=5");

    // Neither list is left with an open edit.
    log.clear();
    groups.Editable().EditableItem(1).SetName("g3");
    inner().EditableItem(0).SetValue(4);
    EXPECT_EQ(log, QStringList({"G:lntEdit", "G:lntEdit", "P:lntEdit"}));
}

TEST_F(EditTransactionNestedTest, RefusedRenameOfTheOwningItemRestoresItWhole)
{
    EXPECT_EQ(MessageOf([&] { groups.Editable().EditableItem(0).SetName("g2"); }),
        "TGroupList.EndEdit: Duplicates not allowed in this list.");
    EXPECT_EQ(group(0).Name(), "g1");
    EXPECT_EQ(Contents(group(0).Pairs()), "a=1,b=2");
    EXPECT_TRUE(log.filter("G:").isEmpty()) << log.join(' ').toStdString();

    // The restored inner list still belongs to its group.
    log.clear();
    inner().Add("c", 3);
    EXPECT_EQ(log, QStringList({"P:lntAdd", "G:lntEdit"}));
}
