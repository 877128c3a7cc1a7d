/*
 * Tries growing multiples of the major unit until the axis labels fit or a larger step would gain
 * nothing.
 */
#include "graphs/SerialPlotScale.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/NumericRoutines.h"

#include <algorithm>

TSerialPlotScale SerialPlotScale(int32_t FontHeight, Extended PixelsPerCentimetre,
    Extended CentimetresPerInterval, Extended MajorUnit, Extended MinReading, Extended MaxReading,
    std::optional<int32_t> PlotHeight)
{
    // Written as a negation so that NaN is rejected too.
    if (!(MajorUnit > 0))
        throw Exception(QStringLiteral("The serial plot needs a major unit above 0."));
    TSerialPlotScale scale;
    for (int k = 1;; ++k) {
        scale.StepY = k * MajorUnit;
        scale.MinY = RoundDownToMultiple(MinReading, scale.StepY);
        scale.MaxY = RoundUpToMultiple(MaxReading, scale.StepY);
        // Kept from before the widening, because the stop test below needs the range of the
        // readings themselves.
        const Extended readingsRange = scale.MaxY - scale.MinY;
        if (readingsRange < 3 * scale.StepY)
            scale.MaxY = scale.MinY + 3 * scale.StepY;
        // With unit 50, readings 310 to 420, plot height 30 and font height 12, each step comes
        // out 10 high; k = 3 ends the search, as 300 to 450 is a single step.
        if (PlotHeight)
            scale.StepYHeight = std::max<int32_t>(
                0, CheckedInt32(Trunc(*PlotHeight * scale.StepY / (scale.MaxY - scale.MinY))));
        else
            scale.StepYHeight = CheckedInt32(Round(PixelsPerCentimetre * k * CentimetresPerInterval));
        if (FontHeight < scale.StepYHeight)
            return scale;
        // The first step always tries a larger one; after it, a step that
        // already holds the readings, or is wider than their spread, is the last.
        if (k > 1 && (readingsRange <= scale.StepY || scale.StepY > MaxReading - MinReading))
            return scale;
    }
}
