#include "BenchWidgets.h"

#include "foundation/core/UpdateBracket.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "record/SpirometryRecord.h"
#include "windows/entry/EMW1Import.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

// Importing an eMini-Wright export of 2,200 rows into the generated six-month
// record (about 2,200 items), through the dialog with its memo, and the record's
// batch of changes closing afterwards: 200 ms. The rows fall in the record's
// own months, between its items, so every row is looked up among them.

namespace {

// 2,200 rows, twelve a day from 1 January 2024 at 07:05 and every hour after.
QByteArray EMW1Export()
{
    QByteArray text = "Last Name,First Name,Patient ID\r\nOkafor,Ann,H42\r\n"
                      "Date,Time,PEF (L/min),Bad Blow,Not Reproducible\r\n";
    for (int row = 0; row < 2200; ++row) {
        const QDate day = QDate(2024, 1, 1).addDays(row / 12);
        text += day.toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + ','
            + QByteArray::number(7 + row % 12).rightJustified(2, '0') + ":05,"
            + QByteArray::number(380 + row % 90) + (row % 9 == 0 ? ",True,False\r\n" : ",False,False\r\n");
    }
    return text;
}

void BM_EMW1Import(benchmark::State& state)
{
    const TScopedMessageBoxHandler summary([](const QString&, const QString&, uint32_t) { return IDOK; });
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("export.csv"));
    QFile file(fileName);
    file.open(QIODevice::WriteOnly);
    file.write(EMW1Export());
    file.close();

    using Clock = std::chrono::steady_clock;
    Clock::duration total{};
    for (auto _ : state) {
        state.PauseTiming();
        auto record = SixMonthPefRecord();
        TfEMW1Import dialog;
        dialog.SetPatient(&record->Editable());
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        {
            const TUpdateBracket<TSpirometryRecord> batch(record->Editable());
            dialog.ImportFile(fileName);
        }
        total += Clock::now() - start;
        if (dialog.ReadingsConverted() != 2200)
            state.SkipWithError("not every row was imported");
    }
    const double meanMs =
        std::chrono::duration<double, std::milli>(total).count() / double(state.iterations());
    state.counters["mean_ms"] = meanMs;
    state.counters["target_ms"] = 200;
    if (meanMs > 5 * 200)
        state.SkipWithError(("mean " + std::to_string(meanMs) + " ms is beyond 5 x the target").c_str());
}
BENCHMARK(BM_EMW1Import)->Unit(benchmark::kMillisecond);

} // namespace
