/*
 * Lays out a report for a window and turns the extent each page reached into that page's size. The
 * layout walk runs first, then layoutSteps stores the extents in two grids, resizes the pages and
 * draws the watermarks. The next layout's CreatePage reads those grids, which is how a measuring
 * run sizes the pages of the drawing run. Window controls are scaled separately, from the form's
 * resolution to the screen's.
 */
#include "foundation/report/ReportScreenDrawer.h"

#include "foundation/core/CheckedInt.h"

TVaskReportScreenDrawerBase::TVaskReportScreenDrawerBase(
    const QPaintDevice& referenceDC, int formPixelsPerInch)
    : FReferenceDC(
        referenceDC.logicalDpiX(), referenceDC.logicalDpiY(), referenceDC.width(), referenceDC.height())
    , FFormPixelsPerInch(formPixelsPerInch)
{ }

int TVaskReportScreenDrawerBase::SizeWinControl(int size) const
{
    // Without a usable form resolution the size stays unscaled, which also keeps the divisor below
    // above zero.
    if (FFormPixelsPerInch <= 0)
        return size;
    const int64_t scaled = int64_t(size) * FReferenceDC.logicalDpiY();
    // Doubling both sides lets half a unit be added in whole numbers. Size 2 from 96 to 120 pixels
    // per inch is 2.5: (480 + 96) / 192 gives 3. Negatives are mirrored because integer division
    // cuts toward zero, so -2 gives -3.
    const int64_t twice = 2 * scaled;
    const int64_t divisor = 2 * int64_t(FFormPixelsPerInch);
    const int64_t rounded =
        scaled >= 0 ? (twice + FFormPixelsPerInch) / divisor : -((-twice + FFormPixelsPerInch) / divisor);
    return CheckedInt32(rounded);
}

void TVaskReportScreenDrawerBase::MeasureDocument(
    const TVaskReportDocumentObjectList& document, TVaskReportStyle& style)
{
    // The mode is set before the layout because CreatePage hands it to each new page.
    setDrawingMode(crmMeasuring);
    LayoutDocument(document, style);
}

TVaskReportScreenPage* TVaskReportScreenDrawerBase::getScreenPage(int x, int y) const
{
    return static_cast<TVaskReportScreenPage*>(getPage(x, y));
}

TVaskReportScreenPage* TVaskReportScreenDrawerBase::getSequentialScreenPage(int index) const
{
    return static_cast<TVaskReportScreenPage*>(getSequentialPage(index));
}

void TVaskReportScreenDrawerBase::layoutSteps(
    const TVaskReportDocumentObjectList& document, TVaskReportStyle& style)
{
    // The grids keep the previous sizes until this walk is over, since CreatePage reads them.
    TVaskReportDrawer::layoutSteps(document, style);
    const int wide = PageGrid().PagesWide();
    const int rows = PageGrid().PagesLong();
    FApproxWidths.SetWidth(wide);
    FApproxWidths.SetHeight(rows);
    FApproxHeights.SetWidth(wide);
    FApproxHeights.SetHeight(rows);
    for (int x = 0; x < wide; ++x)
        for (int y = 0; y < rows; ++y) {
            TVaskReportScreenPage* page = getScreenPage(x, y);
            const int width = page != nullptr ? page->DrawingExtentX() : 0;
            const int height = page != nullptr ? page->DrawingExtentY() : 0;
            FApproxWidths.setInteger(x, y, width);
            FApproxHeights.setInteger(x, y, height);
            if (page != nullptr) {
                // The size must be set before the page is activated again, or the picture would be
                // made at the old one.
                page->setApproxSize(width, height);
                // Re-plays what was drawn into a picture of the new size.
                returnActivatedPage(x, y);
            }
        }
    PageGrid().DeactivateAll();
    drawWatermarks();
}

TVaskReportScreenDrawer::TVaskReportScreenDrawer(
    const QPaintDevice& referenceDC, int approxWidth, int approxHeight, int /*formPixelsPerInch*/)
    : TVaskReportScreenDrawerBase(referenceDC, 96)
    , FApproxWidthAll(approxWidth)
    , FApproxHeightAll(approxHeight)
{ }

std::unique_ptr<TVaskReportPage> TVaskReportScreenDrawer::CreatePage(int x, int y)
{
    // Testing x against one grid and y against the other is enough, as layoutSteps gives both the
    // same dimensions. After a 2 by 3 measurement, column 2 is outside and takes the default size.
    const bool measured = x < FApproxWidths.Width() && y < FApproxHeights.Height();
    return std::make_unique<TVaskReportScreenPage>(FReferenceDC, Watermarks(), DrawingMode(),
        measured ? FApproxWidths.getInteger(x, y) : FApproxWidthAll,
        measured ? FApproxHeights.getInteger(x, y) : FApproxHeightAll);
}
