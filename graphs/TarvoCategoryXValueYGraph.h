#pragma once

#include "graphs/CategoryXValueYGraph.h"

#include <QImage>

// A category graph laid out in physical units: one major unit of the Y axis
// (FStepY) is one centimetre on the device, half a centimetre at a scale of
// 0.5, whatever the resolution; a physical category is one centimetre wide.
// Graphs of half-scale records carry a tiled watermark.
class TTarvoCategoryXValueYGraph : public TCategoryXValueYGraph
{
public:
    // The tile drawn over half-scale graphs; not owned, none by default.
    const QImage* Watermark() const { return FWatermark; }
    void SetWatermark(const QImage* watermark) { FWatermark = watermark; }

protected:
    // The standard measures, then a scale of 1 and FStepYHeight from it.
    void Measure() override;

    // The device's pixels per centimetre, rounded.
    int32_t PixelsPerCentimetreX() const;
    int32_t PixelsPerCentimetreY() const;
    // FStepYHeight = the vertical pixels per centimetre x FScale, rounded.
    void SetStepYHeight();
    // FYScaleHeight = RoundUp((FMaxY - FMinY) / FStepY x FStepYHeight).
    void SetPlotHeightFromRange();

    // The value axis: the line at PlotLeft from PlotBottom to PlotTop, ticks
    // leftwards to the first Y column, labels right-aligned at the second,
    // from FMinY to FMaxY in steps of FStepY.
    void DrawValueAxis(const QString& Format);
    // The title centred across the plot with its top at FOffsetY + Y.
    void DrawGraphTitle(int32_t Y, const QString& Text);
    // Rotated text at FOffsetX + X, centred along the Y range.
    void DrawValueTitle(int32_t X, const QString& Text);
    // Only when FScale is not 1 and a non-empty watermark is set: the tile
    // stretched (at its own size) into each whole tile position of the graph
    // from its top-left, ANDed with what is drawn; partial tiles at the
    // right and bottom are left out.
    void DrawWatermark();

    int32_t FCategoryWidth = 0;
    int32_t FStepYHeight = 0;
    float FStepY = 1;
    float FScale = 1;
    const QImage* FWatermark = nullptr;
};

// The standard Y range of the peak-flow graphs: the lowest and highest of
// the plotted values, widened to whole steps and to at least three steps.
class TStandardYRange
{
public:
    void Include(Extended value);
    // With no value the range is 0 to 1 before widening. The minimum is
    // rounded down and the maximum up to whole multiples of StepY; a range
    // below 3 steps becomes minimum + 3 steps.
    void Finish(Extended StepY, Extended& Min, Extended& Max) const;

private:
    Extended FMin = 10000;
    Extended FMax = 0;
};
