#include "foundation/core/DateTime.h"
#include "record/SpirometryGraph.h"
#include "record/SpirometryRecord.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

// Writing and reading whole records as KXF files and as KDF files with their DIF companion: a six-month
// record (about 2,200 items, 20 comments, 5 opinions) and a record heavy with blows (500 readings of 3 blows,
// each with two curves of 300 points). Each benchmark prints its mean time and its target, and fails (an
// error in the output, which ctest looks for) only when the mean is more than five times the target.

namespace {

constexpr int Days = 180;

struct TItemLine
{
    TarvoEventType kind;
    int hour;
    int minute;
};

constexpr TItemLine DayLines[] = {{oeWakeUp, 7, 0}, {oeReading, 7, 15}, {oeStartWork, 8, 30},
    {oeReading, 10, 0}, {oeReading, 12, 0}, {oeReading, 14, 0}, {oeReading, 16, 0}, {oeEndWork, 17, 0},
    {oeReading, 18, 0}, {oeReading, 20, 0}, {oeReading, 21, 0}, {oeGoToBed, 22, 0}};

std::unique_ptr<TSpirometryRecordContainer> SixMonthRecord(const QString& fileName)
{
    auto container = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& record = container->Editable();
    TUpdateBracket<TSpirometryRecord> bracket(record);
    record.SetFilename(fileName);
    record.Demographic().SetFirstName(QStringLiteral("Ann"));
    record.Demographic().SetFamilyName(QStringLiteral("Smith"));
    const TDateTime first = EncodeDate(2024, 1, 1);
    for (int day = 0; day < Days; ++day)
        for (const TItemLine& line : DayLines) {
            const TDateTime dt = first + day + EncodeTime(line.hour, line.minute, 0, 0);
            if (line.kind == oeReading)
                record.AddReading(dt, {float(400 + day % 50), 3.25f}, {ortPEF, ortFEV1});
            else
                record.AddEvent(dt, line.kind);
        }
    for (int i = 0; i < 20; ++i)
        record.AddComment(first + 9 * i, first + 9 * i + 2, QStringLiteral("nurse"),
            QStringLiteral("Comment number %1\r\nwith a second line").arg(i), i % 3 == 0);
    for (int i = 0; i < 5; ++i)
        record.AddOpinion(
            QStringLiteral("Dr Who"), QStringLiteral("Opinion %1").arg(i), esProbable, first + Days + i);
    return container;
}

std::unique_ptr<TSpirometryGraphContainer> Curve(bool xy)
{
    constexpr int Points = 300;
    std::unique_ptr<TSpirometryGraphBase> graph;
    if (xy) {
        auto points = std::make_unique<TSpirometryGraphXY>();
        points->SetNumDataPoints(Points);
        for (int i = 0; i < Points; ++i)
            points->SetDataPointX(i, 0.01f * float(i));
        graph = std::move(points);
    } else {
        auto points = std::make_unique<TSpirometryGraphFixedSpacing>();
        points->SetSpacing(0.01f);
        points->SetNumDataPoints(Points);
        graph = std::move(points);
    }
    for (int i = 0; i < Points; ++i)
        graph->SetDataPointY(i, 8.0f - 0.025f * float(i));
    return std::make_unique<TSpirometryGraphContainer>(std::move(graph));
}

std::unique_ptr<TSpirometryRecordContainer> BlowHeavyRecord(const QString& fileName)
{
    auto container = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& record = container->Editable();
    TUpdateBracket<TSpirometryRecord> bracket(record);
    record.SetFilename(fileName);
    const TDateTime first = EncodeDate(2024, 1, 1);
    for (int i = 0; i < 500; ++i) {
        TSpirometryReadingContainer& reading =
            record.AddReading(first + i / 4 + 0.25 + 0.125 * (i % 4), {450, 3.5f}, {ortPEF, ortFEV1});
        for (int blow = 0; blow < 3; ++blow)
            reading.Editable().AddBlow(
                tsYes, {float(440 + blow), 3.4f}, {ortPEF, ortFEV1}, Curve(false), Curve(true));
        reading.Editable().SetNBlows(3);
    }
    return container;
}

// Runs body once per iteration and fails the benchmark beyond 5 x targetMs.
template <class Body> void Timed(benchmark::State& state, double targetMs, Body body)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration total{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        body(state);
        total += Clock::now() - start;
    }
    const double meanMs =
        std::chrono::duration<double, std::milli>(total).count() / double(state.iterations());
    state.counters["mean_ms"] = meanMs;
    state.counters["target_ms"] = targetMs;
    if (meanMs > 5 * targetMs)
        state.SkipWithError(("mean " + std::to_string(meanMs) + " ms is beyond 5 x the target").c_str());
}

void ReadBack(benchmark::State& s, const QString& fileName)
{
    s.PauseTiming();
    auto container = std::make_unique<TSpirometryRecordContainer>();
    container->Editable().SetFilename(fileName);
    s.ResumeTiming();
    container->Editable().ReadFromKXF(nullptr);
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
    Timed(state, 150, [&](benchmark::State& s) { ReadBack(s, fileName); });
}
BENCHMARK(BM_RecordReadKXF)->Unit(benchmark::kMillisecond);

void BM_BlowHeavyRecordReadKXF(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("blows.kxf"));
    BlowHeavyRecord(fileName)->Saveable().SaveToXMLNoOverwriteCheck();
    Timed(state, 2000, [&](benchmark::State& s) { ReadBack(s, fileName); });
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
    Timed(state, 100, [&](benchmark::State& s) {
        s.PauseTiming();
        auto container = std::make_unique<TSpirometryRecordContainer>();
        container->Editable().SetFilename(fileName);
        s.ResumeTiming();
        container->Editable().ReadFromKDF(nullptr);
        benchmark::DoNotOptimize(container->Locked().Timeline().Count());
        s.PauseTiming();
        container.reset();
        s.ResumeTiming();
    });
}
BENCHMARK(BM_RecordReadKDF)->Unit(benchmark::kMillisecond);

} // namespace
