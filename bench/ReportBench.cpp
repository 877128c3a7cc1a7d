#include "BenchSupport.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/report/ReferenceDevice.h"
#include "foundation/report/ReportDocument.h"
#include "graphs/MaxMinMeanGraphToMetaFile.h"
#include "record/CustomTimeline.h"
#include "record/SpirometryRecord.h"
#include "reports/ReportFooter.h"

#include <QGuiApplication>

// The printed footer of a six-month record: the summary walks the timeline's
// first and last items and the header. Target 10 ms.
static void BM_SixMonthRecordFooter(benchmark::State& state)
{
    TSpirometryRecordContainer record;
    FillSixMonthReportRecord<TCustomTimelineContainer>(record.Editable());
    Timed(state, 10.0, [&](benchmark::State&) {
        TVaskReportDocument document;
        AddReportFooter(document.Footer(), record.Locked());
        benchmark::DoNotOptimize(document.Footer().Count());
    });
    state.counters["items"] = record.Locked().Timeline().Count();
}
BENCHMARK(BM_SixMonthRecordFooter)->Unit(benchmark::kMillisecond);

// The daily graph of a six-month record as a picture: the drawer takes its
// inputs (recalculating the analysis with the excluded range kept in, as
// the record has an exclusion comment), measures and draws. Target 30 ms at
// each resolution.
static void BM_DailyGraph(benchmark::State& state)
{
    // Graphs measure text: an offscreen application for the fonts, once.
    static int argc = 1;
    static char name[] = "bench_reports";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);

    TSpirometryRecordContainer record;
    FillSixMonthReportRecord<TCustomTimelineContainer>(record.Editable());
    const TSpirometryRecordReadOnly& patient = record.Locked();
    TCalculateTarvo2bScore analysis;
    analysis.Interpreter().setInterpretation(patient.Demographic().Interpretation(), patient);
    analysis.Calculate(patient, nullptr);
    TCalculateTarvo2bScore solar;
    solar.Interpreter().setInterpretation(patient.Demographic().SolarInterpretation(), patient);
    solar.Calculate(patient, nullptr);
    const int dpi = static_cast<int>(state.range(0));
    const ReferenceDevice device(dpi, dpi, 5000, 5000);
    Timed(state, 30.0, [&](benchmark::State&) {
        TDrawMaxMinMeanGraphToMetaFile graph(device, nullptr, nullptr, false, &solar, analysis, patient);
        benchmark::DoNotOptimize(graph.DrawGraph());
    });
    state.counters["days"] = analysis.DayCount();
}
BENCHMARK(BM_DailyGraph)->Name("DailyGraph")->Arg(96)->Arg(600)->Unit(benchmark::kMillisecond);
