#pragma once

#include "foundation/core/TObject.h"
#include "foundation/report/ReferenceDevice.h"
#include "foundation/report/ReportPicture.h"
#include "foundation/report/ReportStyle.h"
#include "foundation/report/ReportTypes.h"
#include "foundation/report/ReportWatermarks.h"

#include <QPainter>
#include <QSize>

#include <memory>
#include <optional>

class TVaskReportCell;
class TVaskReportControlCell;

// One page of a report grid. What is drawn on it is recorded into a picture
// through a painter (its canvas) that is open while the page is active.
// Closing the canvas fixes the picture; re-opening starts a fresh picture
// over the closed one, which is kept whole beneath it. A finished picture
// drawn on the page (a graph) is kept whole the same way, not recorded
// again: the page goes on in a fresh picture over the page so far and the
// graphic. Drawing calls paint only in drawing mode.
class TVaskReportPage : public TObject
{
public:
    TVaskReportPage(const TVaskReportWatermarks& watermarks, TVaskReportMode drawingMode);
    ~TVaskReportPage() override;

    TVaskReportPage(const TVaskReportPage&) = delete;
    TVaskReportPage& operator=(const TVaskReportPage&) = delete;

    // Makes a picture of the page's size for the reference device and opens a
    // canvas on it.
    virtual void CreateMetafileAndCanvas(
        std::unique_ptr<TVaskReportPicture>& metafile, std::unique_ptr<QPainter>& canvas);
    // First opening: makes the picture and opens the canvas on it.
    virtual void InitialiseCanvas();
    virtual const ReferenceDevice& getReferenceDC() const = 0;
    virtual TVaskReportPageType getPageType() const = 0;
    // Records a cell drawn on the page; only screen pages keep them.
    virtual void addCell(TVaskReportCell& cell);
    // Puts a window-control cell's control on the page; only screen pages
    // carry controls, any other page raises EVaskReportException.
    virtual void addControl(TVaskReportControlCell& cell);
    virtual int remainingWidth(int x) const = 0;
    virtual int remainingHeight(int y) const = 0;
    virtual int percentageHeight(double percent) const = 0;
    virtual int percentageWidth(double percent) const = 0;
    virtual bool offPageWidth(int x, int offx) const = 0;
    virtual bool offPageHeight(int y, int offy) const = 0;
    virtual int getMetafileWidth() const = 0;
    virtual int getMetafileHeight() const = 0;

    void ActivateCanvas();
    void DeactivateCanvas();

    void setStyle(const TVaskReportDrawerStyle& drawerStyle);
    void setBrush(const QBrush& brush);
    void setPen(const QPen& pen);
    void setFont(const TVaskReportTextStyle& textStyle);
    void setWatermarks(const TVaskReportBitmaps& bitmaps);

    int centimetresToPixelsH(double centimetres) const;
    int centimetresToPixelsV(double centimetres) const;

    // Drawing, in page pixels; virtual so that test pages can log them.
    virtual void Rectangle(int x, int y, int width, int height);
    virtual void DrawGraphic(int x, int y, const QPicture& graphic);
    virtual void DrawGraphic(int x, int y, const QImage& graphic);
    virtual void StretchDrawGraphic(int x, int y, const QPicture& graphic, int width, int height);
    virtual void StretchDrawGraphic(int x, int y, const QImage& graphic, int width, int height);
    virtual void DrawBitmapSection(const QRect& source, const QRect& dest, const QImage& bitmap);
    // Writes the text with the top of its cell at y; width and height do not clip.
    virtual void TextOut(int x, int y, int width, int height, const QString& text);
    virtual QSize TextSize(const QString& text);
    virtual int FontHeight();

    int ScaleWidth(int value, double ppi) const;
    int ScaleHeight(int value, double ppi) const;
    int UnScaleWidth(int value, double ppi) const;
    int UnScaleHeight(int value, double ppi) const;

    // Draws the watermark that suits the page's shape over the whole page,
    // darkening what lies beneath.
    void drawWatermark();

    TVaskReportPageMode PageMode() const { return FPageMode; }
    bool CanvasEmpty() const { return FCanvasEmpty; }
    TVaskReportMode DrawingMode() const { return FDrawingMode; }
    const TVaskReportPicture* Metafile() const { return FMetafile.get(); }
    // The open canvas; raises EPageNotActive naming the operation when closed.
    QPainter& Canvas(const char* operation);
    const TVaskReportWatermarks& Watermarks() const { return FWatermarks; }

    // The reference device's resolution, known from the page's creation on,
    // so that sizes measured on a page not yet opened come out right.
    float PixelsPerInchH() const;
    float PixelsPerInchV() const;
    float PixelsPerCMH() const { return PixelsPerInchH() / 2.54f; }
    float PixelsPerCMV() const { return PixelsPerInchV() / 2.54f; }
    int DrawingExtentX() const { return FDrawingExtentX; }
    int DrawingExtentY() const { return FDrawingExtentY; }
    void setDrawingExtentX(int value) { FDrawingExtentX = value; }
    void setDrawingExtentY(int value) { FDrawingExtentY = value; }

protected:
    // Something was drawn on the canvas.
    void markDrawn() { FCanvasEmpty = false; }
    bool isDrawing() const { return FDrawingMode == crmDrawing; }
    // Milliseconds of a monotonic clock; the re-play limit is measured with it.
    virtual qint64 monotonicMilliseconds() const;
    // Closes the canvas, starts a new empty picture of the page's current
    // metafile size with an open canvas, and hands back the picture it
    // replaces (none when the page had none).
    std::unique_ptr<TVaskReportPicture> restartMetafile();

private:
    void replayMetafile();
    // Lays the finished picture on the page with its top-left at `at`,
    // inside the clip.
    void layGraphic(QPoint at, const QPicture& graphic, const std::optional<QRect>& clip);

    std::unique_ptr<QPainter> FCanvas;
    std::unique_ptr<TVaskReportPicture> FMetafile;
    TVaskReportWatermarks FWatermarks;
    bool FCanvasEmpty = true;
    TVaskReportPageMode FPageMode = crpmMetafileNil;
    int FDrawingExtentX = 0;
    int FDrawingExtentY = 0;
    TVaskReportMode FDrawingMode;
    QColor FFontColour = Qt::black;
};
