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

// 2^52: from here on every double is a whole number.
constexpr double WholeDoubles = 4503599627370496.0;

// Whether the value is a double exactly, and a small one: nearly every value
// is, and for those the double routines give the same whole number as the
// long double ones, many times faster.
bool SmallDouble(Extended value, double& narrow)
{
    narrow = static_cast<double>(value);
    return static_cast<Extended>(narrow) == value && std::fabs(narrow) < WholeDoubles;
}

} // namespace

int64_t Round(Extended value)
{
    // Both use the current rounding mode, which is round-half-even.
    double narrow = 0;
    if (SmallDouble(value, narrow))
        return static_cast<int64_t>(std::rint(narrow));
    return ToInt64(std::nearbyint(value));
}

int64_t Trunc(Extended value)
{
    double narrow = 0;
    if (SmallDouble(value, narrow))
        return static_cast<int64_t>(std::trunc(narrow));
    return ToInt64(std::trunc(value));
}

Extended Frac(Extended value)
{
    return value - std::trunc(value);
}
