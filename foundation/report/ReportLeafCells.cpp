/*
 * Gives the simple cells their natural sizes and paints them through the position they are handed.
 * A text cell depends on call order: prepareLayout expands the text, the size calls and DrawPart
 * use that expansion, and Draw discards it. Pictures report their own bounds, while bitmaps
 * convert between their own pixels and the page's.
 */
#include "foundation/report/ReportLeafCells.h"

#include "foundation/report/ReportDrawer.h"
#include "foundation/report/ReportPosition.h"

void TVaskReportSingleLineTextCell::prepareLayout(TVaskReportDrawer& drawer)
{
    // A negative width means not yet measured.
    FSize = QSize(-1, -1);
    FReplacedText = drawer.ExpandLogicalFields(FText);
}

QSize TVaskReportSingleLineTextCell::measured(TVaskReportPosition& position)
{
    // The size is kept until the next prepareLayout, so a font change in between does not alter
    // it.
    if (FSize.width() < 0)
        FSize = position.TextSize(FReplacedText);
    return FSize;
}

int TVaskReportSingleLineTextCell::getWidth(TVaskReportPosition& position)
{
    if (FReplacedText.isEmpty())
        return 0;
    return measured(position).width();
}

int TVaskReportSingleLineTextCell::getHeight(TVaskReportPosition& position)
{
    // Keeps a blank line from collapsing to no height.
    if (FReplacedText.isEmpty())
        return position.FontHeight();
    return measured(position).height();
}

void TVaskReportSingleLineTextCell::Draw(TVaskReportPosition& position, int width, int height)
{
    TVaskReportSizeToStaticContentCell::Draw(position, width, height);
    // Cleared only after the base class has drawn, because DrawPart needs the text. Until the next
    // prepareLayout the cell counts as empty.
    FReplacedText.clear();
}

void TVaskReportSingleLineTextCell::DrawPart(
    TVaskReportPosition& position, int gx, int gy, int width, int height)
{
    position.TextOut(gx, gy, width, height, FReplacedText);
}

int TVaskReportMetafileCell::getWidth(TVaskReportPosition&)
{
    return FMetafile->boundingRect().width();
}

int TVaskReportMetafileCell::getHeight(TVaskReportPosition&)
{
    return FMetafile->boundingRect().height();
}

void TVaskReportMetafileCell::DrawPart(TVaskReportPosition& position, int gx, int gy, int width, int height)
{
    position.DrawGraphic(gx, gy, width, height, *FMetafile);
}

int TVaskReportBitmapCell::getWidth(TVaskReportPosition& position)
{
    return position.ScaleWidth(FBitmap.width());
}

int TVaskReportBitmapCell::getHeight(TVaskReportPosition& position)
{
    return position.ScaleHeight(FBitmap.height());
}

void TVaskReportBitmapCell::DrawPart(TVaskReportPosition& position, int gx, int gy, int width, int height)
{
    // The piece arrives in page pixels and is converted back to pick its source area in the
    // bitmap. On a page of twice the bitmap's resolution, a piece at gx 200 and 100 wide reads 50
    // bitmap pixels from 100 on.
    position.DrawBitmapSection(position.UnScaleWidth(gx), position.UnScaleHeight(gy),
        position.UnScaleWidth(width), position.UnScaleHeight(height), width, height, FBitmap);
}

void TVaskReportRectangleCell::DrawPart(TVaskReportPosition& position, int, int, int width, int height)
{
    position.Rectangle(width, height);
}

void TVaskReportDoNothingCell::Draw(TVaskReportPosition&, int, int)
{ }
