/*
 * Keeps a drawing place on a grid of report pages, moves it across page edges and passes drawing
 * and measuring on to the current page or the drawer. The private accessors raise when the report
 * or page pointer is null, so methods that go through them need both set first. A change of page
 * column or row is followed by fetchPage, which brings the page pointer back in line with the
 * indices. The longer moves and drawAcrossPages are built from single page steps, using up what
 * remains of one page before they enter the next.
 */
#include "foundation/report/ReportPosition.h"

#include "foundation/core/RealNumbers.h"
#include "foundation/report/ReportDrawer.h"
#include "foundation/report/ReportExceptions.h"
#include "foundation/report/ReportPage.h"

#include <algorithm>

namespace {

// Multiplies hundredths of a centimetre by the resolution and divides by 100: 250 at 40 pixels per
// centimetre gives 100 pixels.
int SpacingToPixels(int hundredths, float pixelsPerCm)
{
    const int64_t rounded = Round(Extended(hundredths) * pixelsPerCm / 100);
    // The range is tested while the value is still 64 bits wide, so a result too large for an int
    // raises instead of wrapping in the cast below.
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
        throw ERangeError();
    return int(rounded);
}

} // namespace

bool TVaskReportPosition::EqualTo(const TVaskReportPosition& pos) const
{
    // The page pointers are compared as well as the indices, so a position whose page has not been
    // fetched differs from one at the same place that has its page.
    return Report == pos.Report && Page == pos.Page && PageX == pos.PageX && PageY == pos.PageY && X == pos.X
        && Y == pos.Y;
}

TVaskReportDrawer& TVaskReportPosition::drawer() const
{
    if (Report == nullptr)
        throw EVaskReportException(QStringLiteral("TVaskReportPosition: The position has no report."));
    return *Report;
}

TVaskReportPage& TVaskReportPosition::page() const
{
    if (Page == nullptr)
        throw EVaskReportException(QStringLiteral("TVaskReportPosition: The position has no page."));
    return *Page;
}

void TVaskReportPosition::fetchPage()
{
    // PageX and PageY must hold their new values before this call; X and Y are left to the caller.
    Page = &drawer().getOrCreatePage(PageX, PageY);
}

void TVaskReportPosition::endSection()
{
    // Callers run this after the page step, so the drawer receives the position on the new page
    // together with an empty set of bitmaps.
    drawer().setWatermarks(*this, TVaskReportBitmaps());
}

bool TVaskReportPosition::offPage(int offx, int offy) const
{
    return offPageWidth(offx) || offPageHeight(offy);
}

bool TVaskReportPosition::offPageWidth(int offx) const
{
    // Without a page everything counts as off the page, so this can be asked before a page is
    // fetched, while remainingWidth would raise.
    if (Page == nullptr)
        return true;
    return Page->offPageWidth(X, offx);
}

bool TVaskReportPosition::offPageHeight(int offy) const
{
    if (Page == nullptr)
        return true;
    return Page->offPageHeight(Y, offy);
}

int TVaskReportPosition::remainingWidth() const
{
    return page().remainingWidth(X);
}

int TVaskReportPosition::remainingHeight() const
{
    return page().remainingHeight(Y);
}

int TVaskReportPosition::percentageWidth(double percent) const
{
    // The spacings come off after the percentage is taken: a share of 400 pixels with spacings of
    // 10 and 15 leaves 375 for the content.
    return page().percentageWidth(percent) - LeftSpacing() - RightSpacing();
}

int TVaskReportPosition::percentageHeight(double percent) const
{
    return page().percentageHeight(percent) - AboveSpacing() - BelowSpacing();
}

int TVaskReportPosition::LeftSpacing() const
{
    // Left and right use the horizontal resolution, above and below the vertical one, as the two
    // may differ.
    return SpacingToPixels(drawer().State().Style().Spacings().Left, page().PixelsPerCMH());
}

int TVaskReportPosition::RightSpacing() const
{
    return SpacingToPixels(drawer().State().Style().Spacings().Right, page().PixelsPerCMH());
}

int TVaskReportPosition::AboveSpacing() const
{
    return SpacingToPixels(drawer().State().Style().Spacings().Above, page().PixelsPerCMV());
}

int TVaskReportPosition::BelowSpacing() const
{
    return SpacingToPixels(drawer().State().Style().Spacings().Below, page().PixelsPerCMV());
}

int TVaskReportPosition::centimetresToPixelsH(double centimetres) const
{
    return page().centimetresToPixelsH(centimetres);
}

int TVaskReportPosition::centimetresToPixelsV(double centimetres) const
{
    return page().centimetresToPixelsV(centimetres);
}

int TVaskReportPosition::ScaleWidth(int w) const
{
    // The page is needed only when the drawer asks for scaling; otherwise the size comes back
    // unchanged.
    return drawer().ScaleToPixPerInch() ? page().ScaleWidth(w, drawer().PixPerInchH()) : w;
}

int TVaskReportPosition::ScaleHeight(int h) const
{
    return drawer().ScaleToPixPerInch() ? page().ScaleHeight(h, drawer().PixPerInchV()) : h;
}

int TVaskReportPosition::UnScaleWidth(int w) const
{
    return drawer().ScaleToPixPerInch() ? page().UnScaleWidth(w, drawer().PixPerInchH()) : w;
}

int TVaskReportPosition::UnScaleHeight(int h) const
{
    return drawer().ScaleToPixPerInch() ? page().UnScaleHeight(h, drawer().PixPerInchV()) : h;
}

void TVaskReportPosition::activatePage()
{
    drawer().activatePage(page());
}

void TVaskReportPosition::Rectangle(int width, int height)
{
    activatePage();
    // Page can be used directly here because activatePage has already gone through page(), which
    // raises on null.
    Page->Rectangle(X, Y, width, height);
}

void TVaskReportPosition::DrawGraphic(int gx, int gy, int /*width*/, int /*height*/, const QPicture& graphic)
{
    activatePage();
    // Subtracting gx and gy puts that point of the graphic on the position: with X at 100 and gx
    // at 30 the graphic starts at 70, which lets a later piece of it show on a following page.
    Page->DrawGraphic(X - gx, Y - gy, graphic);
}

void TVaskReportPosition::DrawGraphic(int gx, int gy, int /*width*/, int /*height*/, const QImage& graphic)
{
    activatePage();
    Page->DrawGraphic(X - gx, Y - gy, graphic);
}

void TVaskReportPosition::DrawBitmapSection(
    int bleft, int btop, int bwidth, int bheight, int destwidth, int destheight, const QImage& bitmap)
{
    activatePage();
    Page->DrawBitmapSection(QRect(bleft, btop, bwidth, bheight), QRect(X, Y, destwidth, destheight), bitmap);
}

void TVaskReportPosition::TextOut(int gx, int gy, int width, int height, const QString& text)
{
    activatePage();
    Page->TextOut(X - gx, Y - gy, width, height, text);
}

QSize TVaskReportPosition::TextSize(const QString& text)
{
    activatePage();
    return Page->TextSize(text);
}

int TVaskReportPosition::FontHeight()
{
    activatePage();
    return Page->FontHeight();
}

void TVaskReportPosition::addControl(TVaskReportControlCell& cell)
{
    page().addControl(cell);
}

int TVaskReportPosition::SizeWinControl(int size) const
{
    return drawer().SizeWinControl(size);
}

TVaskReportTableMeasurement* TVaskReportPosition::getCurTableCell() const
{
    return drawer().getCurTableCell();
}

void TVaskReportPosition::addTableCell(TVaskReportCell& cell)
{
    drawer().addTableCell(cell);
}

void TVaskReportPosition::removeTableCell(TVaskReportCell& cell)
{
    drawer().removeTableCell(cell);
}

void TVaskReportPosition::CenterWidth(int w)
{
    // A width that does not fit leaves X alone. Otherwise X moves by half of what is left over to
    // its right: 500 remaining and a width of 200 move it by 150.
    if (page().offPageWidth(X, w))
        return;
    X += (remainingWidth() - w) / 2;
}

void TVaskReportPosition::Centerheight(int h)
{
    if (page().offPageHeight(Y, h))
        return;
    Y += (remainingHeight() - h) / 2;
}

void TVaskReportPosition::LeftIfDown(int h)
{
    // Only X changes; the step to another page is not made here.
    if (page().offPageHeight(Y, h))
        X = 0;
}

void TVaskReportPosition::CenterHeightIfDown(int h)
{
    if (!page().offPageHeight(Y, h))
        return;
    // pageDown puts Y at 0, so the centring uses the whole new page; a height that does not fit
    // there either stays at the top.
    pageDown(false);
    Centerheight(h);
}

void TVaskReportPosition::pageDown(bool sectionbreak)
{
    ++PageY;
    fetchPage();
    Y = 0;
    if (sectionbreak)
        endSection();
}

void TVaskReportPosition::pageRight(bool sectionbreak)
{
    ++PageX;
    fetchPage();
    X = 0;
    if (sectionbreak)
        endSection();
}

void TVaskReportPosition::reportLeft(bool sectionbreak)
{
    PageX = 0;
    fetchPage();
    X = 0;
    if (sectionbreak)
        endSection();
}

void TVaskReportPosition::pageUp(bool sectionbreak)
{
    // Tested before the index changes, so the position is still intact when this raises.
    if (PageY == 0)
        throw EBeforeFirstPage(QStringLiteral("Illegal attemp to acces a page before the first one."));
    --PageY;
    fetchPage();
    // Measured from 0, this is the full drawable height, so the position enters the page above at
    // its bottom edge.
    Y = Page->remainingHeight(0);
    if (sectionbreak)
        endSection();
}

void TVaskReportPosition::pageLeft(bool sectionbreak)
{
    if (PageX == 0)
        throw EBeforeFirstPage(QStringLiteral("Illegal attempt to access a page before the first one."));
    --PageX;
    fetchPage();
    X = Page->remainingWidth(0);
    if (sectionbreak)
        endSection();
}

void TVaskReportPosition::move(int offx, int offy)
{
    if (offx > 0) {
        while (offPageWidth(offx)) {
            // Read before pageRight resets X. With 30 pixels left and an offset of 100, the next
            // page starts at X 0 with 70 still to go.
            const int w = remainingWidth();
            pageRight(false);
            offx -= w;
        }
    } else if (offx < 0) {
        while (offPageWidth(offx)) {
            // In the first column the rest of the offset is dropped, so pageLeft is never asked to
            // go before it.
            if (PageX == 0) {
                X = 0;
                offx = 0;
                break;
            }
            // The way to the left edge is used up first: X 20 and an offset of -50 leave -30,
            // counted from the right edge of the page before.
            offx += X;
            pageLeft(false);
        }
    }
    X += offx;

    // The vertical part starts on the page that the horizontal part reached, so heights are read
    // from that page.
    if (offy > 0) {
        while (offPageHeight(offy)) {
            const int h = remainingHeight();
            pageDown(false);
            offy -= h;
        }
    } else if (offy < 0) {
        while (offPageHeight(offy)) {
            if (PageY == 0) {
                Y = 0;
                offy = 0;
                break;
            }
            offy += Y;
            pageUp(false);
        }
    }
    Y += offy;
}

void TVaskReportPosition::moveToLeftEdge()
{
    PageX = 0;
    X = 0;
    fetchPage();
}

void TVaskReportPosition::moveToTopEdge()
{
    PageY = 0;
    Y = 0;
    fetchPage();
}

void TVaskReportPosition::checkPageExtents()
{
    if (Page == nullptr)
        return;
    // The extents only grow here, so they keep the furthest position checked even when later ones
    // lie further left or higher.
    if (Page->DrawingExtentX() < X)
        Page->setDrawingExtentX(X);
    if (Page->DrawingExtentY() < Y)
        Page->setDrawingExtentY(Y);
}

void TVaskReportPosition::drawAcrossPages(int width, int height, const PieceRoutine& pieceroutine)
{
    if (!offPage(width, height)) {
        pieceroutine(*this, 0, 0, width, height);
        return;
    }
    // Pieces run down one page column, then the next. On pages 100 wide, a box 250 wide starting
    // at X 40 is cut into widths of 60, 100 and 90, at dx 0, 60 and 160.
    int dx = 0;
    int dy = 0;
    while (dx < width) {
        // A column of pieces never goes backwards, even from beyond the page edge.
        const int w = std::max(0, std::min(remainingWidth(), width - dx));
        // Kept so that the next column starts again at this page row and Y after the loop below
        // has moved down.
        const TVaskReportPosition columnTop = *this;
        while (dy < height) {
            // At the very bottom of a page this is 0; the routine is then called with an empty
            // piece and the loop goes on to the next page.
            const int h = std::max(0, std::min(remainingHeight(), height - dy));
            activatePage();
            pieceroutine(*this, dx, dy, w, h);
            dy += h;
            // Skipped after the last piece, so no further page is fetched below the box.
            if (dy < height)
                pageDown(false);
        }
        dx += w;
        if (dx < width) {
            *this = columnTop;
            // Needs the restored position: it moves one column right of the column just drawn and
            // sets X to 0, while Y stays at the top of the box.
            pageRight(false);
            dy = 0;
        }
    }
}
