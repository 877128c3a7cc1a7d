/*
 * Keeps an object pointer in a list item as a void pointer under one role of its own, which both
 * reading and searching go through.
 */
#include "foundation/ui/ListItemObjects.h"

#include <QListWidget>

namespace {

constexpr int objectRole = Qt::UserRole + 1;

} // namespace

TObject* ItemObject(const QListWidgetItem* item)
{
    return item ? static_cast<TObject*>(item->data(objectRole).value<void*>()) : nullptr;
}

void SetItemObject(QListWidgetItem* item, TObject* object)
{
    item->setData(objectRole, QVariant::fromValue(static_cast<void*>(object)));
}

int IndexOfItemObject(const QListWidget& list, const TObjectPredicate& accepts)
{
    // An item without an object hands null to accepts.
    for (int row = 0; row < list.count(); ++row)
        if (accepts(ItemObject(list.item(row))))
            return row;
    return -1;
}
