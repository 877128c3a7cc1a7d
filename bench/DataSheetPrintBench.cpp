#include "BenchWidgets.h"

#include "entry/PagePrinter.h"
#include "entry/PrintMDE.h"

#include <benchmark/benchmark.h>

// Drawing every page of the paper data sheet of the generated six-month record
// (26 weeks, about 2,200 items) into the page printer, on A4 at 600 dots per
// inch: 500 ms.

namespace {

void BM_DataSheetPrint(benchmark::State& state)
{
    const auto record = SixMonthPefRecord();
    TPagePrinter printer(600, 600, QSize(4961, 7016));
    Timed(state, 500, [&](benchmark::State& timed) {
        TPrintMDE().PrintToPagePrinter(record->Locked(), printer, EncodeDate(2024, 7, 1));
        if (printer.PageCount() != 26)
            timed.SkipWithError("not 26 pages");
    });
}
BENCHMARK(BM_DataSheetPrint)->Unit(benchmark::kMillisecond);

} // namespace
