/*
 * Plots the flow-volume loops and the volume-time curves of a list of blows. For either kind,
 * setVariables takes the blows and the total size and derives the axis maxima from the data; it
 * has to run before Draw, whose layout uses that size. The common base does the layout and the
 * sequence of painting, while the derived classes supply axis steps, titles and curves. Curve
 * values are scaled to axis units only as they are turned into pixels.
 */
#include "graphs/LungFunctionGraphs.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/NumericRoutines.h"
#include "foundation/report/GraphCanvas.h"
#include "record/SpirometryBlow.h"

#include <QPolygon>

#include <algorithm>

namespace {

const QString ScaleFormat = QStringLiteral("%.0f");
constexpr Extended SecondsPerMinute = 60;

// The largest x and y over one kind of curve of the blows.
template <class Curve>
void CurveMaxima(const TSpirometryBlowListReadOnly& blows, Curve curve, Extended& maxX, Extended& maxY)
{
    // Starting from 0 means that blows without such a curve give maxima of 0, and that negative
    // values never pull a limit below the axis origin.
    maxX = 0;
    maxY = 0;
    for (int i = 0; i < blows.Count(); ++i) {
        if (const TSpirometryGraphReadOnly* graph = curve(blows.getReadOnly(i))) {
            maxX = std::max<Extended>(maxX, graph->MaxX());
            maxY = std::max<Extended>(maxY, graph->MaxY());
        }
    }
}

} // namespace

void TGraphLungFunction::Measure()
{
    // The base measurement comes first, since the margins, rows and columns below are sized from
    // font measures.
    TStandardGraph::Measure();
    FXAxisY = 0;
    FYAxisX = 0;
    FMinX = 0;
    FMinY = 0;
    FTitleHeight = FFontHeight;
    FRightWidth = CheckedMul(2, FFontNumWidth);
    SetXAxisRows(FFontHeight / 2, 0);
    AddXAxisRows(0, 1);
    AddXAxisRow(FFontHeight / 2);
    FXScaleAbsoluteHeight = LastXAxisPosition();
    SetYAxisColumns(FVFontWidth / 2, 0, QStringLiteral("00.00"));
    AddYAxisColumns(0, 1);
    AddYAxisColumn(FFontHeight / 2);
    FYScaleAbsoluteWidth = LastYAxisPosition();
    FXScaleHeight = FXScaleAbsoluteHeight;
    FYScaleWidth = FYScaleAbsoluteWidth;
    // The plot gets what the title, scales and right margin leave over, so these must be settled
    // first: 400 high with a title of 16 and a scale of 40 leaves 344.
    FYScaleHeight = CheckedSub(CheckedSub(TotalHeight, FTitleHeight), FXScaleHeight);
    FXScaleWidth = CheckedSub(CheckedSub(TotalWidth, FYScaleWidth), FRightWidth);
    FitScaleAreasToAxes();
}

void TGraphLungFunction::Draw()
{
    // The canvas defaults precede Measure so that the layout is measured with the settings used
    // for drawing, and the area is cleared before anything is painted on it.
    SetCanvasDefaults();
    Measure();
    ClearGraphArea();
    PrepareData();
    DrawXTitleLine();
    DrawXScale();
    DrawYTitleLine();
    DrawYScale();
    DrawCurves();
}

void TGraphLungFunction::DrawXTitleLine()
{
    DrawXTitleText(CheckedAdd(YPixel(FXAxisY), XAxisPosition(3)));
}

void TGraphLungFunction::DrawXScale()
{
    DrawXAxisAt(XAxisPosition(0), XAxisPosition(1), FStepX, ScaleFormat);
}

void TGraphLungFunction::DrawYTitleLine()
{
    DrawYTitleText(CheckedSub(XPixel(FMinX), YAxisPosition(4)));
}

void TGraphLungFunction::DrawYScale()
{
    DrawYAxisAt(YAxisPosition(0), YAxisPosition(1), FStepY, ScaleFormat);
}

void TGraphLungFunction::DrawCurve(const TSpirometryGraphReadOnly& Curve, Extended XFactor, Extended YFactor)
{
    if (Curve.NumDataPoints() == 0)
        return;
    QPolygon points;
    // The factors bring curve units to axis units: a time of 0.1 minute with an XFactor of 60 is
    // plotted at 6 seconds.
    for (int i = 0; i < Curve.NumDataPoints(); ++i)
        points << QPoint(XPixel(Curve.getDataPointX(i) * XFactor), YPixel(Curve.getDataPointY(i) * YFactor));
    Canvas().Polyline(points);
}

void TGraphFlowVolumeLoop::Measure()
{
    TGraphLungFunction::Measure();
    // These steps match the multiples to which setVariables rounds the maxima, so the axes end on
    // a whole step; change both together.
    FStepX = 1;
    FStepY = 100;
}

void TGraphFlowVolumeLoop::DrawXTitleText(int32_t Y)
{
    DrawXTitle(Y, QStringLiteral("Volume (litres)"));
}

void TGraphFlowVolumeLoop::DrawYTitleText(int32_t X)
{
    DrawYTitle(X, QStringLiteral("Flow (litres / minute)"));
}

void TGraphFlowVolumeLoops::setVariables(
    const TSpirometryBlowListReadOnly* blowlist, int32_t width, int32_t height)
{
    // Only the pointer is kept, so the list must outlive the drawing. A null list leaves both
    // maxima at 0 and draws no curves.
    Blows = blowlist;
    TotalWidth = width;
    TotalHeight = height;
    FMaxX = 0;
    FMaxY = 0;
    if (Blows)
        CurveMaxima(
            *Blows, [](const TSpirometryBlowReadOnly& blow) { return blow.FVLoop(); }, FMaxX, FMaxY);
    // Maxima of 4.3 litres and 530 litres per minute become 5 and 600.
    FMaxX = RoundUpToMultiple(FMaxX, 1);
    FMaxY = RoundUpToMultiple(FMaxY, 100);
}

void TGraphFlowVolumeLoops::DrawCurves()
{
    if (!Blows)
        return;
    for (int i = 0; i < Blows->Count(); ++i)
        if (const TSpirometryGraphReadOnly* curve = Blows->getReadOnly(i).FVLoop())
            DrawCurve(*curve, 1, 1);
}

void TGraphVolumeTime::Measure()
{
    TGraphLungFunction::Measure();
    FStepX = 1;
    FStepY = 1;
}

void TGraphVolumeTime::DrawXTitleText(int32_t Y)
{
    DrawXTitle(Y, QStringLiteral("Time (seconds)"));
}

void TGraphVolumeTime::DrawYTitleText(int32_t X)
{
    DrawYTitle(X, QStringLiteral("Volume (litres)"));
}

void TGraphVolumeTimes::setVariables(
    const TSpirometryBlowListReadOnly* blowlist, int32_t width, int32_t height)
{
    Blows = blowlist;
    TotalWidth = width;
    TotalHeight = height;
    FMaxX = 0;
    FMaxY = 0;
    if (Blows)
        CurveMaxima(
            *Blows, [](const TSpirometryBlowReadOnly& blow) { return blow.VTGraph(); }, FMaxX, FMaxY);
    // The curves hold single-precision minutes; the seconds are taken at the
    // same precision, so that 0.1 minute is 6 seconds and not a hair above.
    FMaxX = RoundUpToMultiple(static_cast<float>(FMaxX * SecondsPerMinute), 1);
    FMaxY = RoundUpToMultiple(FMaxY, 1);
}

void TGraphVolumeTimes::DrawCurves()
{
    if (!Blows)
        return;
    // The time factor must be the one used for FMaxX in setVariables, or the curves would not
    // match the axis.
    for (int i = 0; i < Blows->Count(); ++i)
        if (const TSpirometryGraphReadOnly* curve = Blows->getReadOnly(i).VTGraph())
            DrawCurve(*curve, SecondsPerMinute, 1);
}
