#include "WorkAndRestRecord.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/UpdateBracket.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

// Interpreting and analysing generated records with the calendar-day and with
// the recommended settings: records of 1, 6, about 7 and 24 months (five day-shift
// work days and two rest days a week, six readings a day), a day of 20,000
// readings (a meter download gone wrong) and a week of 21 readings with one
// more reading 20 years later (a mistyped year). Each benchmark prints its
// mean time and, where it has one, its target; it fails (an error in the
// output) beyond five times the target.

namespace {

using TRecordMaker = std::function<std::unique_ptr<TSpirometryRecordContainer>()>;

const TDateTime FirstDay = EncodeDate(2024, 1, 1); // a Monday

// 20,000 readings 4.32 seconds apart, filling one day.
std::unique_ptr<TSpirometryRecordContainer> CrowdedDayRecord()
{
    constexpr int Readings = 20000;
    auto container = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& record = container->Editable();
    TUpdateBracket<TSpirometryRecord> bracket(record);
    for (int i = 0; i < Readings; ++i) {
        const float pef = float(400 + i % 97);
        record.AddReading(FirstDay + double(int64_t(i) * MSecsPerDay / Readings) / MSecsPerDay,
            {pef, pef / 100}, {ortPEF, ortFEV1});
    }
    return container;
}

// Three readings a day for a week, and one more on the same day 20 years later.
std::unique_ptr<TSpirometryRecordContainer> StrayYearRecord()
{
    auto container = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& record = container->Editable();
    TUpdateBracket<TSpirometryRecord> bracket(record);
    for (int day = 0; day < 7; ++day)
        for (int hour : {8, 14, 20})
            record.AddReading(FirstDay + day + EncodeTime(hour, 0, 0, 0), {450, 4.5f}, {ortPEF, ortFEV1});
    record.AddReading(EncodeDate(2044, 1, 1) + EncodeTime(8, 0, 0, 0), {450, 4.5f}, {ortPEF, ortFEV1});
    return container;
}

void Analyse(benchmark::State& state, const TRecordMaker& make, bool recommended, double targetMs)
{
    auto record = make();
    const TSpirometryRecordReadOnly& p = record->Locked();
    TInterpretationContainer settings;
    settings.Editable().Copy(p.Demographic().SolarInterpretation());
    if (recommended)
        settings.Editable().setAsReccomended();
    const auto calculate = [&] {
        TCalculateTarvo2bScore analysis;
        analysis.Interpreter().setInterpretation(settings.Locked(), p);
        analysis.Calculate(p, nullptr);
        benchmark::DoNotOptimize(analysis.Quillance2());
        return analysis.DataValid();
    };
    // One untimed run first: the first run after the record was built pays
    // for growing the heap, and a benchmark's first pass may be one iteration.
    calculate();
    using Clock = std::chrono::steady_clock;
    Clock::duration total{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const bool valid = calculate();
        total += Clock::now() - start;
        if (!valid)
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
    const int days = int(state.range(0));
    Analyse(
        state, [days] { return WorkAndRestRecord(days); }, false, 0);
}
BENCHMARK(BM_AnalysisCalendarDays)->Arg(30)->Arg(182)->Arg(730)->Unit(benchmark::kMillisecond);

// The 220-day record is the one whose KXF read the record benchmarks time.
void BM_AnalysisRecommended(benchmark::State& state)
{
    const int days = int(state.range(0));
    const double targetMs = days == 182 ? 9 : days == WorkAndRestLongRecordDays ? 5 : 0;
    Analyse(
        state, [days] { return WorkAndRestRecord(days); }, true, targetMs);
}
BENCHMARK(BM_AnalysisRecommended)
    ->Arg(30)
    ->Arg(182)
    ->Arg(WorkAndRestLongRecordDays)
    ->Arg(730)
    ->Unit(benchmark::kMillisecond);

// Argument 0: the calendar-day settings; 1: the recommended ones.
void BM_AnalysisCrowdedDay(benchmark::State& state)
{
    Analyse(state, CrowdedDayRecord, state.range(0) == 1, 200);
}
BENCHMARK(BM_AnalysisCrowdedDay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AnalysisStrayYear(benchmark::State& state)
{
    Analyse(state, StrayYearRecord, state.range(0) == 1, 200);
}
BENCHMARK(BM_AnalysisStrayYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
