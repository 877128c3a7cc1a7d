#pragma once

#include "foundation/core/RealNumbers.h"

// The exact pixels per centimetre of a device's pixels per inch (37.8 at 96).
inline Extended PixelsPerCentimetre(int pixelsPerInch)
{
    return pixelsPerInch / static_cast<Extended>(2.54);
}
