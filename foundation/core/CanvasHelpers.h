#pragma once

#include <QString>

#include <cstdint>

class QImage;
class QPainter;
class QRect;

// Sets the canvas font's pixel size to the largest at which Text is at most
// MaxWidth pixels wide on the canvas's device, growing or shrinking it from
// its current size (never below 1). An empty text keeps the current size.
void FitFontToWidth(QPainter& Canvas, const QString& Text, int32_t MaxWidth);

// Raster operations of the original drawing calls.
using TRasterOp = uint32_t;
constexpr TRasterOp SRCCOPY = 0x00CC0020; // the bitmap replaces what is under it
constexpr TRasterOp SRCPAINT = 0x00EE0086; // bitmap OR canvas
constexpr TRasterOp SRCAND = 0x008800C6; // bitmap AND canvas (the watermark)
constexpr TRasterOp SRCINVERT = 0x00660046; // bitmap XOR canvas
constexpr TRasterOp NOTSRCCOPY = 0x00330008; // the inverted bitmap

// Draws the whole bitmap stretched into DestRect with the raster operation.
void StretchDrawBitmap(QPainter& Canvas, const QRect& DestRect, const QImage& Bitmap, TRasterOp RasterOp);

// Draws the SourceRect part of the bitmap stretched into DestRect.
//
// Raster operations need a raster device (an image, a pixmap or a window).
// Pictures, PDF and printers ignore them, so there SRCAND is drawn as an
// alpha mask that gives the same pixels over white and over black (exact for
// grey bitmaps): each pixel is covered as much as it is dark. SRCCOPY draws
// the bitmap over the canvas; the other operations raise Exception there, as
// does an operation not listed above.
void StretchDrawBitmapPart(QPainter& Canvas, const QRect& SourceRect, const QRect& DestRect,
    TRasterOp RasterOp, const QImage& Bitmap);
