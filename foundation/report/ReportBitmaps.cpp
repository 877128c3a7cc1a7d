/*
 * Draws bitmaps stretched into rectangles, and turns a watermark into a translucent overlay so
 * that ordinary source-over painting darkens the page. A null bitmap is an error for the plain
 * copy, while a null watermark is skipped.
 */
#include "foundation/report/ReportBitmaps.h"

#include "foundation/report/ReportExceptions.h"

#include <QPainter>

#include <algorithm>

void stretchBitmapPart(QPainter& painter, const QRect& source, const QRect& dest, const QImage& bitmap)
{
    if (bitmap.isNull())
        throw EOutOfMemory(QStringLiteral("Unable to draw bitmap - probably due to insufficient memory."));
    painter.drawImage(dest, bitmap, source);
}

QImage watermarkOverlay(const QImage& watermark)
{
    // RGB32 lays each pixel out as one QRgb, which the scan line casts below rely on.
    const QImage source = watermark.convertToFormat(QImage::Format_RGB32);
    QImage overlay(source.size(), QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(overlay.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const int r = qRed(in[x]);
            const int g = qGreen(in[x]);
            const int b = qBlue(in[x]);
            const int lowest = std::min({r, g, b});
            const int alpha = 255 - lowest;
            // White has no ink, and the division by alpha below would be by zero.
            if (alpha == 0) {
                out[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            // Over white: 255 * (1 - a) + ink * a = component.
            auto ink = [&](int component) { return (component - lowest) * 255 / alpha; };
            // For (200, 100, 50) the lowest is 50 and alpha 205, giving ink (186, 62, 0); over
            // white that comes back to the original within rounding.
            out[x] = qRgba(ink(r), ink(g), ink(b), alpha);
        }
    }
    return overlay;
}

void drawWatermarkBitmap(QPainter& painter, const QRect& dest, const QImage& watermark)
{
    if (watermark.isNull() || dest.isEmpty())
        return;
    painter.save();
    // The overlay's alpha gives the right darkness only with source-over at full opacity, whatever
    // the painter had set.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1.0);
    painter.drawImage(dest, watermarkOverlay(watermark));
    painter.restore();
}
