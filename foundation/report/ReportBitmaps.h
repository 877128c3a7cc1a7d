#pragma once

#include <QImage>
#include <QRect>

class QPainter;

// Draws the source part of a bitmap stretched into the destination rectangle
// as a plain copy.
void stretchBitmapPart(QPainter& painter, const QRect& source, const QRect& dest, const QImage& bitmap);

// Draws a watermark stretched into the destination rectangle so that it
// darkens what lies beneath, as an AND of the two would: white leaves the
// page unchanged, black makes it black. It is drawn as an overlay whose
// opacity comes from the watermark's darkness, which every target (screen,
// image, printer, PDF) honours, unlike raster operations.
void drawWatermarkBitmap(QPainter& painter, const QRect& dest, const QImage& watermark);

// The overlay drawWatermarkBitmap uses: per pixel, opacity 255 less the
// smallest colour component, and the ink that turns white into the pixel's
// own colour.
QImage watermarkOverlay(const QImage& watermark);
