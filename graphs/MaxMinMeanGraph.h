#pragma once

#include "foundation/core/AggregateType.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/TObject.h"
#include "graphs/DVGraph.h"
#include "record/TarvoEnumerations.h"

#include <QFont>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>

class IProcessUserMessage;
class QImage;
class TCalculateTarvo2bScore;
class TCustomTimelineReadOnly;
class TGraphCanvas;
class TInterpretationReadOnly;
class TSpirometryRecordReadOnly;

// Whether the daily graph of the record under the analysis shows its days
// from an analysis that keeps the excluded ranges in: when the analysis has
// days and the record has exclusion comments.
bool ShowsExcludedRanges(const TSpirometryRecordReadOnly& record, const TCalculateTarvo2bScore& data);
// That analysis: the analysis settings with the excluded ranges kept in. A
// failure is told to the processor and answers the analysis without valid
// data.
std::unique_ptr<TCalculateTarvo2bScore> CalculateKeepingExcludedRanges(
    const TSpirometryRecordReadOnly& record, const TInterpretationReadOnly& settings,
    IProcessUserMessage* messages);

// The daily graph of a record: one column half a centimetre wide per
// analysed day with the day's maximum, mean and minimum PEF, the shift worked
// as a background pattern, excluded ranges, custom timelines, the predicted
// value, the scores of work/rest complexes, suspect-pattern markers, the
// diurnal-variation strip above the plot, a date scale of several rows under
// it and a legend on the right. Every size derives from the canvas
// resolution, so printed and screen graphs share their physical scale: one
// centimetre per major unit of the reading type (half a centimetre on
// half-scale pictures).
//
// The variants bind the drawer to its canvas and its extents: the picture of
// reports and the clipboard (MaxMinMeanGraphToMetaFile.h) and the panel of
// the daily graph window.
class TDrawMaxMinMeanGraph : public TObject
{
public:
    // With a canvas, the canvas takes the white brush and the black pen.
    explicit TDrawMaxMinMeanGraph(TGraphCanvas* canvas = nullptr);
    ~TDrawMaxMinMeanGraph() override;

    // Answers the analysis that keeps the excluded ranges in, made elsewhere
    // (drawers of the same inputs may share one).
    using TKeptRangesSource = std::function<std::shared_ptr<const TCalculateTarvo2bScore>()>;

    // Keeps the record and the analyses (none is owned; they must outlive the
    // drawer or the next call) and works out the value scale. When the record
    // has exclusion comments (ShowsExcludedRanges), the days are shown from
    // the analysis that keeps the excluded ranges in: the source's when one
    // is given, else calculated here with the message processor (see
    // CalculateKeepingExcludedRanges); the record is never changed.
    void setInputData(const TSpirometryRecordReadOnly& Patient, const TCalculateTarvo2bScore& cData,
        IProcessUserMessage* messageprocessor, bool HideComplexScores,
        const TCalculateTarvo2bScore* cSolarData, const TKeptRangesSource& keptRanges = {});

    // The calendar-day analysis whose suspect patterns are marked (none:
    // none are). Read only when the graph is drawn, so it may come after the
    // other inputs.
    void SetSolarData(const TCalculateTarvo2bScore* cSolarData) { FSolarData = cSolarData; }

    const TCalculateTarvo2bScore* Data() const { return FData; }
    // The analysis whose days are drawn.
    const TCalculateTarvo2bScore* DataIncludeRanges() const { return FDataToUse; }
    const TSpirometryRecordReadOnly* Patient() const { return FPatient; }
    // Whether the days in use hold a usable value scale.
    bool AnyData() const;
    // Whether the value scale is usable (not without an analysis, with an
    // analysis that failed or has no days, or when the include-ranges
    // analysis fails).
    bool DataValid() const { return FDataValid; }

    int FirstDayIndex() const { return FFirstDayIndex; }
    void SetFirstDayIndex(int value) { FFirstDayIndex = value; }
    int DaysDisplayed() const { return FDaysDisplayed; }
    int DaysDisplayable() const { return FDaysDisplayable; }
    int FullDaysDisplayed() const { return FFullDaysDisplayed; }
    bool ShowLegend() const { return FShowLegend; }
    void SetShowLegend(bool value) { FShowLegend = value; }

    // The value scale and the layout of the last CalculateLayout.
    Extended MinPef() const { return FMinPef; }
    Extended MaxPef() const { return FMaxPef; }
    Extended RoundTo() const { return FRoundTo; }
    int32_t OneCM() const { return FOneCM; }
    int32_t HalfCM() const { return FHalfCM; }
    int32_t YOffset() const { return FYOffset; }
    int32_t DVGraphHeight() const { return FDVGraphHeight; }
    int32_t YScaleWidth() const { return FYScaleWidth; }
    int32_t YScaleHeight() const { return FYScaleHeight; }
    int32_t XScaleHeight() const { return FXScaleHeight; }
    int32_t FontHeight() const { return FFontHeight; }
    int32_t AdditionalFontHeight() const { return FAdditionalFontHeight; }
    int32_t LegendBoxSize() const { return FLegendBoxSize; }
    int DaysForlegend() const { return FDaysForlegend; }
    const TDrawDVGraph& DVGraph() const { return FDrawDVGraph; }

    // YScaleHeight + XScaleHeight + DVGraphHeight + 1 (the picture variant
    // leaves out the 1).
    virtual int32_t RequiredHeight() const;
    // (days + DaysForlegend) x HalfCM + YScaleWidth.
    virtual int32_t RequiredWidth() const;
    virtual int32_t ContentHeight() const;

    // The pixel row of a value on the PEF scale, and on a custom timeline's
    // own scale (a timeline whose minimum equals its maximum puts every value
    // at the bottom of the plot).
    int32_t YPosOfVal(Extended value) const;
    int32_t YPosOfCustomVal(const TCustomTimelineReadOnly& timeline, Extended value) const;
    // The pixel column of a date-time among the days from FirstDayIndex: in
    // the first (or with first false, the last) day holding it, in
    // proportion to its place in the day; a date-time between two days maps
    // to the later day's left edge. -1 when no day holds it.
    int32_t XPosOfDateTime(bool first, TDateTime dt) const;
    // A day's cell in the plot: left (index - FirstDayIndex) x HalfCM +
    // YScaleWidth + 1, HalfCM - 1 wide, from the top of the plot down
    // YScaleHeight.
    QRect DayRect(int index) const;
    // The span of days start to end: from the left of start's cell to one
    // pixel short of the next day's column, exclusive (one pixel narrower
    // than the cell for a single day, as the selection of the windows uses it).
    QRect DaysRect(int start, int end) const;
    // The day under a pixel; -1 left of the plot, past the last day or
    // without data.
    int DayIndexAtPos(int32_t x, int32_t y) const;
    // Whether days a to b meet the displayed days.
    bool DaysVisible(int a, int b) const;
    // Moves x into the displayed days' span; false when it had to.
    bool ClampToPlot(int32_t& x) const;
    // The first analysed day that ends after dt, else the last day.
    int DayIndexOfDateTime(TDateTime dt) const;
    // Without valid data, true; else whether every day and the legend fit
    // the canvas across.
    bool FitsOnCanvas();

    // Works out every layout field from the canvas (nothing without valid data).
    virtual void CalculateLayout();

protected:
    // Binds the drawer to a canvas for the life of the scope.
    class TCanvasBinding
    {
    public:
        TCanvasBinding(TDrawMaxMinMeanGraph& graph, TGraphCanvas& canvas)
            : FGraph(graph)
        {
            FGraph.SetGraphCanvas(&canvas);
        }
        ~TCanvasBinding() { FGraph.SetGraphCanvas(nullptr); }
        TCanvasBinding(const TCanvasBinding&) = delete;
        TCanvasBinding& operator=(const TCanvasBinding&) = delete;

    private:
        TDrawMaxMinMeanGraph& FGraph;
    };

    // CalculateLayout on a scratch picture of the resolution and size given
    // (a device of that resolution that need not be painted on now).
    void MeasureOn(int dpiX, int dpiY, int width, int height);
    // The width and height the variant draws in.
    virtual void SetExtents() = 0;
    // keptRanges: see setInputData.
    virtual void PrepareData(const TKeptRangesSource& keptRanges = {});
    virtual void DrawPeriodScores();
    virtual void DrawDVStrip();
    virtual void DrawYAxis();
    virtual void DrawXScale();
    virtual void DrawWorkHours(const QRect& cell, int day);
    virtual void DrawBody();
    virtual void DrawBackgrounds();
    virtual void DrawDailyMin();
    virtual void DrawDailyMax();
    virtual void DrawDailyMean();
    virtual void DrawCustomTimelines();
    virtual void DrawSuspectPatterns();
    virtual void DrawPredictedLine();
    virtual void DrawLegend();
    virtual void DrawWatermark();
    // The pens and brush of shifts, exclusions and the daily statistics
    // (kind atMin, atMean or atMax).
    virtual void ApplyShiftPen(TarvoShiftType shift);
    virtual void ApplyExclusionBrush();
    virtual void ApplyAggregatePen(TAggregateType kind);
    void ResetPen();
    void ResetBrush();
    void SetAxisFont();
    void SetAdditionalFont();
    // Hatches a day cell by its shift.
    void FillShiftBackground(const QRect& cell, TarvoShiftType shift);
    void SetXExtent(int32_t value) { FXExtent = value; }
    void SetYExtent(int32_t value) { FYExtent = value; }
    void SetGraphCanvas(TGraphCanvas* canvas);
    TGraphCanvas& GraphCanvas() const;
    bool HasGraphCanvas() const { return FGraphCanvas != nullptr; }
    int DayCount() const;

    float fscale = 1.0f;
    const QImage* fwatermark = nullptr;
    int32_t FXExtent = 0;
    int32_t FYExtent = 0;
    int32_t FYOffset = 0;

private:
    // The days from FirstDayIndex on the screen, the last partly visible.
    int LastDisplayedDay() const { return FFirstDayIndex + FDaysDisplayed - 1; }
    // The left edge of a day's column (the day after the last displayed one
    // gives the right edge of the days).
    int32_t ColumnLeft(int day) const;
    // A line through the column centres of the days that hold a value, as the
    // maximum, minimum and custom timelines are drawn.
    template <class HasValue, class YOf> void DrawDailyLine(HasValue hasValue, YOf yOf);
    // The legend's column: its left edge, and the top of a row of samples.
    int32_t LegendX() const;
    int32_t LegendRowTop(int row) const;
    void DrawLegendText(int row, int32_t x, const QString& text);
    void DrawLegendRow(int row, const QString& text);
    void DrawLegendLine(int row, const QPen& pen, bool endCircles, bool middleCircle);
    void DrawLegendBox(int row, TarvoShiftType shift);
    void DrawCircle(int32_t x, int32_t y);

    const TCalculateTarvo2bScore* FData = nullptr;
    const TCalculateTarvo2bScore* FSolarData = nullptr;
    std::shared_ptr<const TCalculateTarvo2bScore> FDataIncludeRanges;
    const TCalculateTarvo2bScore* FDataToUse = nullptr;
    const TSpirometryRecordReadOnly* FPatient = nullptr;
    IProcessUserMessage* FMessageProcessor = nullptr;
    TDrawDVGraph FDrawDVGraph;
    bool FShowLegend = true;
    bool FHideComplexScores = false;
    TGraphCanvas* FGraphCanvas = nullptr;
    int FDaysDisplayed = 0;
    int FDaysDisplayable = 0;
    int FFirstDayIndex = 0;
    int FFullDaysDisplayed = 0;
    bool FDataValid = false;
    int32_t FDVGraphHeight = 0;
    int32_t FYScaleWidth = 0;
    int32_t FYScaleHeight = 0;
    int32_t FXScaleHeight = 0;
    int32_t FFontHeight = 0;
    int32_t FAvFontWidth = 0;
    int32_t FAdditionalFontHeight = 0;
    int32_t FMiny = 0;
    int32_t FMaxy = 0;
    int32_t FOneCM = 0;
    int32_t FHalfCM = 0;
    int FDaysPerScreen = 0;
    int FDaysForlegend = 0;
    int32_t FLegendBoxSize = 0;
    Extended FMinPef = 0;
    Extended FMaxPef = 0;
    Extended FRoundTo = 0;
    QFont FAxisFont;
    QFont FAdditionalFont;
};
