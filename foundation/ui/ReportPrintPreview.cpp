/*
 * Shows one page of a drawer's report, scaled to the scroll area around it. Changes of drawer,
 * page or zoom go through updateLayout, which derives the zoom factor and the control's size and
 * then drops the cached image; changes of colour or frame only drop the image. The next paintEvent
 * lets drawPage fill a new image of the visible part and copies it to the screen. Paper sizes are
 * in printer pixels and scale with the zoom, while border, outline and shadow keep their size in
 * screen pixels.
 */
#include "foundation/ui/ReportPrintPreview.h"

#include "foundation/report/ReportPicture.h"
#include "foundation/report/ReportPrinterDrawer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>

namespace {

// Fills from (left, top) up to but not including (right, bottom).
void FillBetween(QPainter& painter, int left, int top, int right, int bottom, const QColor& color)
{
    // An empty or inverted area is skipped, so callers may pass edges that have crossed.
    if (right > left && bottom > top)
        painter.fillRect(QRect(left, top, right - left, bottom - top), color);
}

// A frame `size` wide inside the rectangle from (left, top) to (right, bottom).
void FrameInside(QPainter& painter, int left, int top, int right, int bottom, int size, const QColor& color)
{
    // The inner edges are limited to the rectangle, so a frame thicker than the area fills it
    // without spilling out. Between 0 and 100 a size of 20 gives the bands 0 to 20 and 80 to 100.
    FillBetween(painter, left, top, right, std::min(top + size, bottom), color);
    FillBetween(painter, left, std::max(bottom - size, top), right, bottom, color);
    FillBetween(painter, left, top, std::min(left + size, right), bottom, color);
    FillBetween(painter, std::max(right - size, left), top, right, bottom, color);
}

} // namespace

TVaskReportPrintPreview::TVaskReportPrintPreview(QWidget* parent)
    : QWidget(parent)
    , FBorderColor(palette().color(QPalette::Button))
    , FShadowColor(palette().color(QPalette::Dark))
{
    // Tells Qt not to erase the background first, since paintEvent covers the whole visible part
    // itself; this avoids flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// A null image is the mark by which paintEvent knows that it must draw the page again.
void TVaskReportPrintPreview::invalidateCache()
{
    FCache = QImage();
    update();
}

void TVaskReportPrintPreview::setScrollingWinControl(QScrollArea* scrollArea)
{
    FScrollingWinControl = scrollArea;
    updateLayout();
}

void TVaskReportPrintPreview::setDrawer(TVaskReportPrinterDrawer* drawer)
{
    FDrawer = drawer;
    // Needed besides updateLayout, which returns early without a drawer and would leave the old
    // page on the screen.
    invalidateCache();
    updateLayout();
}

void TVaskReportPrintPreview::setZoomPercent(int percent)
{
    FZoomPercent = percent;
    FZoomType = cztPercentage;
    updateLayout();
}

void TVaskReportPrintPreview::setZoomType(TVaskReportZoomType zoomType)
{
    FZoomType = zoomType;
    updateLayout();
}

int TVaskReportPrintPreview::PageCount() const
{
    return FDrawer != nullptr ? FDrawer->SequentialPageCount() : 0;
}

// With 5 pages, 7 becomes 4 and -2 becomes 0.
int TVaskReportPrintPreview::clampPage(int pageNumber) const
{
    const int count = PageCount();
    if (pageNumber >= count)
        return count - 1;
    if (pageNumber < 0)
        return 0;
    return pageNumber;
}

void TVaskReportPrintPreview::setPageNumber(int pageNumber)
{
    if (FDrawer == nullptr)
        return;
    // Clamped before the comparison, so asking for the page after the last one changes nothing and
    // keeps the scroll position.
    pageNumber = clampPage(pageNumber);
    if (pageNumber == FPageNumber)
        return;
    if (FScrollingWinControl != nullptr) {
        FScrollingWinControl->horizontalScrollBar()->setValue(0);
        FScrollingWinControl->verticalScrollBar()->setValue(0);
    }
    FPageNumber = pageNumber;
    updateLayout();
}

void TVaskReportPrintPreview::setPaperColor(const QColor& color)
{
    FPaperColor = color;
    invalidateCache();
}

void TVaskReportPrintPreview::setBorderSize(int size)
{
    // The border size is part of FrameSize, but only the image is dropped here; the control's size
    // follows at the next updateLayout, which Refresh runs. The outline and shadow sizes work the
    // same way.
    FBorderSize = size;
    invalidateCache();
}

void TVaskReportPrintPreview::setBorderColor(const QColor& color)
{
    FBorderColor = color;
    invalidateCache();
}

void TVaskReportPrintPreview::setOutlineSize(int size)
{
    FOutlineSize = size;
    invalidateCache();
}

void TVaskReportPrintPreview::setOutlineColor(const QColor& color)
{
    FOutlineColor = color;
    invalidateCache();
}

void TVaskReportPrintPreview::setShadowSize(int size)
{
    FShadowSize = size;
    invalidateCache();
}

void TVaskReportPrintPreview::setShadowColor(const QColor& color)
{
    FShadowColor = color;
    invalidateCache();
}

QSize TVaskReportPrintPreview::PaperSize() const
{
    // The range test keeps a bad index from the drawer, and the 1 by 1 answer keeps updateLayout
    // from dividing by zero.
    if (FDrawer == nullptr || FPageNumber < 0 || FPageNumber >= PageCount())
        return QSize(1, 1);
    const TVaskReportPrinterPage& page = *FDrawer->getPrinterSequentialPage(FPageNumber);
    return QSize(page.getMetafileWidth() + page.PageMarginLeft() + page.PageMarginRight(),
        page.getMetafileHeight() + page.PageMarginTop() + page.PageMarginBottom());
}

void TVaskReportPrintPreview::updateLayout()
{
    if (FDrawer == nullptr || FScrollingWinControl == nullptr)
        return;
    // The drawer may have been laid out again with fewer pages since the number was set.
    FPageNumber = clampPage(FPageNumber);
    const QSize paper = PaperSize();
    const int frame = FrameSize();
    const QSize client = FScrollingWinControl->viewport()->size();
    // The frame does not scale, so it is taken off before dividing. With the default frame of 46,
    // a view of 846 by 646 and paper of 1600 by 2400 give 800 / 1600 = 0.5 across and 600 / 2400 =
    // 0.25 down.
    const float widthZoom = float(client.width() - frame) / float(paper.width());
    const float heightZoom = float(client.height() - frame) / float(paper.height());
    switch (FZoomType) {
    case cztPercentage:
        FZoom = float(FZoomPercent) / 100.0f;
        break;
    case cztWidth:
        FZoom = widthZoom;
        break;
    case cztHeight:
        FZoom = heightZoom;
        break;
    case cztPage:
        // The smaller factor lets both directions fit: 0.25 in the example above, for a control of
        // 46 + 400 by 46 + 600.
        FZoom = std::min(widthZoom, heightZoom);
        break;
    }
    // The scroll area centres the control when it is smaller than the view,
    // and moves it with the scroll bars.
    resize(frame + int(float(paper.width()) * FZoom), frame + int(float(paper.height()) * FZoom));
    // Called even if the size stayed the same, as with another page on equal paper, where resize
    // alone would cause no repaint.
    invalidateCache();
}

void TVaskReportPrintPreview::drawPage(QPainter& painter, QPoint offset) const
{
    if (FDrawer == nullptr || FPageNumber < 0 || FPageNumber >= PageCount())
        return;
    const TVaskReportPrinterPage& page = *FDrawer->getPrinterSequentialPage(FPageNumber);
    const TVaskReportPicture* picture = page.Metafile();
    if (picture == nullptr)
        return;
    const int x = offset.x();
    const int y = offset.y();
    const int w = width();
    const int h = height();
    const int b = FBorderSize;
    const int o = FOutlineSize;
    const int s = FShadowSize;
    const float z = FZoom;

    // A QRect built from two points includes the second one, hence the -1 here and the + 1
    // wherever its right or bottom edge is used below. A control 446 wide with border 20, outline
    // 1 and shadow 4 has paper from 21 to 420, which is 400 pixels.
    const QRect paper(QPoint(x + b + o, y + b + o), QPoint(x + w - b - o - s - 1, y + h - b - o - s - 1));
    FillBetween(painter, paper.left(), paper.top(), paper.right() + 1, paper.bottom() + 1, FPaperColor);

    const int left = paper.left() + int(float(page.PageMarginLeft()) * z);
    const int top = paper.top() + int(float(page.PageMarginTop()) * z);
    const int right = paper.right() + 1 - int(float(page.PageMarginRight()) * z);
    const int bottom = paper.bottom() + 1 - int(float(page.PageMarginBottom()) * z);
    // Margins may leave no room at a small zoom, and a picture without size would mean a division
    // by zero.
    if (right > left && bottom > top && picture->pictureWidth() > 0 && picture->pictureHeight() > 0) {
        painter.save();
        painter.translate(left, top);
        // Scaled to the space left between the margins rather than by the zoom itself, so that
        // rounding leaves no gap at the edges.
        painter.scale(
            qreal(right - left) / picture->pictureWidth(), qreal(bottom - top) / picture->pictureHeight());
        playPictureAsPrinted(painter, QPoint(0, 0), *picture);
        painter.restore();
    }
    // Whatever the picture drew beyond its place is covered by paper again.
    FillBetween(painter, paper.left(), paper.top(), paper.right() + 1, top, FPaperColor);
    FillBetween(painter, paper.left(), bottom, paper.right() + 1, paper.bottom() + 1, FPaperColor);
    // The side strips span only the height between the two strips above, which already cover the
    // corners.
    FillBetween(painter, right, top, paper.right() + 1, bottom, FPaperColor);
    FillBetween(painter, paper.left(), top, left, bottom, FPaperColor);

    // Border, shadow and outline come after the picture, so they also cover what it drew beyond
    // the paper.
    if (b > 0)
        FrameInside(painter, x, y, x + w, y + h, b, FBorderColor);
    if (s >= 1) {
        // The shadow lies right of and below the outline and starts lower and further right by its
        // own size, which makes the sheet seem raised. In the 446 wide example the right strip
        // covers columns 422 to 425 from row 25 on; the last two fills give the cut-off ends the
        // border's colour.
        FillBetween(painter, x + w - b - s, y + b + o + s, x + w - b, y + h - b, FShadowColor);
        FillBetween(painter, x + b + o + s, y + h - b - s, x + w - b, y + h - b, FShadowColor);
        FillBetween(painter, x + w - b - s, y + b, x + w - b, y + b + o + s, FBorderColor);
        FillBetween(painter, x + b, y + h - b - s, x + b + o + s, y + h - b, FBorderColor);
    }
    if (o >= 1)
        FrameInside(painter, x + b, y + b, x + w - s - b, y + h - s - b, o, FOutlineColor);
}

void TVaskReportPrintPreview::paintEvent(QPaintEvent* event)
{
    // Only the part the scroll area shows is drawn, into an image kept until
    // the layout, the page or the view changes.
    QRect visible = rect();
    if (FScrollingWinControl != nullptr) {
        const QWidget* view = FScrollingWinControl->viewport();
        // The viewport's corner in the control's coordinates: scrolled down by 100, the visible
        // part starts at y = 100.
        visible &= QRect(mapFrom(view, QPoint(0, 0)), view->size());
    }
    if (visible.isEmpty())
        return;
    // Scrolling or resizing changes the visible rectangle and so forces a new image; other
    // repaints only copy the one kept.
    if (FCache.isNull() || FCacheRect != visible) {
        FCache = QImage(visible.size(), QImage::Format_RGB32);
        // Without a drawer or page drawPage paints nothing, and this colour is all that shows.
        FCache.fill(FBorderColor);
        QPainter painter(&FCache);
        painter.setRenderHints(
            QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        // The negative offset moves the visible corner to the image's origin: a part starting at y
        // = 100 is drawn with the control's top at -100.
        drawPage(painter, -visible.topLeft());
        FCacheRect = visible;
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(visible.topLeft(), FCache);
}

TCRPreview::TCRPreview(QWidget* parent)
    : QScrollArea(parent)
    , FPreview(new TVaskReportPrintPreview)
{
    setFrameShape(QFrame::NoFrame);
    // The preview sets its own size in updateLayout; a resizable widget would be stretched by the
    // scroll area instead.
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    // The preview was made without a parent; from here on the scroll area owns it.
    setWidget(FPreview);
    FPreview->setScrollingWinControl(this);
}

void TCRPreview::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The fitted zooms depend on the size of the viewport, so they have to be worked out again.
    FPreview->updateLayout();
}
