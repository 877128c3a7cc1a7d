#pragma once

#include "foundation/core/DateTime.h"
#include "record/TarvoEnumerations.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

// What the record benchmarks share: the timed loop that fails a benchmark far
// beyond its target, and the six-month plan of timeline items.

// Runs body once per iteration and fails the benchmark beyond 5 x targetMs.
template <class Body> void Timed(benchmark::State& state, double targetMs, Body body)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration total{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        body(state);
        total += Clock::now() - start;
    }
    const double meanMs =
        std::chrono::duration<double, std::milli>(total).count() / double(state.iterations());
    state.counters["mean_ms"] = meanMs;
    state.counters["target_ms"] = targetMs;
    if (meanMs > 5 * targetMs)
        state.SkipWithError(("mean " + std::to_string(meanMs) + " ms is beyond 5 x the target").c_str());
}

constexpr int SixMonthDays = 180;

// Calls add(dt, kind, day) for every item of six months from 1 January 2024,
// in time order: each day a wake-up, start and end of work, going to bed and
// eight readings, about 2,200 items in all.
template <class Add> void ForEachSixMonthItem(Add add)
{
    struct TItemLine
    {
        TarvoEventType kind;
        int hour;
        int minute;
    };
    static constexpr TItemLine DayLines[] = {{oeWakeUp, 7, 0}, {oeReading, 7, 15}, {oeStartWork, 8, 30},
        {oeReading, 10, 0}, {oeReading, 12, 0}, {oeReading, 14, 0}, {oeReading, 16, 0}, {oeEndWork, 17, 0},
        {oeReading, 18, 0}, {oeReading, 20, 0}, {oeReading, 21, 0}, {oeGoToBed, 22, 0}};
    const TDateTime first = EncodeDate(2024, 1, 1);
    for (int day = 0; day < SixMonthDays; ++day)
        for (const TItemLine& line : DayLines)
            add(first + day + EncodeTime(line.hour, line.minute, 0, 0), line.kind, day);
}
