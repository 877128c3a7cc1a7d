#include "BenchSupport.h"

#include "record/CustomTimeline.h"
#include "record/SpirometryRecord.h"
#include "record/SpirometryRecordList.h"
#include "session/ProgramOptions.h"
#include "session/WorkbookExports.h"
#include "session/WorkbookShowing.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int RecordCount = 20;

// Twenty six-month records, each of a patient of its own.
const TSpirometryRecordListReadOnly& Records()
{
    static TSpirometryRecordListContainer records;
    if (records.Locked().Count() == 0)
        for (int i = 0; i < RecordCount; ++i) {
            auto record = std::make_unique<TSpirometryRecordContainer>();
            TSpirometryRecord& editable = record->Editable();
            FillSixMonthReportRecord<TCustomTimelineContainer>(editable);
            editable.Demographic().SetFirstName(QStringLiteral("Patient"));
            editable.Demographic().SetFamilyName(QString::number(i));
            editable.Demographic().SetID(QStringLiteral("B%1").arg(i));
            editable.Demographic().SetMeterType(omMiniWrightLinear);
            records.Editable().Add(std::move(record));
        }
    return records.Locked();
}

// Runs the export with the save dialog answered by a file of a temporary folder.
void TimedExport(
    benchmark::State& state, double targetMs, void (*exporter)(const TSpirometryRecordListReadOnly&))
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("bench.xlsx"));
    const TScopedWorkbookShowing showing({
        .ChooseWorkbookFile = [&] { return file; },
        .OpenWorkbookFile = [](const QString&) {},
    });
    ProgramOptions().ExcelVersion = 1;
    const TSpirometryRecordListReadOnly& records = Records();
    Timed(state, targetMs, [&](benchmark::State&) { exporter(records); });
    state.counters["records"] = RecordCount;
}

} // namespace

// The research spreadsheet: each patient's record combined, split into the
// study periods and analysed, one row each. Target 2 s.
static void BM_ResearchSpreadsheet(benchmark::State& state)
{
    TimedExport(state, 2000.0, ExportResearchSpreadsheet);
}
BENCHMARK(BM_ResearchSpreadsheet)->Unit(benchmark::kMillisecond)->Iterations(3);

// The pre/post-shift workbook: a walk over every record's work periods, a
// row for each. Target 0.5 s.
static void BM_PrePostShiftWorkbook(benchmark::State& state)
{
    TimedExport(state, 500.0, ExportPrePostShift);
}
BENCHMARK(BM_PrePostShiftWorkbook)->Unit(benchmark::kMillisecond)->Iterations(5);
