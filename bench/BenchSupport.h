#pragma once

#include "foundation/core/DateTime.h"
#include "record/TarvoEnumerations.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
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
// The long record of the printing and report-window figures.
constexpr int LongRecordDays = 220;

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

// Fills a record (a TSpirometryRecord; the custom timeline container class
// is named by the caller, whose headers declare both) for the graph and report benchmarks: six months from
// Monday 1 January 2024 of five work days (exposure 0 "Bakery" in odd weeks, 1 "Packing" in even ones) and
// two rest days a week, each day a waking, eight readings and going to bed, work days also the start and end
// of work; a custom timeline "Symptoms" (0 to 10) with a value every day; an exclusion comment over two days
// of the third week. About 2,200 timeline items; another number of days on request.
template <class TCustomTimelineContainer, class TRecord>
void FillSixMonthReportRecord(TRecord& record, int days = SixMonthDays)
{
    auto& header = record.Demographic();
    header.AddWorkExposure("Bakery", true, 0x0080FF);
    header.AddWorkExposure("Packing", true, 0xFF8000);
    header.CustomTimelines().Add(
        std::make_unique<TCustomTimelineContainer>("Symptoms", 0.0f, 10.0f, 0x0000FF));
    const TDateTime first = EncodeDate(2024, 1, 1);
    constexpr int ReadingHours[] = {7, 9, 11, 13, 15, 17, 19, 21};
    for (int day = 0; day < days; ++day) {
        const TDateTime date = first + day;
        const bool work = day % 7 < 5;
        const float drop = work ? 40.0f : 0.0f;
        record.AddEvent(date + EncodeTime(6, 30, 0, 0), oeWakeUp);
        for (int i = 0; i < 8; ++i)
            record.AddReading(date + EncodeTime(ReadingHours[i], 0, 0, 0), {520.0f - drop * i / 7}, {ortPEF});
        if (work) {
            record.Timeline().AddStartWorkEvent(date + EncodeTime(8, 0, 0, 0), (day / 7) % 2);
            record.AddEvent(date + EncodeTime(16, 0, 0, 0), oeEndWork);
        }
        record.Timeline().AddCustom(date + EncodeTime(12, 30, 0, 0), 0, static_cast<float>(day % 11));
        record.AddEvent(date + EncodeTime(22, 0, 0, 0), oeGoToBed);
    }
    record.AddComment(first + 15, first + 16 + EncodeTime(23, 59, 0, 0), "nurse", "Chest infection", true);
}
