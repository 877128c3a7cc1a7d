/*
 * Works out how much of a printed sheet can be drawn on and clips the drawing to it. The area
 * starts as the sheet less margins, header and footer, which is the room for the body.
 * prepareHeaderFooter later widens it to everything between the margins. Percentages, off-page
 * tests and the clip read the current size, so their answers change after that call.
 */
#include "foundation/report/ReportPrinterPage.h"

#include "foundation/core/RealNumbers.h"
#include "foundation/report/ReportExceptions.h"

#include <limits>

namespace {

int RoundedFraction(int size, double percent)
{
    // The percent is a fraction of the size: 0.25 of 800 gives 200.
    const int64_t value = Round(Extended(size) * Extended(percent));
    // The range is checked before the cast, since narrowing a larger value would silently give a
    // wrong size.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw ERangeError();
    return int(value);
}

} // namespace

TVaskReportPrinterPage::TVaskReportPrinterPage(const ReferenceDevice& referenceDC,
    QPageLayout::Orientation orientation, const TVaskReportWatermarks& watermarks,
    TVaskReportMode drawingMode, int headerHeight, int footerHeight, int pageWidth, int pageHeight,
    int marginLeft, int marginTop, int marginRight, int marginBottom)
    : TVaskReportPage(watermarks, drawingMode)
    , FReferenceDC(referenceDC)
    , FPageWidth(pageWidth)
    , FPageHeight(pageHeight)
    , FWidth(pageWidth - marginLeft - marginRight)
    , FHeight(pageHeight - headerHeight - footerHeight - marginTop - marginBottom)
    , FHeaderHeight(headerHeight)
    , FFooterHeight(footerHeight)
    , FPageMarginLeft(marginLeft)
    , FPageMarginTop(marginTop)
    , FPageMarginRight(marginRight)
    , FPageMarginBottom(marginBottom)
    , FOrientation(orientation)
{ }

void TVaskReportPrinterPage::CreateMetafileAndCanvas(
    std::unique_ptr<TVaskReportPicture>& metafile, std::unique_ptr<QPainter>& canvas)
{
    // The base call comes first because it supplies the canvas that is clipped below.
    TVaskReportPage::CreateMetafileAndCanvas(metafile, canvas);
    // Every canvas of the page is clipped, so a re-opened page stays clipped too.
    canvas->setClipRect(QRect(0, 0, FWidth, FHeight));
}

int TVaskReportPrinterPage::percentageHeight(double percent) const
{
    return RoundedFraction(FHeight, percent);
}

int TVaskReportPrinterPage::percentageWidth(double percent) const
{
    return RoundedFraction(FWidth, percent);
}

bool TVaskReportPrinterPage::offPageWidth(int x, int offx) const
{
    // The sum is 64-bit so two large ints cannot overflow. Ending exactly on the edge still fits:
    // with a width of 100, 60 + 40 is on the page and 60 + 41 is off.
    const int64_t sum = int64_t(x) + offx;
    return sum > FWidth || sum < 0;
}

bool TVaskReportPrinterPage::offPageHeight(int y, int offy) const
{
    const int64_t sum = int64_t(y) + offy;
    return sum > FHeight || sum < 0;
}

std::unique_ptr<TVaskReportPicture> TVaskReportPrinterPage::prepareHeaderFooter(int pageIndex)
{
    FPageIndex = pageIndex;
    if (Metafile() == nullptr)
        throw EHeaderFooterError(
            QStringLiteral("Trying to draw header and footer for a page with no metafile."));
    // The body is closed while the page still has the body's size; the sizes change before the
    // restart so that the new picture gets the wider area.
    DeactivateCanvas();
    FHeight = FPageHeight - FPageMarginTop - FPageMarginBottom;
    FWidth = FPageWidth - FPageMarginLeft - FPageMarginRight;
    return restartMetafile();
}
