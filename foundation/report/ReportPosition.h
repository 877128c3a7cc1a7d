#pragma once

#include "foundation/core/TObject.h"

#include <QImage>
#include <QPicture>
#include <QSize>
#include <QString>

#include <functional>

class TVaskReportCell;
class TVaskReportDrawer;
class TVaskReportPage;
class TVaskReportTableMeasurement;
class TVaskReportControlCell;

// A place on a report's growing grid of pages: page column and row, and x
// and y in pixels from the page's drawable top-left. The only way cells
// reach a page. A plain value: copying copies all six fields.
class TVaskReportPosition : public TObject
{
public:
    // Draws the piece of a box that starts (dx, dy) inside it and is width by
    // height, at the position.
    using PieceRoutine =
        std::function<void(TVaskReportPosition& position, int dx, int dy, int width, int height)>;

    TVaskReportDrawer* Report = nullptr;
    TVaskReportPage* Page = nullptr;
    int PageX = 0;
    int PageY = 0;
    int X = 0;
    int Y = 0;

    void Copy(const TVaskReportPosition& pos) { *this = pos; }
    void Clear() { *this = TVaskReportPosition(); }
    bool EqualTo(const TVaskReportPosition& pos) const;

    bool offPage(int offx, int offy) const;
    bool offPageWidth(int offx) const;
    bool offPageHeight(int offy) const;
    int remainingWidth() const;
    int remainingHeight() const;
    int percentageWidth(double percent) const;
    int percentageHeight(double percent) const;
    // The current style's spacings in pixels of the page.
    int LeftSpacing() const;
    int RightSpacing() const;
    int AboveSpacing() const;
    int BelowSpacing() const;
    int centimetresToPixelsH(double centimetres) const;
    int centimetresToPixelsV(double centimetres) const;
    // Bitmap sizes from the drawer's preparation resolution to the page's,
    // when the drawer asks for scaling.
    int ScaleWidth(int w) const;
    int ScaleHeight(int h) const;
    int UnScaleWidth(int w) const;
    int UnScaleHeight(int h) const;

    // Drawing through the page, which is activated first.
    void activatePage();
    void Rectangle(int width, int height);
    void DrawGraphic(int gx, int gy, int width, int height, const QPicture& graphic);
    void DrawGraphic(int gx, int gy, int width, int height, const QImage& graphic);
    void DrawBitmapSection(
        int bleft, int btop, int bwidth, int bheight, int destwidth, int destheight, const QImage& bitmap);
    void TextOut(int gx, int gy, int width, int height, const QString& text);
    QSize TextSize(const QString& text);
    int FontHeight();

    // Adds a window-control cell to the page's controls (a screen page).
    void addControl(TVaskReportControlCell& cell);
    int SizeWinControl(int size) const;
    TVaskReportTableMeasurement* getCurTableCell() const;
    void addTableCell(TVaskReportCell& cell);
    void removeTableCell(TVaskReportCell& cell);

    void CenterWidth(int w);
    void Centerheight(int h);
    void LeftIfDown(int h);
    void CenterHeightIfDown(int h);

    // Page moves; a section break also ends the watermarks of the section.
    void pageDown(bool sectionbreak);
    void pageRight(bool sectionbreak);
    void pageUp(bool sectionbreak);
    void pageLeft(bool sectionbreak);
    void reportLeft(bool sectionbreak);

    // Moves across page edges as needed; moving left or up stops at the
    // first page's edge and never raises.
    void move(int offx, int offy);
    void moveToLeftEdge();
    void moveToTopEdge();
    void checkPageExtents();

    // Draws a box whose top-left is the position in page pieces; the position
    // ends on the last piece's page.
    void drawAcrossPages(int width, int height, const PieceRoutine& pieceroutine);

private:
    TVaskReportDrawer& drawer() const;
    TVaskReportPage& page() const;
    void fetchPage();
    void endSection();
};
