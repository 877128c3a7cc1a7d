/*
 * Stores the grid as a vector of columns, so a cell is reached as FIntegers[x][y]. FWidth and
 * FHeight mirror the vector sizes, and the index checks rely on them, so each resize has to update
 * both sides.
 */
#include "foundation/core/IntegerGrid.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"

#include <algorithm>

TIntegerGrid::TIntegerGrid(int32_t h, int32_t w, const std::vector<int32_t>& vals)
{
    if (h < 0 || w < 0)
        throw ERangeError();
    SetWidth(w);
    SetHeight(h);
    const size_t count = std::min(vals.size(), static_cast<size_t>(w) * static_cast<size_t>(h));
    // The values run down each column: with h = 2, vals[3] goes to column 1, row 1. When h is 0
    // count is 0 too, so the division is never reached.
    for (size_t i = 0; i < count; ++i)
        FIntegers[i / static_cast<size_t>(h)][i % static_cast<size_t>(h)] = vals[i];
}

void TIntegerGrid::Copy(const TIntegerGrid& ingrid)
{
    FIntegers = ingrid.FIntegers;
    FWidth = ingrid.FWidth;
    FHeight = ingrid.FHeight;
}

int32_t TIntegerGrid::getInteger(int32_t x, int32_t y) const
{
    // Tested first so that an index that is too large gets the message with both coordinates; the
    // checks below then catch negative ones.
    if (x >= FWidth || y >= FHeight)
        throw ERangeError(QStringLiteral("TIntegerGrid: Out of bounds: %1, %2").arg(x).arg(y));
    CheckIndex(x, FWidth);
    CheckIndex(y, FHeight);
    return FIntegers[x][y];
}

void TIntegerGrid::setInteger(int32_t x, int32_t y, int32_t i)
{
    CheckIndex(x, FWidth);
    CheckIndex(y, FHeight);
    FIntegers[x][y] = i;
}

void TIntegerGrid::SetWidth(int32_t width)
{
    if (width < 0 || width == FWidth)
        return;
    // New columns are made FHeight long at once, so that all columns stay equally long.
    FIntegers.resize(static_cast<size_t>(width), std::vector<int32_t>(static_cast<size_t>(FHeight), 0));
    FWidth = width;
}

void TIntegerGrid::SetHeight(int32_t height)
{
    if (height < 0 || height == FHeight)
        return;
    for (std::vector<int32_t>& column : FIntegers)
        column.resize(static_cast<size_t>(height), 0);
    // Recorded even when there are no columns yet, because SetWidth takes the length of new
    // columns from it.
    FHeight = height;
}
