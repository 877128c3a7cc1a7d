#include "BenchSupport.h"

#include "foundation/ui/VaskPanel.h"
#include "record/CustomTimeline.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"
#include "windows/reports/TarvoReport.h"

#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>

// Opening a 220-day record file into the patient report window: the KXF
// read, the analysis and the report the window builds, then the first paint
// of its Daily tab, offscreen. Target 60 ms in all.

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void BM_ReportWindowFirstPaint(benchmark::State& state)
{
    constexpr double TargetMs = 60;
    const QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("record.kxf"));
    {
        TSpirometryRecordContainer record;
        TSpirometryRecord& editable = record.Editable();
        FillSixMonthReportRecord<TCustomTimelineContainer>(editable, LongRecordDays);
        editable.Demographic().Interpretation().setAsReccomended();
        editable.SetFilename(fileName);
        record.Saveable().SaveToXMLNoOverwriteCheck();
    }
    Clock::duration read{};
    Clock::duration report{};
    Clock::duration paint{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto record = std::make_unique<TSpirometryRecordContainer>();
        record->Editable().SetFilename(fileName);
        record->Editable().ReadFromKXF(nullptr);
        const Clock::time_point opened = Clock::now();
        auto window = std::make_unique<TfTarvoReport>(nullptr);
        window->SetSupressWarnings(true);
        window->SetSerialSpirometryRecord(*record);
        const Clock::time_point built = Clock::now();
        TVaskPanel& daily = *window->Panels[TfTarvoReport::tabDaily];
        QImage image(daily.size(), QImage::Format_ARGB32_Premultiplied);
        daily.render(&image);
        const Clock::time_point painted = Clock::now();
        read += opened - start;
        report += built - opened;
        paint += painted - built;
        if (image.isNull() || daily.width() < 100)
            state.SkipWithError("the Daily tab shows no report");
        state.PauseTiming();
        window.reset();
        record.reset();
        state.ResumeTiming();
    }
    const double iterations = double(state.iterations());
    const double meanMs = Milliseconds(read + report + paint) / iterations;
    state.counters["mean_ms"] = meanMs;
    state.counters["target_ms"] = TargetMs;
    state.counters["read_ms"] = Milliseconds(read) / iterations;
    state.counters["report_ms"] = Milliseconds(report) / iterations;
    state.counters["paint_ms"] = Milliseconds(paint) / iterations;
    // The single iteration with which the library starts includes the
    // process's first window (fonts, heap growth): only the runs after it
    // measure the window as it opens again and again.
    if (state.iterations() > 1 && meanMs > 5 * TargetMs)
        state.SkipWithError(("mean " + std::to_string(meanMs) + " ms is beyond 5 x the target").c_str());
}
// Two seconds at least, so that the figure never rests on the first
// iteration alone.
BENCHMARK(BM_ReportWindowFirstPaint)
    ->Name("ReportWindowFirstPaint")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

} // namespace
