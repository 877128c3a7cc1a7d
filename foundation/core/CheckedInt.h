#pragma once

#include "foundation/core/Exceptions.h"

#include <cstdint>
#include <limits>

// 32-bit integer arithmetic that raises EIntOverflow instead of wrapping,
// and index checks that raise ERangeError.

inline int32_t CheckedAdd(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_add_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

inline int32_t CheckedSub(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_sub_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

inline int32_t CheckedMul(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_mul_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

inline int32_t CheckedNeg(int32_t a)
{
    return CheckedSub(0, a);
}

// Narrows a wider integer to 32 bits, raising EIntOverflow when it does not fit.
template <typename T> int32_t CheckedInt32(T value)
{
    if (value < static_cast<T>(std::numeric_limits<int32_t>::min())
        || value > static_cast<T>(std::numeric_limits<int32_t>::max()))
        throw EIntOverflow();
    return static_cast<int32_t>(value);
}

// Raises ERangeError unless 0 <= index < count.
template <typename I, typename C> void CheckIndex(I index, C count)
{
    if (index < 0 || static_cast<long long>(index) >= static_cast<long long>(count))
        throw ERangeError();
}
