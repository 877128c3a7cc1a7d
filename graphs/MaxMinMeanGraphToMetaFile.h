#pragma once

#include "foundation/report/ReportPicture.h"
#include "graphs/MaxMinMeanGraph.h"

#include <functional>
#include <memory>

class QPaintDevice;
class QPicture;
class TGraphCanvas;

// The daily graph as a picture exactly as large as the data needs, for
// reports and the clipboard: the width of every day and the legend, the
// height of the strip, the plot and the date scale, never centred. A
// half-scale record (its header's half scale Yes) gets half a centimetre per
// major unit and, when a bitmap is given, the watermark over the graph.
class TDrawMaxMinMeanGraphToMetaFile : public TDrawMaxMinMeanGraph
{
public:
    // Takes the inputs (see setInputData), measures the graph for the
    // reference device's resolution and makes the picture of that size. The
    // watermark bitmap, when given, must outlive the drawer.
    TDrawMaxMinMeanGraphToMetaFile(const QPaintDevice& refdc, const QImage* watermark,
        IProcessUserMessage* messageprocessor, bool HideComplexScores,
        const TCalculateTarvo2bScore* cSolarData, const TCalculateTarvo2bScore& cData,
        const TSpirometryRecordReadOnly& Patient, const TKeptRangesSource& keptRanges = {});
    ~TDrawMaxMinMeanGraphToMetaFile() override;

    // Draws the graph into a new picture of the measured size on white:
    // false, leaving the picture blank, without valid data.
    bool DrawGraph();

    // The graph drawn in two pieces that another drawer of the same inputs
    // may draw at the same time on another thread, the picture then playing
    // as DrawGraph's would: the plot (the white, the days with their shaded
    // backgrounds and statistics, the value axis and the strip above), and
    // the date scale, the legend, the watermark and the custom timelines
    // over it.
    using TPlotSource = std::function<std::shared_ptr<const QPicture>()>;
    std::shared_ptr<const QPicture> DrawPlot();
    // Draws the second piece into a new picture and lays the source's plot
    // beneath it (asked for once this drawing is done). Answers as
    // DrawGraph.
    bool DrawGraphOverPlot(const TPlotSource& plot);
    const TVaskReportPicture& MetaFile() const { return *m; }
    // A graph for paper prints across pages when it is long: drawn after
    // this, it is recorded in pieces (PiecewiseRecording.h), so that a page
    // lays only what reaches its part. A picture shown or copied whole is
    // not.
    void SetForPaper(bool value) { FForPaper = value; }

    int32_t RequiredHeight() const override { return ContentHeight(); }

protected:
    void SetExtents() override;

private:
    // The picture and the graph's canvas on it, bound for the scope, with
    // the layout worked out.
    class TDrawing;
    void FillWhite(TGraphCanvas& canvas) const;
    void DrawPlotPiece();
    void DrawScalePiece();

    int FDpiX;
    int FDpiY;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    bool FForPaper = false;
    std::unique_ptr<TVaskReportPicture> m;
};
