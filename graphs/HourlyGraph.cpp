/*
 * Lays out and paints what the hourly graphs share, working from bin statistics that are handed in
 * ready made. MeasureHourly comes first: it fixes the Y limits, the font height and the category
 * width, from which the drawing methods derive their positions and marker sizes. DrawData then
 * paints the curves, while the shading methods choose pen and brush and leave the mapping of times
 * to pixels to the derived graph's ShadeTimes. Painting order matters throughout, because later
 * shapes cover earlier ones.
 */
#include "graphs/HourlyGraph.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "analysis/HourBins.h"
#include "foundation/core/CheckedInt.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/report/GraphCanvas.h"
#include "graphs/CanvasSettingsGuard.h"
#include "graphs/GraphFontFitting.h"
#include "record/GraphPens.h"
#include "record/ReadingTypes.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoOptions.h"

#include <algorithm>

namespace {

// Custom timelines have a scale of their own over the same plot height, whatever FMinY and FMaxY
// are: a mean of 50 lies halfway up.
constexpr Extended CustomTimelineMax = 100;

QPen SolidPen(const QColor& colour, int32_t width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour);
    pen.setWidth(width);
    pen.setStyle(style);
    return pen;
}

// An index past the end gives null, so a caller can treat a list that is too short and a missing
// bin alike.
template <class T> const T* At(const std::vector<const T*>& list, size_t i)
{
    return i < list.size() ? list[i] : nullptr;
}

// A threshold line through the bins whose flag was set.
void ThresholdLine(TGraphCanvas& canvas, const std::vector<QPoint>& points)
{
    // Successive points are joined whatever bins lie between them, so a left-out bin makes no gap.
    // A single point only moves the pen and draws no line.
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            canvas.MoveTo(points[i].x(), points[i].y());
        else
            canvas.LineTo(points[i].x(), points[i].y());
    }
}

} // namespace

THourlyGraph::THourlyGraph()
    : FMinReadingsForAverage(AdequateBinReadings)
{ }

KDFReadingType THourlyGraph::ReadingType() const
{
    return Analysis().PseudoDays().ReadingType();
}

int32_t THourlyGraph::CustomTimelineCount() const
{
    return PatientRecord().Demographic().CustomTimelines().Count();
}

bool THourlyGraph::Plotted(const TExtendedMaxMinMeanTotalSDReadOnly* Bin) const
{
    return Bin && Bin->Count() >= FMinReadingsForAverage;
}

void THourlyGraph::MeasureHourly(const THourlyCurves& Curves, const QString& FitSample, int32_t TableLines)
{
    // The category width must be set first, since both the X scale width and the font fitting are
    // computed from it.
    FCategoryWidth = PixelsPerCentimetreX();
    FXScaleWidth = CheckedMul(FNumCategories, FCategoryWidth);
    // Only plotted bins count towards the range, so a bin with too few readings cannot stretch the
    // axis. Only means are included, not error limits or thresholds, which is why DrawSeries
    // limits its caps and DrawTimepointThresholds clips.
    TStandardYRange range;
    for (const auto* series : {&Curves.Rest, &Curves.Work})
        for (const TExtendedMaxMinMeanTotalSDReadOnly* bin : *series)
            if (Plotted(bin))
                range.Include(bin->Mean());
    range.Finish(FStepY, FMinY, FMaxY);
    SetPlotHeightFromRange();

    TGraphCanvas& canvas = Canvas();
    // The fitting leaves its result set on the canvas, so the text measurements below are taken in
    // the fitted font. A category 38 pixels wide allows 30.4, cut to 30 pixels.
    FitCanvasFontToWidth(canvas, FitSample, CheckedInt32(Trunc(0.8L * FCategoryWidth)));
    FFontHeight = CheckedAdd(canvas.TextHeight(QStringLiteral("0")), 1);
    FTitleHeight = CheckedMul(2, FFontHeight);
    // With 2 custom timelines, 3 table lines and a font height of 12, the area is 5 x 12 = 60
    // pixels high.
    FXScaleHeight = CheckedMul(CheckedAdd(CustomTimelineCount(), TableLines), FFontHeight);
    FYScaleWidth =
        CheckedAdd(canvas.TextWidth(QStringLiteral("00000")), CheckedInt32(Round(1.5L * FFontHeight)));
}

void THourlyGraph::DrawData(const THourlyCurves& Curves, int32_t FirstMarkerPenWidth)
{
    TCanvasSettingsGuard guard(Canvas());
    // The custom timelines and thresholds go first so that the rest and work curves lie on top of
    // them.
    DrawCustomTimelines(Curves.RestCustoms, Curves.WorkCustoms);
    if (TarvoOptions().GetUIMode() >= uimAdvanced)
        DrawTimepointThresholds(Curves);
    // The rest curve has no drops of its own; the empty list means that no marker is circled.
    DrawSeries(Curves.Rest, {}, FRestColour, true, FirstMarkerPenWidth);
    DrawSeries(Curves.Work, Curves.Drops, FShiftColour, false, FirstMarkerPenWidth);
}

void THourlyGraph::DrawSeries(const std::vector<const TExtendedMaxMinMeanTotalSDReadOnly*>& Series,
    const std::vector<T3S>& Drops, const QColor& Colour, bool AsSquares, int32_t FirstMarkerPenWidth)
{
    TGraphCanvas& canvas = Canvas();
    // Only the colour changes here. The width the canvas already had still serves the first square
    // when FirstMarkerPenWidth is 0.
    QPen pen = canvas.Pen();
    pen.setColor(Colour);
    canvas.SetPen(pen);
    // Half the marker's size, by integer division: a font height of 12 gives 2, so a marker spans
    // 4 pixels, and a height below 5 gives 0.
    const int32_t d = FFontHeight / 5;
    const int32_t joinWidth = CheckedInt32(Round(FFontHeight / 10.0L));
    const bool caps = !TarvoOptions().HideHourlyErrorBars();
    bool first = true;
    int32_t previousBin = 0;
    QPoint previous;
    for (size_t i = 0; i < Series.size(); ++i) {
        const TExtendedMaxMinMeanTotalSDReadOnly* bin = Series[i];
        if (!Plotted(bin))
            continue;
        // The category is the index in the list, not a count of drawn bins, so skipped bins keep
        // their place on the X axis.
        const int32_t category = CheckedInt32(static_cast<int64_t>(i));
        const int32_t x = CategoryMiddle(category);
        const int32_t y = YPixel(bin->Mean());
        if (first && FirstMarkerPenWidth > 0)
            canvas.SetPen(SolidPen(Colour, FirstMarkerPenWidth, canvas.Pen().style()));
        canvas.SetBrush(QBrush(Colour, Qt::SolidPattern));
        if (AsSquares) {
            // A solid outline, whatever the last join left, so the square stays whole.
            canvas.SetPen(SolidPen(Colour, canvas.Pen().width()));
            canvas.Rectangle(x - d, y - d, x + d, y + d);
        } else {
            canvas.SetPen(SolidPen(Colour, joinWidth));
            canvas.MoveTo(x - d, y - d);
            canvas.LineTo(x + d, y + d);
            canvas.MoveTo(x - d, y + d);
            canvas.LineTo(x + d, y - d);
            // The circle has three times the marker's half size. Its brush is cleared first, as a
            // filled ellipse would cover the cross just drawn.
            if (FTimepointValid && i < Drops.size() && Drops[i] == tsYes) {
                canvas.SetBrush(Qt::NoBrush);
                canvas.Ellipse(x - 3 * d, y - 3 * d, x + 3 * d, y + 3 * d);
            }
        }
        if (caps) {
            canvas.SetPen(SolidPen(Colour, 1));
            // The axis covers the means only, so a mean plus or minus its error can fall outside
            // it. With FMaxY at 500, an upper value of 512 is drawn at 500.
            const int32_t upper = YPixel(std::min<Extended>(bin->UpperSEM(), FMaxY));
            const int32_t lower = YPixel(std::max<Extended>(bin->LowerSEM(), FMinY));
            canvas.MoveTo(x - d, upper);
            canvas.LineTo(x + d, upper);
            canvas.MoveTo(x - d, lower);
            canvas.LineTo(x + d, lower);
        }
        if (!first) {
            // With bins 3, 4 and 7 plotted, 3 to 4 gets a solid join and 4 to 7 a dotted one.
            if (category == previousBin + 1) {
                canvas.SetPen(SolidPen(Colour, joinWidth));
            } else {
                canvas.SetBrush(Qt::NoBrush);
                canvas.SetPen(SolidPen(Colour, 1, Qt::DotLine));
            }
            canvas.MoveTo(previous.x(), previous.y());
            canvas.LineTo(x, y);
        }
        // Reached for plotted bins only, so the next join starts from the last marker drawn and
        // not from a skipped bin.
        first = false;
        previousBin = category;
        previous = QPoint(x, y);
    }
}

void THourlyGraph::DrawCustomTimelines(
    const std::vector<const TExtendedMaxMinMeanTotalSDListReadOnly*>& RestSeries,
    const std::vector<const TExtendedMaxMinMeanTotalSDListReadOnly*>& WorkSeries)
{
    TGraphCanvas& canvas = Canvas();
    const TCustomTimelineListReadOnly& timelines = PatientRecord().Demographic().CustomTimelines();
    const int32_t half = FFontHeight / 8;
    for (int t = 0; t < timelines.Count(); ++t) {
        const QColor colour = bgrToQColor(timelines.getCustomTimelineReadOnly(t).Colour());
        for (const auto* series : {&RestSeries, &WorkSeries}) {
            // The address tells which of the two lists is in hand: solid for rest, dotted for
            // work.
            canvas.SetPen(SolidPen(colour, 1, series == &RestSeries ? Qt::SolidLine : Qt::DotLine));
            // Starting afresh for each list keeps the work curve from being joined to the end of
            // the rest curve.
            bool first = true;
            QPoint previous;
            for (size_t i = 0; i < series->size(); ++i) {
                const TExtendedMaxMinMeanTotalSDListReadOnly* customs = (*series)[i];
                // A bin may have no statistics or fewer entries than the record has timelines, so
                // the index is checked before it is used.
                if (!customs || t >= customs->Count())
                    continue;
                const TExtendedMaxMinMeanTotalSDReadOnly* stats = customs->getByIndex(t);
                if (!Plotted(stats))
                    continue;
                const int32_t x = CategoryMiddle(CheckedInt32(static_cast<int64_t>(i)));
                const int32_t y = ValueToPixelY(PlotBottom(), PlotTop(), 0, CustomTimelineMax, stats->Mean());
                if (!first) {
                    // The join is drawn before this bin's square, so the square covers the end of
                    // the line.
                    canvas.SetBrush(Qt::NoBrush);
                    canvas.MoveTo(previous.x(), previous.y());
                    canvas.LineTo(x, y);
                }
                canvas.SetBrush(QBrush(colour, Qt::SolidPattern));
                canvas.Rectangle(x - half, y - half, x + half, y + half);
                first = false;
                previous = QPoint(x, y);
            }
        }
    }
}

void THourlyGraph::DrawTimepointThresholds(const THourlyCurves& Curves)
{
    TGraphCanvas& canvas = Canvas();
    // A mean less its drop can lie below FMinY: with a minimum of 350, a rest mean of 400 and a
    // drop of 60 give 340, which must not run into the scale area.
    TGraphCanvasClip clip(canvas, QRect(PlotLeft(), PlotTop(), FXScaleWidth, FYScaleHeight));
    // The drop is passed as a function of the bin, so one routine serves both the constant drop of
    // the first test and the per-bin drops of the second.
    const auto line = [&](const std::vector<T3S>& flags, const QColor& colour, auto drop) {
        std::vector<QPoint> points;
        for (size_t i = 0; i < flags.size(); ++i) {
            // Rest statistics only have to exist here; the reading count that Plotted asks for is
            // not applied.
            const TExtendedMaxMinMeanTotalSDReadOnly* rest = At(Curves.Rest, i);
            if (flags[i] == tsNotSure || !rest)
                continue;
            points.emplace_back(
                CategoryMiddle(CheckedInt32(static_cast<int64_t>(i))), YPixel(rest->Mean() - drop(i)));
        }
        canvas.SetPen(SolidPen(colour, 1));
        ThresholdLine(canvas, points);
    };
    if (!TarvoOptions().HideTimepointV195Line())
        line(Curves.FirstFlags, QColor(0x80, 0x80, 0x80), [&](size_t) { return Curves.Drop; });
    // A bin beyond the end of RequiredDrops takes a drop of 0, which puts its point on the rest
    // mean.
    if (!TarvoOptions().HideTimepointV295Line())
        line(Curves.SecondFlags, QColor(0xB0, 0xB0, 0xB0),
            [&](size_t i) { return i < Curves.RequiredDrops.size() ? Curves.RequiredDrops[i] : 0; });
}

void THourlyGraph::ShadeRect(int32_t Start, int32_t End, int32_t Inset, int32_t Bottom)
{
    // For Start 100 and End 160, an inset of 0 spans 100 to 161 and an inset of 1 spans 101 to
    // 160. Bottom is used as given, without the inset.
    Canvas().Rectangle(CheckedAdd(Start, Inset), CheckedAdd(PlotTop(), Inset),
        CheckedAdd(CheckedSub(End, Inset), 1), Bottom);
}

void THourlyGraph::DrawModalPeriod(
    const TIntegerMaxMinModeTotalReadOnly& Starts, const TIntegerMaxMinModeTotalReadOnly& Ends)
{
    TGraphCanvas& canvas = Canvas();
    // The pen keeps its width and style and changes colour only. Pen and brush are not put back
    // afterwards, so later drawing must set its own.
    QPen pen = canvas.Pen();
    pen.setColor(Qt::black);
    canvas.SetPen(pen);
    canvas.SetBrush(QBrush(HourlyPeriodColour, Qt::SolidPattern));
    ShadeTimes(Starts.Mode(), Ends.Mode(), 0);
}

void THourlyGraph::DrawTimeRanges(
    const TIntegerMaxMinModeTotalReadOnly& Starts, const TIntegerMaxMinModeTotalReadOnly& Ends)
{
    TGraphCanvas& canvas = Canvas();
    QPen pen = canvas.Pen();
    pen.setColor(HourlyRangeColour);
    canvas.SetPen(pen);
    canvas.SetBrush(QBrush(HourlyRangeColour, Qt::SolidPattern));
    // With starts from 6 to 9, mode 8, and ends from 15 to 18, mode 16, this shades 6 to 8 and 16
    // to 18.
    ShadeTimes(Starts.Min(), Starts.Mode(), 1);
    ShadeTimes(Ends.Mode(), Ends.Max(), 1);
}

void THourlyGraph::DrawModalPeriodWithRanges(
    const TIntegerMaxMinModeTotalReadOnly& Starts, const TIntegerMaxMinModeTotalReadOnly& Ends)
{
    DrawModalPeriod(Starts, Ends);
    TGraphCanvas& canvas = Canvas();
    QPen pen = canvas.Pen();
    pen.setColor(HourlyRangeColour);
    canvas.SetPen(pen);
    canvas.SetBrush(QBrush(HourlyRangeColour, Qt::SolidPattern));
    // With the same kind of times, starts 6, 8, 9 and ends 15, 16, 18 as minimum, mode and
    // maximum, the grey covers 8 to 9 and 15 to 16, inside the modal period.
    ShadeTimes(Starts.Mode(), Starts.Max(), 1);
    ShadeTimes(Ends.Min(), Ends.Mode(), 1);
    // The grey ranges may have painted over the black outline, so it is drawn again, unfilled to
    // leave them visible.
    pen.setColor(Qt::black);
    canvas.SetPen(pen);
    canvas.SetBrush(Qt::NoBrush);
    ShadeTimes(Starts.Mode(), Ends.Mode(), 0);
}

void THourlyGraph::DrawValueAxisWithLimits()
{
    const KDFReadingType type = ReadingType();
    DrawValueTitle(0, ReadingTypeTitleShort(type));
    DrawValueAxis(ReadingTypeFormat(type));
    TGraphCanvas& canvas = Canvas();
    // No pen is set for these lines; they use the one the canvas holds once the axis is drawn.
    for (const Extended v : {FMinY, FMaxY}) {
        canvas.MoveTo(CategoryLeft(0), YPixel(v));
        canvas.LineTo(LastCategoryRight(), YPixel(v));
    }
}

void THourlyGraph::DrawBoxesAndLegend(int32_t TableLines, const QString& AbcText, const QString& LegendLead)
{
    TGraphCanvas& canvas = Canvas();
    TCanvasSettingsGuard guard(canvas);
    const int32_t h = FFontHeight;
    const int32_t a = CheckedAdd(PlotBottom(), 1);
    const int32_t left = CategoryLeft(0);
    const int32_t right = CheckedAdd(LastCategoryRight(), 1);
    // Y position a number of text lines below the plot: with a = 301 and h = 12, row(3, 2) is 301
    // + 36 + 2 = 339.
    const auto row = [&](int32_t lines, int32_t extra) {
        return CheckedAdd(CheckedAdd(a, CheckedMul(lines, h)), extra);
    };

    canvas.SetBrush(Qt::NoBrush);
    canvas.SetPen(SolidPen(Qt::black, 1));
    canvas.Rectangle(left, row(TableLines, 2), right, row(TableLines + 1, 3));
    canvas.SetFontColour(Qt::black);
    canvas.TextOut(left + 2, row(TableLines, 3), AbcText);

    const TCustomTimelineListReadOnly& timelines = PatientRecord().Demographic().CustomTimelines();
    const int32_t n = timelines.Count();
    // Without timelines the box would have no height, so it is left out.
    if (n > 0) {
        // The top lies one pixel above the bottom coordinate given to the ABC box, so the two
        // boxes meet without a gap.
        canvas.Rectangle(left, row(TableLines + 1, 2), right, row(n + TableLines + 1, 2));
        for (int32_t i = 0; i < n; ++i) {
            const TCustomTimelineReadOnly& timeline = timelines.getCustomTimelineReadOnly(i);
            canvas.SetFontColour(bgrToQColor(timeline.Colour()));
            canvas.TextOut(left + 2, row(i + TableLines + 1, 3), timeline.Description());
        }
    }

    // The legend: the whole line is measured with an X for each marker.
    const int32_t top = CheckedAdd(PlotBottom(), CheckedMul(n + TableLines + 2, h));
    const QString whole = LegendLead + FShiftText + QStringLiteral(" X) (Rest X)");
    // The pieces below are drawn one after another from this x, so the full width must be known
    // before the first is placed.
    int32_t x = CentredX(whole, PlotLeft(), PlotRight());
    const int32_t f = h / 5;
    // Centres the marker in the line: h = 12 gives f = 2, a marker 4 high and an offset of 4.
    const int32_t markerTop = CheckedAdd(top, CheckedInt32(Round((h - 2 * f) / 2.0L)));
    // x is captured by reference, so each call draws at the current position. The caller has to
    // advance x itself after each piece.
    const auto text = [&](const QString& s, const QColor& colour) {
        canvas.SetFontColour(colour);
        canvas.TextOut(x, top, s);
    };
    text(LegendLead, Qt::black);
    x = CheckedAdd(x, canvas.TextWidth(LegendLead));
    text(FShiftText, FShiftColour);
    // The blank is not drawn but its width is added, to set the marker off from the word.
    x = CheckedAdd(x, canvas.TextWidth(FShiftText + QStringLiteral(" ")));
    canvas.SetPen(SolidPen(FShiftColour, CheckedInt32(Round(h / 10.0L))));
    canvas.MoveTo(x, markerTop);
    canvas.LineTo(x + 2 * f, markerTop + 2 * f);
    canvas.MoveTo(x, markerTop + 2 * f);
    canvas.LineTo(x + 2 * f, markerTop);
    // The marker takes 2 f and the remaining f is the gap before the bracket.
    x = CheckedAdd(x, 3 * f);
    text(QStringLiteral(") ("), Qt::black);
    x = CheckedAdd(x, canvas.TextWidth(QStringLiteral(") (")));
    text(QStringLiteral("Rest"), FRestColour);
    x = CheckedAdd(x, canvas.TextWidth(QStringLiteral("Rest ")));
    canvas.SetPen(SolidPen(FRestColour, 1));
    canvas.SetBrush(QBrush(FRestColour, Qt::SolidPattern));
    canvas.Rectangle(x, markerTop, x + 2 * f, markerTop + 2 * f);
    canvas.SetBrush(Qt::NoBrush);
    x = CheckedAdd(x, 3 * f);
    text(QStringLiteral(")"), Qt::black);
}
