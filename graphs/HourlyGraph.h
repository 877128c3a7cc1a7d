#pragma once

#include "foundation/core/ExtendedMaxMinMeanTotalSD.h"
#include "foundation/core/ExtendedMaxMinMeanTotalSDLists.h"
#include "foundation/core/IntegerMaxMinModeTotal.h"
#include "foundation/core/VaskTypes.h"
#include "graphs/PeakFlowPatientCategoryXValueYGraph.h"
#include "record/TarvoEnumerations.h"

#include <QColor>
#include <QString>

#include <vector>

// What an hourly graph draws of a rest curve and a work curve, bin by bin
// (bin i in category i). Lists may be shorter than the categories; a missing
// entry draws nothing.
struct THourlyCurves
{
    std::vector<const TExtendedMaxMinMeanTotalSDReadOnly*> Rest;
    std::vector<const TExtendedMaxMinMeanTotalSDReadOnly*> Work;
    // The work curve's significant drops (first timepoint test).
    std::vector<T3S> Drops;
    // Per bin, the statistics of each custom timeline.
    std::vector<const TExtendedMaxMinMeanTotalSDListReadOnly*> RestCustoms;
    std::vector<const TExtendedMaxMinMeanTotalSDListReadOnly*> WorkCustoms;
    // The timepoint threshold lines: the first test's flags and the work
    // curve's drop; the second test's flags and required drops.
    std::vector<T3S> FirstFlags;
    Extended Drop = 0;
    std::vector<T3S> SecondFlags;
    std::vector<Extended> RequiredDrops;
};

// The common ground of the hourly graphs (by time of day and from waking):
// the two mean curves with their markers, error caps and joins, the custom
// timelines on a 0 to 100 scale, the timepoint threshold lines, the shaded
// work periods, and below the plot the ABC box, the custom-timeline box and
// the coloured legend line. The graphs read the analysis; they compute no
// statistics.
class THourlyGraph : public TPeakFlowPatientCategoryXValueYGraph
{
public:
    // The least number of readings for a bin to be drawn (3).
    int32_t MinReadingsForAverage() const { return FMinReadingsForAverage; }

    // Read the analysis again and answer whether the work (rest) curve has a
    // bin to draw; a report leaves the graph out when neither has.
    virtual bool AnyWorkData() = 0;
    virtual bool AnyRestData() = 0;

    // The timepoint threshold lines, each clipped to the plot, with a solid
    // pen of width 1 through the middles of the bins it takes: unless
    // HideTimepointV195Line, the first (grey $808080) through every bin whose
    // first-test flag is not tsNotSure, at the rest mean - Drop; unless
    // HideTimepointV295Line, the second (grey $B0B0B0) through every bin
    // whose second-test flag is not tsNotSure, at the rest mean - that bin's
    // required drop. Drawn by the graphs only in the advanced and research
    // user-interface modes.
    void DrawTimepointThresholds(const THourlyCurves& Curves);

protected:
    // The layout common to both kinds, FNumCategories being set: the
    // category width of one centimetre, the Y range by the standard rule
    // over the plotted means, the plot height, the canvas font fitted so that
    // FitSample takes at most 0.8 of a category, FFontHeight = the height of
    // "0" + 1, the title two lines high, the X scale area (custom timelines +
    // TableLines) lines high and the Y scale area the width of "00000" and
    // one and a half lines.
    void MeasureHourly(const THourlyCurves& Curves, const QString& FitSample, int32_t TableLines);

    // Whether the bin's statistics exist and hold enough readings.
    bool Plotted(const TExtendedMaxMinMeanTotalSDReadOnly* Bin) const;

    // The data: the custom timelines, the threshold lines (advanced and
    // research modes only), the rest curve as squares and the work curve as
    // crosses. A FirstMarkerPenWidth above 0 is set before the first marker
    // of each curve. The canvas settings are restored afterwards.
    void DrawData(const THourlyCurves& Curves, int32_t FirstMarkerPenWidth);
    // One curve: for each plotted bin, in the curve colour, a filled square
    // (AsSquares) or a cross, circled when FTimepointValid and the bin's drop
    // is tsYes; unless HideHourlyErrorBars, caps at the mean +- its standard
    // error (kept inside the Y range); a solid join from the previous
    // plotted bin when it is the bin before, a dotted one across skipped bins.
    void DrawSeries(const std::vector<const TExtendedMaxMinMeanTotalSDReadOnly*>& Series,
        const std::vector<T3S>& Drops, const QColor& Colour, bool AsSquares, int32_t FirstMarkerPenWidth);
    // Each custom timeline of the record, in its colour, from the rest
    // statistics (solid) and the work statistics (dotted): the plotted means
    // on the fixed range 0 to 100, joined across gaps, with small squares.
    void DrawCustomTimelines(const std::vector<const TExtendedMaxMinMeanTotalSDListReadOnly*>& RestSeries,
        const std::vector<const TExtendedMaxMinMeanTotalSDListReadOnly*>& WorkSeries);

    // A shaded period from pixel Start to pixel End with the inset and the
    // canvas's pen and brush: horizontally Start + Inset to End - Inset + 1,
    // vertically from the plot top + Inset to Bottom.
    void ShadeRect(int32_t Start, int32_t End, int32_t Inset, int32_t Bottom);
    // The period between two work times as the graph counts them (whole
    // hours of the day, or minutes from waking) with the inset and the
    // canvas's pen and brush; nothing when they are equal.
    virtual void ShadeTimes(int32_t Start, int32_t End, int32_t Inset) = 0;
    // The modal work period (mode of the starts to mode of the ends) in light
    // grey with the black pen.
    void DrawModalPeriod(
        const TIntegerMaxMinModeTotalReadOnly& Starts, const TIntegerMaxMinModeTotalReadOnly& Ends);
    // The shift-time ranges outside the modal period, in grey with an inset
    // of 1: the starts from their minimum to their mode, the ends from their
    // mode to their maximum.
    void DrawTimeRanges(
        const TIntegerMaxMinModeTotalReadOnly& Starts, const TIntegerMaxMinModeTotalReadOnly& Ends);
    // The modal work period, then the ranges inside it in grey with an inset
    // of 1 (the starts' mode to maximum, the ends' minimum to mode), then the
    // period's outline again with a clear brush.
    void DrawModalPeriodWithRanges(
        const TIntegerMaxMinModeTotalReadOnly& Starts, const TIntegerMaxMinModeTotalReadOnly& Ends);

    // The value axis with the reading type's title and format, and the lines
    // of the lowest and highest value across the categories.
    void DrawValueAxisWithLimits();

    // Below the table, with TableLines the number of table lines above the
    // boxes (a = the plot bottom + 1, h = FFontHeight, n custom timelines):
    // the ABC box from a + TableLines h + 2 to a + (TableLines + 1) h + 3
    // holding AbcText, the custom-timeline box under it holding each
    // timeline's description in its colour, and the legend line with its top
    // at the plot bottom + (n + TableLines + 2) h.
    void DrawBoxesAndLegend(int32_t TableLines, const QString& AbcText, const QString& LegendLead);

    // The analysed reading type and the record's number of custom timelines.
    KDFReadingType ReadingType() const;
    int32_t CustomTimelineCount() const;
    int32_t LastCategoryRight() const { return CategoryRight(FNumCategories - 1); }

    QColor FRestColour = QColor(0, 0, 255);
    QColor FShiftColour = QColor(255, 0, 0);
    QString FShiftText;
    QString FTitle;
    int32_t FMinReadingsForAverage;
    bool FTimepointValid = false;

    THourlyGraph();
};

// Light grey of the modal work period and grey of the shift-time ranges.
inline const QColor HourlyPeriodColour = QColor(0xDC, 0xDC, 0xDC);
inline const QColor HourlyRangeColour = QColor(0xBE, 0xBE, 0xBE);
