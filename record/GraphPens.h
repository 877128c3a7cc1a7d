#pragma once

#include "foundation/core/AggregateType.h"
#include "record/TarvoEnumerations.h"

#include <QBrush>
#include <QColor>
#include <QPen>

#include <cstdint>
#include <optional>

// The pens and brushes every graph uses for shifts, statistics lines and
// shaded periods, so that all graphs look alike. Widths grow with the
// height of the drawing font, and so with the printing resolution.

// The colour of a Windows colour value $00BBGGRR, as work exposures and
// custom timelines store it (the high byte is ignored), and back.
QColor bgrToQColor(int32_t bgr);
int32_t qColorToBgr(const QColor& colour);

// The line colour of a shift: blank #808000, day #00FFFF, afternoon #A4A400,
// night #808080, work #A0A0FF. A rest day has none of its own (the pen
// keeps its colour).
std::optional<QColor> ShiftColour(TarvoShiftType shift);

// Width height div 20 (at least 1), solid, then the shift's colour (rest
// keeps the pen's colour). fontHeight is the height of the drawing font.
void SetShiftPen(QPen& pen, int fontHeight, TarvoShiftType shift);
// SetShiftPen, then width height div 15 (at least 4).
void SetShiftPenBold(QPen& pen, int fontHeight, TarvoShiftType shift);

// The line of one statistic on the daily maximum/mean/minimum graph, each
// width 1: mean black solid; minimum and the lower 95 % limits red dotted;
// maximum and the upper 95 % limits blue dotted. Any other statistic
// leaves the pen as it is.
void SetAggregatePen(TAggregateType aggregate, QPen& pen);

// Solid #DCDCDC: periods whose readings are excluded.
void SetExcludedPeriodBrush(QBrush& brush);
// Only the colour, #DCDCDC: sleep periods of the serial plot.
void SetSleepBrush(QBrush& brush);
