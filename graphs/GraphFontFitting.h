#pragma once

#include <QString>

#include <cstdint>

class TGraphCanvas;

// Sets the canvas font's pixel size to the largest at which Text is at most
// MaxWidth pixels wide as the canvas measures it (so a canvas with replaced
// text metrics fits by those metrics), never below 1. Answers that size. An
// empty text keeps the current size.
int32_t FitCanvasFontToWidth(TGraphCanvas& Canvas, const QString& Text, int32_t MaxWidth);

// Sets the canvas font's pixel size (at least 1).
void SetCanvasFontPixelSize(TGraphCanvas& Canvas, int32_t PixelSize);
