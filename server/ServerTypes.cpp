/*
 * Raises the index errors of the array template and searches integer lists.
 */
#include "server/ServerTypes.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberFormatting.h"

void RaiseArrayIndexOutOfBounds(int index)
{
    throw ERangeError(Format(QStringLiteral("Array index out of bounds (%d)."), {index}));
}

void RaiseArrayInvalidIndex(int index)
{
    throw ERangeError(Format(QStringLiteral("Invalid index %d"), {index}));
}

int integers::IndexOf(int32_t value, int start) const
{
    // A negative start searches from 0; a start at or past Count() skips the loop and gives -1.
    for (int i = std::max(start, 0); i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)] == value)
            return i;
    return -1;
}
