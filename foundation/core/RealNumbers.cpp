#include "foundation/core/RealNumbers.h"

#include "foundation/core/Exceptions.h"

#include <cmath>

namespace {

int64_t ToInt64(Extended whole)
{
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr Extended limit = 9223372036854775808.0L;
    if (std::isnan(whole) || whole >= limit || whole < -limit)
        throw EInvalidOp();
    return static_cast<int64_t>(whole);
}

} // namespace

int64_t Round(Extended value)
{
    // nearbyint uses the current rounding mode, which is round-half-even.
    return ToInt64(std::nearbyint(value));
}

int64_t Trunc(Extended value)
{
    return ToInt64(std::trunc(value));
}

Extended Frac(Extended value)
{
    return value - std::trunc(value);
}
