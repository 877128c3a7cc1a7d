#include "BenchSupport.h"
#include "BlowHeavyRecord.h"

#include "foundation/core/DateTime.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryRecord.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

// Writing and reading whole records as KXF files and as KDF files with their DIF companion: a six-month
// record (about 2,200 items, 20 comments, 5 opinions) and a record heavy with blows (500 readings of 3 blows,
// each with two curves of 300 points). Each benchmark prints its mean time and its target, and fails (an
// error in the output, which ctest looks for) only when the mean is more than five times the target.

namespace {

std::unique_ptr<TSpirometryRecordContainer> SixMonthRecord(const QString& fileName)
{
    auto container = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& record = container->Editable();
    TUpdateBracket<TSpirometryRecord> bracket(record);
    record.SetFilename(fileName);
    record.Demographic().SetFirstName(QStringLiteral("Ann"));
    record.Demographic().SetFamilyName(QStringLiteral("Smith"));
    ForEachSixMonthItem([&](TDateTime dt, TarvoEventType kind, int day) {
        if (kind == oeReading)
            record.AddReading(dt, {float(400 + day % 50), 3.25f}, {ortPEF, ortFEV1});
        else
            record.AddEvent(dt, kind);
    });
    const TDateTime first = EncodeDate(2024, 1, 1);
    for (int i = 0; i < 20; ++i)
        record.AddComment(first + 9 * i, first + 9 * i + 2, QStringLiteral("nurse"),
            QStringLiteral("Comment number %1\r\nwith a second line").arg(i), i % 3 == 0);
    for (int i = 0; i < 5; ++i)
        record.AddOpinion(QStringLiteral("Dr Who"), QStringLiteral("Opinion %1").arg(i), esProbable,
            first + SixMonthDays + i);
    return container;
}

void ReadKXF(TSpirometryRecord& record)
{
    record.ReadFromKXF(nullptr);
}

void ReadKDF(TSpirometryRecord& record)
{
    record.ReadFromKDF(nullptr);
}

// Times read(record) on a fresh record named fileName; making and freeing the record are not timed.
template <class Read> void ReadBack(benchmark::State& s, const QString& fileName, Read read)
{
    s.PauseTiming();
    auto container = std::make_unique<TSpirometryRecordContainer>();
    container->Editable().SetFilename(fileName);
    s.ResumeTiming();
    read(container->Editable());
    benchmark::DoNotOptimize(container->Locked().Timeline().Count());
    s.PauseTiming();
    container.reset();
    s.ResumeTiming();
}

void BM_RecordWriteKXF(benchmark::State& state)
{
    QTemporaryDir folder;
    auto record = SixMonthRecord(folder.filePath(QStringLiteral("six-months.kxf")));
    Timed(state, 100, [&](benchmark::State&) { record->Saveable().SaveToXMLNoOverwriteCheck(); });
}
BENCHMARK(BM_RecordWriteKXF)->Unit(benchmark::kMillisecond);

void BM_RecordReadKXF(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("six-months.kxf"));
    SixMonthRecord(fileName)->Saveable().SaveToXMLNoOverwriteCheck();
    Timed(state, 150, [&](benchmark::State& s) { ReadBack(s, fileName, ReadKXF); });
}
BENCHMARK(BM_RecordReadKXF)->Unit(benchmark::kMillisecond);

void BM_BlowHeavyRecordReadKXF(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("blows.kxf"));
    BlowHeavyRecord(fileName)->Saveable().SaveToXMLNoOverwriteCheck();
    Timed(state, 2000, [&](benchmark::State& s) { ReadBack(s, fileName, ReadKXF); });
}
BENCHMARK(BM_BlowHeavyRecordReadKXF)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same six-month record as a KDF item file with its DIF companion.
void BM_RecordWriteKDF(benchmark::State& state)
{
    QTemporaryDir folder;
    auto record = SixMonthRecord(folder.filePath(QStringLiteral("six-months.KDF")));
    Timed(state, 100, [&](benchmark::State&) { record->Saveable().SaveToKDFNoOverwriteCheck(); });
}
BENCHMARK(BM_RecordWriteKDF)->Unit(benchmark::kMillisecond);

void BM_RecordReadKDF(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("six-months.KDF"));
    SixMonthRecord(fileName)->Saveable().SaveToKDFNoOverwriteCheck();
    Timed(state, 100, [&](benchmark::State& s) { ReadBack(s, fileName, ReadKDF); });
}
BENCHMARK(BM_RecordReadKDF)->Unit(benchmark::kMillisecond);

} // namespace
