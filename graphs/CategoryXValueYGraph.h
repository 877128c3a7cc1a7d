#pragma once

#include "graphs/StandardGraph.h"

#include <QRect>

// A graph whose X axis is a row of equal categories and whose Y axis is numeric.
class TCategoryXValueYGraph : public TStandardGraph
{
public:
    int32_t GetHeight() const override;
    int32_t GetWidth() const override;

protected:
    int32_t PlotLeft() const;
    int32_t PlotRight() const;
    int32_t PlotTop() const;
    int32_t PlotBottom() const;
    // [FMinY, FMaxY] onto the plot's bottom to top edge.
    int32_t YPixel(Extended v) const;
    // Category i spans CategoryLeft(i) .. CategoryLeft(i + 1).
    int32_t CategoryLeft(int32_t i) const;
    int32_t CategoryRight(int32_t i) const;
    // The integer mean of the category's left and right.
    int32_t CategoryMiddle(int32_t i) const;
    // The point of value v in category i.
    QPoint CategoryPoint(int32_t i, Extended v) const;
    // The bar of category i up to value v: the pixels from the category's
    // left to its right and from YPixel(v) to YPixel(FMinY), both inclusive
    // (so right() + 1 and bottom() + 1 are the exclusive edges a canvas
    // Rectangle takes).
    QRect BarRect(int32_t i, Extended v) const;

    int32_t FYScaleHeight = 0;
    int32_t FXScaleWidth = 0;
    Extended FMinY = 0;
    Extended FMaxY = 0;
    int32_t FNumCategories = 0;
};
