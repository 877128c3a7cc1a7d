#include "BenchSupport.h"

#include "foundation/core/DateTime.h"
#include "foundation/core/UpdateBracket.h"
#include "record/CustomTimeline.h"
#include "record/SpirometryList.h"
#include "record/SpirometryReading.h"
#include "record/WorkExposure.h"

#include <benchmark/benchmark.h>

#include <memory>

// A timeline of six months, about 2,200 items: each day a wake-up, start and
// end of work, going to bed and eight readings. Each benchmark fails (an
// error in the output, which ctest looks for) only when its mean time is
// more than five times its target.

namespace {
// Adds the record's items in time order, as a reader does.
void AddSixMonths(TSpirometryList& timeline)
{
    ForEachSixMonthItem([&](TDateTime dt, TarvoEventType kind, int day) {
        if (kind == oeReading)
            timeline.AddReading(dt, {float(400 + day % 50)}, {tsYes}, {ortPEF}, 3);
        else
            timeline.AddEvent(dt, kind);
    });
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
