#pragma once

// Where the selection of the pick-list names and values goes after the lists
// were refilled: with as many entries as before, the same index; with more,
// the last; with fewer, the smaller of the old index and the last (-1, no
// selection, when the list is empty). The values follow that rule only while
// the number of names is unchanged; otherwise the first value is chosen, or
// none when there are no names or no values.
struct TPickListSelection
{
    int NameIndex = -1;
    int ValueIndex = -1;
};

inline int RestoredListIndex(int oldIndex, int oldCount, int newCount)
{
    if (newCount == oldCount)
        return oldIndex < newCount ? oldIndex : newCount - 1;
    if (newCount > oldCount)
        return newCount - 1;
    return oldIndex < newCount - 1 ? oldIndex : newCount - 1;
}

// The old selection and counts, and the new counts: newValueCount is a
// function of the restored name index giving that name's number of values.
template <class ValueCountOf>
TPickListSelection RestorePickListSelection(const TPickListSelection& old, int oldNameCount,
    int oldValueCount, int newNameCount, ValueCountOf valueCountOf)
{
    TPickListSelection restored;
    restored.NameIndex = RestoredListIndex(old.NameIndex, oldNameCount, newNameCount);
    if (restored.NameIndex < 0)
        return restored;
    const int values = valueCountOf(restored.NameIndex);
    if (newNameCount == oldNameCount)
        restored.ValueIndex = RestoredListIndex(old.ValueIndex, oldValueCount, values);
    else
        restored.ValueIndex = values > 0 ? 0 : -1;
    return restored;
}
