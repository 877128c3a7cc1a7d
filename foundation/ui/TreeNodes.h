#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// Adds a node with the text as the last child of parent, or as the last
// top-level node of the tree when parent is null, and returns it. The tree
// owns the node.
QTreeWidgetItem* AddTreeNode(QTreeWidget& nodes, QTreeWidgetItem* parent, const QString& text);
