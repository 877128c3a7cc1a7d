/*
 * Builds the printed page of the daily graph. The drawer is made once in the constructor and
 * survives FreeReport, while each UpdateReport replaces the graph and the document. The graph is
 * drawn for the drawer's reference device before its metafile goes into the document.
 */
#include "reports/MaxMinMeanReport.h"

#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportCommands.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoOptions.h"
#include "reports/ReportFooter.h"

TMaxMinMeanReport::TMaxMinMeanReport(TVaskReportPrintTarget& printer)
    : FDrawer(std::make_unique<TVaskReportPrinterDrawer>(printer))
{ }

TMaxMinMeanReport::~TMaxMinMeanReport() = default;

void TMaxMinMeanReport::FreeReport()
{
    FGraphDrawer.reset();
    FDocument.Clear();
}

void TMaxMinMeanReport::UpdateReport(const TSpirometryRecordReadOnly& record,
    const TCalculateTarvo2bScore& analysis, IProcessUserMessage* messages, bool HideComplexScores,
    const TCalculateTarvo2bScore* cSolarData)
{
    FreeReport();
    FGraphDrawer = std::make_unique<TDrawMaxMinMeanGraphToMetaFile>(
        FDrawer->getReferenceDC(), nullptr, messages, HideComplexScores, cSolarData, analysis, record);
    FGraphDrawer->SetForPaper(true);
    FGraphDrawer->DrawGraph();
    // Only a definite tsYes brings the watermark; any other answer leaves it out. Its command is
    // queued ahead of the graph's.
    if (record.Demographic().HalfScale() == tsYes)
        AddSetWatermark(FDocument, TarvoOptions().HalfScaleBitmaps());
    AddSetSpacings(FDocument, {}, {});
    AddMetafile(FDocument, FGraphDrawer->MetaFile(), crpBelow, crpCenterBoth, true, true);
    AddReportFooter(FDocument.Footer(), record);
}
