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
#include <ctime>
#include <limits>
#include <memory>
#include <string>

// Opening a 220-day record file into the patient report window: the KXF
// read, the analysis and the report the window builds, then the first paint
// of its Daily tab, offscreen. Target 60 ms in all.
//
// The window refusing a ten-year record (more than 2000 days): its own
// analysis and checks, and nothing of the report. Target 1.2 times the
// processor time of one analysis of the record, measured in the same
// iterations.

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

// The processor time of the process, all its threads, in milliseconds.
double ProcessMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

void BM_ReportWindowRefusesATenYearRecord(benchmark::State& state)
{
    constexpr int TenYearDays = 10 * 365 + 2;
    constexpr double Target = 1.2;
    TSpirometryRecordContainer record;
    FillSixMonthReportRecord<TCustomTimelineContainer>(record.Editable(), TenYearDays);
    const TSpirometryRecordReadOnly& patient = record.Locked();
    const auto refuse = [&] {
        auto window = std::make_unique<TfTarvoReport>(nullptr);
        window->SetSupressWarnings(true);
        const double start = ProcessMs();
        window->SetSerialSpirometryRecord(record);
        const double spent = ProcessMs() - start;
        if (window->lblNoData->isHidden())
            state.SkipWithError("the window showed a report of a ten-year record");
        return spent;
    };
    const auto analyse = [&] {
        const double start = ProcessMs();
        TCalculateTarvo2bScore analysis;
        analysis.Interpreter().setInterpretation(patient.Demographic().Interpretation(), patient);
        analysis.Calculate(patient, nullptr);
        benchmark::DoNotOptimize(analysis.DayCount());
        return ProcessMs() - start;
    };
    // The least processor time of each (the work of every thread, which the
    // load of a shared machine disturbs least), the two made in turn and in
    // either order.
    double refusalMs = std::numeric_limits<double>::max();
    double analysisMs = std::numeric_limits<double>::max();
    bool refuseFirst = true;
    for (auto _ : state) {
        if (refuseFirst) {
            refusalMs = std::min(refusalMs, refuse());
            analysisMs = std::min(analysisMs, analyse());
        } else {
            analysisMs = std::min(analysisMs, analyse());
            refusalMs = std::min(refusalMs, refuse());
        }
        refuseFirst = !refuseFirst;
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
