#include "BenchWidgets.h"
#include "BlowHeavyRecord.h"

#include "foundation/core/UpdateBracket.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/ShowModal.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"
#include "windows/base/CurrentRecordMDI.h"
#include "windows/base/HeaderDataEntry.h"

#include <benchmark/benchmark.h>

#include <memory>

// One change of a record as a record window sees it: a whole new analysis of
// the generated six-month record under the recommended settings, and its
// checks. Target: 30 ms.
// Opening the patient demographics editor (the private copy of the record and
// the filling of its controls) on the six-month record, target 100 ms, and on
// the record heavy with blows, target 500 ms.

namespace {

// As recommended, so the window's own checks pass.
std::unique_ptr<TSpirometryRecordContainer> SixMonthRecord()
{
    auto container = SixMonthPefRecord();
    TSpirometryRecord& record = container->Editable();
    record.Demographic().Interpretation().setAsReccomended();
    return container;
}

void BM_RecordWindowChange(benchmark::State& state)
{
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

// The user closes the editor at once: what is timed is the copy and the fill.
void OpenHeaderEditor(benchmark::State& state, TSpirometryRecordContainer& record, double targetMs)
{
    TfHeaderDataEntry form;
    const TScopedShowModalHandler cancel([](TVaskForm&) { return mrCancel; });
    Timed(state, targetMs, [&](benchmark::State&) { benchmark::DoNotOptimize(form.ShowModal(record)); });
}

void BM_HeaderEditorSixMonths(benchmark::State& state)
{
    auto record = SixMonthRecord();
    OpenHeaderEditor(state, *record, 100);
}
BENCHMARK(BM_HeaderEditorSixMonths)->Unit(benchmark::kMillisecond);

void BM_HeaderEditorBlowHeavy(benchmark::State& state)
{
    auto record = BlowHeavyRecord();
    OpenHeaderEditor(state, *record, 500);
}
BENCHMARK(BM_HeaderEditorBlowHeavy)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
