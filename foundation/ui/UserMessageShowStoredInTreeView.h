#pragma once

#include "foundation/core/TObject.h"
#include "foundation/core/UserMessageStoreInMemory.h"

class PlatformStringList;
class QTreeWidget;
class QTreeWidgetItem;

// One store waiting to be shown, with the node it goes under and, once shown,
// the node that holds it.
class TMessageProcessorFormatinTreeView : public TObject
{
public:
    TMessageProcessorFormatinTreeView(IStoreUserMessagesPtr UserMessage, QTreeWidgetItem* ParentNode);

    const IStoreUserMessagesPtr& UserMessage() const { return FUserMessage; }
    QTreeWidgetItem* ParentNode() const { return FParentNode; }
    QTreeWidgetItem* ContainerNode() const { return FContainerNode; }
    void SetContainerNode(QTreeWidgetItem* node) { FContainerNode = node; }

private:
    IStoreUserMessagesPtr FUserMessage;
    QTreeWidgetItem* FParentNode;
    QTreeWidgetItem* FContainerNode = nullptr;
};

// Shows a store and the stores below it as a results tree, breadth first: a
// node titled with each store's title holds, in this order, "status: n" for
// each status of its immediate children (n of them hold it), its messages
// (each "caption: text" or the text alone, then the address when there is
// one), and then the nodes of its child stores. ParentNode null puts the top
// store's node at the top level.
void ShowUserMessagesInTreeView(
    QTreeWidget& nodes, QTreeWidgetItem* ParentNode, const IStoreUserMessagesPtr& store);

// Adds one store's node with its status counts and messages under the item's
// parent node and records it as the item's container node. scratch is cleared
// and used for the counts.
void AddMessageStoreToTreeView(
    QTreeWidget& nodes, TMessageProcessorFormatinTreeView& item, PlatformStringList& scratch);
