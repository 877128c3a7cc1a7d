#pragma once

#include "record/TarvoEnumerations.h"

#include <QRect>

#include <cstdint>

class TGraphCanvas;

// Hatches the rectangle by shift type with the canvas pen:
//   blank: "/" lines Spacing apart      rest: nothing
//   day: "\" lines Spacing div 2 apart  afternoon: "/" lines Spacing div 2 apart
//   night: both, Spacing div 2 apart    generic work: "\" lines Spacing apart
// The "\" lines are the diagonals of square cells laid from the top-left
// corner, the "/" lines those of cells laid from the top-right corner; the
// last column and row are cut at the rectangle's edges, so every segment
// stays inside it and the segments join into unbroken 45-degree lines. A
// spacing below 1 is taken as 1. Any other shift type raises Exception
// "Cannot draw background pattern - shift type not recognised " + its ordinal.
void DrawShiftBackground(TGraphCanvas& Canvas, const QRect& Rect, TarvoShiftType ShiftType, int32_t Spacing);
