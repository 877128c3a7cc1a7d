/*
 * Records what is drawn on one report page into a picture and converts between page pixels and
 * other units. The canvas must be activated before styles are set, text is measured or anything is
 * painted, otherwise Canvas() throws. A closed picture is not resumed: reopening the page, or
 * laying a finished graphic on it, starts a new picture with the old one as a layer beneath.
 * Shape, text, picture and bitmap calls paint only in drawing mode, while text measurement works
 * in either mode.
 */
#include "foundation/report/ReportPage.h"

#include "foundation/core/CanvasHelpers.h"
#include "foundation/core/CheckedInt.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/report/ReportExceptions.h"

#include <chrono>

namespace {

// The state a page's canvas keeps from one drawing call to the next; its
// transformation and clipping are never left changed.
void CopyDrawingState(const QPainter& from, QPainter& to)
{
    to.setPen(from.pen());
    to.setBrush(from.brush());
    to.setFont(from.font());
    to.setBackground(from.background());
    to.setBackgroundMode(from.backgroundMode());
    to.setBrushOrigin(from.brushOrigin());
    // Setting hints only adds to those already on, so the new painter's own hints are switched off
    // first; otherwise one that was off on the old canvas could stay on.
    to.setRenderHints(to.renderHints(), false);
    to.setRenderHints(from.renderHints());
    to.setOpacity(from.opacity());
    to.setCompositionMode(from.compositionMode());
}

int RoundToInt(Extended value)
{
    const int64_t rounded = Round(value);
    // Checked while still 64 bits wide: 2147483648 raises ERangeError instead of turning into a
    // negative int.
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
        throw ERangeError();
    return int(rounded);
}

} // namespace

TVaskReportPage::TVaskReportPage(const TVaskReportWatermarks& watermarks, TVaskReportMode drawingMode)
    : FDrawingMode(drawingMode)
{
    FWatermarks.setWatermarks(watermarks);
}

// Members are destroyed in reverse order of declaration, so without the explicit reset FMetafile
// would go before the painter that is still open on it.
TVaskReportPage::~TVaskReportPage()
{
    // The canvas must close before the picture it records into goes.
    FCanvas.reset();
}

void TVaskReportPage::CreateMetafileAndCanvas(
    std::unique_ptr<TVaskReportPicture>& metafile, std::unique_ptr<QPainter>& canvas)
{
    try {
        const ReferenceDevice& device = getReferenceDC();
        auto picture = std::make_unique<TVaskReportPicture>(
            device.logicalDpiX(), device.logicalDpiY(), getMetafileWidth(), getMetafileHeight());
        // Declared after the picture so that, if something throws, the painter is destroyed before
        // the picture it paints on.
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(picture.get()))
            throw EOutOfMemory(QString());
        // The caller's pointers are touched only once the painter has opened, so a failure leaves
        // them as they were.
        metafile = std::move(picture);
        canvas = std::move(painter);
    } catch (const std::exception&) {
        throw EOutOfMemory(QStringLiteral("Not enough memory to Create this page"));
    }
}

void TVaskReportPage::InitialiseCanvas()
{
    CreateMetafileAndCanvas(FMetafile, FCanvas);
    FPageMode = crpmCanvasActive;
}

float TVaskReportPage::PixelsPerInchH() const
{
    return float(getReferenceDC().logicalDpiX());
}

float TVaskReportPage::PixelsPerInchV() const
{
    return float(getReferenceDC().logicalDpiY());
}

void TVaskReportPage::addCell(TVaskReportCell& /*cell*/)
{ }

void TVaskReportPage::addControl(TVaskReportControlCell& /*cell*/)
{
    throw EVaskReportException(
        QStringLiteral("TVaskReportPage.addControl: Window controls can only be put on screen pages."));
}

void TVaskReportPage::ActivateCanvas()
{
    switch (FPageMode) {
    case crpmMetafileNil:
        InitialiseCanvas();
        return;
    case crpmCanvasInactive:
        replayMetafile();
        return;
    case crpmCanvasActive:
        return;
    }
    // Reached only if the mode holds a value outside the three cases, each of which returns.
    throw EUnknownType(QStringLiteral("Unknown Page mode: %1").arg(int(FPageMode)));
}

void TVaskReportPage::DeactivateCanvas()
{
    // A page that was never opened keeps its mode, so its first activation still goes through
    // InitialiseCanvas.
    if (FPageMode != crpmCanvasActive)
        return;
    // Destroying the painter ends the recording, which completes the picture.
    FCanvas.reset();
    FPageMode = crpmCanvasInactive;
}

qint64 TVaskReportPage::monotonicMilliseconds() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TVaskReportPage::replayMetafile()
{
    const qint64 started = monotonicMilliseconds();
    // Layers are held through shared, read-only pointers, so the page gives up its sole ownership
    // here. FMetafile is null until the next line fills it.
    std::shared_ptr<const TVaskReportPicture> old = std::move(FMetafile);
    CreateMetafileAndCanvas(FMetafile, FCanvas);
    // The closed picture is kept whole and drawn beneath the new one.
    FMetafile->addLayer(std::move(old));
    // The limit applies to this one reopening, not to the page's total; exactly 1000 ms still
    // passes. The mode is switched only afterwards, so a page that ran over stays inactive and
    // Canvas() refuses it.
    if (monotonicMilliseconds() - started > 1000)
        throw EOutOfMemory(QStringLiteral("This report contains something that is split across a very large "
                                          "number of pages. This is causing "
                                          "Tarvo problems so it is refusing to carry on."));
    FPageMode = crpmCanvasActive;
}

std::unique_ptr<TVaskReportPicture> TVaskReportPage::restartMetafile()
{
    // The painter must be closed before its picture is handed away. Unlike replayMetafile, the old
    // picture goes to the caller and is not layered under the new one.
    DeactivateCanvas();
    std::unique_ptr<TVaskReportPicture> old = std::move(FMetafile);
    CreateMetafileAndCanvas(FMetafile, FCanvas);
    FPageMode = crpmCanvasActive;
    return old;
}

QPainter& TVaskReportPage::Canvas(const char* operation)
{
    if (FPageMode != crpmCanvasActive || !FCanvas)
        throw EPageNotActive(
            QStringLiteral("TVaskReportPage.%1: Page not active.").arg(QLatin1String(operation)));
    return *FCanvas;
}

void TVaskReportPage::setStyle(const TVaskReportDrawerStyle& drawerStyle)
{
    // Each of the three setters needs the open canvas, so a style cannot be set ahead of
    // activation.
    setBrush(drawerStyle.Brush());
    setPen(drawerStyle.Pen());
    setFont(drawerStyle.TextStyle());
}

void TVaskReportPage::setBrush(const QBrush& brush)
{
    Canvas("setBrush").setBrush(brush);
}

void TVaskReportPage::setPen(const QPen& pen)
{
    Canvas("setPen").setPen(pen);
}

void TVaskReportPage::setFont(const TVaskReportTextStyle& textStyle)
{
    // The canvas resolves point sizes at the page's own resolution.
    Canvas("setFont").setFont(textStyle.Font);
    // Kept apart from the canvas pen, which draws outlines; TextOut applies this colour for the
    // text alone.
    FFontColour = textStyle.FontColour;
}

void TVaskReportPage::setWatermarks(const TVaskReportBitmaps& bitmaps)
{
    FWatermarks.setWatermarks(bitmaps);
}

int TVaskReportPage::centimetresToPixelsH(double centimetres) const
{
    // At 96 pixels per inch, 2.54 cm comes to 96 pixels. A result too large for an int raises
    // ERangeError.
    return RoundToInt(Extended(centimetres) * PixelsPerCMH());
}

int TVaskReportPage::centimetresToPixelsV(double centimetres) const
{
    return RoundToInt(Extended(centimetres) * PixelsPerCMV());
}

void TVaskReportPage::Rectangle(int x, int y, int width, int height)
{
    if (!isDrawing())
        return;
    QPainter& canvas = Canvas("Rectangle");
    const QPen pen = canvas.pen();
    if (pen.style() == Qt::NoPen) {
        canvas.drawRect(QRectF(x, y, width, height));
    } else {
        // The box covers width by height pixels, its outline included.
        const qreal penWidth = pen.isCosmetic() ? 1.0 : pen.widthF();
        // The outline straddles the rectangle's edge, so the rectangle is shrunk to keep the
        // outline inside. For a box 10 wide with a pen of 3, the inset is 1 and the drawn width 7;
        // with 1.5 of pen on either side that makes 10 again.
        const qreal inset = (penWidth - 1) / 2;
        canvas.drawRect(QRectF(x + inset, y + inset, width - penWidth, height - penWidth));
    }
    markDrawn();
}

void TVaskReportPage::DrawGraphic(int x, int y, const QPicture& graphic)
{
    if (!isDrawing())
        return;
    QPainter& canvas = Canvas("DrawGraphic");
    // A finished picture is laid on the page as it was recorded, inside the
    // canvas's clip rectangle, unless the canvas moves what it draws or clips
    // it to another shape.
    std::optional<QRect> clip;
    if (canvas.hasClipping()) {
        // A region of several rectangles leaves clip unset, which sends the graphic to playPicture
        // below, where the canvas does its own clipping.
        const QRegion region = canvas.clipRegion();
        if (region.rectCount() <= 1)
            clip = region.boundingRect();
    }
    if (graphic.paintingActive() || !canvas.worldTransform().isIdentity() || (canvas.hasClipping() && !clip))
        playPicture(canvas, QPoint(x, y), graphic);
    else
        layGraphic(QPoint(x, y), graphic, clip);
    markDrawn();
}

// The clip is in page coordinates, while the graphic has its own origin, hence the shift by -at: a
// clip starting at (110, 50) with the graphic at (100, 40) starts at (10, 10) inside the graphic.
void TVaskReportPage::layGraphic(QPoint at, const QPicture& graphic, const std::optional<QRect>& clip)
{
    // What the page records next goes into a fresh picture over the page so
    // far and the graphic, with the canvas's drawing state carried over.
    std::unique_ptr<TVaskReportPicture> next;
    std::unique_ptr<QPainter> nextCanvas;
    // Made before the page's own picture and canvas are touched, so a failure here leaves the page
    // intact.
    CreateMetafileAndCanvas(next, nextCanvas);
    // Must come before the old canvas is closed, as its pen, font and other settings go with it.
    CopyDrawingState(*FCanvas, *nextCanvas);
    // Ends the recording so that the page so far is complete before it becomes a read-only layer.
    FCanvas.reset();
    // Added first so that the graphic lies on top of the page so far.
    next->addLayer(std::shared_ptr<const TVaskReportPicture>(std::move(FMetafile)));
    // Of a graphic made in pieces, only what reaches the page is laid on it.
    next->addLayer(clip ? PictureWithin(graphic, clip->translated(-at)) : SharedRecording(graphic), at, clip);
    // The page gets an open canvas again, so its mode stays active throughout.
    FMetafile = std::move(next);
    FCanvas = std::move(nextCanvas);
}

void TVaskReportPage::DrawGraphic(int x, int y, const QImage& graphic)
{
    if (!isDrawing())
        return;
    Canvas("DrawGraphic").drawImage(QPoint(x, y), graphic);
    markDrawn();
}

void TVaskReportPage::StretchDrawGraphic(int x, int y, const QPicture& graphic, int width, int height)
{
    if (!isDrawing())
        return;
    QPainter& canvas = Canvas("StretchDrawGraphic");
    const QRect bounds = graphic.boundingRect();
    canvas.save();
    // Translating before scaling keeps x and y in page pixels; the other way round they would be
    // multiplied by the scale factors.
    canvas.translate(x, y);
    // A picture 200 by 100 stretched to 400 by 50 gets factors 2 and 0.5. An empty extent would
    // divide by zero, so such a picture is played unscaled.
    if (bounds.width() > 0 && bounds.height() > 0)
        canvas.scale(qreal(width) / bounds.width(), qreal(height) / bounds.height());
    playPicture(canvas, QPoint(0, 0), graphic);
    canvas.restore();
    markDrawn();
}

void TVaskReportPage::StretchDrawGraphic(int x, int y, const QImage& graphic, int width, int height)
{
    if (!isDrawing())
        return;
    Canvas("StretchDrawGraphic").drawImage(QRect(x, y, width, height), graphic);
    markDrawn();
}

void TVaskReportPage::DrawBitmapSection(const QRect& source, const QRect& dest, const QImage& bitmap)
{
    if (isDrawing()) {
        // A null bitmap is refused only when it would be painted; in other modes it passes
        // unnoticed.
        if (bitmap.isNull())
            throw EOutOfMemory(
                QStringLiteral("Unable to draw bitmap - probably due to insufficient memory."));
        StretchDrawBitmapPart(Canvas("DrawBitmapSection"), source, dest, SRCCOPY, bitmap);
    }
    // Outside the mode test, so this call marks the page as not empty in any mode, unlike
    // Rectangle or TextOut.
    markDrawn();
}

void TVaskReportPage::TextOut(int x, int y, int /*width*/, int /*height*/, const QString& text)
{
    if (!isDrawing())
        return;
    QPainter& canvas = Canvas("TextOut");
    // The pen and background set below are for this text only; the restore brings back the pen
    // that outlines use.
    canvas.save();
    // The text cell is filled with the brush colour unless the brush is clear.
    const QBrush brush = canvas.brush();
    if (brush.style() != Qt::NoBrush) {
        canvas.setBackgroundMode(Qt::OpaqueMode);
        canvas.setBackground(QBrush(brush.color()));
    } else {
        canvas.setBackgroundMode(Qt::TransparentMode);
    }
    canvas.setPen(QPen(FFontColour));
    // drawText expects the baseline, while y is the top of the cell, so the ascent is added: y 100
    // with an ascent of 12 writes at 112.
    canvas.drawText(QPoint(x, y + canvas.fontMetrics().ascent()), text);
    canvas.restore();
    markDrawn();
}

QSize TVaskReportPage::TextSize(const QString& text)
{
    const QFontMetrics metrics = Canvas("TextSize").fontMetrics();
    // The height comes from the font alone, so it is the same for short and long texts.
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

int TVaskReportPage::FontHeight()
{
    // This is the font's pixel size, not the line height that TextSize reports, so the two can
    // differ for the same font.
    return qAbs(Canvas("FontHeight").fontInfo().pixelSize());
}

int TVaskReportPage::ScaleWidth(int value, double ppi) const
{
    // A resolution of 0 means the value is not to be scaled; in the UnScale methods the same test
    // also avoids a zero result.
    if (ppi == 0)
        return value;
    // A width of 100 prepared for 96 pixels per inch becomes 200 on a page of 192.
    return RoundToInt(Extended(value) * PixelsPerInchH() / Extended(ppi));
}

int TVaskReportPage::ScaleHeight(int value, double ppi) const
{
    if (ppi == 0)
        return value;
    return RoundToInt(Extended(value) * PixelsPerInchV() / Extended(ppi));
}

int TVaskReportPage::UnScaleWidth(int value, double ppi) const
{
    if (ppi == 0)
        return value;
    // The reverse of ScaleWidth, but each rounds, so a round trip need not be exact: from 96 to a
    // page of 48, a width of 3 becomes 2 and comes back as 4.
    return RoundToInt(Extended(ppi) * value / Extended(PixelsPerInchH()));
}

int TVaskReportPage::UnScaleHeight(int value, double ppi) const
{
    if (ppi == 0)
        return value;
    return RoundToInt(Extended(ppi) * value / Extended(PixelsPerInchV()));
}

void TVaskReportPage::drawWatermark()
{
    // A page that was never opened has no picture to mark. One that was opened must still be
    // active, since Canvas() throws once a watermark has been found.
    if (!FMetafile)
        return;
    const int width = FMetafile->pictureWidth();
    const int height = FMetafile->pictureHeight();
    if (width == 0 || height == 0)
        return;
    const int index = FWatermarks.getBestWatermarkIndex(width, height);
    // A negative index means there is no watermark to draw, and the page is not marked as drawn.
    if (index < 0)
        return;
    // The watermark darkens what lies beneath (an AND of the two).
    StretchDrawBitmap(Canvas("drawWatermark"), QRect(0, 0, width, height),
        FWatermarks.getByIndex(index)->Watermark(), SRCAND);
    markDrawn();
}
