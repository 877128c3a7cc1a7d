#pragma once

#include "foundation/core/RealNumbers.h"

#include <cstdint>
#include <optional>

// The value axis of the serial plot: the smallest multiple k of the
// reading type's major unit whose step is taller than the label font.
struct TSerialPlotScale
{
    Extended StepY = 0;
    Extended MinY = 0;
    Extended MaxY = 0;
    int32_t StepYHeight = 0;
};

// For k = 1, 2, ...: the step is k major units, the range the lowest and
// highest reading rounded down and up to whole steps and widened to at least
// three steps (so the plot never has zero height), and the step's height
//   - with a wanted plot height: Trunc(PlotHeight x step / range), at least 0;
//   - otherwise Round(PixelsPerCentimetre x k x CentimetresPerInterval).
// The first k whose step is taller than FontHeight wins. From k = 2 on, so
// does the first k at which the readings' own rounded range is no more than
// one step, or the step is larger than the readings' spread: the plot then
// holds the readings in its bottom steps and larger steps only waste height.
TSerialPlotScale SerialPlotScale(int32_t FontHeight, Extended PixelsPerCentimetre,
    Extended CentimetresPerInterval, Extended MajorUnit, Extended MinReading, Extended MaxReading,
    std::optional<int32_t> PlotHeight = std::nullopt);
