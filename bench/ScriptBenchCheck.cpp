#include <benchmark/benchmark.h>

// Not a benchmark of the program: the check that script/bench fails on a
// benchmark that reports an error runs it. One of its two benchmarks reports
// an error, as one beyond five times its target does; the other passes.

namespace {

void BM_ReportsAnError(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
    state.SkipWithError("mean 9.0 ms is beyond 5 x the target");
}
BENCHMARK(BM_ReportsAnError)->Iterations(1);

void BM_Passes(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_Passes)->Iterations(1);

} // namespace
