#include "foundation/core/DateTime.h"
#include "record/CustomTimeline.h"
#include "record/SpirometryList.h"
#include "record/SpirometryReading.h"
#include "record/WorkExposure.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

// A timeline of six months, about 2,200 items: each day a wake-up, start and
// end of work, going to bed and eight readings. Each benchmark fails (an
// error in the output, which ctest looks for) only when its mean time is
// more than five times its target.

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

// Adds the record's items in time order, as a reader does.
void AddSixMonths(TSpirometryList& timeline)
{
    const TDateTime first = EncodeDate(2024, 1, 1);
    for (int day = 0; day < Days; ++day)
        for (const TItemLine& line : DayLines) {
            const TDateTime dt = first + day + EncodeTime(line.hour, line.minute, 0, 0);
            if (line.kind == oeReading)
                timeline.AddReading(dt, {float(400 + day % 50)}, {tsYes}, {ortPEF}, 3);
            else
                timeline.AddEvent(dt, line.kind);
        }
}

class TBenchRecord : public ITimelineItemRecord
{
public:
    TBenchRecord() { FExposures.Editable().Add(std::make_unique<TWorkExposureContainer>("Bakery", true, 0)); }
    const TWorkExposureListReadOnly& ItemWorkExposures() const override { return FExposures.Locked(); }
    const TCustomTimelineListReadOnly& ItemCustomTimelines() const override { return FCustom.Locked(); }

private:
    TWorkExposureListContainer FExposures;
    TCustomTimelineListContainer FCustom;
};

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

void BM_TimelineAddOneByOne(benchmark::State& state)
{
    Timed(state, 1000, [](benchmark::State& s) {
        s.PauseTiming();
        auto container = std::make_unique<TSpirometryListContainer>();
        s.ResumeTiming();
        AddSixMonths(container->Editable());
        benchmark::DoNotOptimize(container->Count());
        s.PauseTiming();
        container.reset();
        s.ResumeTiming();
    });
}
BENCHMARK(BM_TimelineAddOneByOne)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TimelineAddInOneBracket(benchmark::State& state)
{
    Timed(state, 50, [](benchmark::State& s) {
        s.PauseTiming();
        auto container = std::make_unique<TSpirometryListContainer>();
        s.ResumeTiming();
        {
            TUpdateBracket<TVaskList> bracket(container->Editable());
            AddSixMonths(container->Editable());
        }
        benchmark::DoNotOptimize(container->Count());
        s.PauseTiming();
        container.reset();
        s.ResumeTiming();
    });
}
BENCHMARK(BM_TimelineAddInOneBracket)->Unit(benchmark::kMillisecond);

// Reading the record's "timeline" element, with no bracket around it.
void BM_TimelineReadXML(benchmark::State& state)
{
    TBenchRecord record;
    TSpirometryListContainer source;
    AddSixMonths(source.Editable());
    TXmlDocument document;
    source.Locked().AddNodes(document.CreateRoot(u"record"), record);
    const TXmlNode node = document.Root().FindNode(u"timeline");
    Timed(state, 1000, [&](benchmark::State& s) {
        s.PauseTiming();
        auto container = std::make_unique<TSpirometryListContainer>();
        s.ResumeTiming();
        container->Editable().ReadTimelineXML(node, record, nullptr);
        benchmark::DoNotOptimize(container->Count());
        s.PauseTiming();
        container.reset();
        s.ResumeTiming();
    });
}
BENCHMARK(BM_TimelineReadXML)->Unit(benchmark::kMillisecond)->Iterations(3);

// One edit of a reading: re-sort, adjust the markers, notify.
void BM_TimelineSetValue(benchmark::State& state)
{
    TSpirometryListContainer container;
    AddSixMonths(container.Editable());
    TSpirometryReading& reading = container.Editable().getReading(container.Count() / 2 + 1);
    float value = 300;
    Timed(state, 2, [&](benchmark::State&) {
        value = value == 300 ? 301 : 300;
        reading.setValue(ortPEF, value);
    });
}
BENCHMARK(BM_TimelineSetValue)->Unit(benchmark::kMicrosecond);
} // namespace
