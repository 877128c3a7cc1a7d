/*
 * Lays out and draws a ten-bar histogram of how often each digit occurs. The subclasses differ
 * only in LoadData, which selects the ones or tens frequencies and the matching axis title.
 * Measure calls LoadData itself, so Draw can use FNumberPreference once measuring is done. That
 * pointer refers into the analysis, which must stay alive until drawing ends.
 */
#include "graphs/NumberPreferenceGraph.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/CheckedInt.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/report/GraphCanvas.h"
#include "graphs/GraphFontFitting.h"
#include "graphs/PixelsPerCentimetre.h"
#include "record/GraphPens.h"
#include "record/ReadingTypes.h"

namespace {

constexpr int32_t BarColour = 0x969696;
constexpr int32_t Digits = 10;

} // namespace

bool TGraphNumberPreference::AnyData()
{
    LoadData();
    return FNumberPreference->Count() > 0;
}

void TGraphOnesNumberPreference::LoadData()
{
    FNumberPreference = &Analysis().NumberFrequencies().Ones();
    FYTitle = ReadingTypeOnesNumPrefTitle(Analysis().PseudoDays().ReadingType());
}

void TGraphTensNumberPreference::LoadData()
{
    FNumberPreference = &Analysis().NumberFrequencies().Tens();
    FYTitle = ReadingTypeTensNumPrefTitle(Analysis().PseudoDays().ReadingType());
}

void TGraphNumberPreference::Measure()
{
    TPeakFlowPatientCategoryXValueYGraph::Measure();
    // Replaces the 0.5 the base call sets for a half-scale record, so it has to come after that
    // call.
    FScale = 1;
    LoadData();
    TGraphCanvas& canvas = Canvas();
    FNumCategories = Digits;
    FCategoryWidth = CheckedInt32(Round(0.3 * PixelsPerCentimetre(canvas.PixelsPerInchX())));
    FStepYHeight = CheckedInt32(Round(0.5 * PixelsPerCentimetre(canvas.PixelsPerInchY())));
    // The label digit may take 40 % of a bar's width: at 96 pixels per inch a bar is 11 pixels
    // wide, so the digit gets 4.
    FitCanvasFontToWidth(canvas, QStringLiteral("0"), CheckedInt32(Round(0.4 * FCategoryWidth)));
    FXScaleWidth = CheckedMul(Digits, FCategoryWidth);
    FMinY = 0;
    FMaxY = 100;
    FStepY = 20;
    SetPlotHeightFromRange();
    // FFontHeight is still the height measured with the font before fitting.
    FTitleHeight = FFontHeight / 2;
    FXScaleHeight = FFontHeight;
    FYScaleWidth = CheckedAdd(canvas.TextWidth(QStringLiteral("0000")), CheckedMul(2, FFontHeight));
}

void TGraphNumberPreference::Draw()
{
    TGraphCanvas& canvas = Canvas();
    const int32_t bottom = PlotBottom();
    const int32_t tickBottom = CheckedAdd(bottom, FFontHeight / 3);
    for (int32_t i = 0; i < Digits; ++i) {
        canvas.MoveTo(CategoryLeft(i), bottom);
        canvas.LineTo(CategoryLeft(i), tickBottom);
        TextOutCentredX(IntToStr(i), CategoryLeft(i), CategoryRight(i), CheckedAdd(bottom, 1));
    }
    // The loop draws a tick at the left of each bar only; this line closes the last bar and the
    // plot's right side.
    canvas.MoveTo(CategoryRight(Digits - 1), YPixel(FMaxY));
    canvas.LineTo(CategoryRight(Digits - 1), tickBottom);
    DrawValueAxis(QStringLiteral("%.0f"));
    DrawValueTitle(0, FYTitle);
    const TGraphCanvasStateGuard guard(canvas);
    canvas.SetBrush(QBrush(bgrToQColor(BarColour), Qt::SolidPattern));
    // Frequencies are fractions, so they are multiplied by 100 to fit the axis: 0.25 reaches the
    // 25 mark.
    for (int32_t i = 0; i < Digits; ++i)
        canvas.Rectangle(CategoryLeft(i), YPixel(FNumberPreference->getFrequency(i) * 100),
            CheckedAdd(CategoryRight(i), 1), CheckedAdd(bottom, 1));
}
