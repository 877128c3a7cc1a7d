#pragma once

#include <QColor>
#include <QImage>
#include <QScrollArea>
#include <QWidget>

class TVaskReportPrinterDrawer;

// How the preview chooses its zoom: a percentage, the page's width or height
// fitted to the window, or the whole page fitted.
enum TVaskReportZoomType { cztPercentage, cztWidth, cztHeight, cztPage };

// One printed page of a laid-out report as it comes out of the printer: the
// paper with its margins, the composed page inside them, a frame around the
// paper and a drop shadow, at a zoom. It sits in a scroll area, which places
// it, and paints only what the scroll area shows, from a cached image.
class TVaskReportPrintPreview : public QWidget
{
    Q_OBJECT
public:
    explicit TVaskReportPrintPreview(QWidget* parent = nullptr);

    QScrollArea* ScrollingWinControl() const { return FScrollingWinControl; }
    void setScrollingWinControl(QScrollArea* scrollArea);
    TVaskReportPrinterDrawer* Drawer() const { return FDrawer; }
    // The drawer is not owned; none shows nothing.
    void setDrawer(TVaskReportPrinterDrawer* drawer);
    int ZoomPercent() const { return FZoomPercent; }
    // Also switches the zoom type to cztPercentage.
    void setZoomPercent(int percent);
    TVaskReportZoomType ZoomType() const { return FZoomType; }
    void setZoomType(TVaskReportZoomType zoomType);
    // The page shown: a 0-based index into the drawer's reading order, -1
    // when there are no pages.
    int PageNumber() const { return FPageNumber; }
    // Clamped to the drawer's pages; a change of page scrolls back to the top left.
    void setPageNumber(int pageNumber);
    // The zoom factor in use.
    float Zoom() const { return FZoom; }
    int PageCount() const;

    QColor PaperColor() const { return FPaperColor; }
    void setPaperColor(const QColor& color);
    int BorderSize() const { return FBorderSize; }
    void setBorderSize(int size);
    QColor BorderColor() const { return FBorderColor; }
    void setBorderColor(const QColor& color);
    int OutlineSize() const { return FOutlineSize; }
    void setOutlineSize(int size);
    QColor OutlineColor() const { return FOutlineColor; }
    void setOutlineColor(const QColor& color);
    int ShadowSize() const { return FShadowSize; }
    void setShadowSize(int size);
    QColor ShadowColor() const { return FShadowColor; }
    void setShadowColor(const QColor& color);

    // Updates the layout.
    void Refresh() { updateLayout(); }
    // Works out the zoom, the control's size and its place in the scroll area.
    void updateLayout();

    // The frame around the paper, the same across and down.
    int FrameSize() const { return 2 * (FBorderSize + FOutlineSize) + FShadowSize; }
    // The shown page's sheet in printer pixels; 1 by 1 without a page.
    QSize PaperSize() const;
    // Draws the control's picture with its top-left at the offset.
    void drawPage(QPainter& painter, QPoint offset) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int clampPage(int pageNumber) const;
    void invalidateCache();

    QScrollArea* FScrollingWinControl = nullptr;
    int FZoomPercent = 25;
    TVaskReportZoomType FZoomType = cztPage;
    int FPageNumber = 0;
    TVaskReportPrinterDrawer* FDrawer = nullptr;
    float FZoom = 1;
    QColor FPaperColor = Qt::white;
    int FBorderSize = 20;
    QColor FBorderColor;
    int FOutlineSize = 1;
    QColor FOutlineColor = Qt::black;
    int FShadowSize = 4;
    QColor FShadowColor;
    // The visible part as last painted, and where it lies in the control.
    QImage FCache;
    QRect FCacheRect;
};

// The scroll area that hosts a print preview; its resizing updates the
// preview's layout.
class TCRPreview : public QScrollArea
{
    Q_OBJECT
public:
    explicit TCRPreview(QWidget* parent = nullptr);

    TVaskReportPrintPreview& Drawer() const { return *FPreview; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TVaskReportPrintPreview* FPreview;
};
