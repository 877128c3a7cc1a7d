#include "foundation/report/GraphCanvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

constexpr int DefaultFontPoints = 8;

// A one-pixel line stays one device pixel wide at any scale; a wider pen,
// even one widened from a thin pen, scales with the page as it prints.
QPen CosmeticWhenThin(QPen pen)
{
    pen.setCosmetic(pen.widthF() <= 1);
    return pen;
}

} // namespace

TGraphCanvas::TGraphCanvas(QPainter& painter)
    : FPainter(painter)
    , FPen(CosmeticWhenThin(QPen(Qt::black, 1, Qt::SolidLine)))
    , FBrush(Qt::white, Qt::SolidPattern)
    , FFontColour(Qt::black)
{
    FFont.setFamily(QStringLiteral("Arial"));
    FFont.setPixelSize(
        std::max(1, static_cast<int>(std::lround(DefaultFontPoints * PixelsPerInchY() / 72.0))));
    FSaved = {FPen, FBrush, FFont, FFontColour, FOpaqueText};
    Apply();
}

const QPaintDevice& TGraphCanvas::Device() const
{
    return *FPainter.device();
}

int TGraphCanvas::PixelsPerInchX() const
{
    return Device().logicalDpiX();
}

int TGraphCanvas::PixelsPerInchY() const
{
    return Device().logicalDpiY();
}

void TGraphCanvas::SetPen(const QPen& pen)
{
    FPen = CosmeticWhenThin(pen);
    FPainter.setPen(FPen);
}

void TGraphCanvas::SetBrush(const QBrush& brush)
{
    FBrush = brush;
    FOpaqueText = brush.style() != Qt::NoBrush;
    FPainter.setBrush(FBrush);
}

void TGraphCanvas::SetFont(const QFont& font)
{
    FFont = font;
    FPainter.setFont(FFont);
}

void TGraphCanvas::SaveState()
{
    FSaved = {FPen, FBrush, FFont, FFontColour, FOpaqueText};
}

void TGraphCanvas::RestoreState()
{
    FPen = FSaved.Pen;
    FBrush = FSaved.Brush;
    FFont = FSaved.Font;
    FFontColour = FSaved.FontColour;
    FOpaqueText = FSaved.OpaqueText;
    Apply();
}

void TGraphCanvas::Apply()
{
    FPainter.setPen(FPen);
    FPainter.setBrush(FBrush);
    FPainter.setFont(FFont);
}

void TGraphCanvas::MoveTo(int32_t x, int32_t y)
{
    FPenPos = QPoint(x, y);
}

void TGraphCanvas::LineTo(int32_t x, int32_t y)
{
    const QPoint to(x, y);
    FPainter.drawLine(FPenPos, to);
    FPenPos = to;
}

void TGraphCanvas::Polyline(std::span<const QPoint> points)
{
    FPainter.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void TGraphCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    FPainter.drawEllipse(QRectF(left, top, qreal(right) - left - 1, qreal(bottom) - top - 1));
}

void TGraphCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (FPen.style() == Qt::NoPen) {
        // Without a pen the fill stops one pixel short, as the outline would have taken it.
        FPainter.fillRect(QRect(left, top, right - left - 1, bottom - top - 1), FBrush);
        return;
    }
    FPainter.drawRect(QRectF(left, top, qreal(right) - left - 1, qreal(bottom) - top - 1));
}

void TGraphCanvas::FillRect(const QRect& rect)
{
    FPainter.fillRect(rect, FBrush);
}

void TGraphCanvas::DrawText(const QPointF& baseline, const QString& text)
{
    FPainter.setPen(QPen(FFontColour));
    FPainter.setBackgroundMode(FOpaqueText ? Qt::OpaqueMode : Qt::TransparentMode);
    FPainter.setBackground(QBrush(FBrush.color()));
    FPainter.drawText(baseline, text);
    FPainter.setPen(FPen);
}

TGraphTextMetrics TGraphCanvas::Measure(const QString& text) const
{
    if (FMeasure)
        return FMeasure(FFont, text);
    const QFontMetrics metrics(FFont, &Device());
    return {metrics.horizontalAdvance(text), metrics.height(), metrics.ascent()};
}

int32_t TGraphCanvas::Ascent(const QString& text) const
{
    if (FMeasure)
        return FMeasure(FFont, text).Ascent;
    // The font's ascent, without laying the text out for its width.
    return QFontMetrics(FFont, &Device()).ascent();
}

void TGraphCanvas::TextOut(int32_t x, int32_t y, const QString& text)
{
    DrawText(QPointF(x, y + Ascent(text)), text);
}

void TGraphCanvas::TextOutRotated90(int32_t x, int32_t y, const QString& text)
{
    FPainter.save();
    FPainter.translate(x, y);
    FPainter.rotate(-90);
    DrawText(QPointF(0, Ascent(text)), text);
    FPainter.restore();
}

int32_t TGraphCanvas::TextWidth(const QString& text) const
{
    return Measure(text).Width;
}

int32_t TGraphCanvas::TextHeight(const QString& text) const
{
    return Measure(text).Height;
}

TGraphCanvasClip::TGraphCanvasClip(TGraphCanvas& canvas, const QRect& rect)
    : FCanvas(canvas)
    , FHadClipping(canvas.FPainter.hasClipping())
{
    FCanvas.FPainter.save();
    FCanvas.FPainter.setClipRect(rect, FHadClipping ? Qt::IntersectClip : Qt::ReplaceClip);
}

TGraphCanvasClip::~TGraphCanvasClip()
{
    // A picture played back onto an image keeps the clip that restore()
    // removed, cutting away whatever is drawn after this scope: switch the
    // clip off by name first, so the picture records that too.
    if (!FHadClipping)
        FCanvas.FPainter.setClipping(false);
    FCanvas.FPainter.restore();
    FCanvas.Apply();
}
