#pragma once

#include "foundation/core/TObject.h"

#include <cstdint>
#include <vector>

// A Width x Height array of 32-bit integers, x being the column and y the
// row. New cells are 0.
class TIntegerGrid : public TObject
{
public:
    // An empty grid (0 x 0).
    TIntegerGrid() = default;
    // A w x h grid filled column by column from vals (column 0 rows 0..h-1,
    // then column 1, ...): cells beyond the values stay 0 and surplus values
    // are ignored. A negative size raises ERangeError.
    TIntegerGrid(int32_t h, int32_t w, const std::vector<int32_t>& vals);

    // Takes the other grid's size and all its values.
    void Copy(const TIntegerGrid& ingrid);

    // x >= Width or y >= Height raises ERangeError "TIntegerGrid: Out of
    // bounds: x, y"; a negative index raises ERangeError.
    int32_t getInteger(int32_t x, int32_t y) const;
    // Any index outside the grid raises ERangeError.
    void setInteger(int32_t x, int32_t y, int32_t i);

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    // A negative size or the current one changes nothing; otherwise the grid
    // is resized, keeping the values inside the overlap.
    void SetWidth(int32_t width);
    void SetHeight(int32_t height);

private:
    std::vector<std::vector<int32_t>> FIntegers; // FWidth columns of FHeight values
    int32_t FWidth = 0;
    int32_t FHeight = 0;
};
