#include "graphs/GraphFontFitting.h"

#include "foundation/report/GraphCanvas.h"

#include <QFont>

#include <algorithm>

namespace {

// Far above any font a graph draws with; the search never goes beyond it.
constexpr int32_t LargestPixelSize = 4096;

bool Fits(TGraphCanvas& canvas, const QString& text, int32_t maxWidth, int32_t size)
{
    SetCanvasFontPixelSize(canvas, size);
    return canvas.TextWidth(text) <= maxWidth;
}

} // namespace

void SetCanvasFontPixelSize(TGraphCanvas& Canvas, int32_t PixelSize)
{
    QFont font = Canvas.Font();
    font.setPixelSize(std::max(1, PixelSize));
    Canvas.SetFont(font);
}

int32_t FitCanvasFontToWidth(TGraphCanvas& Canvas, const QString& Text, int32_t MaxWidth)
{
    const int32_t current = std::max(1, Canvas.Font().pixelSize());
    if (Text.isEmpty())
        return current;
    // The width grows with the size: find the largest size that fits
    // between one that fits (or 1) and one that does not.
    int32_t fits = 1;
    int32_t tooBig = LargestPixelSize + 1;
    if (Fits(Canvas, Text, MaxWidth, current)) {
        fits = current;
        for (int32_t size = current * 2; size <= LargestPixelSize; size *= 2) {
            if (!Fits(Canvas, Text, MaxWidth, size)) {
                tooBig = size;
                break;
            }
            fits = size;
        }
    } else {
        tooBig = current;
    }
    while (tooBig - fits > 1) {
        const int32_t middle = fits + (tooBig - fits) / 2;
        if (Fits(Canvas, Text, MaxWidth, middle))
            fits = middle;
        else
            tooBig = middle;
    }
    SetCanvasFontPixelSize(Canvas, fits);
    return fits;
}
