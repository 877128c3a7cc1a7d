#pragma once

#include <functional>

class QListWidget;
class QListWidgetItem;
class TObject;

// Accepts or refuses an item's object; the caller's own data is bound into it.
using TObjectPredicate = std::function<bool(TObject* object)>;

// The object attached to a list item (never owned by the list).
TObject* ItemObject(const QListWidgetItem* item);
void SetItemObject(QListWidgetItem* item, TObject* object);

// The index of the first item whose object `accepts` answers true for; -1 when none.
int IndexOfItemObject(const QListWidget& list, const TObjectPredicate& accepts);
