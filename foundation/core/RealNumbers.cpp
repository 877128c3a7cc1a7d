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
    // rint rounds in the current mode, round-half-even, as nearbyint does;
    // it differs only in that it may raise the inexact flag, which nothing
    // here reads, and so skips saving and restoring the floating-point
    // environment, which makes nearbyint many times slower.
    return ToInt64(std::rint(value));
}

int64_t Trunc(Extended value)
{
    return ToInt64(std::trunc(value));
}

Extended Frac(Extended value)
{
    return value - std::trunc(value);
}
