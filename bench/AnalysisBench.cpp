#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/DateTime.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

// Interpreting and analysing generated records of 1, 6 and 24 months (five
// day-shift work days and two rest days a week, six readings a day) with the
// calendar-day and with the recommended settings. Each benchmark prints its
// mean time; the six-month record with the recommended settings has a target
// of 20 ms and fails (an error in the output) beyond five times that.

namespace {

struct TItemLine
{
    TarvoEventType kind;
    int hour;
    int minute;
    bool workOnly;
};

constexpr TItemLine DayLines[] = {{oeWakeUp, 6, 30, false}, {oeReading, 7, 0, false},
    {oeStartWork, 8, 0, true}, {oeReading, 10, 0, false}, {oeReading, 13, 0, false},
    {oeEndWork, 16, 30, true}, {oeReading, 16, 45, false}, {oeReading, 19, 0, false},
    {oeReading, 22, 0, false}, {oeGoToBed, 22, 30, false}};

std::unique_ptr<TSpirometryRecordContainer> Record(int days)
{
    auto container = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& record = container->Editable();
    TUpdateBracket<TSpirometryRecord> bracket(record);
    const TDateTime first = EncodeDate(2024, 1, 1); // a Monday
    for (int day = 0; day < days; ++day) {
        const bool work = day % 7 < 5;
        int reading = 0;
        for (const TItemLine& line : DayLines) {
            if (line.workOnly && !work)
                continue;
            const TDateTime dt = first + day + EncodeTime(line.hour, line.minute, 0, 0);
            if (line.kind == oeReading) {
                const float pef = float(480 - (work ? 10 * (day % 7) : 0) + 10 * (reading++ % 3));
                record.AddReading(dt, {pef, pef / 100}, {ortPEF, ortFEV1});
            } else {
                record.AddEvent(dt, line.kind);
            }
        }
    }
    return container;
}

void Analyse(benchmark::State& state, int days, bool recommended, double targetMs)
{
    auto record = Record(days);
    const TSpirometryRecordReadOnly& p = record->Locked();
    TInterpretationContainer settings;
    if (recommended) {
        settings.Editable().Copy(p.Demographic().SolarInterpretation());
        settings.Editable().setAsReccomended();
    } else {
        settings.Editable().Copy(p.Demographic().SolarInterpretation());
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration total{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        TCalculateTarvo2bScore analysis;
        analysis.Interpreter().setInterpretation(settings.Locked(), p);
        analysis.Calculate(p, nullptr);
        benchmark::DoNotOptimize(analysis.Quillance2());
        total += Clock::now() - start;
        if (!analysis.DataValid())
            state.SkipWithError("the analysis failed");
    }
    const double meanMs =
        std::chrono::duration<double, std::milli>(total).count() / double(state.iterations());
    state.counters["mean_ms"] = meanMs;
    if (targetMs > 0) {
        state.counters["target_ms"] = targetMs;
        if (meanMs > 5 * targetMs)
            state.SkipWithError(("mean " + std::to_string(meanMs) + " ms is beyond 5 x the target").c_str());
    }
}

void BM_AnalysisCalendarDays(benchmark::State& state)
{
    Analyse(state, int(state.range(0)), false, 0);
}
BENCHMARK(BM_AnalysisCalendarDays)->Arg(30)->Arg(182)->Arg(730)->Unit(benchmark::kMillisecond);

void BM_AnalysisRecommended(benchmark::State& state)
{
    Analyse(state, int(state.range(0)), true, state.range(0) == 182 ? 20 : 0);
}
BENCHMARK(BM_AnalysisRecommended)->Arg(30)->Arg(182)->Arg(730)->Unit(benchmark::kMillisecond);

} // namespace
