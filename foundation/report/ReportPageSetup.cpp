/*
 * Converts page-setup margins, whole numbers of inch or millimetre units, to device pixels,
 * settling the locale default first.
 */
#include "foundation/report/ReportPageSetup.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/RealNumbers.h"

#include <QLocale>

#include <limits>

TPageMeasureUnits EffectiveMarginUnits(TPageMeasureUnits units)
{
    if (units != pmDefault)
        return units;
    return QLocale().measurementSystem() == QLocale::MetricSystem ? pmMillimeters : pmInches;
}

double MarginUnitInInches(TPageMeasureUnits units)
{
    return EffectiveMarginUnits(units) == pmMillimeters ? 0.001 / 2.54 : 0.001;
}

int MarginToPixels(int margin, int pixelsPerInch, TPageMeasureUnits units)
{
    // The product is taken in 64 bits, where two ints cannot overflow. A margin of 2540 in
    // millimetre units at 300 pixels per inch gives 762000, times 0.001 / 2.54, so 300.
    const int64_t product = int64_t(pixelsPerInch) * margin;
    const int64_t pixels = Round(Extended(product) * Extended(MarginUnitInInches(units)));
    if (pixels < std::numeric_limits<int>::min() || pixels > std::numeric_limits<int>::max())
        throw ERangeError();
    return int(pixels);
}
