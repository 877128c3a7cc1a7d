/*
 * These tests check how user messages become nodes of a QTreeWidget, by two routes. A sink adds
 * each message to the tree as it arrives, under a node it creates for itself, and its child
 * processors get nodes below that one. A store collects messages, statuses and child stores first
 * and is then drawn in one call. Small helpers turn nodes into text so that whole branches can be
 * compared at once.
 */
#include "foundation/core/UserMessageStoreInMemory.h"
#include "foundation/ui/UserMessageAddToTreeView.h"
#include "foundation/ui/UserMessageShowStoredInTreeView.h"
#include "tests/foundation/ui/QStringPrinter.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

namespace {

// The node texts of a subtree, one line each, indented two blanks per level.
void DumpNode(const QTreeWidgetItem& node, int depth, QString& out)
{
    // The node's own line goes out before its children, so the text reads from top to bottom like
    // the expanded tree.
    out += QString(depth * 2, u' ') + node.text(0) + u'\n';
    for (int i = 0; i < node.childCount(); ++i)
        DumpNode(*node.child(i), depth + 1, out);
}

QString DumpTree(const QTreeWidget& tree)
{
    QString out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        DumpNode(*tree.topLevelItem(i), 0, out);
    return out;
}

QStringList ChildTexts(const QTreeWidgetItem& node)
{
    QStringList texts;
    for (int i = 0; i < node.childCount(); ++i)
        texts.append(node.child(i)->text(0));
    return texts;
}

} // namespace

TEST(UserMessageTreeViewTest, AddsMessagesUnderItsOwnNodeAndChildrenBelowIt)
{
    QTreeWidget tree;
    auto* existing = new QTreeWidgetItem(QStringList{"existing"});
    tree.addTopLevelItem(existing);

    // Constructing the sink is enough to add its node and expand the parent; no message has to
    // arrive first.
    auto sink = std::make_shared<TProcessUserMessageInTreeview>(tree, existing, "Loading");
    ASSERT_EQ(existing->childCount(), 1);
    EXPECT_EQ(sink->RootNode(), existing->child(0));
    EXPECT_EQ(sink->RootNode()->text(0), "Loading");
    EXPECT_TRUE(existing->isExpanded());

    sink->processUserMessage("", "Text alone.", "");
    // With a caption and no text, the separator still appears, which gives "Caption: " with a
    // trailing blank.
    sink->processUserMessage("Caption", "", "");
    // An address gets a node of its own, in brackets, next to the message. The three messages
    // therefore make four nodes, and the child processor created next lands at index 4.
    sink->processUserMessage("Bad reading", "Line 3.", "http://help/reading");
    auto child = sink->createChildProcessor("a.kxf");
    child->processUserMessage("", "In the file.", "");
    // The parent sink can still be used after a child was created: this message goes below the
    // root node and after the child's node, not into it.
    sink->processUserMessage("", "After the child.", "");

    EXPECT_EQ(ChildTexts(*sink->RootNode()),
        (QStringList{"Text alone.", "Caption: ", "Bad reading: Line 3.", "(http://help/reading)", "a.kxf",
            "After the child."}));
    EXPECT_EQ(ChildTexts(*sink->RootNode()->child(4)), QStringList{"In the file."});
    EXPECT_TRUE(sink->RootNode()->isExpanded());
    EXPECT_EQ(sink->getChildProcessorCount(), 1);

    // A null parent puts the sink's node at the top level of the tree.
    TProcessUserMessageInTreeview topLevel(tree, nullptr, "Second run");
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(1), topLevel.RootNode());
}

TEST(UserMessageTreeViewTest, AStoreIsShownWithCountsThenMessagesThenChildStores)
{
    auto store = std::make_shared<TProcessUserMessagesStoreInMemory>("Results of Loading");
    // The children are created before the store's own messages, yet they are shown after them: the
    // display order does not follow the order of the calls.
    auto a = store->createChildProcessor("a.kxf");
    auto b = store->createChildProcessor("b.kxf");
    store->processUserMessage("Loading", "Two files were chosen.", "");
    store->processUserMessage("", "Using the default folder.", "http://help/folders");
    a->addStatus("error");
    a->addStatus("error");
    a->processUserMessage("Bad reading", "Line 3 is not a number.", "http://help/reading");
    a->processUserMessage("", "Line 9 is too long.", "");
    a->createChildProcessor("sheet 1")->addStatus("warning");
    auto sheet2 = a->createChildProcessor("sheet 2");
    sheet2->addStatus("warning");
    // The capital letter differs from the "error" used above; the fixture text settles how the
    // statuses are counted and spelled.
    sheet2->addStatus("Error");
    sheet2->processUserMessage("", "Unknown unit.", "");

    QTreeWidget tree;
    ShowUserMessagesInTreeView(tree, nullptr, store);

    // The whole tree is compared as text, so a change in wording, order or nesting shows up here.
    // The fixture must indent two blanks per level and end each line with a line feed, as DumpNode
    // does.
    EXPECT_EQ(DumpTree(tree), QString::fromUtf8(ReadFixture("usermessages/results-of-loading.txt")));
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    const QTreeWidgetItem& top = *tree.topLevelItem(0);
    // Two messages and one address make three nodes and the child stores a.kxf and b.kxf two more,
    // which leaves one for the counts at the top. That puts a.kxf at index 4.
    ASSERT_EQ(top.childCount(), 6);
    EXPECT_TRUE(top.isExpanded());
    EXPECT_TRUE(top.child(4)->isExpanded());
    EXPECT_TRUE(top.child(4)->child(6)->isExpanded());
}

TEST(UserMessageTreeViewTest, AStoreShownUnderANodeExpandsThatNode)
{
    QTreeWidget tree;
    auto* parent = new QTreeWidgetItem(QStringList{"Earlier results"});
    tree.addTopLevelItem(parent);
    auto store = std::make_shared<TProcessUserMessagesStoreInMemory>("Results of Loading");
    store->processUserMessage("", "Nothing to load.", "");

    ShowUserMessagesInTreeView(tree, parent, store);

    // A store without statuses gets no count line, so its message follows directly below its
    // title.
    EXPECT_EQ(DumpTree(tree), "Earlier results\n  Results of Loading\n    Nothing to load.\n");
    EXPECT_TRUE(parent->isExpanded());
}
