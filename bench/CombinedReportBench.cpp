/*
 * Times how long the combined report window takes to respond to a record change. Two half records
 * with the same patient details go into a file controller, the window is given the first of them,
 * and ProcessRecordChange is then run under the timer. Building the records and opening the window
 * stay outside the measurement.
 */
#include "BenchWidgets.h"

#include "foundation/core/UpdateBracket.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "record/SpirometryRecord.h"
#include "reports/TarvoScreenCombinedReportGenerator.h"
#include "session/FileController.h"
#include "windows/reports/TarvoReportCombined.h"

#include <benchmark/benchmark.h>

#include <memory>

// The combined report window on one change of its record: two open records
// of one patient (the generated six months split into two three-month
// records) combined afresh, the combined record analysed and the screen
// pages of its report drawn. Target: 500 ms.

namespace {

constexpr int FirstHalfDays = SixMonthDays / 2;

// Both halves carry the same ID, family name and meter type, and differ in file name and days.
std::unique_ptr<TSpirometryRecordContainer> HalfOfSixMonths(bool firstHalf)
{
    auto container = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& record = container->Editable();
    TUpdateBracket<TSpirometryRecord> bracket(record);
    record.Demographic().SetID(QStringLiteral("BENCH-1"));
    record.Demographic().SetFamilyName(QStringLiteral("Bench"));
    record.Demographic().SetMeterType(omMiniWrightLinear);
    record.SetFilename(firstHalf ? QStringLiteral("/first.kxf") : QStringLiteral("/second.kxf"));
    ForEachSixMonthItem([&](TDateTime dt, TarvoEventType kind, int day) {
        // Skips items of the other half: with firstHalf false, a day before FirstHalfDays gives
        // true != false and returns.
        if ((day < FirstHalfDays) != firstHalf)
            return;
        if (kind == oeReading)
            record.AddReading(dt, {float(400 + day % 50)}, {ortPEF});
        else
            record.AddEvent(dt, kind);
    });
    return container;
}

void BM_CombinedReportChange(benchmark::State& state)
{
    TFileController controller;
    const TScopedFileController inPlace(controller);
    TSpirometryRecordContainer* first = nullptr;
    for (bool half : {true, false}) {
        std::unique_ptr<TSpirometryRecordContainer> record = HalfOfSixMonths(half);
        record->Editable().SetModified(false);
        // The raw pointer is taken before the move below empties the unique_ptr; the container
        // itself stays at the same address.
        if (half)
            first = record.get();
        const QString text = record->Locked().Description();
        controller.SrcList().Add(text, std::move(record));
    }
    controller.UpdateFiles();
    {
        // The inner block destroys the window before the controller closes the records it reads.
        TfTarvoReportCombined window;
        window.SetSupressWarnings(true);
        window.SetSerialSpirometryRecord(*first);
        if (!window.CheckAllOk())
            state.SkipWithError("the two records do not combine into a report");
        Timed(state, 500, [&](benchmark::State&) { window.ProcessRecordChange(); });
        // Without a drawer the page counter reads 0.
        const TVaskReportDrawer* drawer = window.ScreenReport().Drawer();
        state.counters["pages"] = drawer ? drawer->SequentialPageCount() : 0;
        state.counters["days"] = window.Data().PseudoDays().Count();
    }
    controller.CloseAllNoCloseQuery();
}
BENCHMARK(BM_CombinedReportChange)->Name("CombinedReportChange")->Unit(benchmark::kMillisecond);

} // namespace
