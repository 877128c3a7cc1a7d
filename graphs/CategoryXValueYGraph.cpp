/*
 * Places the plot between title, scales and right margin, and maps categories and values to pixels
 * in it. The edges build on FOffsetX and FOffsetY, so the layout fields must be filled before a
 * position is asked for.
 */
#include "graphs/CategoryXValueYGraph.h"

#include "foundation/core/CheckedInt.h"

int32_t TCategoryXValueYGraph::GetHeight() const
{
    return CheckedAdd(CheckedAdd(FTitleHeight, FYScaleHeight), FXScaleHeight);
}

int32_t TCategoryXValueYGraph::GetWidth() const
{
    return CheckedAdd(CheckedAdd(FYScaleWidth, FXScaleWidth), FRightWidth);
}

int32_t TCategoryXValueYGraph::PlotLeft() const
{
    return CheckedAdd(FOffsetX, FYScaleWidth);
}

int32_t TCategoryXValueYGraph::PlotRight() const
{
    return CheckedAdd(PlotLeft(), FXScaleWidth);
}

int32_t TCategoryXValueYGraph::PlotTop() const
{
    return CheckedAdd(FOffsetY, FTitleHeight);
}

int32_t TCategoryXValueYGraph::PlotBottom() const
{
    return CheckedAdd(PlotTop(), FYScaleHeight);
}

int32_t TCategoryXValueYGraph::YPixel(Extended v) const
{
    // The bottom is passed first because pixel rows grow downwards while values grow upwards.
    return ValueToPixelY(PlotBottom(), PlotTop(), FMinY, FMaxY, v);
}

int32_t TCategoryXValueYGraph::CategoryLeft(int32_t i) const
{
    // Each edge is computed from the full width, so rounding errors do not add up: 4 categories
    // over 0 to 10 have edges 0, 2, 5, 8 and 10.
    return ValueToPixelX(PlotLeft(), PlotRight(), 0, FNumCategories, i);
}

int32_t TCategoryXValueYGraph::CategoryRight(int32_t i) const
{
    return CategoryLeft(CheckedAdd(i, 1));
}

int32_t TCategoryXValueYGraph::CategoryMiddle(int32_t i) const
{
    return static_cast<int32_t>((static_cast<int64_t>(CategoryLeft(i)) + CategoryRight(i)) / 2);
}

QPoint TCategoryXValueYGraph::CategoryPoint(int32_t i, Extended v) const
{
    return QPoint(CategoryMiddle(i), YPixel(v));
}

QRect TCategoryXValueYGraph::BarRect(int32_t i, Extended v) const
{
    const int32_t left = CategoryLeft(i);
    const int32_t top = YPixel(v);
    const int32_t right = CheckedAdd(CategoryRight(i), 1);
    const int32_t bottom = CheckedAdd(YPixel(FMinY), 1);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}
