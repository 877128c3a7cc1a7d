#pragma once

#include "foundation/core/IntegerGrid.h"
#include "foundation/report/ReportDrawer.h"
#include "foundation/report/ReportScreenPage.h"

class QPaintDevice;

// A drawer for reports shown in windows. A screen report is laid out twice:
// first measured (MeasureDocument), which gives each page the extent the
// layout reached on it; then drawn (DrawDocument) on pages of exactly those
// extents. Descendants create the pages, which must be screen pages.
class TVaskReportScreenDrawerBase : public TVaskReportDrawer
{
public:
    // The reference device is the report window's paint device; its
    // resolution is that of the screen.
    TVaskReportScreenDrawerBase(const QPaintDevice& referenceDC, int formPixelsPerInch);

    const ReferenceDevice& getReferenceDC() const override { return FReferenceDC; }
    // Screen pages have no orientation.
    void setOrientation(TVaskReportPosition&, QPageLayout::Orientation) override { }
    bool fixedRemainingWidth() const override { return false; }
    bool fixedRemainingHeight() const override { return false; }
    bool fixedPercentageWidth() const override { return false; }
    bool fixedPercentageHeight() const override { return false; }
    bool fixedPixelsPerInchH() const override { return true; }
    bool fixedPixelsPerInchV() const override { return true; }
    // A control's size designed at the form's pixels per inch, in the
    // screen's: size x screen ppi / form ppi, halves away from zero.
    int SizeWinControl(int size) const override;

    // Layout in measuring mode.
    void MeasureDocument(const TVaskReportDocumentObjectList& document, TVaskReportStyle& style);

    TVaskReportScreenPage* getScreenPage(int x, int y) const;
    TVaskReportScreenPage* getSequentialScreenPage(int index) const;
    TVaskReportPage& returnActivatedPage(int x, int y) { return activatePage(x, y); }

    // The measured size of each grid cell's page (0 where there is none).
    const TIntegerGrid& ApproxWidths() const { return FApproxWidths; }
    const TIntegerGrid& ApproxHeights() const { return FApproxHeights; }

protected:
    // After the walk, each page takes the extent the layout reached as its
    // size (kept in the grids for the next layout) and is re-opened at that
    // size; then the watermarks are drawn.
    void layoutSteps(const TVaskReportDocumentObjectList& document, TVaskReportStyle& style) override;

    TIntegerGrid FApproxWidths;
    TIntegerGrid FApproxHeights;
    ReferenceDevice FReferenceDC;
    int FFormPixelsPerInch;
};

// The screen drawer of the report windows. Pages that a measurement sized
// take that size; any other page the default size.
class TVaskReportScreenDrawer : public TVaskReportScreenDrawerBase
{
public:
    // Window controls are designed at 96 pixels per inch, whatever the form
    // resolution passed.
    TVaskReportScreenDrawer(
        const QPaintDevice& referenceDC, int approxWidth, int approxHeight, int formPixelsPerInch);

    std::unique_ptr<TVaskReportPage> CreatePage(int x, int y) override;

private:
    int FApproxWidthAll;
    int FApproxHeightAll;
};
