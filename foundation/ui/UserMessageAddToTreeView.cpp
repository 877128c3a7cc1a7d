/*
 * Turns messages into tree nodes as they arrive. Each processor creates its titled node on
 * construction and adds its messages there; child processors share the tree and use that node as
 * their parent.
 */
#include "foundation/ui/UserMessageAddToTreeView.h"

#include "foundation/core/StringRoutines.h"
#include "foundation/ui/TreeNodes.h"

#include <QTreeWidgetItem>

TProcessUserMessageInTreeview::TProcessUserMessageInTreeview(
    QTreeWidget& TreeNodes, QTreeWidgetItem* ParentNode, const QString& ContainerNodeTitle)
    : FTreeNodes(TreeNodes)
    , FRootNode(AddTreeNode(TreeNodes, ParentNode, ContainerNodeTitle))
{
    if (ParentNode)
        ParentNode->setExpanded(true);
}

void TProcessUserMessageInTreeview::processUserMessage(
    const QString& caption, const QString& messagetext, const QString& url)
{
    AddTreeNode(FTreeNodes, FRootNode, AppendWithSeparator(caption, messagetext, QStringLiteral(": ")));
    if (!url.isEmpty())
        AddTreeNode(FTreeNodes, FRootNode, QStringLiteral("(") + url + QStringLiteral(")"));
    FRootNode->setExpanded(true);
}

IProcessUserMessageNestablePtr TProcessUserMessageInTreeview::createChildProcessor(
    const QString& SubProcessorCaption)
{
    // The child's constructor already adds its node under this one and expands this one, so only
    // registering it with the base class remains.
    auto child = std::make_shared<TProcessUserMessageInTreeview>(FTreeNodes, FRootNode, SubProcessorCaption);
    AddChildProcessor(child);
    return child;
}
