#include "BenchSupport.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/ui/VaskPanel.h"
#include "record/CustomTimeline.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"
#include "windows/reports/TarvoReport.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <string>

// Opening a 220-day record file into the patient report window: the KXF
// read, the analysis and the report the window builds, then the first paint
// of its Daily tab, offscreen. Target 60 ms in all.
//
// The window refusing a ten-year record (more than 2000 days): its own
// analysis and checks, and nothing of the report. Target 1.2 times one
// analysis of the record, measured in the same iterations.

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

void BM_ReportWindowRefusesATenYearRecord(benchmark::State& state)
{
    constexpr int TenYearDays = 10 * 365 + 2;
    constexpr double Target = 1.2;
    TSpirometryRecordContainer record;
    FillSixMonthReportRecord<TCustomTimelineContainer>(record.Editable(), TenYearDays);
    const TSpirometryRecordReadOnly& patient = record.Locked();
    // The fastest run of each, the two made in turn.
    double refusalMs = std::numeric_limits<double>::max();
    double analysisMs = std::numeric_limits<double>::max();
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TfTarvoReport>(nullptr);
        window->SetSupressWarnings(true);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        window->SetSerialSpirometryRecord(record);
        const Clock::time_point refused = Clock::now();
        {
            TCalculateTarvo2bScore analysis;
            analysis.Interpreter().setInterpretation(patient.Demographic().Interpretation(), patient);
            analysis.Calculate(patient, nullptr);
            benchmark::DoNotOptimize(analysis.DayCount());
        }
        const Clock::time_point analysed = Clock::now();
        refusalMs = std::min(refusalMs, Milliseconds(refused - start));
        analysisMs = std::min(analysisMs, Milliseconds(analysed - refused));
        if (window->lblNoData->isHidden())
            state.SkipWithError("the window showed a report of a ten-year record");
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    const double ratio = refusalMs / analysisMs;
    state.counters["refusal_ms"] = refusalMs;
    state.counters["analysis_ms"] = analysisMs;
    state.counters["ratio"] = ratio;
    state.counters["target_ratio"] = Target;
    // An error hides the counters: its message carries the figures.
    if (ratio > Target)
        state.SkipWithError(("refusing takes " + std::to_string(ratio) + " times one analysis ("
            + std::to_string(refusalMs) + " ms against " + std::to_string(analysisMs) + " ms)")
                                .c_str());
}
BENCHMARK(BM_ReportWindowRefusesATenYearRecord)
    ->Name("ReportWindowRefusesATenYearRecord")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

} // namespace
