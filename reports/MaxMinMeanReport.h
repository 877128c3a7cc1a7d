#pragma once

#include "foundation/core/TObject.h"
#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "graphs/MaxMinMeanGraphToMetaFile.h"
#include "reports/ReportStyles.h"

#include <memory>

class IProcessUserMessage;
class TCalculateTarvo2bScore;
class TSpirometryRecordReadOnly;
class TVaskReportPrintTarget;

// The one-page printed daily graph: the graph centred on the page, under the
// half-scale watermark for a half-scale record, with the report footer. The
// daily graph window builds it, prints or previews it with its drawer,
// document and style sheet and its own page setup, then frees it.
class TMaxMinMeanReport : public TObject
{
public:
    // The print target must outlive the report.
    explicit TMaxMinMeanReport(TVaskReportPrintTarget& printer);
    ~TMaxMinMeanReport() override;

    // Builds the document afresh: the graph drawn for the printer's
    // reference device without a watermark of its own; for a half-scale
    // record a watermark command with the program's half-scale bitmaps; a
    // zero spacing command; the graph below, centred both ways, splittable
    // across and down; the footer. The record and analyses must outlive the
    // report's use.
    virtual void UpdateReport(const TSpirometryRecordReadOnly& record, const TCalculateTarvo2bScore& analysis,
        IProcessUserMessage* messages, bool HideComplexScores, const TCalculateTarvo2bScore* cSolarData);
    // Frees the graph and clears the document.
    void FreeReport();

    const TVaskReportDocument& Document() const { return FDocument; }
    TVaskReportDocument& Document() { return FDocument; }
    TVaskReportPrinterDrawer& Drawer() const { return *FDrawer; }
    TMaxMinMeanStyle& Style() { return FStyle; }
    // The graph of the last build; none before or after FreeReport.
    const TDrawMaxMinMeanGraphToMetaFile* GraphDrawer() const { return FGraphDrawer.get(); }

private:
    TVaskReportDocument FDocument;
    std::unique_ptr<TVaskReportPrinterDrawer> FDrawer;
    std::unique_ptr<TDrawMaxMinMeanGraphToMetaFile> FGraphDrawer;
    TMaxMinMeanStyle FStyle;
};
