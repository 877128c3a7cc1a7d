#include "foundation/core/DateTime.h"

#include <benchmark/benchmark.h>

// Decoding runs for every reading of every record analysed.
static void BM_DecodeDateTime(benchmark::State& state)
{
    TDateTime t = 36585.123456;
    int y, mo, d, h, mi, s, ms;
    for (auto _ : state) {
        DecodeDateTime(t, y, mo, d, h, mi, s, ms);
        benchmark::DoNotOptimize(y + mo + d + h + mi + s + ms);
        t += 0.0001;
    }
}
BENCHMARK(BM_DecodeDateTime);
