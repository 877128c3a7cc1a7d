/*
 * Maps values on two numeric axes to pixels and places the axes and titles through that mapping.
 * XPixel and YPixel start from the graph's offset plus the scale, title and plot sizes, so these
 * and the value ranges must be set before anything is drawn. FitScaleAreasToAxes belongs before
 * drawing too, since it changes FYScaleWidth, from which XPixel starts.
 */
#include "graphs/ValueXValueYGraph.h"

#include "foundation/core/CheckedInt.h"

#include <algorithm>

int32_t TValueXValueYGraph::GetHeight() const
{
    return CheckedAdd(CheckedAdd(FTitleHeight, FYScaleHeight), FXScaleHeight);
}

int32_t TValueXValueYGraph::GetWidth() const
{
    return CheckedAdd(CheckedAdd(FYScaleWidth, FXScaleWidth), FRightWidth);
}

int32_t TValueXValueYGraph::XPixel(Extended v) const
{
    const int32_t left = CheckedAdd(FOffsetX, FYScaleWidth);
    return ValueToPixelX(left, CheckedAdd(left, FXScaleWidth), FMinX, FMaxX, v);
}

int32_t TValueXValueYGraph::YPixel(Extended v) const
{
    const int32_t top = CheckedAdd(FOffsetY, FTitleHeight);
    // The bottom edge goes first because FMinY lies there and pixel rows grow downwards.
    return ValueToPixelY(CheckedAdd(top, FYScaleHeight), top, FMinY, FMaxY, v);
}

void TValueXValueYGraph::FitScaleAreasToAxes()
{
    // With an absolute height of 60, an axis 20 pixels above the plot bottom leaves 40, and one 80
    // above leaves 0. An axis below the plot bottom counts as 0, so the area does not grow.
    FXScaleHeight = std::max(
        0, CheckedSub(FXScaleAbsoluteHeight, std::max(0, CheckedSub(YPixel(FMinY), YPixel(FXAxisY)))));
    // X pixels obtained before this assignment no longer fit the plot if the width changes.
    FYScaleWidth = std::max(
        0, CheckedSub(FYScaleAbsoluteWidth, std::max(0, CheckedSub(XPixel(FYAxisX), XPixel(FMinX)))));
}

void TValueXValueYGraph::DrawXAxisAt(
    int32_t TickLength, int32_t LabelTop, Extended Step, const QString& Format)
{
    const int32_t axis = YPixel(FXAxisY);
    DrawXAxis(axis, CheckedAdd(axis, TickLength), FMaxX, FMinX, Step, CheckedAdd(axis, LabelTop),
        XPixel(FMinX), XPixel(FMaxX), Format);
}

void TValueXValueYGraph::DrawXAxisAtVertical(
    int32_t TickLength, int32_t LabelBottom, Extended Step, const QString& Format)
{
    const int32_t axis = YPixel(FXAxisY);
    DrawXAxisVertical(axis, CheckedAdd(axis, TickLength), FMaxX, FMinX, Step, CheckedAdd(axis, LabelBottom),
        XPixel(FMinX), XPixel(FMaxX), Format);
}

void TValueXValueYGraph::DrawYAxisAt(
    int32_t TickLength, int32_t LabelRight, Extended Step, const QString& Format)
{
    const int32_t axis = XPixel(FYAxisX);
    // Ticks and labels lie left of the axis, hence the subtractions.
    DrawYAxis(axis, CheckedSub(axis, TickLength), FMaxY, FMinY, Step, CheckedSub(axis, LabelRight),
        YPixel(FMinY), YPixel(FMaxY), Format);
}

void TValueXValueYGraph::DrawXTitle(int32_t Y, const QString& Text)
{
    TextOutCentredX(Text, XPixel(FMinX), XPixel(FMaxX), Y);
}

void TValueXValueYGraph::DrawYTitle(int32_t X, const QString& Text)
{
    TextOutRotatedCentredY(Text, X, YPixel(FMaxY), YPixel(FMinY));
}
