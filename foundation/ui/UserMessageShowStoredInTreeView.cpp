/*
 * Copies stored messages into a tree, level by level. A queue holds the stores still to be shown,
 * each with the node it belongs under. Showing a store creates its container node, and only then
 * can its children be queued, because that node is their parent.
 */
#include "foundation/ui/UserMessageShowStoredInTreeView.h"

#include "foundation/core/NumberConversions.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/StringRoutines.h"
#include "foundation/ui/TreeNodes.h"

#include <QTreeWidgetItem>

#include <deque>
#include <memory>

TMessageProcessorFormatinTreeView::TMessageProcessorFormatinTreeView(
    IStoreUserMessagesPtr UserMessage, QTreeWidgetItem* ParentNode)
    : FUserMessage(std::move(UserMessage))
    , FParentNode(ParentNode)
{ }

// For a store with children A and B, where A has a child A1, the order is the store, A, B, A1. A1
// still lands under A, since its queue entry carries A's container node.
void ShowUserMessagesInTreeView(
    QTreeWidget& nodes, QTreeWidgetItem* ParentNode, const IStoreUserMessagesPtr& store)
{
    // One list serves all stores; AddMessageStoreToTreeView clears it before each use.
    PlatformStringList scratch;
    std::deque<std::unique_ptr<TMessageProcessorFormatinTreeView>> queue;
    queue.push_back(std::make_unique<TMessageProcessorFormatinTreeView>(store, ParentNode));
    while (!queue.empty()) {
        // The entry is moved out before the pop, which would otherwise destroy it while it is
        // still needed.
        const std::unique_ptr<TMessageProcessorFormatinTreeView> item = std::move(queue.front());
        queue.pop_front();
        AddMessageStoreToTreeView(nodes, *item, scratch);
        const int count = item->UserMessage()->getChildProcessorCount();
        for (int i = 0; i < count; ++i)
            queue.push_back(std::make_unique<TMessageProcessorFormatinTreeView>(
                item->UserMessage()->getChildStore(i), item->ContainerNode()));
    }
}

void AddMessageStoreToTreeView(
    QTreeWidget& nodes, TMessageProcessorFormatinTreeView& item, PlatformStringList& scratch)
{
    const IStoreUserMessages& store = *item.UserMessage();
    QTreeWidgetItem* container = AddTreeNode(nodes, item.ParentNode(), store.getTitle());
    item.SetContainerNode(container);

    scratch.Clear();
    store.populateImmediateChildStatusis(scratch);
    // Sorting makes the order of the status lines independent of the order in which they were
    // collected.
    scratch.Sort();
    // A status "Done" with the number 3 becomes the node "Done: 3".
    for (int i = 0; i < scratch.Count(); ++i)
        AddTreeNode(nodes, container,
            scratch.Strings(i) + QStringLiteral(": ") + IntToStr(scratch.IntegerObjects(i)));

    for (const TStoreUserMessage& message : store.getUserMessages()) {
        AddTreeNode(nodes, container,
            AppendWithSeparator(message.Caption(), message.MessageText(), QStringLiteral(": ")));
        if (!message.Url().isEmpty())
            AddTreeNode(nodes, container, message.Url());
    }

    // The top store may have no parent node, as it then sits at the top level.
    if (item.ParentNode())
        item.ParentNode()->setExpanded(true);
    container->setExpanded(true);
}
