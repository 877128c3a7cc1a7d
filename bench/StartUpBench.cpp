#include "app/TarvoStartUp.h"
#include "foundation/core/ProgramInformation.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ShowModal.h"
#include "session/ProgramOptions.h"
#include "session/ShellHooks.h"

#include <benchmark/benchmark.h>

#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <string>

// The program's start-up from the start-up function to the main window shown
// and its first update pass done (the log-on dialog, which comes right after
// it, is answered Cancel), on an empty settings file. Target: 500 ms.

namespace {

void BM_StartUpToFirstUpdate(benchmark::State& state)
{
    // The start-up runs in the benchmark program's application.
    static int argc = 1;
    static char name[] = "bench_startup";
    static char* argv[] = {name, nullptr};

    using Clock = std::chrono::steady_clock;
    const TScopedMessageBoxHandler boxes([](const QString&, const QString&, uint32_t) { return IDOK; });
    double totalMs = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toLocal8Bit());
        const TScopedProgramInformation store(folder.filePath(QStringLiteral("Tarvo.settings")));
        const TScopedProgramOptions options;
        // The log-on comes right after the first update pass: that ends the timed part.
        Clock::time_point updated{};
        const TScopedShowModalHandler logOn([&updated](TVaskForm&) {
            updated = Clock::now();
            if (QObject* window = ShellHooks().MainWindow())
                QTimer::singleShot(0, window, [window] { static_cast<QWidget*>(window)->close(); });
            return int(QDialog::Rejected);
        });
        const Clock::time_point start = Clock::now();
        TarvoStartUp(argc, argv);
        const double ms = std::chrono::duration<double, std::milli>(updated - start).count();
        state.SetIterationTime(ms / 1000.0);
        totalMs += ms;
    }
    const double meanMs = totalMs / double(state.iterations());
    state.counters["mean_ms"] = meanMs;
    state.counters["target_ms"] = 500;
    if (meanMs > 5 * 500)
        state.SkipWithError(("mean " + std::to_string(meanMs) + " ms is beyond 5 x the target").c_str());
}

} // namespace

BENCHMARK(BM_StartUpToFirstUpdate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
