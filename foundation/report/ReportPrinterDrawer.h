#pragma once

#include "foundation/report/ReportDrawer.h"
#include "foundation/report/ReportPageSetup.h"
#include "foundation/report/ReportPrintTarget.h"
#include "foundation/report/ReportPrinterPage.h"

#include <QPageLayout>
#include <QSize>

#include <functional>

class TVaskReportDocument;

// Which part of the printed pages a layout walk is drawing.
enum TVaskReportPassType { crpInnerPage, crpHeaderFooter };

// Lays a report document out on the printer's paper and prints it. The body
// is laid out on pages of the drawable size (sheet less margins, header and
// footer); then each page is composed with the header, the footer, the page
// fields and the watermark. Printing covers a page range with the drawer's
// own copies, collation and reverse order, and turns the paper from page to
// page as the document changes orientation.
class TVaskReportPrinterDrawer : public TVaskReportDrawer
{
public:
    // The target must outlive the drawer.
    explicit TVaskReportPrinterDrawer(TVaskReportPrintTarget& printer);

    std::unique_ptr<TVaskReportPage> CreatePage(int x, int y) override;
    const ReferenceDevice& getReferenceDC() const override { return FReferenceDC; }
    // The pages that follow take the orientation; raises EInvalidPageMargins
    // when the margins do not fit it.
    void setOrientation(TVaskReportPosition& position, QPageLayout::Orientation orientation) override;
    bool fixedRemainingWidth() const override { return false; }
    bool fixedRemainingHeight() const override { return false; }
    bool fixedPercentageWidth() const override { return false; }
    bool fixedPercentageHeight() const override { return false; }
    bool fixedPixelsPerInchH() const override { return false; }
    bool fixedPixelsPerInchV() const override { return false; }
    // In the header and footer pass "{$PGC}" also becomes the page count and
    // "{$PG}" the page number.
    QString ExpandLogicalFields(const QString& text) const override;
    // No window controls on paper.
    int SizeWinControl(int) const override { return 0; }

    using TVaskReportDrawer::DrawDocument;
    // The whole layout for printing and preview. Margin errors raise
    // EInvalidPageMargins before anything is laid out; errors of the body are
    // reported as any layout's are.
    void DrawDocument(
        const TVaskReportDocument& document, TVaskReportStyle& style, const TVaskReportPageSetup& pageSetup);
    // The room the body has on a page of the printer's current orientation.
    // Measures the header and footer, which discards any earlier layout.
    QSize getDrawablePageSize(
        const TVaskReportDocument& document, TVaskReportStyle& style, const TVaskReportPageSetup& pageSetup);
    // Prints pages fromPage to toPage (1-based, inclusive; -1 for the first or
    // the last page), each copy made by the drawer. A range that holds no page
    // starts no job.
    void Print(bool printSafe, int fromPage, int toPage, int copies, bool collate, bool reversePrinting);

    TVaskReportPrinterPage* getPrinterPage(int x, int y) const;
    TVaskReportPrinterPage* getPrinterSequentialPage(int index) const;

    // How the drawer waits between the jobs of a safe print; the default sleeps.
    void setPrintWait(std::function<void(int milliseconds)> wait) { FPrintWait = std::move(wait); }

    int PageMarginLeft() const { return FPageMarginLeft; }
    int PageMarginTop() const { return FPageMarginTop; }
    int PageMarginRight() const { return FPageMarginRight; }
    int PageMarginBottom() const { return FPageMarginBottom; }
    int HeaderHeight(QPageLayout::Orientation orientation) const;
    int FooterHeight(QPageLayout::Orientation orientation) const;
    QSize PageSize(QPageLayout::Orientation orientation) const;
    QPageLayout::Orientation Orientation() const { return FOrientation; }
    TVaskReportPassType Pass() const { return FPass; }
    bool ResetDCSupported() const { return FResetDCSupported; }
    bool PrintSafe() const { return FPrintSafe; }
    bool PrintedSafe() const { return FPrintedSafe; }

private:
    void prepareLayout(TVaskReportStyle& style, const TVaskReportPageSetup& pageSetup);
    void readMargins(const TVaskReportPageSetup& pageSetup);
    void readPageSizes();
    bool marginsFit(QPageLayout::Orientation orientation) const;
    void checkMargins() const;
    void measureHeadersAndFooters(const TVaskReportDocument& document);
    int measureHeight(const TVaskReportDocumentObjectList& list, QPageLayout::Orientation orientation);
    void drawHeadersAndFooters(const TVaskReportDocument& document);
    void printPage(const TVaskReportPrinterPage& page);
    void startNewPage(QPageLayout::Orientation orientation, const QString& title, bool& jobOpen);

    TVaskReportPrintTarget& FPrinter;
    ReferenceDevice FReferenceDC;
    std::function<void(int)> FPrintWait;
    int FPageMarginLeft = 0;
    int FPageMarginTop = 0;
    int FPageMarginRight = 0;
    int FPageMarginBottom = 0;
    int FFooterHeightPortrait = 0;
    int FHeaderHeightPortrait = 0;
    int FFooterHeightLandscape = 0;
    int FHeaderHeightLandscape = 0;
    int FPageWidthPortrait = 0;
    int FPageHeightPortrait = 0;
    int FPageWidthLandscape = 0;
    int FPageHeightLandscape = 0;
    bool FResetDCSupported = false;
    QPageLayout::Orientation FOrientation = QPageLayout::Portrait;
    TVaskReportPassType FPass = crpInnerPage;
    bool FPrintSafe = false;
    bool FPrintedSafe = false;
};
