/*
 * Draws everything around the plotted days, stacked downwards from FYOffset: the strip takes
 * FDVGraphHeight, the value scale FYScaleHeight, and the rows of the date scale follow, with the
 * legend to the right of the days. Positions are not passed between the parts. Each works them out
 * again from the same layout fields, so the layout must be calculated and a canvas bound before a
 * drawing call. ColumnLeft places the axis border, the date columns and the legend alike, which
 * keeps them aligned. The axis, date scale and legend hold a settings guard while they draw,
 * whereas DrawDVStrip leaves its font and background mode to whatever is drawn next.
 */
#include "graphs/MaxMinMeanGraph.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/CanvasHelpers.h"
#include "foundation/core/CheckedInt.h"
#include "foundation/core/DateRoutines.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/report/GraphCanvas.h"
#include "graphs/CanvasSettingsGuard.h"
#include "graphs/ShiftBackground.h"
#include "record/CustomTimeline.h"
#include "record/GraphPens.h"
#include "record/SpirometryRecord.h"
#include "record/TimelineTexts.h"

#include <QImage>

// The axes, the diurnal-variation strip, the date scale with its rows, the
// legend and the half-scale watermark.

void TDrawMaxMinMeanGraph::DrawDVStrip()
{
    // The strip's drawer is a member that keeps its fields between calls, so the layout is handed
    // over again each time; a field missed here would keep the value of an earlier drawing.
    FDrawDVGraph.FirstDayIndex = FFirstDayIndex;
    FDrawDVGraph.DaysToDraw = FDaysDisplayed;
    FDrawDVGraph.XOffset = 0;
    FDrawDVGraph.YOffset = FYOffset - 1;
    FDrawDVGraph.YAxisXPosition = FYScaleWidth;
    FDrawDVGraph.Data = FDataToUse;
    FDrawDVGraph.GraphCanvas = &GraphCanvas();
    FDrawDVGraph.DayWidth = FHalfCM;
    // The value axis below also advances by FOneCM per label, so 20 percent in the strip is as
    // high as one step of that axis.
    FDrawDVGraph.TwentyPcntHeight = FOneCM;
    FDrawDVGraph.FontHeight = FFontHeight;
    FDrawDVGraph.AvFontWidth = FAvFontWidth;
    FDrawDVGraph.ShowLegend = FShowLegend;
    ResetPen();
    SetAxisFont();
    GraphCanvas().SetBackgroundMode(false);
    FDrawDVGraph.DrawGraph();
    // There is no guard here, so the axis font stays chosen and the pen and brush end up reset.
    // DrawGraphOverPlot sets up the same state before it draws the date scale alone, so a change
    // to this ending has to be made there too.
    ResetPen();
    ResetBrush();
}

void TDrawMaxMinMeanGraph::DrawYAxis()
{
    TGraphCanvas& canvas = GraphCanvas();
    const TCanvasSettingsGuard state(canvas);
    ResetPen();
    SetAxisFont();
    canvas.SetBackgroundMode(false);
    const int32_t top = CheckedAdd(FYOffset, FDVGraphHeight);
    const int32_t bottom = CheckedAdd(top, FYScaleHeight);
    // The column after the last displayed day begins where that day ends, which puts the border on
    // the day's right side.
    const int32_t right = ColumnLeft(LastDisplayedDay() + 1);
    canvas.MoveTo(FYScaleWidth, top);
    canvas.LineTo(FYScaleWidth, bottom);
    canvas.MoveTo(right, top);
    canvas.LineTo(right, bottom);
    canvas.MoveTo(FYScaleWidth, top);
    canvas.LineTo(right, top);
    const TDemographicReadOnly& header = FPatient->Demographic();
    int32_t y = top;
    // Labels run from the top value down, one per FOneCM. Half a step of tolerance keeps the
    // lowest label even if repeated subtraction ends slightly below FMinPef: from 600 to 300 in
    // steps of 50 the last label is 300, since 250 is below 275. FRoundTo must be above zero for
    // the value to fall at all.
    for (Extended value = FMaxPef; value >= FMinPef - FRoundTo / 2; value -= FRoundTo) {
        canvas.MoveTo(FYScaleWidth - FAvFontWidth, y);
        canvas.LineTo(FYScaleWidth, y);
        const QString label = header.FormatForReadingType(static_cast<float>(value));
        // The tick takes one average character width left of the axis; the label ends two widths
        // left of it, which keeps a gap between them.
        canvas.TextOut(FYScaleWidth - 2 * FAvFontWidth - canvas.TextWidth(label),
            y - canvas.TextHeight(label) / 2, label);
        y = CheckedAdd(y, FOneCM);
    }
    const QString title = header.ReadingTypeTitle();
    const int32_t length = canvas.TextWidth(title);
    // The rotated title runs upwards from its start. With top 100, bottom 500 and a length of 100
    // it starts at 350 and ends at 250, centred on 300. A title too long for the scale ends at the
    // top instead and runs past the bottom.
    const int32_t start = length < FYScaleHeight ? bottom - (FYScaleHeight - length) / 2 : top + length;
    canvas.TextOutRotated90(FFontHeight / 2, start, title);
}

void TDrawMaxMinMeanGraph::DrawXScale()
{
    TGraphCanvas& canvas = GraphCanvas();
    const TCanvasSettingsGuard state(canvas);
    ResetPen();
    canvas.SetBrush(QBrush(Qt::NoBrush));
    SetAxisFont();
    // The lines between the rows, r[0] being unused. Below r[1] to r[7] lie, in turn, the weekday,
    // the start date, the end date, the month, the number of readings, the work hours and the
    // marks; r[8] closes the table. With a font height of 12 the rows are 14 apart, so r[1] = 500
    // gives r[7] = 584.
    int32_t r[9];
    r[1] = CheckedAdd(CheckedAdd(FYOffset, FDVGraphHeight), FYScaleHeight);
    for (int i = 2; i <= 7; ++i)
        r[i] = CheckedAdd(r[i - 1], FFontHeight + 2);
    // The marks row holds two lines of the additional font, hence the double height.
    r[8] = CheckedAdd(r[7], 2 * FAdditionalFontHeight + 3);

    // The index names the line under the row, because the text's bottom edge rests on that line.
    const auto label = [&](const QString& text, int lower) {
        canvas.TextOut(0, r[lower] - canvas.TextHeight(text), text);
        canvas.MoveTo(0, r[lower]);
        canvas.LineTo(FYScaleWidth, r[lower]);
    };
    label(QStringLiteral("Date"), 3);
    label(QStringLiteral("Readings"), 6);
    label(QStringLiteral("Work Hours"), 7);
    label(QStringLiteral("Additional"), 8);

    const TPseudoDayListReadOnly& days = FDataToUse->PseudoDays();
    const TAverageEverythingByDayListReadOnly& averages = FDataToUse->AverageDay();
    const int32_t iWidth = canvas.TextWidth(QStringLiteral("i"));
    int32_t monthPosition = FYScaleWidth;
    // No month or year is -1, so the first column drawn opens with a month caption.
    int lastMonth = -1;
    int lastYear = -1;
    int32_t columnLeft = FYScaleWidth;
    // At this test columnLeft is the right edge of the previous column. Allowing one more column
    // width beyond the extent keeps a column that is cut by the edge: with an extent of 400 and
    // columns of 20, one starting at 410 is still drawn and one at 420 is not.
    for (int day = FFirstDayIndex; day < days.Count() && columnLeft < FXExtent + FHalfCM; ++day) {
        columnLeft = ColumnLeft(day);
        const int32_t columnRight = CheckedAdd(columnLeft, FHalfCM);
        const TPseudoDayReadOnly& pseudoDay = days.getPseudoDayReadOnly(day);
        const int32_t textX = columnLeft + 2;

        canvas.TextOut(textX, r[1] + 1, FormatDateTime(QStringLiteral("ddd"), pseudoDay.StartDT()).left(1));
        canvas.TextOut(textX, r[2] + 1, FormatDateTime(QStringLiteral("dd"), pseudoDay.StartDT()));
        canvas.TextOut(textX, r[3] + 1, FormatDateTime(QStringLiteral("dd"), pseudoDay.EndDT()));

        int year = 0;
        int month = 0;
        int dayOfMonth = 0;
        DecodeDate(pseudoDay.StartDT(), year, month, dayOfMonth);
        // The year is compared as well, since a gap in the days could lead from one month to the
        // same month of another year.
        if (month != lastMonth || year != lastYear) {
            // monthPosition is the first x free of the previous caption. A month that begins after
            // only a few days has its line and caption pushed right instead of written over the
            // one before.
            const int32_t x = std::max(monthPosition, columnLeft);
            canvas.MoveTo(x, r[4]);
            canvas.LineTo(x, r[5]);
            const QString text =
                FormatDateTime(day == FFirstDayIndex || year != lastYear ? QStringLiteral("mmmm, yyyy")
                                                                         : QStringLiteral("mmmm"),
                    pseudoDay.StartDT());
            canvas.TextOut(x + iWidth, r[4] + 1, text);
            // One "i" of the added width is the gap before the text, the other the gap after it.
            // With x = 100, an "i" of 3 and a text of 60, the text covers 103 to 163 and the next
            // caption may start at 166.
            monthPosition = CheckedAdd(x, canvas.TextWidth(text + QStringLiteral("ii")));
            lastMonth = month;
            lastYear = year;
        }

        canvas.TextOut(
            textX, r[5] + 1, Format(QStringLiteral("%d"), {averages.getByIndex(day).PEF().Count()}));
        // A QRect made from two corners includes both, hence the -1 on each: the cell is FHalfCM
        // wide and ends above the line at r[7]. It is filled before the borders are drawn, as the
        // colours would otherwise cover the left one.
        DrawWorkHours(QRect(QPoint(columnLeft, r[6]), QPoint(columnRight - 1, r[7] - 1)), day);
        // The cell borders: the column's left edge over its bar (the month row has none).
        canvas.MoveTo(columnLeft, r[1]);
        canvas.LineTo(columnLeft, r[4]);
        canvas.MoveTo(columnLeft, r[5]);
        canvas.LineTo(columnLeft, r[8]);

        SetAdditionalFont();
        // These letters are explained by the last four rows of DrawLegend, so a new or changed
        // mark needs its row there.
        QString marks;
        if (pseudoDay.AnyMissingWRs())
            marks += u'w';
        if (pseudoDay.Comments().Count() > 0)
            marks += u'c';
        if (pseudoDay.Excluded())
            marks += u'e';
        if (!marks.isEmpty())
            canvas.TextOut(textX, r[7] + 1, marks);
        if (pseudoDay.AnyCreatedWRs())
            canvas.TextOut(textX, r[7] + 1 + FAdditionalFontHeight, QStringLiteral("W"));
        // Without this the next column's dates and counts would be written in the additional font.
        SetAxisFont();
        // Carries the right edge to the loop's test and, after the last day, to the closing lines
        // below.
        columnLeft = columnRight;
    }
    // The right edge of the last column and the rows' lines across the columns.
    canvas.MoveTo(columnLeft, r[1]);
    canvas.LineTo(columnLeft, r[4]);
    canvas.MoveTo(columnLeft, r[5]);
    canvas.LineTo(columnLeft, r[8]);
    for (int row = 1; row <= 8; ++row) {
        canvas.MoveTo(FYScaleWidth, r[row]);
        canvas.LineTo(columnLeft, r[row]);
    }
    // The month row is closed only if the last caption ends before the table's edge; otherwise the
    // line would run through the text.
    if (monthPosition < columnLeft) {
        canvas.MoveTo(columnLeft, r[4]);
        canvas.LineTo(columnLeft, r[5]);
    }
}

void TDrawMaxMinMeanGraph::DrawWorkHours(const QRect& cell, int day)
{
    TGraphCanvas& canvas = GraphCanvas();
    const TCanvasSettingsGuard state(canvas);
    const TWorkExposureLengthListReadOnly& exposures =
        FDataToUse->AverageDay().getByIndex(day).WorkExposures();
    const int32_t left = cell.left();
    // One past the last pixel, unlike QRect::right(), so that right - x below is the full
    // remaining width.
    const int32_t right = cell.left() + cell.width();
    if (exposures.Count() > 0) {
        const TWorkExposureListReadOnly& kinds =
            FData->Interpreter().InterpretationReadOnly().WorkExposures();
        const TDateTime total = exposures.TotalTimeWorked();
        const int32_t width = cell.width();
        int32_t x = left;
        const QBrush current = canvas.Brush();
        for (int i = 0; i < exposures.Count(); ++i) {
            const TWorkExposureLength& exposure = exposures.getByIndex(i);
            int32_t w = 0;
            // The last exposure takes what is left, so rounding leaves no gap at the right. In a
            // cell 20 wide, 2 and 6 hours give Round(2 * 19 / 8) = 5 and then 15. With no time
            // recorded at all the shares are equal instead of dividing by zero: three exposures
            // get 6, 6 and 8.
            if (i == exposures.Count() - 1)
                w = right - x;
            else if (total > 0)
                w = static_cast<int32_t>(Round(exposure.TimeWorked() * (width - 1) / total));
            else
                w = (width - 1) / exposures.Count();
            const int index = exposure.ExposureIndex();
            // An exposure whose index is not in the interpretation's list is painted with the
            // brush found on entry, saved before the loop because each pass replaces it.
            canvas.SetBrush(index >= 0 && index < kinds.Count()
                    ? QBrush(bgrToQColor(kinds.getWorkExposureReadOnly(index).Colour()))
                    : current);
            canvas.FillRect(QRect(x, cell.top(), w, cell.height()));
            x = CheckedAdd(x, w);
        }
        canvas.SetBrush(QBrush(Qt::NoBrush));
        canvas.TextOut(left + 1, cell.top() + 1, Format(QStringLiteral("%d"), {HoursSinceDayZero(total)}));
    }
}

int32_t TDrawMaxMinMeanGraph::LegendX() const
{
    // Measured from the end of the days and not from the canvas edge, so the legend moves with the
    // columns.
    return CheckedAdd(ColumnLeft(DayCount()), 5);
}

int32_t TDrawMaxMinMeanGraph::LegendRowTop(int row) const
{
    // Rows follow each other without a gap, starting half a box below the top of the value scale.
    // With that top at 100 and a box of 20, row 0 starts at 110 and row 3 at 170.
    return CheckedAdd(CheckedAdd(CheckedAdd(FYOffset, FDVGraphHeight), FLegendBoxSize / 2),
        CheckedMul(row, FLegendBoxSize));
}

void TDrawMaxMinMeanGraph::DrawLegendText(int row, int32_t x, const QString& text)
{
    TGraphCanvas& canvas = GraphCanvas();
    canvas.SetBackgroundMode(false);
    // Writes in whatever font is current, so the caller chooses it first; the text is centred on
    // the height of the row's box.
    canvas.TextOut(x, LegendRowTop(row) + FLegendBoxSize / 2 - canvas.TextHeight(text) / 2, text);
}

void TDrawMaxMinMeanGraph::DrawLegendRow(int row, const QString& text)
{
    SetAxisFont();
    DrawLegendText(row, LegendX() + FLegendBoxSize + FLegendBoxSize / 2, text);
}

void TDrawMaxMinMeanGraph::DrawLegendLine(int row, const QPen& pen, bool endCircles, bool middleCircle)
{
    TGraphCanvas& canvas = GraphCanvas();
    const TCanvasSettingsGuard state(canvas);
    canvas.SetPen(pen);
    const int32_t x = LegendX();
    const int32_t y = LegendRowTop(row) + FLegendBoxSize / 2;
    canvas.MoveTo(x, y);
    canvas.LineTo(x + FLegendBoxSize, y);
    // The circles come after the line so that their white filling covers it.
    canvas.SetBrush(QBrush(Qt::white));
    if (endCircles) {
        DrawCircle(x, y);
        DrawCircle(x + FLegendBoxSize, y);
    }
    if (middleCircle)
        DrawCircle(x + FLegendBoxSize / 2, y);
}

void TDrawMaxMinMeanGraph::DrawLegendBox(int row, TarvoShiftType shift)
{
    TGraphCanvas& canvas = GraphCanvas();
    const TCanvasSettingsGuard state(canvas);
    const int32_t x = LegendX();
    const int32_t y = LegendRowTop(row);
    ResetPen();
    ResetBrush();
    canvas.Rectangle(x, y, x + FLegendBoxSize, y + FLegendBoxSize);
    // Inset by one pixel on each side to leave the outline just drawn visible.
    FillShiftBackground(QRect(x + 1, y + 1, FLegendBoxSize - 2, FLegendBoxSize - 2), shift);
}

void TDrawMaxMinMeanGraph::DrawLegend()
{
    // The legend is left out when its left edge lies beyond the drawing's extent.
    if (!FShowLegend || LegendX() > FXExtent)
        return;
    TGraphCanvas& canvas = GraphCanvas();
    const TCanvasSettingsGuard state(canvas);
    int row = 0;
    // Each entry draws its symbol before its text, because the text call is the one that advances
    // row. The other way round, the symbol would land one row too low.
    const auto aggregate = [&](TAggregateType kind, const QString& text) {
        QPen pen(Qt::black);
        SetAggregatePen(kind, pen);
        DrawLegendLine(row, pen, false, false);
        DrawLegendRow(row++, text);
    };
    aggregate(atMax, QStringLiteral("Daily Max"));
    aggregate(atMean, QStringLiteral("Daily Mean"));
    aggregate(atMin, QStringLiteral("Daily Min"));
    const TCustomTimelineListReadOnly& timelines = FPatient->Demographic().CustomTimelinesReadOnly();
    // Each custom timeline adds a row and moves the rest down: without timelines the legend has 16
    // rows, with two it has 18.
    for (int t = 0; t < timelines.Count(); ++t) {
        const TCustomTimelineReadOnly& timeline = timelines.getCustomTimelineReadOnly(t);
        DrawLegendLine(row, QPen(bgrToQColor(timeline.Colour()), 1, Qt::SolidLine), false, false);
        DrawLegendRow(row++, timeline.Description());
    }
    DrawLegendLine(row, QPen(Qt::black, 1, Qt::SolidLine), true, false);
    DrawLegendRow(row++, QStringLiteral("Tarvo 2b score for period"));
    DrawLegendLine(row, QPen(bgrToQColor(0x0000FF), 1, Qt::SolidLine), true, true);
    DrawLegendRow(row++, QStringLiteral("Infection?"));
    for (TarvoShiftType shift : {osRest, osDay, osAfternoon, osNight, osGenericWork, osBlank}) {
        DrawLegendBox(row, shift);
        DrawLegendRow(row++, ShiftTypeToSentence(shift));
    }
    {
        // The inner scope ends this guard before the text is written, so the missing pen and the
        // exclusion brush do not reach the rows below.
        const TCanvasSettingsGuard box(canvas);
        canvas.SetPen(QPen(Qt::NoPen));
        ApplyExclusionBrush();
        const int32_t y = LegendRowTop(row);
        canvas.Rectangle(LegendX(), y, LegendX() + FLegendBoxSize + 1, y + FLegendBoxSize + 1);
    }
    DrawLegendRow(row++, DayExcludedText);
    const std::pair<QString, QString> letters[] = {
        {QStringLiteral("c"), QStringLiteral("There are comments for day")},
        {QStringLiteral("e"), QStringLiteral("Day is marked for exclusion")},
        {QStringLiteral("w"), QStringLiteral("Missing waking reading(s)")},
        {QStringLiteral("W"), QStringLiteral("Waking reading(s) Created")},
    };
    for (const auto& [letter, text] : letters) {
        // Chosen anew for each letter, since DrawLegendRow switches to the axis font for the
        // explanation.
        SetAdditionalFont();
        DrawLegendText(row, LegendX(), letter);
        DrawLegendRow(row++, text);
    }
}

void TDrawMaxMinMeanGraph::DrawWatermark()
{
    // Only a scale other than 1 is marked. The exact comparison holds because the scale is
    // assigned as 1.0f or 0.5f, both of which a float stores exactly.
    if (fscale == 1 || !fwatermark || fwatermark->isNull())
        return;
    // SRCAND combines the bitmap with what is already painted: white leaves the graph as it is and
    // darker pixels darken it. It therefore has to come after the parts it should mark.
    StretchDrawBitmap(
        GraphCanvas().Painter(), QRect(0, FYOffset, RequiredWidth(), RequiredHeight()), *fwatermark, SRCAND);
}
