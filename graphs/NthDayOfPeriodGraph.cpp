/*
 * Draws a bar chart of mean readings by day of period, as a run of rest days, a run of shift days
 * and the same rest days again, with a line of percent variation in a strip above. The LoadData of
 * each derived class picks the shift list and passes it to LoadBars, which fills FNthDays. Measure
 * loads the bars and derives the value range, font and heights from them; Draw relies on these, so
 * it must come after Measure. The bars are pointers into the analysis's lists, which have to stay
 * alive and unchanged until drawing is done.
 */
#include "graphs/NthDayOfPeriodGraph.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/CheckedInt.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/NumericRoutines.h"
#include "foundation/report/GraphCanvas.h"
#include "graphs/GraphFontFitting.h"
#include "graphs/PixelsPerCentimetre.h"
#include "record/GraphPens.h"
#include "record/ReadingTypes.h"
#include "record/SpirometryRecord.h"

#include <algorithm>
#include <limits>

namespace {

// Equal bytes make these greys in either channel order: 220 for rest and a darker 150 for shifts.
constexpr int32_t RestColourBgr = 0xDCDCDC;
constexpr int32_t ShiftColourBgr = 0x969696;

// Appends the leading entries of the list while each has enough days.
int32_t AppendRun(std::vector<const TAverageDayOfPeriodReadOnly*>& bars,
    const TAverageDayOfPeriodListReadOnly& list, int32_t minDays)
{
    int32_t count = 0;
    // Stops at the first entry that falls short, even if later ones would qualify. With a minimum
    // of 2, day counts of 5, 3, 1 and 4 append two bars, which keeps the day numbers of a run
    // without gaps.
    while (count < list.Count() && list.getByIndex(count)->NumDays() >= minDays) {
        bars.push_back(list.getByIndex(count));
        ++count;
    }
    return count;
}

} // namespace

bool TGraphNthDayOfPeriod::AnyData()
{
    // Loads first, so it can be asked before Measure. Rest and shift must each give at least one
    // bar, as the graph compares the two.
    LoadData();
    return FNumRest > 0 && FNumShift > 0;
}

void TGraphNthDayOfPeriod::LoadBars(const TAverageDayOfPeriodListReadOnly& Shift, const QString& ShiftText)
{
    FRestColour = bgrToQColor(RestColourBgr);
    FShiftColour = bgrToQColor(ShiftColourBgr);
    FMinReadingsForAverage = 2;
    FRest = &Analysis().AverageDayOfPeriod().Rest();
    FTitle = QStringLiteral("Mean day of period");
    FShift = &Shift;
    FShiftText = ShiftText;
    // AnyData and Measure both load, so without clearing the bars would pile up.
    FNthDays.clear();
    FNumRest = AppendRun(FNthDays, *FRest, FMinReadingsForAverage);
    FNumShift = AppendRun(FNthDays, *FShift, FMinReadingsForAverage);
    // The rest run is repeated to show the return from shift to rest, and its count is not stored
    // because it equals FNumRest. With 3 rest and 4 shift days, bars 0 to 2 are rest, 3 to 6 shift
    // and 7 to 9 rest again.
    AppendRun(FNthDays, *FRest, FMinReadingsForAverage);
}

// The four LoadData versions differ only in the list and the caption they pass on.
void TGraphNthDayOfPeriodWork::LoadData()
{
    LoadBars(Analysis().AverageDayOfPeriod().Work(), QStringLiteral("Work"));
}

void TGraphNthDayOfPeriodDay::LoadData()
{
    LoadBars(Analysis().AverageDayOfPeriod().Day(), QStringLiteral("Day"));
}

void TGraphNthDayOfPeriodAfternoon::LoadData()
{
    LoadBars(Analysis().AverageDayOfPeriod().Afternoon(), QStringLiteral("Afternoon"));
}

void TGraphNthDayOfPeriodNight::LoadData()
{
    LoadBars(Analysis().AverageDayOfPeriod().Night(), QStringLiteral("Night"));
}

void TGraphNthDayOfPeriod::Measure()
{
    TPeakFlowPatientCategoryXValueYGraph::Measure();
    LoadData();
    TGraphCanvas& canvas = Canvas();
    // Each bar is half a centimetre wide: 19 pixels at 96 dots per inch.
    FCategoryWidth = CheckedInt32(Round(0.5 * PixelsPerCentimetre(canvas.PixelsPerInchX())));
    FNumCategories = static_cast<int32_t>(FNthDays.size());
    FXScaleWidth = CheckedMul(FNumCategories, FCategoryWidth);

    // Without bars a range of four steps is assumed, so that the scale still has a height to
    // divide by.
    if (FNthDays.empty()) {
        FMinY = 0;
        FMaxY = 4 * FStepY;
    } else {
        Extended highest = 0;
        Extended lowest = std::numeric_limits<int32_t>::max();
        for (const TAverageDayOfPeriodReadOnly* bar : FNthDays) {
            highest = std::max(highest, bar->Pef().Mean());
            lowest = std::min(lowest, bar->Pef().Mean());
        }
        // Means from 412 to 455 with a step of 50 give a top of 500. At full scale the bottom is
        // 400 - 200 = 200, at half scale 400 - 400 = 0.
        FMaxY = RoundUpToMultiple(highest, FStepY);
        // Four major units below the lowest bar: 4 cm on either scale.
        FMinY = RoundDownToMultiple(lowest, FStepY) - 4 * FStepY / FScale;
    }
    SetPlotHeightFromRange();
    // The strip covers 0 to 50 percent in 2.5 major units, so one unit is 20 percent.
    FDVScaleHeight = CheckedInt32(Round(2.5 * FStepYHeight));
    FMinDVY = 0;
    FMaxDVY = 50;

    // Two digits are fitted to the width of a bar and then reduced to 80 percent, which leaves a
    // margin in the table's cells. The heights below are measured afterwards because they depend
    // on this font.
    const int32_t fitted = FitCanvasFontToWidth(canvas, QStringLiteral("00"), FCategoryWidth);
    SetCanvasFontPixelSize(canvas, CheckedInt32(Round(0.8 * fitted)));
    FFontHeight = CheckedAdd(canvas.TextHeight(QStringLiteral("Ay")), 1);
    FTextTitleHeight = CheckedMul(2, FFontHeight);
    // The strip counts as part of the title's height, which places it between the title and the
    // plot.
    FTitleHeight = CheckedAdd(FTextTitleHeight, FDVScaleHeight);
    // Matches the layout in DrawTable: two table rows, half a line of space, the caption and the
    // legend. A change there needs a change here.
    FXScaleHeight = CheckedInt32(Trunc(4.5 * FFontHeight));
    FYScaleWidth =
        CheckedAdd(canvas.TextWidth(QStringLiteral("00000")), CheckedInt32(Round(1.5 * FFontHeight)));
}

int32_t TGraphNthDayOfPeriod::DVTop() const
{
    return CheckedAdd(FOffsetY, FTextTitleHeight);
}

int32_t TGraphNthDayOfPeriod::DVBottom() const
{
    return CheckedAdd(DVTop(), FDVScaleHeight);
}

int32_t TGraphNthDayOfPeriod::DVPixel(Extended v) const
{
    // 0 percent falls on the strip's bottom and 50 on its top; 20 percent lies two fifths of the
    // way up.
    return ValueToPixelY(DVBottom(), DVTop(), FMinDVY, FMaxDVY, v);
}

int32_t TGraphNthDayOfPeriod::LastBarRight() const
{
    return CategoryRight(FNumCategories - 1);
}

void TGraphNthDayOfPeriod::Draw()
{
    const KDFReadingType type = Analysis().PseudoDays().ReadingType();
    TextOutCentredX(FTitle, PlotLeft(), PlotRight(), CheckedAdd(FOffsetY, FFontHeight / 2));
    DrawValueTitle(0, ReadingTypeTitle(type));
    DrawValueAxis(ReadingTypeFormat(type));
    DrawDVScale();
    DrawTable();
    DrawBars();
    DrawWatermark();
    DrawDVLine();
}

void TGraphNthDayOfPeriod::DrawDVScale()
{
    TGraphCanvas& canvas = Canvas();
    TextOutRotatedCentredY(QStringLiteral("%DV"), FOffsetX, DVTop(), DVBottom());
    const int32_t left = CategoryLeft(0);
    const int32_t right = LastBarRight();
    canvas.MoveTo(left, DVPixel(0));
    canvas.LineTo(left, DVPixel(50));
    canvas.MoveTo(left, DVPixel(0));
    canvas.LineTo(right, DVPixel(0));
    const int32_t digit = canvas.TextWidth(QStringLiteral("0"));
    for (const int percent : {20, 50}) {
        const int32_t y = DVPixel(percent);
        canvas.MoveTo(CheckedSub(left, digit), y);
        canvas.LineTo(right, y);
        const QString label = IntToStr(percent) + QStringLiteral("%");
        // The tick is one digit long and the label ends two digits left of the axis. With the axis
        // at 60, a digit of 7 and a label of 21, the text covers 25 to 46 and the tick starts at
        // 53.
        canvas.TextOut(CheckedSub(CheckedSub(left, CheckedMul(2, digit)), canvas.TextWidth(label)),
            CheckedSub(y, FFontHeight / 2), label);
    }
}

void TGraphNthDayOfPeriod::DrawTable()
{
    TGraphCanvas& canvas = Canvas();
    const int32_t bottom = PlotBottom();
    {
        const TGraphCanvasStateGuard clear(canvas);
        canvas.SetBrush(Qt::NoBrush);
        for (int32_t i = 0; i < FNumCategories; ++i) {
            const int32_t left = CategoryLeft(i);
            const int32_t right = CategoryRight(i);
            canvas.Rectangle(
                left, bottom, CheckedAdd(right, 1), CheckedAdd(bottom, CheckedMul(2, FFontHeight) + 1));
            // Numbering restarts at 1 in each run. With 3 rest and 4 shift days the ten bars read
            // 1 2 3, 1 2 3 4, 1 2 3.
            int32_t index = i + 1;
            if (i >= FNumRest + FNumShift)
                index = i - FNumRest - FNumShift + 1;
            else if (i >= FNumRest)
                index = i - FNumRest + 1;
            TextOutCentredX(IntToStr(index), left, right, CheckedAdd(bottom, 1));
            TextOutCentredX(IntToStr(FNthDays[static_cast<size_t>(i)]->NumDays()), left, right,
                CheckedAdd(bottom, FFontHeight));
        }
    }
    const int32_t captionTop = CheckedAdd(bottom, CheckedInt32(Trunc(2.5 * FFontHeight)));
    TextOutCentredX(QStringLiteral("Day Index and Count"), PlotLeft(), PlotRight(), captionTop);

    const int32_t legendTop = CheckedAdd(captionTop, FFontHeight);
    const int32_t w = canvas.TextWidth(QStringLiteral("0"));
    const QString shiftText = "(" + FShiftText + ")";
    const QString restText = QStringLiteral("(Rest)");
    // The zeros stand in for the boxes and gaps when centring. The first three are a box of two
    // digits and a gap of one; the five are a gap of two, the second box and its gap. They must
    // agree with the offsets used below.
    int32_t x = CentredX("000" + shiftText + "00000" + restText, PlotLeft(), PlotRight());
    const TGraphCanvasStateGuard legend(canvas);
    const auto box = [&](const QColor& colour, const QString& text) {
        canvas.SetBrush(QBrush(colour, Qt::SolidPattern));
        canvas.Rectangle(x, legendTop, CheckedAdd(x, 2 * w), CheckedAdd(legendTop, FFontHeight));
        canvas.SetBrush(Qt::NoBrush);
        canvas.TextOut(CheckedAdd(x, 3 * w), legendTop, text);
    };
    box(FShiftColour, shiftText);
    // The lambda holds x by reference, so moving it here places the second box.
    x = CheckedAdd(CheckedAdd(x, 3 * w), canvas.TextWidth(shiftText) + 2 * w);
    box(FRestColour, restText);
}

void TGraphNthDayOfPeriod::DrawBars()
{
    TGraphCanvas& canvas = Canvas();
    const int32_t right = LastBarRight();
    canvas.MoveTo(right, YPixel(FMaxY));
    canvas.LineTo(right, YPixel(FMinY));
    const TGraphCanvasStateGuard guard(canvas);
    for (int32_t i = 0; i < FNumCategories; ++i) {
        // Bars outside the middle run are rest days, whether before or after the shift.
        const bool shift = i >= FNumRest && i < FNumRest + FNumShift;
        canvas.SetBrush(QBrush(shift ? FShiftColour : FRestColour, Qt::SolidPattern));
        canvas.Rectangle(CategoryLeft(i), YPixel(FNthDays[static_cast<size_t>(i)]->Pef().Mean()),
            CheckedAdd(CategoryRight(i), 1), CheckedAdd(YPixel(FMinY), 1));
    }
}

void TGraphNthDayOfPeriod::DrawDVLine()
{
    TGraphCanvas& canvas = Canvas();
    const int32_t left = CategoryLeft(0);
    const int32_t right = LastBarRight();
    canvas.MoveTo(right, DVPixel(FMinDVY));
    canvas.LineTo(right, DVPixel(FMaxDVY));
    // The strip's right border is drawn even without bars; only the line needs them.
    if (FNthDays.empty())
        return;
    // A value above 50 percent is cut off at the strip's edge instead of running into the title.
    const TGraphCanvasClip clip(
        canvas, QRect(QPoint(left, DVPixel(FMaxDVY)), QPoint(right, DVPixel(FMinDVY))));
    const TGraphCanvasStateGuard guard(canvas);
    // A predicted value of 0 or below (none, or one from implausible
    // measurements) cannot give a percent of predicted: the line then shows
    // the percent of the whole record's mean, dotted.
    const bool ofPredicted = PatientRecord().Demographic().Predicted() > 0;
    // Starts from the canvas's pen so that the line keeps its colour and only style and width
    // change.
    QPen pen = canvas.Pen();
    pen.setStyle(ofPredicted ? Qt::SolidLine : Qt::DotLine);
    pen.setWidth(ofPredicted ? 2 : 1);
    canvas.SetPen(pen);
    for (int32_t i = 0; i < FNumCategories; ++i) {
        const TAverageDayOfPeriodReadOnly& bar = *FNthDays[static_cast<size_t>(i)];
        const Extended dv = ofPredicted ? bar.MeanDVP().Mean() : bar.MeanDVWR().Mean();
        const int32_t x = CategoryMiddle(i);
        const int32_t y = DVPixel(dv);
        // One line joins the bars of all three runs. A single bar only moves the pen, so no line
        // appears.
        if (i == 0)
            canvas.MoveTo(x, y);
        else
            canvas.LineTo(x, y);
    }
}
