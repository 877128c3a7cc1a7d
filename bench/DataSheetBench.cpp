#include "BenchWidgets.h"

#include "analysis/PseudoDay.h"
#include "entry/DataSheetGrid.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/ui/NumericEdit.h"
#include "record/SpirometryRecord.h"
#include "windows/entry/DataSheet.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFocusEvent>

#include <memory>

// The data sheet on the generated six-month record (about 2,200 items):
// - building one week's grid at the first, a middle and the last week: 50 ms;
// - the same build applied to the offscreen sheet, as opening it and each
//   scroll step do: 50 ms;
// - committing one typed cell through the record's notification to the
//   redrawn sheet: 100 ms.

namespace {

// Weeks 0, 12 and 25 of the record.
TDateTime SheetWeekStart(int week)
{
    return EncodeDate(2024, 1, 1) + 7 * week;
}

void BM_DataSheetGridBuild(benchmark::State& state)
{
    auto record = SixMonthPefRecord();
    TfMDE sheet(nullptr, false, record.get());
    const TPseudoDayListReadOnly& days = sheet.Data().PseudoDays();
    DataSheetGrid::TFillSource source;
    source.List = &days.Linearlist();
    source.Days = &days;
    source.Outlying = &sheet.Data().ExtremeValues();
    source.FirstDayDate = SheetWeekStart(int(state.range(0)));
    source.FirstDay = 7 * int(state.range(0));
    DataSheetGrid::TDisplay display;
    Timed(state, 50, [&](benchmark::State&) {
        DataSheetGrid::FillByDate(source, display);
        benchmark::DoNotOptimize(display.Grid[0].Text);
    });
}
BENCHMARK(BM_DataSheetGridBuild)->Arg(0)->Arg(12)->Arg(25)->Unit(benchmark::kMillisecond);

void BM_DataSheetScroll(benchmark::State& state)
{
    auto record = SixMonthPefRecord();
    TfMDE sheet(nullptr, false, record.get());
    const TDateTime week = SheetWeekStart(int(state.range(0)));
    Timed(state, 50, [&](benchmark::State&) {
        sheet.ScrollTo(week);
        benchmark::DoNotOptimize(sheet.Cell(0, 0)->text());
    });
}
BENCHMARK(BM_DataSheetScroll)->Arg(0)->Arg(12)->Arg(25)->Unit(benchmark::kMillisecond);

void BM_DataSheetCommit(benchmark::State& state)
{
    auto record = SixMonthPefRecord();
    TfMDE sheet(nullptr, false, record.get());
    sheet.ScrollTo(SheetWeekStart(12));
    if (sheet.Editing() != tsYes)
        state.SkipWithError("the sheet does not edit the six-month record");
    // The 10 am cell of the first column holds one reading: each commit sets its value.
    TNumericEdit* cell = sheet.Cell(0, 9);
    int value = 450;
    Timed(state, 100, [&](benchmark::State&) {
        QFocusEvent entered(QEvent::FocusIn);
        QApplication::sendEvent(cell, &entered);
        cell->setText(QString::number(value = value == 450 ? 460 : 450));
        sheet.CommitCell();
        benchmark::DoNotOptimize(sheet.Cell(0, 9)->text());
    });
}
BENCHMARK(BM_DataSheetCommit)->Unit(benchmark::kMillisecond);

} // namespace
