#include "graphs/MaxMinMeanGraphToMetaFile.h"

#include "foundation/report/GraphCanvas.h"
#include "graphs/CanvasSettingsGuard.h"
#include "record/SpirometryRecord.h"

#include <QPaintDevice>
#include <QPainter>

TDrawMaxMinMeanGraphToMetaFile::TDrawMaxMinMeanGraphToMetaFile(const QPaintDevice& refdc,
    const QImage* watermark, IProcessUserMessage* messageprocessor, bool HideComplexScores,
    const TCalculateTarvo2bScore* cSolarData, const TCalculateTarvo2bScore& cData,
    const TSpirometryRecordReadOnly& Patient, const TKeptRangesSource& keptRanges)
    : FDpiX(refdc.logicalDpiX())
    , FDpiY(refdc.logicalDpiY())
{
    setInputData(Patient, cData, messageprocessor, HideComplexScores, cSolarData, keptRanges);
    fscale = Patient.Demographic().HalfScale() == tsYes ? 0.5f : 1.0f;
    fwatermark = watermark;
    MeasureOn(FDpiX, FDpiY, refdc.width(), refdc.height());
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

bool TDrawMaxMinMeanGraphToMetaFile::DrawGraph()
{
    m = std::make_unique<TVaskReportPicture>(FDpiX, FDpiY, FWidth, FHeight);
    QPainter painter(m.get());
    TGraphCanvas mc(painter);
    const TCanvasBinding binding(*this, mc);
    CalculateLayout();
    {
        const TCanvasSettingsGuard state(mc);
        mc.SetPen(QPen(Qt::NoPen));
        mc.FillRect(QRect(0, 0, FWidth, FHeight));
    }
    if (!DataValid())
        return false;
    DrawAll();
    return true;
}

void TDrawMaxMinMeanGraphToMetaFile::DrawAll()
{
    FYOffset = 0;
    DrawBody();
    DrawYAxis();
    DrawDVStrip();
    DrawXScale();
    DrawLegend();
    DrawWatermark();
    DrawCustomTimelines();
}
