#include "foundation/core/ListIndexError.h"

#include "foundation/core/Exceptions.h"

void CheckListIndex(int index, int limit)
{
    if (index < 0 || index >= limit)
        throw EVaskListException(QStringLiteral("List index out of bounds (%1)").arg(index));
}
