#pragma once

#include "foundation/report/ReportPage.h"

#include <QPageLayout>

// A page of paper: the sheet less its margins, header and footer while the
// body is laid out, and the whole area between the margins while the header
// and footer are composed around the body. Drawing is clipped to that area.
// Sizes are pixels of the printer, whose reference device must outlive the
// page.
class TVaskReportPrinterPage : public TVaskReportPage
{
public:
    TVaskReportPrinterPage(const ReferenceDevice& referenceDC, QPageLayout::Orientation orientation,
        const TVaskReportWatermarks& watermarks, TVaskReportMode drawingMode, int headerHeight,
        int footerHeight, int pageWidth, int pageHeight, int marginLeft, int marginTop, int marginRight,
        int marginBottom);

    void CreateMetafileAndCanvas(
        std::unique_ptr<TVaskReportPicture>& metafile, std::unique_ptr<QPainter>& canvas) override;
    const ReferenceDevice& getReferenceDC() const override { return FReferenceDC; }
    TVaskReportPageType getPageType() const override { return crptPrinter; }
    int remainingWidth(int x) const override { return FWidth - x; }
    int remainingHeight(int y) const override { return FHeight - y; }
    int percentageHeight(double percent) const override;
    int percentageWidth(double percent) const override;
    bool offPageWidth(int x, int offx) const override;
    bool offPageHeight(int y, int offy) const override;
    int getMetafileWidth() const override { return FWidth; }
    int getMetafileHeight() const override { return FHeight; }

    // Starts the header and footer pass of the page, number pageIndex in
    // reading order: completes the body, widens the page to the area between
    // the margins with a new open picture, and hands back the body's picture.
    // Raises EHeaderFooterError when nothing was laid out on the page.
    std::unique_ptr<TVaskReportPicture> prepareHeaderFooter(int pageIndex);

    int PageWidth() const { return FPageWidth; }
    int PageHeight() const { return FPageHeight; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int HeaderHeight() const { return FHeaderHeight; }
    int FooterHeight() const { return FFooterHeight; }
    int PageMarginLeft() const { return FPageMarginLeft; }
    int PageMarginTop() const { return FPageMarginTop; }
    int PageMarginRight() const { return FPageMarginRight; }
    int PageMarginBottom() const { return FPageMarginBottom; }
    QPageLayout::Orientation Orientation() const { return FOrientation; }
    int PageIndex() const { return FPageIndex; }

private:
    const ReferenceDevice& FReferenceDC;
    int FPageWidth;
    int FPageHeight;
    int FWidth;
    int FHeight;
    int FHeaderHeight;
    int FFooterHeight;
    int FPageMarginLeft;
    int FPageMarginTop;
    int FPageMarginRight;
    int FPageMarginBottom;
    QPageLayout::Orientation FOrientation;
    int FPageIndex = 0;
};
