/*
 * Creates the node unattached, then adds it to the parent or the tree, which takes ownership of
 * it.
 */
#include "foundation/ui/TreeNodes.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

QTreeWidgetItem* AddTreeNode(QTreeWidget& nodes, QTreeWidgetItem* parent, const QString& text)
{
    auto* node = new QTreeWidgetItem(QStringList{text});
    if (parent)
        parent->addChild(node);
    else
        nodes.addTopLevelItem(node);
    return node;
}
