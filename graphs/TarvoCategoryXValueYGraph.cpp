/*
 * Converts physical sizes to device pixels and draws the value axis, titles and watermark from
 * them. Measure sets the scale and the step height; SetPlotHeightFromRange then needs that step
 * height together with the Y range and FStepY. TStandardYRange gathers the plotted values through
 * Include, and Finish turns them into a range of whole steps.
 */
#include "graphs/TarvoCategoryXValueYGraph.h"

#include "foundation/core/CanvasHelpers.h"
#include "foundation/core/CheckedInt.h"
#include "foundation/core/NumericRoutines.h"
#include "foundation/report/GraphCanvas.h"

#include <algorithm>

namespace {

constexpr Extended CentimetresPerInch = 2.54;

int32_t PixelsPerCentimetre(int pixelsPerInch)
{
    // At 96 pixels per inch this is 37.8, rounded to 38.
    return CheckedInt32(Round(pixelsPerInch / CentimetresPerInch));
}

} // namespace

void TTarvoCategoryXValueYGraph::Measure()
{
    TStandardGraph::Measure();
    // The scale is set first because SetStepYHeight multiplies by it. Code that changes FScale
    // later must call SetStepYHeight again.
    FScale = 1;
    SetStepYHeight();
}

int32_t TTarvoCategoryXValueYGraph::PixelsPerCentimetreX() const
{
    return PixelsPerCentimetre(Canvas().PixelsPerInchX());
}

int32_t TTarvoCategoryXValueYGraph::PixelsPerCentimetreY() const
{
    return PixelsPerCentimetre(Canvas().PixelsPerInchY());
}

void TTarvoCategoryXValueYGraph::SetStepYHeight()
{
    FStepYHeight = CheckedInt32(Round(Canvas().PixelsPerInchY() / CentimetresPerInch * FScale));
}

void TTarvoCategoryXValueYGraph::SetPlotHeightFromRange()
{
    // A range of 300 to 600 in steps of 50 at 38 pixels gives 6 x 38 = 228. FStepY must not be 0.
    FYScaleHeight = RoundUp((FMaxY - FMinY) / FStepY * FStepYHeight);
}

void TTarvoCategoryXValueYGraph::DrawValueAxis(const QString& Format)
{
    // Columns 0 and 1 must already be laid out, otherwise YAxisPosition raises.
    DrawYAxis(PlotLeft(), CheckedSub(PlotLeft(), YAxisPosition(0)), FMaxY, FMinY, FStepY,
        CheckedSub(PlotLeft(), YAxisPosition(1)), PlotBottom(), PlotTop(), Format);
}

void TTarvoCategoryXValueYGraph::DrawGraphTitle(int32_t Y, const QString& Text)
{
    TextOutCentredX(Text, PlotLeft(), PlotRight(), CheckedAdd(FOffsetY, Y));
}

void TTarvoCategoryXValueYGraph::DrawValueTitle(int32_t X, const QString& Text)
{
    TextOutRotatedCentredY(Text, CheckedAdd(FOffsetX, X), YPixel(FMaxY), YPixel(FMinY));
}

void TTarvoCategoryXValueYGraph::DrawWatermark()
{
    // The size tests also keep the divisions below from dividing by zero.
    if (FScale == 1 || !FWatermark || FWatermark->width() == 0 || FWatermark->height() == 0)
        return;
    const int32_t tileWidth = FWatermark->width();
    const int32_t tileHeight = FWatermark->height();
    const int32_t columns = GetWidth() / tileWidth;
    const int32_t rows = GetHeight() / tileHeight;
    for (int32_t c = 0; c < columns; ++c)
        for (int32_t r = 0; r < rows; ++r)
            StretchDrawBitmap(Canvas().Painter(),
                QRect(CheckedAdd(FOffsetX, CheckedMul(c, tileWidth)),
                    CheckedAdd(FOffsetY, CheckedMul(r, tileHeight)), tileWidth, tileHeight),
                *FWatermark, SRCAND);
}

void TStandardYRange::Include(Extended value)
{
    FMin = std::min(FMin, value);
    FMax = std::max(FMax, value);
}

void TStandardYRange::Finish(Extended StepY, Extended& Min, Extended& Max) const
{
    // The starting values 10000 and 0 stand for no value included.
    Min = FMin == 10000 ? 0 : FMin;
    Max = FMax == 0 ? 1 : FMax;
    Min = RoundDownToMultiple(Min, StepY);
    Max = RoundUpToMultiple(Max, StepY);
    // With steps of 50, values 320 and 330 round to 300 and 350, and the maximum then becomes 450.
    if (Max - Min < 3 * StepY)
        Max = Min + 3 * StepY;
}
