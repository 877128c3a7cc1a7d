/*
 * Gives clocks that count from the first reading, not from their creation, and that all share one
 * static timer.
 */
#include "foundation/core/MonotonicClock.h"

#include <QElapsedTimer>

TMonotonicClock SystemMonotonicClock()
{
    return [] {
        static const QElapsedTimer started = [] {
            QElapsedTimer timer;
            timer.start();
            return timer;
        }();
        return started.elapsed();
    };
}
