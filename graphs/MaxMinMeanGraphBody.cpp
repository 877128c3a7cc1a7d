/*
 * Paints the plot in layers, from the backgrounds up to the complex scores, at positions taken
 * from the last layout; a canvas must be bound. DrawBody sets the order, while custom timelines
 * are not among its layers and need their own call. The days and their statistics come from
 * FDataToUse, the complexes from FData and the suspect patterns from FSolarData, whose day indexes
 * are first mapped to the drawn days by date. Each layer opens a settings guard before it changes
 * the canvas's pen.
 */
#include "graphs/MaxMinMeanGraph.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/CheckedInt.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/report/GraphCanvas.h"
#include "graphs/CanvasSettingsGuard.h"
#include "graphs/ShiftBackground.h"
#include "record/CustomTimeline.h"
#include "record/GraphPens.h"
#include "record/SpirometryRecord.h"

#include <algorithm>

// The plot: shaded exclusions and shift patterns, the predicted line, the
// daily statistics, suspect patterns and the scores of complexes.

void TDrawMaxMinMeanGraph::DrawBody()
{
    // The layers index the day lists from FFirstDayIndex without testing it, so a start past the
    // last day must stop here. Later layers cover earlier ones.
    if (FFirstDayIndex >= DayCount())
        return;
    DrawBackgrounds();
    DrawPredictedLine();
    DrawDailyMin();
    DrawDailyMax();
    DrawDailyMean();
    DrawSuspectPatterns();
    DrawPeriodScores();
}

void TDrawMaxMinMeanGraph::DrawBackgrounds()
{
    TGraphCanvas& canvas = GraphCanvas();
    const TCanvasSettingsGuard state(canvas);
    canvas.SetPen(QPen(Qt::NoPen));
    const int32_t top = CheckedAdd(FYOffset, FDVGraphHeight);
    const int32_t bottom = CheckedAdd(CheckedAdd(top, FYScaleHeight), 1);
    const TPseudoDayListReadOnly& days = FDataToUse->PseudoDays();
    // Shading follows the settings of FData, since the analysis that supplies the days may have
    // been made with exclusion switched off. Without a displayed day, LastDisplayedDay() would
    // name no valid index.
    if (FData->Interpreter().InterpretationReadOnly().ExcludeRanges() && FDaysDisplayed > 0) {
        const TDateTime shownStart = days.getPseudoDayReadOnly(FFirstDayIndex).StartDT();
        const TDateTime shownEnd = days.getPseudoDayReadOnly(LastDisplayedDay()).EndDT();
        // A filled rectangle without a pen stops a pixel short of its right
        // edge, so the right edge of the days is passed one further on.
        const int32_t rightEdge = CheckedAdd(ColumnLeft(LastDisplayedDay() + 1), 1);
        const TTarvoCommentListReadOnly& comments = FPatient->Comments();
        ApplyExclusionBrush();
        for (int i = 0; i < comments.Count(); ++i) {
            const TTarvoCommentReadOnly& comment = comments.getCommentReadOnly(i);
            if (!comment.ExcludeReadings() || comment.EndDate() < shownStart
                || comment.StartDate() > shownEnd)
                continue;
            // A comment that starts before the shown days gives -1, which the max below turns into
            // the plot's left edge. One that ends after the last analysed day also gives -1 and
            // runs to rightEdge. An end at pixel 138 passes 139, so that 138 is still filled.
            int32_t left = XPosOfDateTime(true, comment.StartDate());
            const int32_t end = XPosOfDateTime(false, comment.EndDate());
            int32_t right = end < 0 ? rightEdge : std::min(CheckedAdd(end, 1), rightEdge);
            left = std::max(left, FYScaleWidth);
            if (right > left)
                canvas.Rectangle(left, top, right, bottom);
        }
    }
    // Drawn after the exclusions, so the shift pattern stays visible on top of the shading. The
    // cells match DayRect but are one pixel taller.
    for (int k = 0; k < FDaysDisplayed; ++k) {
        const QRect cell(CheckedAdd(CheckedAdd(FYScaleWidth, 1), CheckedMul(k, FHalfCM)), top, FHalfCM - 1,
            FYScaleHeight + 1);
        FillShiftBackground(cell, days.getPseudoDayReadOnly(FFirstDayIndex + k).Shift());
    }
}

void TDrawMaxMinMeanGraph::FillShiftBackground(const QRect& cell, TarvoShiftType shift)
{
    const TCanvasSettingsGuard state(GraphCanvas());
    ApplyShiftPen(shift);
    DrawShiftBackground(GraphCanvas(), cell, shift, FHalfCM);
}

// Relies on the canvas keeping its current position from one day to the next, so the callables
// must not move it. A day without a value breaks the line: values on days 0, 1 and 3 give a line
// from 0 to 1 and a dash across column 3. yOf is called just for days where hasValue is true.
template <class HasValue, class YOf> void TDrawMaxMinMeanGraph::DrawDailyLine(HasValue hasValue, YOf yOf)
{
    TGraphCanvas& canvas = GraphCanvas();
    const int last = LastDisplayedDay();
    for (int day = FFirstDayIndex; day <= last; ++day) {
        if (!hasValue(day))
            continue;
        const int32_t left = ColumnLeft(day);
        const int32_t x = CheckedAdd(left, FHalfCM / 2);
        const int32_t y = yOf(day);
        // The first shown day never joins its hidden predecessor, because no position has been set
        // for that day yet.
        const bool before = day > FFirstDayIndex && hasValue(day - 1);
        const bool after = day < last && hasValue(day + 1);
        if (before) {
            canvas.LineTo(x, y);
        } else if (after) {
            canvas.MoveTo(x, y);
        } else {
            canvas.MoveTo(left, y);
            canvas.LineTo(CheckedAdd(left, FHalfCM), y);
        }
    }
}

namespace {

bool HasPef(const TCalculateTarvo2bScore& data, int day)
{
    return data.AverageDay().getByIndex(day).PEF().Count() > 0;
}

} // namespace

void TDrawMaxMinMeanGraph::DrawDailyMin()
{
    const TCanvasSettingsGuard state(GraphCanvas());
    ApplyAggregatePen(atMin);
    GraphCanvas().SetBackgroundMode(false);
    const auto& days = FDataToUse->AverageDay();
    DrawDailyLine([&](int d) { return HasPef(*FDataToUse, d); },
        [&](int d) { return YPosOfVal(days.getByIndex(d).PEF().Min()); });
}

void TDrawMaxMinMeanGraph::DrawDailyMax()
{
    const TCanvasSettingsGuard state(GraphCanvas());
    ApplyAggregatePen(atMax);
    GraphCanvas().SetBackgroundMode(false);
    const auto& days = FDataToUse->AverageDay();
    DrawDailyLine([&](int d) { return HasPef(*FDataToUse, d); },
        [&](int d) { return YPosOfVal(days.getByIndex(d).PEF().Max()); });
}

void TDrawMaxMinMeanGraph::DrawDailyMean()
{
    TGraphCanvas& canvas = GraphCanvas();
    const TCanvasSettingsGuard state(canvas);
    ApplyAggregatePen(atMean);
    const auto& days = FDataToUse->AverageDay();
    const int last = LastDisplayedDay();
    for (int day = FFirstDayIndex; day <= last; ++day) {
        if (!HasPef(*FDataToUse, day))
            continue;
        const int32_t left = ColumnLeft(day);
        const int32_t y = YPosOfVal(days.getByIndex(day).PEF().Mean());
        // Makes a step line. The previous day ended at this same left edge, so the LineTo draws
        // the vertical riser: with means at rows 212 and 180, the line runs along 212, rises at
        // the shared edge and goes on along 180.
        if (day > FFirstDayIndex && HasPef(*FDataToUse, day - 1))
            canvas.LineTo(left, y);
        else
            canvas.MoveTo(left, y);
        canvas.LineTo(CheckedAdd(left, FHalfCM), y);
    }
}

void TDrawMaxMinMeanGraph::DrawCustomTimelines()
{
    TGraphCanvas& canvas = GraphCanvas();
    const TCanvasSettingsGuard state(canvas);
    const TCustomTimelineListReadOnly& timelines = FPatient->Demographic().CustomTimelinesReadOnly();
    const auto& days = FDataToUse->AverageDay();
    for (int t = 0; t < timelines.Count(); ++t) {
        const TCustomTimelineReadOnly& timeline = timelines.getCustomTimelineReadOnly(t);
        canvas.SetPen(QPen(bgrToQColor(timeline.Colour()), 1, Qt::SolidLine));
        // The timeline's position in the record also selects the day's values. A day with fewer
        // entries gives null, which the first callable below tests before the second dereferences
        // it.
        const auto custom = [&](int d) -> const TExtendedMaxMinMeanTotalSDReadOnly* {
            const auto& customs = days.getByIndex(d).Customs();
            return t < customs.Count() ? customs.getByIndex(t) : nullptr;
        };
        DrawDailyLine(
            [&](int d) {
                const auto* values = custom(d);
                return values && values->Count() > 0;
            },
            [&](int d) { return YPosOfCustomVal(timeline, custom(d)->Mean()); });
    }
}

void TDrawMaxMinMeanGraph::DrawPredictedLine()
{
    // Asks for the same reading type as PrepareData, so this is the value the scale was worked out
    // with. Zero or less draws nothing.
    const Extended predicted = FPatient->Demographic().getPredicteds(FDataToUse->PseudoDays().ReadingType());
    if (predicted <= 0)
        return;
    TGraphCanvas& canvas = GraphCanvas();
    const TCanvasSettingsGuard state(canvas);
    canvas.SetPen(QPen(Qt::black, 1, Qt::DashDotLine));
    const int32_t y = YPosOfVal(predicted);
    canvas.MoveTo(FYScaleWidth, y);
    canvas.LineTo(ColumnLeft(LastDisplayedDay() + 1), y);
}

void TDrawMaxMinMeanGraph::DrawCircle(int32_t x, int32_t y)
{
    const int32_t r = FFontHeight / 5;
    GraphCanvas().Ellipse(x - r, y - r, x + r, y + r);
}

void TDrawMaxMinMeanGraph::DrawSuspectPatterns()
{
    if (!FSolarData)
        return;
    TGraphCanvas& canvas = GraphCanvas();
    const TCanvasSettingsGuard state(canvas);
    canvas.SetPen(QPen(bgrToQColor(0x0000FF), 1, Qt::SolidLine));
    // Seven font heights below the top of the plot, clear of the score rows at one, three and
    // five. With a strip of 60 and a font height of 12, the scores lie at 72, 96 and 120 and the
    // markers at 144.
    const int32_t y = CheckedAdd(CheckedAdd(FYOffset, CheckedMul(7, FFontHeight)), FDVGraphHeight);
    const TTarvoSuspectPatternAnalysis& patterns = FSolarData->SuspectPatterns();
    const TPseudoDayListReadOnly& solarDays = FSolarData->PseudoDays();
    // Indexes of the calendar-day analysis do not number the drawn days, so each is converted
    // through its day's start time.
    const auto mapped = [&](int solarIndex) {
        return DayIndexOfDateTime(solarDays.getPseudoDayReadOnly(solarIndex).StartDT());
    };
    for (int i = 0; i < patterns.Count(); ++i) {
        const int start = mapped(patterns.StartIndexes()[i]);
        const int middle = mapped(patterns.MiddleIndexes()[i]);
        const int end = mapped(patterns.EndIndexes()[i]);
        if (!DaysVisible(start, end))
            continue;
        int32_t x1 = ColumnLeft(start);
        int32_t x2 = ColumnLeft(end + 1);
        int32_t xm = ColumnLeft(middle);
        // An end outside the shown days is cut at the plot's edge and gets no circle, which shows
        // that the span goes on.
        const bool startInside = ClampToPlot(x1);
        const bool endInside = ClampToPlot(x2);
        const bool middleInside = ClampToPlot(xm);
        canvas.MoveTo(x1, y);
        canvas.LineTo(x2, y);
        if (startInside)
            DrawCircle(x1, y);
        if (endInside)
            DrawCircle(x2, y);
        if (middleInside)
            DrawCircle(xm, y);
    }
}

void TDrawMaxMinMeanGraph::DrawPeriodScores()
{
    if (FHideComplexScores)
        return;
    TGraphCanvas& canvas = GraphCanvas();
    const TCanvasSettingsGuard state(canvas);
    ResetPen();
    ResetBrush();
    SetAxisFont();
    canvas.SetBackgroundMode(true);
    const int32_t y0 = CheckedAdd(CheckedAdd(FYOffset, FFontHeight), FDVGraphHeight);
    const int32_t rows[3] = {y0, CheckedAdd(y0, 2 * FFontHeight), CheckedAdd(y0, 4 * FFontHeight)};
    const TComplexListReadOnly& complexes = FData->Complexes();
    int row = 0;
    int previousEnd = -1;
    bool anyDrawn = false;
    for (int i = 0; i < complexes.Count(); ++i) {
        const TOneComplex& complex = complexes.getByIndex(i);
        const int start = complex.getPeriodObject(0).FirstDay();
        const int end = complex.getPeriodObject(2).LastDay();
        if (!DaysVisible(start, end))
            continue;
        // Overlapping complexes take the three rows in turn, and one that starts on or after the
        // previous one's last day returns to the top. Days 0 to 10, 4 to 14 and 14 to 20 use rows
        // 0, 1 and 0. Complexes out of view are skipped, so a complex may change rows as the first
        // day moves.
        if (anyDrawn && start >= previousEnd)
            row = 0;
        const int32_t y = rows[row];
        int32_t x1 = ColumnLeft(start);
        int32_t x2 = ColumnLeft(end + 1);
        const bool startInside = ClampToPlot(x1);
        const bool endInside = ClampToPlot(x2);
        canvas.MoveTo(x1, y);
        canvas.LineTo(x2, y);
        const QString score =
            Format(QStringLiteral("%d"), {static_cast<int64_t>(Round(complex.Quillance2()))});
        // Centred on the clamped span, so the score of a partly hidden complex stays in view. From
        // 100 to 290 with a text 14 wide, it starts at 100 + 176 / 2 = 188.
        canvas.TextOut(x1 + (x2 - x1 - canvas.TextWidth(score)) / 2, y - canvas.TextHeight(score) / 2, score);
        if (startInside)
            DrawCircle(x1, y);
        if (endInside)
            DrawCircle(x2, y);
        row = (row + 1) % 3;
        previousEnd = end;
        anyDrawn = true;
    }
}
