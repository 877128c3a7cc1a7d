/*
 * Builds trees of message processors and checks how statuses and messages behave in them. Statuses
 * belong to the node they were added to, but a parent can count those of its direct children or
 * search every level below itself. The nesting tests share one fixture whose tree is built afresh
 * for each test, so adding a status in one cannot affect another. The remaining tests deal with
 * lifetime, where a parent shares ownership of its children and a borrowed processor outlives the
 * pointers to it, and with the TellUser calls, which accept a null processor.
 */
#include "foundation/core/Exceptions.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/UserMessageStoreInMemory.h"
#include "tests/support/RecordingUserMessages.h"

#include <gtest/gtest.h>

TEST(UserMessageProcessorTest, StatusesAreASortedSetIgnoringLetterCase)
{
    TRecordingUserMessages processor;
    processor.addStatus("warning");
    processor.addStatus("error");
    processor.addStatus("Error");
    processor.addStatus("Aborted");
    processor.addStatus("WARNING");

    // Five adds leave three entries, as "Error" and "WARNING" match ones already held. The
    // spelling added first is the one kept.
    ASSERT_EQ(processor.getStatusCount(), 3);
    EXPECT_EQ(processor.getStatus(0), "Aborted");
    EXPECT_EQ(processor.getStatus(1), "error");
    EXPECT_EQ(processor.getStatus(2), "warning");
    EXPECT_TRUE(processor.hasStatus("ERROR"));
    EXPECT_TRUE(processor.hasStatus("aborted"));
    // A status has to match as a whole, so a leading part is not enough.
    EXPECT_FALSE(processor.hasStatus("err"));
}

// A parent with three children; the first two hold "error" (in different
// letter cases), the first also "warning", the third holds nothing itself but
// has a child holding "fatal".
class UserMessageNestingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        first = parent->createChildProcessor("first");
        second = parent->createChildProcessor("second");
        third = parent->createChildProcessor("third");
        first->addStatus("warning");
        first->addStatus("error");
        second->addStatus("Error");
        // The pointer to the grandchild is dropped at the end of this statement. The node lives on
        // only because its parent holds a share of it.
        third->createChildProcessor("grandchild")->addStatus("fatal");
    }

    // The initializer runs before SetUp, which can therefore add children at once.
    std::shared_ptr<TRecordingUserMessages> parent = std::make_shared<TRecordingUserMessages>("parent");
    IProcessUserMessageNestablePtr first, second, third;
};

TEST_F(UserMessageNestingTest, ChildrenAreKeptInTheOrderTheyWereCreated)
{
    ASSERT_EQ(parent->getChildProcessorCount(), 3);
    EXPECT_EQ(parent->getChildProcessor(0), first);
    EXPECT_EQ(parent->getChildProcessor(2), third);
    EXPECT_EQ(parent->Child(1).Title(), "second");
    // Valid indexes are 0 to 2. The count itself and a negative index raise instead of giving an
    // empty pointer.
    EXPECT_THROW(parent->getChildProcessor(3), ERangeError);
    EXPECT_THROW(parent->getChildProcessor(-1), ERangeError);
}

TEST_F(UserMessageNestingTest, AnyChildHasStatusLooksAtEveryLevelButHasStatusOnlyAtItsOwn)
{
    EXPECT_FALSE(parent->hasStatus("error"));
    EXPECT_TRUE(parent->anyChildHasStatus("ERROR"));
    EXPECT_TRUE(parent->anyChildHasStatus("fatal"));
    EXPECT_FALSE(parent->anyChildHasStatus("missing"));
    // The search runs downwards only: "warning" belongs to a sibling, and this node has neither
    // the status nor children.
    EXPECT_FALSE(second->anyChildHasStatus("warning"));

    // In spite of its name, the search includes the node it starts from.
    parent->addStatus("own");
    EXPECT_TRUE(parent->anyChildHasStatus("own"));
}

TEST_F(UserMessageNestingTest, ImmediateChildStatusesAreCountedAndAccumulate)
{
    PlatformStringList statusis;
    parent->populateImmediateChildStatusis(statusis);

    // The grandchild's "fatal" is not counted; "error" comes first as the
    // first child holds its statuses in sorted order.
    ASSERT_EQ(statusis.Count(), 2);
    // The first child gives 1 for "error", and the second child's "Error" matches that entry and
    // makes it 2.
    EXPECT_EQ(statusis.Strings(0), "error");
    EXPECT_EQ(statusis.IntegerObjects(0), 2);
    EXPECT_EQ(statusis.Strings(1), "warning");
    EXPECT_EQ(statusis.IntegerObjects(1), 1);

    // Numbers are added to what the list already holds, so 2 becomes 4 and 1 becomes 2. A caller
    // who wants fresh totals must pass an empty list.
    parent->populateImmediateChildStatusis(statusis);
    EXPECT_EQ(statusis.Count(), 2);
    EXPECT_EQ(statusis.IntegerObjects(0), 4);
    EXPECT_EQ(statusis.IntegerObjects(1), 2);
}

TEST_F(UserMessageNestingTest, CountingFollowsTheCallersListRules)
{
    PlatformStringList statusis;
    // An entry made beforehand takes part in the count: 5, plus one from each of the first two
    // children, gives 7. Its own spelling stays.
    statusis.SetIntegerObjects(statusis.AddObject("ERROR", nullptr), 5);
    parent->populateImmediateChildStatusis(statusis);
    ASSERT_EQ(statusis.Count(), 2);
    EXPECT_EQ(statusis.Strings(0), "ERROR");
    EXPECT_EQ(statusis.IntegerObjects(0), 7);

    PlatformStringList caseSensitive;
    // With letter case respected the two spellings no longer meet, which leaves error=1, warning=1
    // and Error=1 in the order they were found.
    caseSensitive.SetCaseSensitive(true);
    parent->populateImmediateChildStatusis(caseSensitive);
    ASSERT_EQ(caseSensitive.Count(), 3);
    EXPECT_EQ(caseSensitive.Strings(0), "error");
    EXPECT_EQ(caseSensitive.IntegerObjects(0), 1);
    EXPECT_EQ(caseSensitive.Strings(2), "Error");
    EXPECT_EQ(caseSensitive.IntegerObjects(2), 1);
}

TEST(UserMessageProcessorTest, ReleasingTheParentFreesChildrenNobodyElseHolds)
{
    auto parent = std::make_shared<TProcessUserMessagesStoreInMemory>("parent");
    // Weak pointers do not keep their targets alive, so from here on only the tree itself holds
    // these two nodes.
    std::weak_ptr<IProcessUserMessageNestable> dropped = parent->createChildProcessor("dropped");
    std::weak_ptr<IProcessUserMessageNestable> grandchild =
        dropped.lock()->createChildProcessor("grandchild");
    IProcessUserMessageNestablePtr kept = parent->createChildProcessor("kept");
    std::weak_ptr<TProcessUserMessagesStoreInMemory> weakParent = parent;

    parent.reset();

    EXPECT_TRUE(weakParent.expired());
    EXPECT_TRUE(dropped.expired());
    EXPECT_TRUE(grandchild.expired());
    ASSERT_TRUE(kept);
    // The parent is gone by now, so a child has to work without it.
    kept->processUserMessage("still", "usable", "");
}

TEST(UserMessageProcessorTest, ABorrowedProcessorIsNotFreedWithItsReferences)
{
    TRecordingUserMessages owned;
    {
        // The last reference goes at the end of this block. If the pointer owned its target, it
        // would delete a local variable here.
        IProcessUserMessagePtr borrowed = BorrowUserMessageProcessor(owned);
        borrowed->processUserMessage("c", "t", "u");
    }
    EXPECT_EQ(owned.Messages(), (std::vector<RecordedUserMessage>{{"c", "t", "u"}}));
}

TEST(UserMessageProcessorTest, TellUserSendsTextWithOptionalCaptionAndLinkAndSkipsAMissingProcessor)
{
    TRecordingUserMessages processor;
    TellUser(&processor, "text alone");
    // With one text the caption is sent empty; with two the first is the caption and the second
    // the message.
    TellUser(&processor, "Caption", "with a caption");
    TellUser(&processor, "Caption", "and a link", "http://help");
    TellUser(nullptr, "nobody listens");
    TellUser(nullptr, "Caption", "nobody listens", "http://help");

    EXPECT_EQ(processor.Messages(),
        (std::vector<RecordedUserMessage>{{"", "text alone", ""}, {"Caption", "with a caption", ""},
            {"Caption", "and a link", "http://help"}}));
}
