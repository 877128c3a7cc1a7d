#pragma once

#include <cstdint>

// The original's extended-precision floating type.
using Extended = long double;

// Nearest integer, halves to the even neighbour (Round(2.5) = 2, Round(3.5) = 4).
// Raises EInvalidOp for NaN, infinities and values beyond 64 bits.
int64_t Round(Extended value);

// Integer part, towards zero. Raises EInvalidOp as Round does.
int64_t Trunc(Extended value);

// Fractional part, with the sign of the value.
Extended Frac(Extended value);
