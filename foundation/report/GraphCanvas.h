#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <span>

class QPainter;
class QPaintDevice;

// The canvas the graphs draw on: a thin layer over an open QPainter with the
// drawing rules the graph geometry is written for. Coordinates are device
// pixels of the painter's device (a report picture, a widget, an image).
//
// - Rectangles have exclusive right and bottom edges: Rectangle(l, t, r, b)
//   outlines and fills the pixels l .. r - 1 by t .. b - 1, FillRect fills
//   the same pixels with the brush alone.
// - TextOut(x, y, s) puts the top-left of the text cell at (x, y).
//   TextOutRotated90 turns the text to read from bottom to top, its cell
//   running from x to x + TextHeight and upwards from y.
// - Text is measured with the font on the painter's device.
// - Pens one pixel wide or less are cosmetic: one device pixel whatever the
//   painter's scale.
// - Text is drawn on an opaque background of the brush colour, or on none;
//   choosing a brush chooses the background as the original canvas did
//   (solid brush: opaque, no brush: transparent) until SetBackgroundMode says
//   otherwise.
// - The pen, brush, font and background can be put aside in one save slot
//   and taken back (TGraphCanvasStateGuard).
//
// How text is measured can be replaced (tests that must not depend on the
// installed fonts measure with fixed proportions).
struct TGraphTextMetrics
{
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Ascent = 0;
};
using TGraphTextMeasure = std::function<TGraphTextMetrics(const QFont& font, const QString& text)>;

class TGraphCanvas
{
public:
    // The painter must stay open while the canvas is used. Starts with a
    // black cosmetic pen, a white solid brush, opaque text, and the font
    // "Arial" of 8 points on the painter's device, in black.
    explicit TGraphCanvas(QPainter& painter);
    TGraphCanvas(const TGraphCanvas&) = delete;
    TGraphCanvas& operator=(const TGraphCanvas&) = delete;

    QPainter& Painter() const { return FPainter; }
    const QPaintDevice& Device() const;
    // The device's logical pixels per inch.
    int PixelsPerInchX() const;
    int PixelsPerInchY() const;

    const QPen& Pen() const { return FPen; }
    void SetPen(const QPen& pen);
    const QBrush& Brush() const { return FBrush; }
    void SetBrush(const QBrush& brush);
    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& font);
    const QColor& FontColour() const { return FFontColour; }
    void SetFontColour(const QColor& colour) { FFontColour = colour; }
    // Opaque text paints the text cell with the brush colour first.
    bool OpaqueText() const { return FOpaqueText; }
    void SetBackgroundMode(bool opaque) { FOpaqueText = opaque; }

    // One-level save slot of pen, brush, font, font colour and background.
    void SaveState();
    void RestoreState();

    void MoveTo(int32_t x, int32_t y);
    // A line from the current position to (x, y), which becomes the current one.
    void LineTo(int32_t x, int32_t y);
    QPoint PenPos() const { return FPenPos; }
    void Polyline(std::span<const QPoint> points);
    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void FillRect(const QRect& rect);
    void TextOut(int32_t x, int32_t y, const QString& text);
    void TextOutRotated90(int32_t x, int32_t y, const QString& text);
    int32_t TextWidth(const QString& text) const;
    int32_t TextHeight(const QString& text) const;
    // Replaces the measuring of text; an empty one restores the font's own
    // metrics on the device.
    void SetTextMeasure(TGraphTextMeasure measure) { FMeasure = std::move(measure); }

private:
    friend class TGraphCanvasClip;
    // Puts the canvas's pen, brush and font back into the painter.
    void Apply();
    void DrawText(const QPointF& baseline, const QString& text);
    TGraphTextMetrics Measure(const QString& text) const;
    int32_t Ascent(const QString& text) const;

    QPainter& FPainter;
    QPen FPen;
    QBrush FBrush;
    QFont FFont;
    QColor FFontColour;
    bool FOpaqueText = true;
    QPoint FPenPos;
    TGraphTextMeasure FMeasure;

    struct TSaved
    {
        QPen Pen;
        QBrush Brush;
        QFont Font;
        QColor FontColour;
        bool OpaqueText = true;
    };
    TSaved FSaved;
};

// Saves the canvas state on construction and restores it on destruction.
class TGraphCanvasStateGuard
{
public:
    explicit TGraphCanvasStateGuard(TGraphCanvas& canvas)
        : FCanvas(canvas)
    {
        FCanvas.SaveState();
    }
    ~TGraphCanvasStateGuard() { FCanvas.RestoreState(); }
    TGraphCanvasStateGuard(const TGraphCanvasStateGuard&) = delete;
    TGraphCanvasStateGuard& operator=(const TGraphCanvasStateGuard&) = delete;

private:
    TGraphCanvas& FCanvas;
};

// Limits drawing to the rectangle (within any clip already in force) for the
// life of the scope.
class TGraphCanvasClip
{
public:
    TGraphCanvasClip(TGraphCanvas& canvas, const QRect& rect);
    ~TGraphCanvasClip();
    TGraphCanvasClip(const TGraphCanvasClip&) = delete;
    TGraphCanvasClip& operator=(const TGraphCanvasClip&) = delete;

private:
    TGraphCanvas& FCanvas;
    bool FHadClipping;
};
