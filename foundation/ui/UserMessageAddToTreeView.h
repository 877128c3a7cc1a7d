#pragma once

#include "foundation/core/ProcessUserMessage.h"

class QTreeWidget;
class QTreeWidgetItem;

// Adds each message to a tree view as it comes, under a node of its own
// titled at creation; each child processor gets a titled node under it. The
// caller owns the tree and keeps it alive while the sink may be called.
class TProcessUserMessageInTreeview : public TProcessUserMessageNestable
{
public:
    // Adds the node ContainerNodeTitle as the last child of ParentNode (as a
    // top-level node when ParentNode is null) and expands ParentNode.
    TProcessUserMessageInTreeview(
        QTreeWidget& TreeNodes, QTreeWidgetItem* ParentNode, const QString& ContainerNodeTitle);

    // Adds under the sink's node "caption: text" (the text alone for an empty
    // caption) and, for a non-empty address, a node "(address)"; then expands
    // the sink's node.
    void processUserMessage(const QString& caption, const QString& messagetext, const QString& url) override;
    IProcessUserMessageNestablePtr createChildProcessor(const QString& SubProcessorCaption) override;

    QTreeWidgetItem* RootNode() const { return FRootNode; }

private:
    QTreeWidget& FTreeNodes;
    QTreeWidgetItem* FRootNode;
};
