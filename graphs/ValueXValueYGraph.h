#pragma once

#include "graphs/StandardGraph.h"

// A graph with a numeric X axis and a numeric Y axis, each drawn at a value
// of the other axis.
class TValueXValueYGraph : public TStandardGraph
{
public:
    // Title, plot and X scale heights; Y scale, plot and right widths.
    int32_t GetHeight() const override;
    int32_t GetWidth() const override;

protected:
    // [FMinX, FMaxX] onto the plot's left to right edge.
    int32_t XPixel(Extended v) const;
    // [FMinY, FMaxY] onto the plot's bottom to top edge.
    int32_t YPixel(Extended v) const;
    // The scale areas shrink by as much as the axes lie inside the plot:
    // the X scale area by the X axis' height above the plot bottom, the Y
    // scale area by the Y axis' distance right of the plot's left edge.
    void FitScaleAreasToAxes();

    // The axes at their own lines: the X axis at YPixel(FXAxisY) across
    // XPixel(FMinX) .. XPixel(FMaxX), the Y axis at XPixel(FYAxisX) along
    // YPixel(FMinY) .. YPixel(FMaxY); ticks and labels at the given
    // distances from the axis line.
    void DrawXAxisAt(int32_t TickLength, int32_t LabelTop, Extended Step, const QString& Format);
    void DrawXAxisAtVertical(int32_t TickLength, int32_t LabelBottom, Extended Step, const QString& Format);
    void DrawYAxisAt(int32_t TickLength, int32_t LabelRight, Extended Step, const QString& Format);
    // A text centred across the X range with its top at Y.
    void DrawXTitle(int32_t Y, const QString& Text);
    // A rotated text centred along the Y range at X.
    void DrawYTitle(int32_t X, const QString& Text);

    int32_t FYScaleHeight = 0;
    int32_t FXScaleWidth = 0;
    int32_t FXScaleAbsoluteHeight = 0;
    int32_t FYScaleAbsoluteWidth = 0;
    Extended FMinY = 0;
    Extended FMaxY = 0;
    Extended FMinX = 0;
    Extended FMaxX = 0;
    Extended FXAxisY = 0;
    Extended FYAxisX = 0;
};
