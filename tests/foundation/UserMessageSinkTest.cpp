/*
 * Sends messages into the various processors that can receive them and looks at what comes out:
 * lines in a string list, a message handed on to another processor, a message dropped by a filter
 * or a suppressor, or one kept in a store. A recording processor stands behind the pass-through
 * and the filter to show what got that far. Statuses and children are checked next to the
 * messages, because a processor may hand on the one and keep the other to itself.
 */
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/UserMessageAddToStringList.h"
#include "foundation/core/UserMessageFilter.h"
#include "foundation/core/UserMessageStoreInMemory.h"
#include "foundation/core/UserMessageSuppress.h"
#include "tests/support/RecordingUserMessages.h"

#include <gtest/gtest.h>

namespace {

// Gathers the entries in index order so that the whole contents can be compared in one
// expectation.
QStringList Lines(const PlatformStringList& list)
{
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.append(list.Strings(i));
    return lines;
}

} // namespace

TEST(UserMessageSinkTest, StringsSinkAddsOnePrefixedLinePerNonEmptyText)
{
    // The lines come in the order caption, text, link. An empty part gives no line at all, not a
    // line holding just the prefix.
    const struct
    {
        RecordedUserMessage message;
        QStringList lines;
    } cases[] = {
        {{"Caption", "", "http://help/x"}, {"  Caption", "  http://help/x"}},
        {{"Caption", "Text", "Url"}, {"  Caption", "  Text", "  Url"}},
        {{"", "Text", ""}, {"  Text"}},
        {{"", "", ""}, {}},
    };
    for (const auto& c : cases) {
        PlatformStringList strings;
        // This entry must come out first and without a prefix, which shows that the sink appends
        // to the caller's list and leaves older entries alone.
        strings.Add("before");
        TProcessMessageInStrings sink(strings, "  ");
        sink.processUserMessage(c.message.caption, c.message.messagetext, c.message.url);
        EXPECT_EQ(Lines(strings), QStringList{"before"} + c.lines) << ::testing::PrintToString(c.message);
    }
}

TEST(UserMessageSinkTest, PassThroughHandsMessagesOnButKeepsItsStatuses)
{
    auto child = std::make_shared<TRecordingUserMessages>();
    std::weak_ptr<TRecordingUserMessages> weakChild = child;
    // The move leaves the pass-through as the only owner, so weakChild tells whether it really
    // holds on to its child.
    auto passThrough = std::make_shared<TProcessUserMessagePassThrough>(std::move(child));

    passThrough->processUserMessage("c", "t", "u");
    // A message with three empty parts is still handed on, whereas the strings sink above would
    // add nothing for it.
    passThrough->processUserMessage("", "", "");
    passThrough->addStatus("error");

    ASSERT_FALSE(weakChild.expired()) << "the pass-through keeps its child alive";
    // The pointer from lock() is gone after this line. The reference stays valid only while
    // passThrough owns the recorder, so it must not be used after the reset below.
    const auto& recorded = *weakChild.lock();
    EXPECT_EQ(recorded.Messages(), (std::vector<RecordedUserMessage>{{"c", "t", "u"}, {"", "", ""}}));
    EXPECT_TRUE(passThrough->hasStatus("error"));
    EXPECT_EQ(recorded.getStatusCount(), 0);

    passThrough.reset();
    EXPECT_TRUE(weakChild.expired());
}

TEST(UserMessageSinkTest, FilterDropsListedTextsInAnyLetterCase)
{
    auto shown = std::make_shared<TRecordingUserMessages>();
    // The arguments are the captions, texts and links to drop, then the processor that gets the
    // rest. The inner quotes keep a text containing blanks together as one entry.
    TTarvoServerFilterUserMessages filter("", "\"This patient has no records.\"", "", shown);

    filter.processUserMessage("Server", "This patient has no records.", "");
    filter.processUserMessage("", "this patient has no records.", "http://help");
    filter.processUserMessage("", "THIS PATIENT HAS NO RECORDS.", "");
    // The whole text has to match: without the full stop, or with a further sentence, it goes
    // through.
    filter.processUserMessage("", "This patient has no records", "");
    filter.processUserMessage("", "This patient has no records. Really.", "");
    filter.processUserMessage("", "", "");

    EXPECT_EQ(shown->Texts(),
        (QStringList{"This patient has no records", "This patient has no records. Really.", ""}));
}

TEST(UserMessageSinkTest, FilterListsSplitAtBlanksOutsideQuotes)
{
    auto shown = std::make_shared<TRecordingUserMessages>();
    TTarvoServerFilterUserMessages filter("a b", "", "http://one,\"http://two three\"", shown);

    const struct
    {
        QString caption;
        QString url;
        bool passed;
    } cases[] = {
        {"a", "", false},
        {"B", "", false},
        {"a b", "", true},
        {"c", "HTTP://ONE", false},
        {"c", "http://two three", false},
        {"c", "http://two", true},
    };
    for (const auto& c : cases) {
        // The recorder is shared by all cases, so each one measures by how much it grew: 1 if the
        // message passed, 0 if it was dropped.
        const size_t before = shown->Messages().size();
        filter.processUserMessage(c.caption, "text", c.url);
        EXPECT_EQ(shown->Messages().size() - before, c.passed ? 1u : 0u)
            << c.caption.toStdString() << " " << c.url.toStdString();
    }
}

TEST(UserMessageSinkTest, SuppressorDiscardsAndKeepsNoChildren)
{
    TProcessMessageSupress suppressor;
    suppressor.processUserMessage("c", "t", "u");
    // The caller gets a working child that takes statuses, messages and children, but the
    // suppressor keeps no link to it. Nothing done to the child can be seen from above.
    auto child = suppressor.createChildProcessor("file");
    ASSERT_TRUE(child);
    child->addStatus("error");
    child->createChildProcessor("deeper")->processUserMessage("c", "t", "u");

    EXPECT_EQ(suppressor.getChildProcessorCount(), 0);
    EXPECT_FALSE(suppressor.anyChildHasStatus("error"));
    // Only messages are discarded; the suppressor's own statuses are kept.
    suppressor.addStatus("error");
    EXPECT_TRUE(suppressor.anyChildHasStatus("error"));
}

TEST(UserMessageSinkTest, StoreKeepsMessagesInOrderWithTitledChildStores)
{
    auto store = std::make_shared<TProcessUserMessagesStoreInMemory>("Results of Loading");
    store->processUserMessage("c1", "t1", "u1");
    auto fileA = store->createChildProcessor("a.kxf");
    auto fileB = store->createChildProcessor("b.kxf");
    // Children created in between do not disturb the parent's list, which reads c1, then t2.
    store->processUserMessage("", "t2", "");
    fileB->processUserMessage("cb", "tb", "");

    EXPECT_EQ(store->getTitle(), "Results of Loading");
    ASSERT_EQ(store->getUserMessages().size(), 2u);
    EXPECT_EQ(store->getUserMessages()[0].Caption(), "c1");
    EXPECT_EQ(store->getUserMessages()[0].MessageText(), "t1");
    EXPECT_EQ(store->getUserMessages()[0].Url(), "u1");
    EXPECT_EQ(store->getUserMessages()[1].MessageText(), "t2");
    ASSERT_EQ(store->getChildProcessorCount(), 2);
    EXPECT_EQ(store->getChildStore(0)->getTitle(), "a.kxf");
    EXPECT_TRUE(store->getChildStore(0)->getUserMessages().empty());
    // Children are handed out as processors, so a cast to the store interface is needed to compare
    // them. Both routes must lead to the same object.
    EXPECT_EQ(store->getChildStore(1), std::dynamic_pointer_cast<IStoreUserMessages>(fileB));
    EXPECT_EQ(store->getChildStore(1)->getUserMessages()[0].Caption(), "cb");
}

TEST(UserMessageSinkTest, AnyChildHasMessagesSearchesEveryLevel)
{
    auto store = std::make_shared<TProcessUserMessagesStoreInMemory>("top");
    auto empty = store->createChildProcessor("empty");
    auto middle = store->createChildProcessor("middle");
    auto grandchild = middle->createChildProcessor("grandchild");
    // Children without messages do not count as messages, however deep the tree.
    EXPECT_FALSE(store->anyChildHasMessages());

    grandchild->processUserMessage("", "only here", "");
    EXPECT_TRUE(store->anyChildHasMessages());
    // This node has no message of its own and answers for its child. Its empty sibling below sees
    // nothing of that branch.
    EXPECT_TRUE(std::dynamic_pointer_cast<IStoreUserMessages>(middle)->anyChildHasMessages());
    EXPECT_FALSE(std::dynamic_pointer_cast<IStoreUserMessages>(empty)->anyChildHasMessages());
}
