#include "BenchSupport.h"

#include "record/CustomTimeline.h"
#include "record/SpirometryRecord.h"
#include "session/CsvSave.h"
#include "session/FileController.h"
#include "session/OpenPatientsCsvExport.h"

#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int RecordCount = 20;

// Twenty six-month records, each of a patient of its own, open in a registry
// of their own.
class TOpenRecords
{
public:
    TOpenRecords()
    {
        for (int i = 0; i < RecordCount; ++i) {
            auto record = std::make_unique<TSpirometryRecordContainer>();
            TSpirometryRecord& editable = record->Editable();
            FillSixMonthReportRecord<TCustomTimelineContainer>(editable);
            editable.Demographic().SetFirstName(QStringLiteral("Patient"));
            editable.Demographic().SetFamilyName(QString::number(i));
            editable.Demographic().SetID(QStringLiteral("B%1").arg(i));
            editable.Demographic().SetMeterType(omMiniWrightLinear);
            editable.Demographic().SupplementalInformation().Add(QStringLiteral("Smoker=No"));
            editable.SetFilename(QStringLiteral("/records/B%1.kxf").arg(i));
            FController.SrcList().Add(editable.Description(), std::move(record));
        }
        FController.UpdateFiles();
    }
    ~TOpenRecords() { FController.CloseAllNoCloseQuery(); }
    TOpenRecords(const TOpenRecords&) = delete;
    TOpenRecords& operator=(const TOpenRecords&) = delete;

private:
    TFileController FController;
    TScopedFileController FInPlace{FController};
};

} // namespace

// The export of all open patients: a fresh analysis of each record and its
// line of 155 columns and more. Target 1 s.
static void BM_ExportAllOpenPatientsCsv(benchmark::State& state)
{
    const TOpenRecords records;
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("bench.csv"));
    const TScopedCsvSave save(TCsvSave{.ChooseCsvFile = [&file] { return file; }});
    Timed(state, 1000.0, [](benchmark::State&) { ExportAllOpenPatientsCsv(); });
    state.counters["records"] = RecordCount;
}
BENCHMARK(BM_ExportAllOpenPatientsCsv)->Unit(benchmark::kMillisecond)->Iterations(3);
