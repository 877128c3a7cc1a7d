#pragma once

#include <QtGlobal>

#include <functional>

// A clock that only moves forward, in milliseconds from an arbitrary start.
// Whatever measures time (estimates of time left, fades) takes one, so tests
// can put in a clock they move by hand.
using TMonotonicClock = std::function<qint64()>;

// The system's monotonic clock.
TMonotonicClock SystemMonotonicClock();
