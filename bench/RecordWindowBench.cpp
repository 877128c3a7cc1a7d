#include "BenchSupport.h"

#include "foundation/core/UpdateBracket.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"
#include "windows/base/CurrentRecordMDI.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

// One change of a record as a record window sees it: a whole new analysis of
// the generated six-month record under the recommended settings, and its
// checks. Target: 30 ms.

namespace {

// The record windows are widgets: an offscreen application for them, once.
void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench_record_window";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
}

std::unique_ptr<TSpirometryRecordContainer> SixMonthRecord()
{
    auto container = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& record = container->Editable();
    TUpdateBracket<TSpirometryRecord> bracket(record);
    ForEachSixMonthItem([&](TDateTime dt, TarvoEventType kind, int day) {
        if (kind == oeReading)
            record.AddReading(dt, {float(400 + day % 50)}, {ortPEF});
        else
            record.AddEvent(dt, kind);
    });
    record.Demographic().Interpretation().setAsReccomended();
    return container;
}

void BM_RecordWindowChange(benchmark::State& state)
{
    EnsureApplication();
    auto record = SixMonthRecord();
    TfCurrentSerialSpirometryRecordMDI window;
    window.SetSupressWarnings(true);
    window.SetSerialSpirometryRecord(*record);
    if (!window.CheckAllOk())
        state.SkipWithError("the six-month record does not analyse");
    Timed(state, 30, [&](benchmark::State&) {
        window.ProcessRecordChange();
        benchmark::DoNotOptimize(window.Data().Quillance2());
    });
}
BENCHMARK(BM_RecordWindowChange)->Unit(benchmark::kMillisecond);

} // namespace
