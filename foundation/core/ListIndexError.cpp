/*
 * Throws for an index outside the range; with limit 0 every index fails.
 */
#include "foundation/core/ListIndexError.h"

#include "foundation/core/VaskListExceptions.h"

void CheckListIndex(int index, int limit)
{
    if (index < 0 || index >= limit)
        throw EListError(index);
}
