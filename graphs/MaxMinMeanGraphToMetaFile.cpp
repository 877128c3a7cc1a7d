/*
 * Records the daily graph into a picture whose size is fixed once, in the constructor, and reused
 * by each drawing. A drawing makes a new picture, opens a TDrawing on it, which binds the canvas
 * and calculates the layout, and then runs the plot piece, the scale piece or both. The pieces
 * work through the drawer's own fields, such as FYOffset, so two threads need a drawer each.
 */
#include "graphs/MaxMinMeanGraphToMetaFile.h"

#include "foundation/report/GraphCanvas.h"
#include "foundation/report/PiecewiseRecording.h"
#include "graphs/CanvasSettingsGuard.h"
#include "record/SpirometryRecord.h"

#include <QPaintDevice>
#include <QPainter>

#include <optional>

TDrawMaxMinMeanGraphToMetaFile::TDrawMaxMinMeanGraphToMetaFile(const QPaintDevice& refdc,
    const QImage* watermark, IProcessUserMessage* messageprocessor, bool HideComplexScores,
    const TCalculateTarvo2bScore* cSolarData, const TCalculateTarvo2bScore& cData,
    const TSpirometryRecordReadOnly& Patient, const TKeptRangesSource& keptRanges)
    : FDpiX(refdc.logicalDpiX())
    , FDpiY(refdc.logicalDpiY())
{
    setInputData(Patient, cData, messageprocessor, HideComplexScores, cSolarData, keptRanges);
    // The scale is set before anything is measured, so that the size can follow from it.
    fscale = Patient.Demographic().HalfScale() == tsYes ? 0.5f : 1.0f;
    fwatermark = watermark;
    MeasureOn(FDpiX, FDpiY, refdc.width(), refdc.height());
    // A virtual call in a constructor reaches this class's version, so an override in a derived
    // class would not affect the size.
    FHeight = RequiredHeight();
    FWidth = RequiredWidth();
    m = std::make_unique<TVaskReportPicture>(FDpiX, FDpiY, FWidth, FHeight);
}

TDrawMaxMinMeanGraphToMetaFile::~TDrawMaxMinMeanGraphToMetaFile() = default;

void TDrawMaxMinMeanGraphToMetaFile::SetExtents()
{
    SetXExtent(RequiredWidth());
    SetYExtent(RequiredHeight());
}

class TDrawMaxMinMeanGraphToMetaFile::TDrawing
{
public:
    TDrawing(TDrawMaxMinMeanGraphToMetaFile& graph, TVaskReportPicture& picture)
        : FPainter(graph.FForPaper ? static_cast<QPaintDevice*>(&FRecording.emplace(picture)) : &picture)
        , FCanvas(FPainter)
        , FBinding(graph, FCanvas)
    {
        graph.CalculateLayout();
    }
    TGraphCanvas& Canvas() { return FCanvas; }

private:
    // The order of these members matters. FPainter's initialiser fills FRecording, which must
    // already exist, and destruction in reverse ends the painter before the recording it paints
    // on.
    std::optional<TPiecewiseRecording> FRecording;
    QPainter FPainter;
    TGraphCanvas FCanvas;
    TCanvasBinding FBinding;
};

bool TDrawMaxMinMeanGraphToMetaFile::DrawGraph()
{
    // Frees the previous picture, so a reference taken from MetaFile() is not valid after a new
    // drawing.
    m = std::make_unique<TVaskReportPicture>(FDpiX, FDpiY, FWidth, FHeight);
    TDrawing drawing(*this, *m);
    FillWhite(drawing.Canvas());
    if (!DataValid())
        return false;
    DrawPlotPiece();
    DrawScalePiece();
    return true;
}

std::shared_ptr<const QPicture> TDrawMaxMinMeanGraphToMetaFile::DrawPlot()
{
    auto plot = std::make_shared<TVaskReportPicture>(FDpiX, FDpiY, FWidth, FHeight);
    {
        // The inner scope ends the painter before the picture is handed out.
        TDrawing drawing(*this, *plot);
        FillWhite(drawing.Canvas());
        if (DataValid())
            DrawPlotPiece();
    }
    return plot;
}

bool TDrawMaxMinMeanGraphToMetaFile::DrawGraphOverPlot(const TPlotSource& plot)
{
    m = std::make_unique<TVaskReportPicture>(FDpiX, FDpiY, FWidth, FHeight);
    // This layer is not filled with white, as that would hide the plot beneath it.
    auto over = std::make_shared<TVaskReportPicture>(FDpiX, FDpiY, FWidth, FHeight);
    const bool valid = DataValid();
    {
        TDrawing drawing(*this, *over);
        if (valid) {
            // Where the plot's strip leaves the canvas: its pen and brush
            // reset, the axis font chosen.
            SetAxisFont();
            DrawScalePiece();
        }
    }
    m->addLayer(plot());
    m->addLayer(std::move(over));
    return valid;
}

void TDrawMaxMinMeanGraphToMetaFile::FillWhite(TGraphCanvas& canvas) const
{
    const TCanvasSettingsGuard state(canvas);
    canvas.SetPen(QPen(Qt::NoPen));
    // Fills with the brush the canvas already has, so it must run before any drawing changes that
    // brush.
    canvas.FillRect(QRect(0, 0, FWidth, FHeight));
}

void TDrawMaxMinMeanGraphToMetaFile::DrawPlotPiece()
{
    FYOffset = 0;
    DrawBody();
    DrawYAxis();
    DrawDVStrip();
}

void TDrawMaxMinMeanGraphToMetaFile::DrawScalePiece()
{
    FYOffset = 0;
    DrawXScale();
    DrawLegend();
    DrawWatermark();
    DrawCustomTimelines();
}
