#include "BenchWidgets.h"

#include <QApplication>

#include "app/MainForm.h"
#include "entry/RecordFileOpening.h"
#include "foundation/core/Finally.h"
#include "foundation/core/ProgramInformation.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/FormCache.h"
#include "foundation/ui/MainWindowHooks.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"
#include "session/FileController.h"
#include "session/PatientChangeNotifier.h"
#include "session/ProgramOptions.h"
#include "windows/base/CurrentRecordMDI.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>

// Opening a local record file as the main window's OpenFiles does (the
// recent-files, server and EPR paths): one six-month KXF into an empty program
// with one record window open, until the record is current and the window's
// analysis is done. Target: 100 ms.

namespace {

// The program's pieces for one benchmark run, and the timed loop.
void TimeOpening(benchmark::State& state, const QString& fileName)
{
    TRecordFileOpening opening;
    const TScopedRecordFileOpening openingInPlace(&opening);
    TFileController controller;
    const TScopedFileController inPlace(controller);
    TMainForm form;
    // The dialogs kept for reuse go before the main window does.
    const TFinally freeCachedForms([] { GlobalFormCache().SetMaximumCacheSize(0); });
    auto* window = new TfCurrentSerialSpirometryRecordMDI;
    window->SetSupressWarnings(true);
    ShowAsChildWindow(window);

    using Clock = std::chrono::steady_clock;
    Clock::duration total{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        form.OpenFiles({fileName}, true);
        total += Clock::now() - start;
        if (!form.Records().GetCurrentRecord()
            || form.Records().GetCurrentRecord()->Locked().Filename() != fileName)
            state.SkipWithError("the record did not open as the current one");
        state.PauseTiming();
        controller.CloseAllNoCloseQuery();
        state.ResumeTiming();
    }
    const double meanMs =
        std::chrono::duration<double, std::milli>(total).count() / double(state.iterations());
    state.counters["mean_ms"] = meanMs;
    state.counters["target_ms"] = 100;
    if (meanMs > 5 * 100)
        state.SkipWithError(("mean " + std::to_string(meanMs) + " ms is beyond 5 x the target").c_str());
}

void BM_OpenSixMonthKxf(benchmark::State& state)
{
    // An application of this run's own, gone before the program's statics
    // are: some of Qt's clean-up routines reach for them.
    static int argc = 1;
    static char name[] = "bench_open_record";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const TScopedProgramInformation store(folder.filePath(QStringLiteral("Tarvo.settings")));
    const TScopedProgramOptions options;
    const TScopedMessageBoxHandler boxes([](const QString&, const QString&, uint32_t) { return IDOK; });
    const TScopedPatientChangeNotifierFactory noNotifier(
        [] { return std::shared_ptr<IPatientChangeNotifier>(); });
    const QString fileName = folder.filePath(QStringLiteral("six-months.kxf"));
    {
        auto record = SixMonthPefRecord();
        record->Editable().Demographic().Interpretation().setAsReccomended();
        record->Editable().SetFilename(fileName);
        record->Saveable().SaveToXMLNoOverwriteCheck();
    }
    TimeOpening(state, fileName);
    // What the main window handed to deleteLater goes now, while the application is whole.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_OpenSixMonthKxf)->Unit(benchmark::kMillisecond);

} // namespace
