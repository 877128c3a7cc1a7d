#pragma once

#include "foundation/core/RealNumbers.h"
#include "foundation/core/TObject.h"

#include <QSize>
#include <QString>

#include <cstdint>

class TGraphCanvas;

// A graph drawer. A graph first measures itself on a canvas (GraphSize: its
// size in device pixels of that canvas), then draws itself with its top-left
// at an offset (DrawGraph). Every layout field is worked out again by each
// Measure; nothing else is kept between calls.
class TGraph : public TObject
{
public:
    ~TGraph() override;

    // Sets the canvas defaults, measures, and answers (GetWidth, GetHeight).
    QSize GraphSize(TGraphCanvas& c);
    // Clears the graph's rectangle at (x, y) with the canvas brush (sized by
    // the last measurement), then sets the defaults, measures and draws.
    void DrawGraph(int32_t x, int32_t y, TGraphCanvas& c);

    virtual int32_t GetHeight() const = 0;
    virtual int32_t GetWidth() const = 0;

    // P0 for the minimum m, P1 for the maximum M, linear in between:
    // P0 + Round((v - m) / (M - m) * (P1 - P0)), halves to even. An empty range
    // gives P0; values outside [m, M] map outside [P0, P1].
    static int32_t ValueToPixel(int32_t P0, int32_t P1, Extended m, Extended M, Extended v);

protected:
    // Computes every layout field from the canvas.
    virtual void Measure() = 0;
    // Black solid pen, white solid brush, black "Arial" font without style;
    // the pen width and font size are left as they are.
    virtual void SetCanvasDefaults();
    virtual void Draw() = 0;

    int32_t ValueToPixelY(int32_t P0, int32_t P1, Extended m, Extended M, Extended v) const
    {
        return ValueToPixel(P0, P1, m, M, v);
    }
    int32_t ValueToPixelX(int32_t P0, int32_t P1, Extended m, Extended M, Extended v) const
    {
        return ValueToPixel(P0, P1, m, M, v);
    }

    // Axes, drawn with the canvas pen and font as they are. The labels are
    // Format(format, [v]) for v from Min in steps of Step.
    // X axis: ticks from AxisY to TickY, labels centred on their tick with
    // their top at LabelTopY, up to v <= Max; then the line at AxisY.
    virtual void DrawXAxis(int32_t AxisY, int32_t TickY, Extended Max, Extended Min, Extended Step,
        int32_t LabelTopY, int32_t XFrom, int32_t XTo, const QString& Format);
    // The same with labels reading upwards, each starting at (x - half the
    // width of "0", LabelBottomY - the label's text height).
    virtual void DrawXAxisVertical(int32_t AxisY, int32_t TickY, Extended Max, Extended Min, Extended Step,
        int32_t LabelBottomY, int32_t XFrom, int32_t XTo, const QString& Format);
    // Y axis: ticks from AxisX to TickX, labels right-aligned at LabelRightX
    // and centred on their tick, up to v <= Max + Step / 2 (so that the
    // last label is reached though the running sum drifts); then the line at AxisX.
    virtual void DrawYAxis(int32_t AxisX, int32_t TickX, Extended Max, Extended Min, Extended Step,
        int32_t LabelRightX, int32_t YFrom, int32_t YTo, const QString& Format);

    // Text helpers.
    // The left of a text centred between two X positions.
    int32_t CentredX(const QString& text, int32_t left, int32_t right) const;
    // The start (bottom) of a rotated text centred between two Y positions.
    int32_t CentredRotatedY(const QString& text, int32_t upper, int32_t lower) const;
    void TextOutCentredX(const QString& text, int32_t left, int32_t right, int32_t top);
    void TextOutRotatedCentredY(const QString& text, int32_t x, int32_t upper, int32_t lower);

    TGraphCanvas& Canvas() const;
    // Fills the graph's rectangle (at the offset, of the measured size) with the canvas brush.
    void ClearGraphArea();

    int32_t FOffsetX = 0;
    int32_t FOffsetY = 0;

private:
    TGraphCanvas* FCanvas = nullptr;
};
