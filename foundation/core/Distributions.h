#pragma once

#include "foundation/core/RealNumbers.h"

#include <cstdint>

// Tail probabilities of the F and Student t distributions for whole degrees
// of freedom, by their exact finite series.

// Upper-tail probability P(F >= FStatistic). Raises
// EFDistributionInputException for FStatistic below 0.2 or a degree of
// freedom below one (checked in that order).
Extended FProbability(Extended FStatistic, int32_t DegreesOfFreedom1, int32_t DegreesOfFreedom2);

// Upper-tail probability of the F distribution for any FStatistic >= 0,
// without the lower limit of FProbability: 1 for an F of exactly 0. The
// degrees of freedom must be at least one. Used by the analysis of variance.
Extended FProbabilityUnguarded(Extended FStatistic, int32_t DegreesOfFreedom1, int32_t DegreesOfFreedom2);

// 1 + sum of the terms term_k = term_(k-2) * q * k / (k - shift) for
// k = first, first + 2, ... up to last: the series of StudentTProbability.
Extended StudentTSeries(Extended q, int32_t first, int32_t last, int32_t shift);

// Two-tailed probability P(|T| >= t) with n degrees of freedom. Raises
// EZeroDivide for n = 0 and EInvalidOp for negative n.
Extended StudentTProbability(Extended t, int32_t n);

// The t whose two-tailed probability with n degrees of freedom is p, found by
// bisection on v = 1 / (1 + t) until the step is at most 1e-6 (p 0.05 with
// n 10 gives about 2.22816). Argument order: probability, then degrees of
// freedom.
Extended StudentTCriticalValue(Extended p, int32_t n);
