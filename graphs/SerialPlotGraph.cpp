/*
 * Draws readings against time over shaded work and sleep periods. SetLayout stores the wanted days
 * and sizes, Measure turns them into pixel sizes, a font and a value scale, and Draw paints from
 * these. Times become X positions through DateTimeX, which exposures, sleeps and readings share,
 * so the layers line up. The black and white variant changes only the pens, through the virtual
 * hooks.
 */
#include "graphs/SerialPlotGraph.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "analysis/ShiftFromTimes.h"
#include "foundation/core/CheckedInt.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/report/GraphCanvas.h"
#include "graphs/GraphFontFitting.h"
#include "graphs/PixelsPerCentimetre.h"
#include "graphs/SerialPlotScale.h"
#include "graphs/ShiftBackground.h"
#include "record/GraphPens.h"
#include "record/ReadingTypes.h"
#include "record/SpirometryRecord.h"

#include <algorithm>

void TGraphSerialPlot::SetLayout(int32_t StartDay, int32_t EndDay, float CMsPerDay,
    float CmsPerReadingInterval, int32_t DesiredHeight, bool UseDesiredHeight)
{
    FStartDay = StartDay;
    FEndDay = EndDay;
    FCMsPerDay = CMsPerDay;
    FCmsPerReadingInterval = CmsPerReadingInterval;
    FDesiredHeight = DesiredHeight;
    FUseDesiredHeight = UseDesiredHeight;
}

// The order matters: the day width decides the font, the font height decides the title and date
// areas, and what is left of a desired height goes to the value scale.
void TGraphSerialPlot::Measure()
{
    TPeakFlowPatientCategoryXValueYGraph::Measure();
    TGraphCanvas& canvas = Canvas();
    FCategoryWidth = CheckedInt32(Round(PixelsPerCentimetre(canvas.PixelsPerInchX()) * FCMsPerDay));
    // Both end days count, so days 3 to 9 make 7 columns.
    FNumCategories = CheckedAdd(CheckedSub(FEndDay, FStartDay), 1);
    FXScaleWidth = CheckedMul(FNumCategories, FCategoryWidth);
    // Replaces the font height and the value scale width that the base class measured, so the
    // heights below must be taken after it.
    MeasureFont();
    FTitleHeight = CheckedMul(2, FFontHeight);
    FXScaleHeight = FTitleHeight;

    const TXYAnalysisReadOnly& readings = Analysis().XYAnalysis();
    const bool any = readings.Count() > 0;
    std::optional<int32_t> plotHeight;
    // With a desired height of 400 and a font height of 12, the title and date areas take 24 each
    // and leave 352 for the plot.
    if (FUseDesiredHeight)
        plotHeight = CheckedSub(CheckedSub(FDesiredHeight, FXScaleHeight), FTitleHeight);
    // FStepY goes in as the major unit set by the base class and is then overwritten with the
    // chosen multiple of it. Without readings the range passed is 0 to 0, which the scale widens
    // to three steps.
    const TSerialPlotScale scale = SerialPlotScale(FFontHeight, PixelsPerCentimetre(canvas.PixelsPerInchY()),
        FCmsPerReadingInterval, FStepY, any ? readings.MinY() : 0, any ? readings.MaxY() : 0, plotHeight);
    FStepY = static_cast<float>(scale.StepY);
    FMinY = scale.MinY;
    FMaxY = scale.MaxY;
    FStepYHeight = scale.StepYHeight;
    SetPlotHeightFromRange();
}

// Starts from the smaller of two fits for a two-digit date, 90 % of a day column or half a
// centimetre, so wide columns do not lead to oversized text. The loop then shrinks the font
// further if the value labels need it, measuring height and label width again at each size.
void TGraphSerialPlot::MeasureFont()
{
    TGraphCanvas& canvas = Canvas();
    const QString sample = QStringLiteral(" 00");
    const int32_t byDay = FitCanvasFontToWidth(canvas, sample, CheckedInt32(Trunc(0.9 * FCategoryWidth)));
    const int32_t byCentimetre = FitCanvasFontToWidth(
        canvas, sample, CheckedInt32(Trunc(0.5 * PixelsPerCentimetre(canvas.PixelsPerInchX()))));
    int32_t size = std::min(byDay, byCentimetre);
    for (;;) {
        SetCanvasFontPixelSize(canvas, size);
        FFontHeight = CheckedAdd(canvas.TextHeight(QStringLiteral("0")), 1);
        FYScaleWidth =
            CheckedAdd(canvas.TextWidth(QStringLiteral("00000")), CheckedInt32(Round(1.5 * FFontHeight)));
        // One pixel smaller at a time while the value labels are wider than
        // a day; a font cannot be smaller than one pixel.
        if (FCategoryWidth >= FYScaleWidth || size <= 1)
            break;
        --size;
    }
}

// Limited by both the day list and the averages list, because the drawing loops index both. If
// either is empty the result is at most -1, so loops starting from day 0 do not run.
int32_t TGraphSerialPlot::LastDay() const
{
    const TCalculateTarvo2bScore& data = Analysis();
    return std::min({FEndDay, data.PseudoDays().Count() - 1, data.AverageDay().Count() - 1});
}

// Date-times count in days, so the difference times the day width gives pixels: 12 hours after the
// start of the first day, at 40 pixels a day, is 20 pixels in. Nothing is clipped here, so earlier
// times land left of the plot.
int32_t TGraphSerialPlot::DateTimeX(TDateTime t) const
{
    const TDateTime start = Analysis().PseudoDays().getPseudoDayReadOnly(FStartDay).StartDT();
    return CheckedAdd(CategoryLeft(0), CheckedInt32(Round((t - start) * FCategoryWidth)));
}

// The shift of one pixel keeps the shading off the plot's left border.
int32_t TGraphSerialPlot::PeriodLeft(TDateTime t) const
{
    const int32_t x = DateTimeX(t);
    return x == PlotLeft() ? CheckedAdd(x, 1) : x;
}

void TGraphSerialPlot::Draw()
{
    const KDFReadingType type = Analysis().PseudoDays().ReadingType();
    TextOutCentredX(
        QStringLiteral("Serial Plot"), PlotLeft(), PlotRight(), CheckedAdd(FOffsetY, FFontHeight / 2));
    DrawValueTitle(0, ReadingTypeName(type));
    DrawValueAxis(ReadingTypeFormat(type));
    // The first day shown must exist from here on, as DateTimeX and the day scale look it up. An
    // empty plot still gets its title and value axis.
    if (LastDay() < FStartDay)
        return;
    DrawDayScale();
    // The frame comes first and the readings last, so that the shading does not cover the reading
    // line and its markers.
    Canvas().Rectangle(CategoryLeft(0), YPixel(FMaxY), CheckedAdd(CategoryRight(FNumCategories - 1), 1),
        CheckedAdd(YPixel(FMinY), 1));
    DrawExposures();
    DrawSleeps();
    DrawReadings();
}

void TGraphSerialPlot::DrawDayScale()
{
    TGraphCanvas& canvas = Canvas();
    const int32_t bottom = PlotBottom();
    const TPseudoDayListReadOnly& days = Analysis().PseudoDays();
    for (int32_t d = FStartDay; d <= LastDay(); ++d) {
        // Columns are numbered from the first day shown, not from the start of the analysis.
        const int32_t left = CategoryLeft(d - FStartDay);
        canvas.MoveTo(left, bottom);
        canvas.LineTo(left, CheckedAdd(bottom, FFontHeight));
        canvas.TextOut(CheckedAdd(left, 1), CheckedAdd(bottom, 1),
            FormatDateTime(QStringLiteral(" dd"), days.getPseudoDayReadOnly(d).StartDT()));
    }
    // Month and year are written once, for the first day shown, in a second row below the day
    // numbers.
    canvas.TextOut(CheckedAdd(PlotLeft(), 1), CheckedAdd(CheckedAdd(bottom, FFontHeight), 1),
        FormatDateTime(QStringLiteral(" mmmm yyyy"), days.getPseudoDayReadOnly(FStartDay).StartDT()));
}

void TGraphSerialPlot::ApplyShiftPen(TarvoShiftType ShiftType)
{
    QPen pen = Canvas().Pen();
    SetShiftPen(pen, FFontHeight, ShiftType);
    Canvas().SetPen(pen);
}

void TGraphSerialPlot::DrawExposures()
{
    TGraphCanvas& canvas = Canvas();
    const TGraphCanvasStateGuard guard(canvas);
    const int32_t top = CheckedAdd(YPixel(FMaxY), 1);
    const int32_t bottom = YPixel(FMinY);
    // Half a centimetre in whole pixels: at 96 pixels per inch, 38 / 2 = 19.
    const int32_t spacing = CheckedInt32(Round(PixelsPerCentimetre(canvas.PixelsPerInchX()))) / 2;
    for (int32_t d = FStartDay; d <= LastDay(); ++d) {
        const TWorkExposureLengthListReadOnly& exposures =
            Analysis().AverageDay().getByIndex(d).WorkExposures();
        for (int i = 0; i < exposures.Count(); ++i) {
            const TWorkExposureLength& exposure = exposures.getByIndex(i);
            // An exposure still open at the end of the record has no end to draw to.
            if (exposure.EndDT() < exposure.StartDT())
                continue;
            const int32_t x1 = PeriodLeft(exposure.StartDT());
            const int32_t x2 = DateTimeX(exposure.EndDT());
            const TarvoShiftType shift = GetShiftFromWorkTimes(exposure.StartDT(), exposure.EndDT());
            // The pen has to be set before the hatching, since DrawShiftBackground draws with
            // whatever pen the canvas holds.
            ApplyShiftPen(shift);
            DrawShiftBackground(canvas, QRect(QPoint(x1, top), QPoint(x2, bottom)), shift, spacing);
        }
    }
}

void TGraphSerialPlot::DrawSleeps()
{
    TGraphCanvas& canvas = Canvas();
    const TGraphCanvasStateGuard guard(canvas);
    // Without a pen the sleeps are plain filled areas with no outline.
    canvas.SetPen(Qt::NoPen);
    QBrush brush = canvas.Brush();
    SetSleepBrush(brush);
    canvas.SetBrush(brush);
    const int32_t top = CheckedAdd(YPixel(FMaxY), 1);
    const int32_t bottom = CheckedAdd(YPixel(FMinY), 1);
    for (int32_t d = FStartDay; d <= LastDay(); ++d) {
        const TSleepingLengthListReadOnly& sleeps = Analysis().AverageDay().getByIndex(d).Sleeps();
        for (int i = 0; i < sleeps.Count(); ++i) {
            const TSleepingLength& sleep = sleeps.getByIndex(i);
            // A sleep that ends before it starts has no width to shade, so it is skipped like such
            // an exposure.
            if (sleep.EndDT() < sleep.StartDT())
                continue;
            canvas.Rectangle(
                PeriodLeft(sleep.StartDT()), top, CheckedAdd(DateTimeX(sleep.EndDT()), 1), bottom);
        }
    }
}

// Joins consecutive readings with line segments. Each marker is held back until the segment
// leaving its reading has been drawn, so the last one is drawn after the loop; a single reading
// gives a marker and no line.
void TGraphSerialPlot::DrawReadings()
{
    TGraphCanvas& canvas = Canvas();
    const int32_t s = FFontHeight / 5;
    const auto marker = [&](const QPoint& p) {
        canvas.Rectangle(p.x() - s, p.y() - s, p.x() + s, p.y() + s);
    };
    const TDateTime timelineStart = PatientRecord().Timeline().StartDate();
    const TDateTime first = timelineStart + FStartDay;
    const TDateTime last = timelineStart + FEndDay + 1;
    const TSpirometryItemReadOnlyObjectListReadOnly& items = Analysis().PseudoDays().Linearlist();
    std::optional<QPoint> previous;
    for (int i = 0; i < items.Count(); ++i) {
        const TSpirometryItemReadOnly& item = items.getSpirometryReadOnly(i);
        if (item.ItemType() != oeInterpretedReading)
            continue;
        const TSpirometryInterpretedReadingReadOnly& reading = item.AsInterpretedReading();
        // The item's own time decides whether it falls in the shown days, while the point is
        // placed at the time of its solar reading.
        if (!reading.SolarReading() || item.DateTime() < first)
            continue;
        // Stopping at the first item past the end relies on the list being in time order.
        if (item.DateTime() > last)
            break;
        const QPoint p(DateTimeX(reading.SolarReading()->DateTime()), YPixel(reading.Reading()));
        if (!previous) {
            canvas.MoveTo(p.x(), p.y());
        } else {
            BeginReadingLine();
            canvas.LineTo(p.x(), p.y());
            EndReadingLine();
            // The marker goes over the line that reaches it and the one that leaves it.
            marker(*previous);
            canvas.MoveTo(p.x(), p.y());
        }
        previous = p;
    }
    if (previous)
        marker(*previous);
}

void TGraphSerialPlotBlackWhite::ApplyShiftPen(TarvoShiftType ShiftType)
{
    QPen pen = Canvas().Pen();
    SetShiftPenBold(pen, FFontHeight, ShiftType);
    Canvas().SetPen(pen);
}

// At a font height of 16 the line is 2 pixels wide.
void TGraphSerialPlotBlackWhite::BeginReadingLine()
{
    QPen pen = Canvas().Pen();
    pen.setWidth(CheckedInt32(Round(FFontHeight / 8.0)));
    Canvas().SetPen(pen);
}

// Back to one pixel before the marker is drawn, so that only the connecting line is thick.
void TGraphSerialPlotBlackWhite::EndReadingLine()
{
    QPen pen = Canvas().Pen();
    pen.setWidth(1);
    Canvas().SetPen(pen);
}

void TMetafileGraphSerialPlot::DrawGraph(const QPaintDevice& refdc, const TSpirometryRecordReadOnly& Patient,
    const TCalculateTarvo2bScore& data, int32_t FirstDay, int32_t NumDays, float DayCM, float ReadingCM,
    int32_t GraphHeight, bool UseGraphHeight)
{
    TGraphSerialPlot& drawer = Drawer();
    drawer.setVariables(&Patient, &data, nullptr);
    // The end day is included, so a NumDays of 6 shows 7 columns. Data and layout must both be set
    // before the render below measures the graph.
    drawer.SetLayout(FirstDay, CheckedAdd(FirstDay, NumDays), DayCM, ReadingCM, GraphHeight, UseGraphHeight);
    TMetafileGraph::DrawGraph(refdc);
}
