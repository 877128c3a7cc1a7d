#include "BenchSupport.h"

#include "foundation/report/ReportDocument.h"
#include "record/CustomTimeline.h"
#include "record/SpirometryRecord.h"
#include "reports/ReportFooter.h"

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
