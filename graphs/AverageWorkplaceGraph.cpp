/*
 * Draws the daily means of one workplace measure, with their limits, as a column chart above a
 * table. Measure scans the days once to find the first and last with enough workers and the value
 * range, then derives font, margins and row positions from the canvas. Draw depends on those
 * fields, so it has to follow Measure. The private drawing methods walk from FFirstIndex to
 * FLastIndex and subtract FFirstIndex to turn a day into a column. Values are multiplied by
 * ValUnitMult before they become pixels, matching the scale.
 */
#include "graphs/AverageWorkplaceGraph.h"

#include "analysis/AverageWorkplace.h"
#include "foundation/core/CheckedInt.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/core/NumericRoutines.h"
#include "foundation/report/GraphCanvas.h"
#include "graphs/GraphFontFitting.h"
#include "record/GraphPens.h"

#include <algorithm>
#include <cmath>

namespace {

// Blue is in the high byte and red in the low one, as bgrToQColor takes them: 0x6666FF is red 255,
// green 102, blue 102.
constexpr int32_t BelowNormalColour = 0x6666FF;
constexpr int32_t AboveNormalColour = 0x669966;
// Must equal the size of FRowBottoms, which DrawTable indexes up to TableRows - 1.
constexpr int TableRows = 5;

} // namespace

// The bounds are tested before the value is read, so callers may ask about day - 1 or day + 1; a
// day outside the measure counts as a gap.
bool TAverageWorkplaceGraph::EnoughWorkers(int32_t day) const
{
    const TAverageWorkplaceMeasure& measure = FWorkplace->Measure();
    return day >= 0 && day < measure.Count()
        && measure.getValue(day).Count() >= FWorkplace->MinWorkersPerAggregateDay();
}

void TAverageWorkplaceGraph::Measure()
{
    TTarvoCategoryXValueYGraph::Measure();
    const TAverageWorkplaceMeasure& measure = FWorkplace->Measure();
    TGraphCanvas& canvas = Canvas();
    FStepY = measure.OneY();
    // With no qualifying day these values give -2 - (-1) + 1 = 0 categories and a plot of zero
    // width, and loops from first to last do not run.
    FFirstIndex = -1;
    FLastIndex = -2;
    // Start values outside the expected data, so that the first qualifying day replaces both.
    Extended minY = 1000000;
    Extended maxY = -1000000;
    for (int32_t day = 0; day < measure.Count(); ++day) {
        if (!EnoughWorkers(day))
            continue;
        if (FFirstIndex < 0)
            FFirstIndex = day;
        FLastIndex = day;
        // The limits, not the means, set the range, so both limit lines fit in the plot.
        minY = std::min(minY, measure.getValue(day).getValue(atL95CISDN) * measure.ValUnitMult());
        maxY = std::max(maxY, measure.getValue(day).getValue(atU95CISDN) * measure.ValUnitMult());
    }
    FMinY = RoundDownToMultiple(minY, FStepY);
    FMaxY = RoundUpToMultiple(maxY, FStepY);
    // Keeps the scale at least three major steps high: with a step of 5, a range of 10 to 20
    // becomes 10 to 25.
    if (FMaxY - FMinY < 3 * FStepY)
        FMaxY = FMinY + 3 * FStepY;

    FCategoryWidth = PixelsPerCentimetreX() / 2;
    // Both end days count, so days 4 to 10 give 7 columns, including those between them without
    // enough workers.
    FNumCategories = CheckedAdd(CheckedSub(FLastIndex, FFirstIndex), 1);
    FXScaleWidth = CheckedMul(FNumCategories, FCategoryWidth);
    // The font has to be fitted before the text heights and widths below are taken, since they all
    // depend on its size.
    FitCanvasFontToWidth(
        canvas, QStringLiteral("00"), static_cast<int32_t>(std::trunc(0.9 * FCategoryWidth)));
    FFontHeight = CheckedAdd(canvas.TextHeight(QStringLiteral("0")), 1);
    FXSmallGap = std::max(1, static_cast<int32_t>(std::trunc(0.05 * FCategoryWidth)));
    FStepYHeight = PixelsPerCentimetreY();
    const int32_t h = FFontHeight / 2;
    SetYAxisColumns(h, h, QStringLiteral("-100%"));
    AddYAxisColumns(h, 1);
    // The left margin doubles as the label column of the table, so it is as wide as the longest
    // row label.
    FYScaleWidth = canvas.TextWidth(QStringLiteral("Hours Exposed: "));
    SetPlotHeightFromRange();
    FYSmallGap = std::max(1, static_cast<int32_t>(std::trunc(0.05 * FFontHeight)));
    int32_t bottom = 0;
    // Each row holds one line of text and a gap: a font height of 12 and a gap of 1 give bottoms
    // at 13, 26, 39, 52 and 65.
    for (int32_t& rowBottom : FRowBottoms) {
        bottom = CheckedAdd(bottom, CheckedAdd(FFontHeight, FYSmallGap));
        rowBottom = bottom;
    }
    FXScaleHeight = CheckedAdd(CheckedAdd(bottom, h), FFontHeight);
    // No title; half a line above the plot keeps the top value label, which
    // is centred on the plot's top edge, inside the picture.
    FTitleHeight = h;
}

void TAverageWorkplaceGraph::Draw()
{
    if (FWorkplace->Measure().Count() == 0 || FFirstIndex < 0)
        return;
    // The filled columns span the whole plot height, so they come first; drawn later they would
    // cover the lines.
    DrawOutlyingDays();
    DrawLimitLine(atL95CISDN);
    DrawLimitLine(atU95CISDN);
    DrawMeanLine();
    DrawTable();
    DrawValueAxis(FWorkplace->Measure().ValFmt());
    DrawValueTitle(0, FWorkplace->Measure().YTitle());
}

void TAverageWorkplaceGraph::DrawOutlyingDays()
{
    const TAverageWorkplaceMeasure& measure = FWorkplace->Measure();
    TGraphCanvas& canvas = Canvas();
    const TGraphCanvasStateGuard guard(canvas);
    canvas.SetBackgroundMode(false);
    for (int32_t day = FFirstIndex; day <= FLastIndex; ++day) {
        if (!EnoughWorkers(day))
            continue;
        const Extended mean = measure.getValue(day).Mean();
        int32_t colour;
        // Neither side is multiplied by ValUnitMult here, unlike the plotted values; scaling only
        // one would falsify the comparison. A mean exactly on a limit counts as normal.
        if (mean < measure.MeanValues().Lower95SDNormal())
            colour = BelowNormalColour;
        else if (mean > measure.MeanValues().Upper95SDNormal())
            colour = AboveNormalColour;
        else
            continue;
        const int32_t column = day - FFirstIndex;
        // The outline takes the fill colour too, so neighbouring shaded days merge without
        // borders.
        QPen pen = canvas.Pen();
        pen.setColor(bgrToQColor(colour));
        canvas.SetPen(pen);
        canvas.SetBrush(QBrush(bgrToQColor(colour), Qt::SolidPattern));
        canvas.Rectangle(CategoryLeft(column), PlotTop(), CategoryRight(column), PlotBottom());
    }
}

void TAverageWorkplaceGraph::DrawLimitLine(TAggregateType limit)
{
    const TAverageWorkplaceMeasure& measure = FWorkplace->Measure();
    TGraphCanvas& canvas = Canvas();
    const TGraphCanvasStateGuard guard(canvas);
    QPen pen = canvas.Pen();
    SetAggregatePen(limit, pen);
    canvas.SetPen(pen);
    canvas.SetBackgroundMode(false);
    for (int32_t day = FFirstIndex; day <= FLastIndex; ++day) {
        if (!EnoughWorkers(day))
            continue;
        const int32_t column = day - FFirstIndex;
        const int32_t y = YPixel(measure.getValue(day).getValue(limit) * measure.ValUnitMult());
        // The line joins column middles and breaks at gaps. With enough workers on days 3, 4 and 6
        // only, day 3 moves the pen, day 4 draws to it, and day 6, having no neighbour, becomes a
        // dash across its column.
        const bool previousMissing = day == 0 || !EnoughWorkers(day - 1);
        const bool nextMissing = day == FLastIndex || !EnoughWorkers(day + 1);
        if (previousMissing && nextMissing) {
            canvas.MoveTo(CategoryLeft(column), y);
            canvas.LineTo(CategoryRight(column), y);
        } else if (previousMissing) {
            canvas.MoveTo(CategoryMiddle(column), y);
        } else {
            canvas.LineTo(CategoryMiddle(column), y);
        }
    }
}

void TAverageWorkplaceGraph::DrawMeanLine()
{
    const TAverageWorkplaceMeasure& measure = FWorkplace->Measure();
    TGraphCanvas& canvas = Canvas();
    const TGraphCanvasStateGuard guard(canvas);
    QPen pen = canvas.Pen();
    SetAggregatePen(atMean, pen);
    canvas.SetPen(pen);
    for (int32_t day = FFirstIndex; day <= FLastIndex; ++day) {
        if (!EnoughWorkers(day))
            continue;
        const int32_t column = day - FFirstIndex;
        const int32_t y = YPixel(measure.getValue(day).Mean() * measure.ValUnitMult());
        // After a neighbouring day the pen rests on this column's left edge at the old height, so
        // LineTo draws the vertical part of the step. After a gap MoveTo leaves the space empty.
        if (day == FFirstIndex || !EnoughWorkers(day - 1))
            canvas.MoveTo(CategoryLeft(column), y);
        else
            canvas.LineTo(CategoryLeft(column), y);
        canvas.LineTo(CategoryRight(column), y);
    }
}

void TAverageWorkplaceGraph::DrawTable()
{
    const TAverageWorkplaceMeasure& measure = FWorkplace->Measure();
    TGraphCanvas& canvas = Canvas();
    const TGraphCanvasStateGuard guard(canvas);
    canvas.SetBackgroundMode(false);
    const int32_t a = PlotBottom();
    const int32_t g = FYSmallGap;
    const int32_t gx = FXSmallGap;
    // row(r) is the bottom of table row r and row(-1) the bottom of the plot, so the text of row r
    // starts at row(r - 1) plus the gap.
    const auto row = [&](int r) { return r < 0 ? a : CheckedAdd(a, FRowBottoms[r]); };

    int lastMonth = -1;
    int lastYear = -1;
    int32_t monthEnd = PlotLeft();
    for (int32_t day = FFirstIndex; day <= FLastIndex; ++day) {
        const int32_t column = day - FFirstIndex;
        const int32_t l = CategoryLeft(column);
        const int32_t r = CategoryRight(column);
        const TDateTime date = CheckedAdd(FWorkplace->iStartDate(), day);
        int year = 0;
        int month = 0;
        int dayOfMonth = 0;
        DecodeDate(date, year, month, dayOfMonth);
        canvas.TextOut(
            CheckedAdd(l, gx), CheckedAdd(row(-1), g), FormatDateTime(QStringLiteral("ddd"), date).left(1));
        canvas.TextOut(
            CheckedAdd(l, gx), CheckedAdd(row(0), g), Format(QStringLiteral("%.0d"), {dayOfMonth}));
        // The start values of -1 match no date, so the first column always gets a label with its
        // year; later labels name the year only when it changes.
        if (month != lastMonth || year != lastYear) {
            const QString label = FormatDateTime(
                year != lastYear ? QStringLiteral("mmmm, yyyy") : QStringLiteral("mmmm"), date);
            // A month with few columns can be narrower than its name. The next label and its
            // separator then move right: a column at 200 after a label ending at 215 starts at
            // 215.
            const int32_t start = std::max(l, monthEnd);
            canvas.MoveTo(start, row(1));
            canvas.LineTo(start, row(2));
            canvas.TextOut(CheckedAdd(start, gx), CheckedAdd(row(1), g), label);
            monthEnd = CheckedAdd(CheckedAdd(start, canvas.TextWidth(label)), 2 * gx);
            lastMonth = month;
            lastYear = year;
        }
        canvas.TextOut(CheckedAdd(l, gx), CheckedAdd(row(2), g),
            Format(QStringLiteral("%.0d"), {measure.getValue(day).Count()}));
        canvas.TextOut(CheckedAdd(l, gx), CheckedAdd(row(3), g),
            Format(QStringLiteral("%.0f"), {measure.getExposure(day).Mean()}));
        // The column lines leave out the month row, between row(1) and row(2), so that a month
        // name can run across several columns.
        canvas.MoveTo(r, a);
        canvas.LineTo(r, row(1));
        canvas.MoveTo(r, row(2));
        canvas.LineTo(r, row(4));
    }
    for (int r = -1; r < TableRows; ++r) {
        canvas.MoveTo(PlotLeft(), row(r));
        canvas.LineTo(PlotRight(), row(r));
    }
    canvas.MoveTo(PlotLeft(), a);
    canvas.LineTo(PlotLeft(), row(4));
    const int32_t labelX = CheckedAdd(FOffsetX, gx);
    const int32_t scaleRight = CheckedAdd(FOffsetX, FYScaleWidth);
    canvas.TextOut(labelX, CheckedAdd(row(1), g), QStringLiteral("Date:"));
    canvas.TextOut(labelX, CheckedAdd(row(2), g), QStringLiteral("Workers:"));
    canvas.TextOut(labelX, CheckedAdd(row(3), g), QStringLiteral("Hours Exposed:"));
    // Only the month, workers and hours rows have labels, so the lines in the margin begin at the
    // bottom of the month row.
    for (int r = 2; r < TableRows; ++r) {
        canvas.MoveTo(FOffsetX, row(r));
        canvas.LineTo(scaleRight, row(r));
    }
}
