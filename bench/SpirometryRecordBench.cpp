#include "BenchSupport.h"
#include "BlowHeavyRecord.h"
#include "WorkAndRestRecord.h"

#include "foundation/core/DateTime.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryRecord.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <chrono>
#include <memory>
#include <string>

// Writing and reading whole records as KXF files and as KDF files with their DIF companion: a six-month
// record (about 2,200 items, 20 comments, 5 opinions) and a record heavy with blows (500 readings of 3 blows,
// each with two curves of 300 points); and the 220-day record of the analysis benchmarks read from KXF side
// by side with a bare parse of the same file, whose time sets the read's target. Each benchmark prints its
// mean time and its target, and fails (an error in the output, which ctest looks for) only when the mean is
// more than five times the target.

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

// Visits every element below node: its name and its text.
size_t WalkElements(const pugi::xml_node& node)
{
    size_t seen = 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            seen += std::char_traits<char>::length(child.name())
                + std::char_traits<char>::length(child.child_value()) + WalkElements(child);
    return seen;
}

// The KXF read of the 220-day record and, in the same loop, pugixml alone parsing the file (with the
// reader's options) and walking every element's name and text. Target: the read within twice the bare parse.
void BM_RecordReadKXFBesideBareParse(benchmark::State& state)
{
    constexpr double TargetRatio = 2;
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("220-days.kxf"));
    {
        auto record = WorkAndRestRecord(WorkAndRestLongRecordDays);
        record->Editable().SetFilename(fileName);
        record->Saveable().SaveToXMLNoOverwriteCheck();
    }
    const std::string path = QFile::encodeName(fileName).toStdString();
    constexpr unsigned ReaderOptions =
        (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;

    using Clock = std::chrono::steady_clock;
    Clock::duration bare{}, read{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        {
            pugi::xml_document document;
            if (!document.load_file(path.c_str(), ReaderOptions))
                state.SkipWithError("pugixml cannot parse the file");
            benchmark::DoNotOptimize(WalkElements(document));
        }
        const Clock::time_point parsed = Clock::now();
        state.PauseTiming();
        auto container = std::make_unique<TSpirometryRecordContainer>();
        container->Editable().SetFilename(fileName);
        state.ResumeTiming();
        const Clock::time_point readStart = Clock::now();
        container->Editable().ReadFromKXF(nullptr);
        benchmark::DoNotOptimize(container->Locked().Timeline().Count());
        const Clock::time_point readEnd = Clock::now();
        state.PauseTiming();
        container.reset();
        state.ResumeTiming();
        bare += parsed - start;
        read += readEnd - readStart;
    }
    const auto meanMs = [&state](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / double(state.iterations());
    };
    const double ratio = meanMs(read) / meanMs(bare);
    state.counters["read_ms"] = meanMs(read);
    state.counters["bare_parse_ms"] = meanMs(bare);
    state.counters["ratio"] = ratio;
    state.counters["target_ratio"] = TargetRatio;
    if (ratio > 5 * TargetRatio)
        state.SkipWithError(
            ("the read takes " + std::to_string(ratio) + " x the bare parse, beyond 5 x the target").c_str());
}
BENCHMARK(BM_RecordReadKXFBesideBareParse)->Unit(benchmark::kMillisecond);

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
