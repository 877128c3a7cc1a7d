/*
 * Turns the analysed days of one record into a value scale and a pixel layout, and answers
 * position questions from them. setInputData stores the inputs and has PrepareData fix the scale;
 * CalculateLayout then needs a valid scale and a bound canvas to fill the size fields. The value,
 * column and hit-test methods read those fields, so they need a layout first, and a new one after
 * the first day index changes. The pen, brush and font helpers raise when no canvas is bound.
 */
#include "graphs/MaxMinMeanGraph.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/NumericRoutines.h"
#include "foundation/core/TellUser.h"
#include "foundation/report/GraphCanvas.h"
#include "foundation/report/ReportPicture.h"
#include "graphs/GraphFontFitting.h"
#include "graphs/PixelsPerCentimetre.h"
#include "record/CustomTimeline.h"
#include "record/GraphPens.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The days' highest maximum and lowest minimum, over the days holding PEF values.
void DailyExtremes(const TAverageEverythingByDayListReadOnly& days, Extended& hi, Extended& lo)
{
    // Both stay 0 when no day holds PEF values. The first day that does seeds both, so lo is not
    // held down at 0.
    hi = 0;
    lo = 0;
    bool any = false;
    for (int i = 0; i < days.Count(); ++i) {
        const TExtendedMaxMinMeanTotalSDReadOnly& pef = days.getByIndex(i).PEF();
        if (pef.Count() == 0)
            continue;
        hi = any ? std::max(hi, pef.Max()) : pef.Max();
        lo = any ? std::min(lo, pef.Min()) : pef.Min();
        any = true;
    }
}

// The font "Arial" at the largest size at which the text fits the width on the canvas.
QFont FittedFont(TGraphCanvas& canvas, const QString& text, int32_t width)
{
    QFont font(QStringLiteral("Arial"));
    // Qt answers -1 as the pixel size of a font set in points, and setPixelSize needs a value
    // above 0.
    font.setPixelSize(std::max(1, canvas.Font().pixelSize()));
    canvas.SetFont(font);
    FitCanvasFontToWidth(canvas, text, width);
    return canvas.Font();
}

} // namespace

TDrawMaxMinMeanGraph::TDrawMaxMinMeanGraph(TGraphCanvas* canvas)
{
    if (canvas)
        SetGraphCanvas(canvas);
}

TDrawMaxMinMeanGraph::~TDrawMaxMinMeanGraph() = default;

void TDrawMaxMinMeanGraph::SetGraphCanvas(TGraphCanvas* canvas)
{
    FGraphCanvas = canvas;
    if (canvas) {
        ResetBrush();
        ResetPen();
    }
}

TGraphCanvas& TDrawMaxMinMeanGraph::GraphCanvas() const
{
    if (!FGraphCanvas)
        throw Exception(QStringLiteral("The daily graph has no canvas to draw on."));
    return *FGraphCanvas;
}

void TDrawMaxMinMeanGraph::setInputData(const TSpirometryRecordReadOnly& Patient,
    const TCalculateTarvo2bScore& cData, IProcessUserMessage* messageprocessor, bool HideComplexScores,
    const TCalculateTarvo2bScore* cSolarData, const TKeptRangesSource& keptRanges)
{
    FPatient = &Patient;
    FData = &cData;
    FHideComplexScores = HideComplexScores;
    FSolarData = cSolarData;
    FMessageProcessor = messageprocessor;
    PrepareData(keptRanges);
}

bool TDrawMaxMinMeanGraph::AnyData() const
{
    return FDataToUse && FDataToUse->DataValid() && FDataValid;
}

int TDrawMaxMinMeanGraph::DayCount() const
{
    return FDataToUse ? FDataToUse->AverageDay().Count() : 0;
}

bool ShowsExcludedRanges(const TSpirometryRecordReadOnly& record, const TCalculateTarvo2bScore& data)
{
    return data.DataValid() && data.DayCount() > 0 && record.Comments().AnyExclusions();
}

std::unique_ptr<TCalculateTarvo2bScore> CalculateKeepingExcludedRanges(
    const TSpirometryRecordReadOnly& record, const TInterpretationReadOnly& settings,
    IProcessUserMessage* messages)
{
    // The analysis works on its own copy of the settings.
    TInterpretationContainer keeping;
    keeping.Editable().Copy(settings);
    keeping.Editable().SetExcludeRanges(false);
    auto kept = std::make_unique<TCalculateTarvo2bScore>();
    try {
        kept->Interpreter().setInterpretation(keeping.Locked(), record);
        kept->Calculate(record, messages);
    } catch (const Exception& e) {
        // An analysis that raised has not set its data valid.
        TellUser(messages, e.Message());
    }
    return kept;
}

void TDrawMaxMinMeanGraph::PrepareData(const TKeptRangesSource& keptRanges)
{
    // Cleared first, so each early return below leaves the scale marked unusable. FDataToUse is
    // replaced too, as it may point to the analysis released here.
    FDataValid = false;
    FDataIncludeRanges.reset();
    FDataToUse = FData;
    if (!FData || !FPatient || !FData->DataValid() || FData->DayCount() == 0)
        return;
    if (ShowsExcludedRanges(*FPatient, *FData)) {
        // The excluded readings are shown (shaded), so the days come from an
        // analysis that keeps them.
        FDataIncludeRanges = keptRanges ? keptRanges()
                                        : CalculateKeepingExcludedRanges(*FPatient,
                                            FData->Interpreter().InterpretationReadOnly(), FMessageProcessor);
        // The shared pointer keeps the analysis alive while the raw pointer refers to it. A source
        // must not answer null.
        FDataToUse = FDataIncludeRanges.get();
        if (!FDataIncludeRanges->DataValid() || FDataIncludeRanges->DayCount() == 0)
            return;
    }
    const TDemographicReadOnly& header = FPatient->Demographic();
    FRoundTo = header.ReadingTypeMajorUnit();
    const Extended p = header.getPredicteds(FDataToUse->PseudoDays().ReadingType());
    Extended hi = 0;
    Extended lo = 0;
    DailyExtremes(FDataToUse->AverageDay(), hi, lo);
    // The predicted value widens the scale only when it is positive and less than 1000 from the
    // highest maximum. With a unit of 50, a prediction of 480, a maximum of 430 and a minimum of
    // 310 give 300 to 500.
    if (p <= 0 || std::fabs(p - hi) >= 1000) {
        FMaxPef = RoundUpToMultiple(hi, FRoundTo);
        FMinPef = RoundDownToMultiple(lo, FRoundTo);
    } else {
        FMaxPef = RoundUpToMultiple(std::max(p, hi), FRoundTo);
        FMinPef = RoundDownToMultiple(std::min(p, lo), FRoundTo);
    }
    // Widens the scale to at least 8 units, one at each end per pass, hence the step of 2. From
    // 300 to 500 (4 units of 50) it becomes 250 to 550, then 200 to 600.
    for (auto n = Trunc((FMaxPef - FMinPef) / FRoundTo); n < 8; n += 2) {
        FMaxPef += FRoundTo;
        FMinPef -= FRoundTo;
    }
    // YPosOfVal divides by this difference, so an empty range must not count as valid.
    FDataValid = FMaxPef != FMinPef;
}

void TDrawMaxMinMeanGraph::CalculateLayout()
{
    if (!FDataValid)
        return;
    TGraphCanvas& canvas = GraphCanvas();
    // The height of a unit follows the vertical resolution and fscale, the column width the
    // horizontal resolution alone, so fscale makes the plot lower without narrowing its days.
    FOneCM = static_cast<int32_t>(Round(PixelsPerCentimetre(canvas.PixelsPerInchY()) * fscale));
    FHalfCM = static_cast<int32_t>(Round(PixelsPerCentimetre(canvas.PixelsPerInchX()) * 0.5));

    FAdditionalFont = FittedFont(canvas, QStringLiteral("ecw"), FHalfCM - 4);
    SetAdditionalFont();
    FAdditionalFontHeight = canvas.TextHeight(QStringLiteral("Ag"));
    FAxisFont = FittedFont(canvas, QStringLiteral("00"), static_cast<int32_t>(Trunc(0.8L * FHalfCM)));
    SetAxisFont();
    FFontHeight = canvas.TextHeight(QStringLiteral("Ag"));
    FAvFontWidth = canvas.TextWidth(QStringLiteral("A"));

    FDrawDVGraph.TwentyPcntHeight = FOneCM;
    FDrawDVGraph.FontHeight = FFontHeight;
    FDVGraphHeight = FDrawDVGraph.GraphHeight();

    // A scale of 200 to 600 in units of 50, at 38 pixels each, gives 304. Rows grow downwards, so
    // FMaxy is the top of the plot and FMiny the bottom.
    FYScaleHeight = static_cast<int32_t>(Round((FMaxPef - FMinPef) / FRoundTo * FOneCM));
    FMaxy = FDVGraphHeight;
    FMiny = CheckedAdd(FDVGraphHeight, FYScaleHeight);

    FYScaleWidth = canvas.TextWidth(QStringLiteral("Work Hours0"));
    FXScaleHeight = 2 * FAdditionalFontHeight + 6 * (FFontHeight + 3) + 3;
    FLegendBoxSize = FHalfCM + 2;
    // The legend's width in whole day columns, measured in the axis font set above. A text of 180
    // pixels and columns of 19 give (180 + 19 + 7) / 19 + 1 = 11.
    FDaysForlegend =
        (canvas.TextWidth(QStringLiteral("Patient worked an afternoon shift")) + FHalfCM + 7) / FHalfCM + 1;

    // The variant must set FXExtent and FYExtent here, because the day counts and the vertical
    // centring below read them.
    SetExtents();
    const int days = DayCount();
    FDaysPerScreen = (FXExtent - FYScaleWidth) / FHalfCM;
    FYOffset = std::max(0, (FYExtent - ContentHeight()) / 2);

    // Whole columns first, then one more for a day cut off at the right; neither count runs past
    // the last day. With 26 columns and 40 days, first day 0 gives 26 and 27, first day 20 gives
    // 20 and 20.
    FFullDaysDisplayed = std::min(FDaysPerScreen, days + FDaysForlegend);
    FFullDaysDisplayed = std::min(FFullDaysDisplayed, days - FFirstDayIndex);
    FDaysDisplayed = std::min(FFullDaysDisplayed + 1, days - FFirstDayIndex);
    FDaysDisplayable = (FXExtent - FYScaleWidth) / FHalfCM;
}

int32_t TDrawMaxMinMeanGraph::RequiredHeight() const
{
    return CheckedAdd(ContentHeight(), 1);
}

int32_t TDrawMaxMinMeanGraph::ContentHeight() const
{
    return CheckedAdd(CheckedAdd(FYScaleHeight, FXScaleHeight), FDVGraphHeight);
}

int32_t TDrawMaxMinMeanGraph::RequiredWidth() const
{
    return CheckedAdd(CheckedMul(CheckedAdd(DayCount(), FDaysForlegend), FHalfCM), FYScaleWidth);
}

int32_t TDrawMaxMinMeanGraph::YPosOfVal(Extended value) const
{
    // The slope is negative because rows grow downwards. With rows 60 to 364 and a scale of 200 to
    // 600, the value 400 gives -304 / 400 * 200 + 364 = 212. Values outside the scale are not
    // clamped.
    return static_cast<int32_t>(
        Round((FMaxy - FMiny) / (FMaxPef - FMinPef) * (value - FMinPef) + FYOffset + FMiny));
}

int32_t TDrawMaxMinMeanGraph::YPosOfCustomVal(const TCustomTimelineReadOnly& timeline, Extended value) const
{
    const Extended min = timeline.Min();
    const Extended max = timeline.Max();
    if (max == min)
        return CheckedAdd(FYOffset, FMiny);
    return static_cast<int32_t>(Round((FMaxy - FMiny) / (max - min) * (value - min) + FYOffset + FMiny));
}

int32_t TDrawMaxMinMeanGraph::ColumnLeft(int day) const
{
    return CheckedAdd(CheckedMul(day - FFirstDayIndex, FHalfCM), FYScaleWidth);
}

int32_t TDrawMaxMinMeanGraph::XPosOfDateTime(bool first, TDateTime dt) const
{
    if (!FDataToUse)
        return -1;
    const TPseudoDayListReadOnly& days = FDataToUse->PseudoDays();
    int found = -1;
    // Starts at the first shown day, so an earlier date-time answers -1. Both ends of a day count
    // as inside it: a moment shared by two adjoining days takes the earlier with first, else the
    // later, as the loop goes on overwriting found.
    for (int d = FFirstDayIndex; d < days.Count(); ++d) {
        const TPseudoDayReadOnly& day = days.getPseudoDayReadOnly(d);
        if (day.StartDT() <= dt && dt <= day.EndDT()) {
            found = d;
            if (first)
                break;
        } else if (found < 0 && d > FFirstDayIndex && dt <= day.StartDT()
            && dt >= days.getPseudoDayReadOnly(d - 1).EndDT()) {
            return ColumnLeft(d);
        }
    }
    if (found < 0)
        return -1;
    const TPseudoDayReadOnly& day = days.getPseudoDayReadOnly(found);
    const TDateTime length = day.EndDT() - day.StartDT();
    // A day without length maps to its left edge instead of dividing by 0. Six hours into a
    // 24-hour day with a 19-pixel column adds Trunc(4.75) = 4.
    const Extended fraction = length == 0 ? 0 : (dt - day.StartDT()) / length;
    return CheckedAdd(ColumnLeft(found), static_cast<int32_t>(Trunc(fraction * FHalfCM)));
}

QRect TDrawMaxMinMeanGraph::DayRect(int index) const
{
    const int32_t left = CheckedAdd(ColumnLeft(index), 1);
    return QRect(left, CheckedAdd(FYOffset, FDVGraphHeight), FHalfCM - 1, FYScaleHeight);
}

QRect TDrawMaxMinMeanGraph::DaysRect(int start, int end) const
{
    const int32_t left = CheckedAdd(ColumnLeft(start), 1);
    const int32_t right = CheckedSub(ColumnLeft(end + 1), 1);
    const int32_t top = CheckedAdd(FYOffset, FDVGraphHeight);
    return QRect(left, top, right - left, FYScaleHeight);
}

int TDrawMaxMinMeanGraph::DayIndexAtPos(int32_t x, int32_t) const
{
    // The column at FYScaleWidth is the axis and belongs to no day. The division below needs
    // FHalfCM from a layout.
    if (!FDataValid || x <= FYScaleWidth)
        return -1;
    const int index = FFirstDayIndex + (x - FYScaleWidth) / FHalfCM;
    return index < DayCount() ? index : -1;
}

bool TDrawMaxMinMeanGraph::DaysVisible(int a, int b) const
{
    return !(a > FFirstDayIndex + FDaysDisplayed || b < FFirstDayIndex);
}

// False tells the drawing code that this end lies off the shown days, so it leaves out the end's
// circle. An x exactly on an edge counts as inside.
bool TDrawMaxMinMeanGraph::ClampToPlot(int32_t& x) const
{
    if (x < FYScaleWidth) {
        x = FYScaleWidth;
        return false;
    }
    const int32_t right = ColumnLeft(LastDisplayedDay() + 1);
    if (x > right) {
        x = right;
        return false;
    }
    return true;
}

// Needs an analysis in use. A dt equal to a day's end goes to the next day, and an empty list
// gives -1.
int TDrawMaxMinMeanGraph::DayIndexOfDateTime(TDateTime dt) const
{
    const TPseudoDayListReadOnly& days = FDataToUse->PseudoDays();
    for (int d = 0; d < days.Count(); ++d)
        if (days.getPseudoDayReadOnly(d).EndDT() > dt)
            return d;
    return days.Count() - 1;
}

void TDrawMaxMinMeanGraph::MeasureOn(int dpiX, int dpiY, int width, int height)
{
    // The binding is destroyed before the canvas, painter and picture it relies on. The layout
    // fields remain, but the drawer is left without a canvas, even if one was bound before.
    TVaskReportPicture scratch(dpiX, dpiY, width, height);
    QPainter painter(&scratch);
    TGraphCanvas canvas(painter);
    const TCanvasBinding binding(*this, canvas);
    CalculateLayout();
}

bool TDrawMaxMinMeanGraph::FitsOnCanvas()
{
    if (!FDataValid)
        return true;
    // Refreshes the whole layout as a side effect. The comparison is strict: 15 days and 11 legend
    // columns do not fit 26.
    CalculateLayout();
    return DayCount() + FDaysForlegend < FDaysDisplayable;
}

void TDrawMaxMinMeanGraph::ApplyShiftPen(TarvoShiftType shift)
{
    QPen pen = GraphCanvas().Pen();
    SetShiftPen(pen, FFontHeight, shift);
    GraphCanvas().SetPen(pen);
}

void TDrawMaxMinMeanGraph::ApplyExclusionBrush()
{
    QBrush brush;
    SetExcludedPeriodBrush(brush);
    GraphCanvas().SetBrush(brush);
}

void TDrawMaxMinMeanGraph::ApplyAggregatePen(TAggregateType kind)
{
    QPen pen = GraphCanvas().Pen();
    SetAggregatePen(kind, pen);
    GraphCanvas().SetPen(pen);
}

void TDrawMaxMinMeanGraph::ResetPen()
{
    GraphCanvas().SetPen(QPen(Qt::black, 1, Qt::SolidLine));
}

void TDrawMaxMinMeanGraph::ResetBrush()
{
    GraphCanvas().SetBrush(QBrush(Qt::white, Qt::SolidPattern));
}

void TDrawMaxMinMeanGraph::SetAxisFont()
{
    GraphCanvas().SetFont(FAxisFont);
}

void TDrawMaxMinMeanGraph::SetAdditionalFont()
{
    GraphCanvas().SetFont(FAdditionalFont);
}
