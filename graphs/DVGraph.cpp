/*
 * Draws the diurnal-variation strip as a line over a window of days, with axes, title and legend.
 * DrawGraph works out yaxis and endy first, because axes, values and legend are placed by them.
 * DrawValues then chooses DVType, which the pen, the day values and the legend text read, so the
 * legend has to come after the values.
 */
#include "graphs/DVGraph.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/CheckedInt.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/report/GraphCanvas.h"
#include "graphs/CanvasSettingsGuard.h"

#include <algorithm>

namespace {

const QString TwentyLabel = QStringLiteral("20%");
const QString FiftyLabel = QStringLiteral("50%");

} // namespace

int32_t TDrawDVGraph::GraphHeight() const
{
    return CheckedAdd(CheckedAdd(static_cast<int32_t>(Trunc(2.5L * TwentyPcntHeight)), FontHeight / 2), 2);
}

int32_t TDrawDVGraph::YPosOfPercent(double x) const
{
    // With TwentyPcntHeight 40, FontHeight 16 and YOffset 0 the strip is 110 high: 0 % lies at
    // 110, 20 % at 70 and 50 % at 10. The 10 pixels left on top make room for the upper half of
    // the 50 % label.
    return static_cast<int32_t>(Round(GraphHeight() + YOffset - x * 2.5L * TwentyPcntHeight / 50));
}

float TDrawDVGraph::DVOfDay(int index) const
{
    const TDVTypes dv = Data->GetPefsDV(index);
    if (DVType == 0)
        return dv.P;
    if (DVType == 1)
        return dv.WR;
    return 0;
}

int TDrawDVGraph::ReadingCountOfDay(int index) const
{
    return Data->AverageDay().getByIndex(index).PEF().Count();
}

void TDrawDVGraph::DrawGraph()
{
    yaxis = CheckedAdd(XOffset, YAxisXPosition);
    endy = CheckedAdd(yaxis, CheckedMul(DayWidth, DaysToDraw));
    DrawAxes();
    DrawAxisTitle();
    DrawValues();
    DrawLegend();
}

void TDrawDVGraph::DrawAxes()
{
    TGraphCanvas& canvas = *GraphCanvas;
    canvas.MoveTo(yaxis, YPosOfPercent(0));
    canvas.LineTo(yaxis, YPosOfPercent(50));
    canvas.MoveTo(endy, YPosOfPercent(0));
    canvas.LineTo(endy, YPosOfPercent(50));
    for (const auto& [percent, label] : {std::pair{20, TwentyLabel}, std::pair{50, FiftyLabel}}) {
        const int32_t y = YPosOfPercent(percent);
        canvas.MoveTo(yaxis - AvFontWidth, y);
        canvas.LineTo(endy, y);
        canvas.TextOut(
            yaxis - AvFontWidth - canvas.TextWidth(label), y - canvas.TextHeight(label) / 2, label);
    }
}

void TDrawDVGraph::DrawAxisTitle()
{
    TGraphCanvas& canvas = *GraphCanvas;
    const QString title = QStringLiteral("D.V.");
    const int32_t lower = YPosOfPercent(0);
    const int32_t span = lower - YPosOfPercent(50);
    // Rotated text starts at its lower end: a title 30 long on a span of 100 starts 35 above the
    // base.
    canvas.TextOutRotated90(FontHeight / 2, lower - (span - canvas.TextWidth(title)) / 2, title);
}

void TDrawDVGraph::SetDVPen()
{
    QPen pen(Qt::black);
    if (DVType == 1) {
        pen.setStyle(Qt::DotLine);
        pen.setWidth(1);
    } else {
        pen.setStyle(Qt::SolidLine);
        // The width follows the text size, so a font height of 30 gives 2.
        pen.setWidth(static_cast<int>(Round(FontHeight / 15.0L)));
    }
    GraphCanvas->SetPen(pen);
}

void TDrawDVGraph::DrawValues()
{
    DVType = Data->PseudoDays().Predicted() <= 0 ? 1 : 0;
    TGraphCanvas& canvas = *GraphCanvas;
    const TCanvasSettingsGuard state(canvas);
    SetDVPen();
    // The corners of a QRect are inclusive, so the -1 keeps the clip short of the right axis and
    // the base line.
    const TGraphCanvasClip clip(
        canvas, QRect(QPoint(yaxis, YPosOfPercent(50)), QPoint(endy - 1, YPosOfPercent(0) - 1)));
    // Ends at the window or at the data, whichever is first: 14 days from day 10 with 20 days of
    // data end at day 19.
    const int last = std::min(FirstDayIndex + DaysToDraw - 1, Data->AverageDay().Count() - 1);
    const auto gap = [this](int day) { return ReadingCountOfDay(day) < 2; };
    for (int day = FirstDayIndex; day <= last; ++day) {
        if (gap(day))
            continue;
        const int32_t x = yaxis + DayWidth / 2 + (day - FirstDayIndex) * DayWidth;
        const int32_t y = YPosOfPercent(DVOfDay(day));
        // The window edges count as gaps. They are tested first, so gap is not asked about a day
        // before the window or past the last one.
        const bool gapBefore = day == FirstDayIndex || gap(day - 1);
        const bool gapAfter = day == last || gap(day + 1);
        if (gapBefore && gapAfter) {
            // Adding the full DayWidth after subtracting its half keeps odd widths whole: 7 gives
            // x - 3 to x + 4.
            canvas.MoveTo(x - DayWidth / 2, y);
            canvas.LineTo(x - DayWidth / 2 + DayWidth, y);
        } else if (gapBefore) {
            canvas.MoveTo(x, y);
        } else {
            canvas.LineTo(x, y);
        }
    }
}

void TDrawDVGraph::DrawLegend()
{
    if (!ShowLegend)
        return;
    TGraphCanvas& canvas = *GraphCanvas;
    const TCanvasSettingsGuard state(canvas);
    SetDVPen();
    const int32_t top = YPosOfPercent(50);
    canvas.MoveTo(endy + 5, top + FontHeight / 2);
    canvas.LineTo(endy + DayWidth + 5, top + FontHeight / 2);
    canvas.SetBackgroundMode(false);
    canvas.TextOut(endy + DayWidth + 6, top,
        DVType == 1 ? QStringLiteral("By Whole Record Mean") : QStringLiteral("By Predicted"));
}
