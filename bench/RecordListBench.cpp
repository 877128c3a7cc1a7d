#include "BenchWidgets.h"
#include "ClinicFile.h"

#include "session/ProgramOptions.h"
#include "windows/server/InternetRecordList.h"

#include <benchmark/benchmark.h>

// The record list of "Open file(s)" over the clinic's personal-details file
// of 5,000 records: listing every record, sorted, within 500 ms; one
// keystroke of the incremental search over the 5,000 rows within 50 ms.

namespace {

struct TListedClinic
{
    TListedClinic() { ProgramOptions().SetInternetPersonalDetailsFilename(Clinic().FileName); }
    TScopedProgramOptions Options;
};

TListedClinic& ListedClinic()
{
    static TListedClinic clinic;
    return clinic;
}

void BM_RecordListAllSorted(benchmark::State& state)
{
    ListedClinic();
    TfrInternetRecordList frame;
    Timed(state, 500, [&](benchmark::State& timed) {
        if (!frame.listRecords(nullptr) || frame.Count() != ClinicRecords)
            timed.SkipWithError("the clinic's records were not listed");
    });
}
BENCHMARK(BM_RecordListAllSorted)->Unit(benchmark::kMillisecond);

void BM_RecordListSearchKeystroke(benchmark::State& state)
{
    ListedClinic();
    TfrInternetRecordList frame;
    frame.listRecords(nullptr);
    // Matches only near the end of the list: every keystroke looks at nearly every row.
    for (const QChar c : QStringLiteral("Smith-199"))
        frame.IncrementalSearchKey(0, {}, QString(c));
    bool typing = true;
    Timed(state, 50, [&](benchmark::State&) {
        if (typing)
            frame.IncrementalSearchKey(0, {}, QStringLiteral("9"));
        else
            frame.IncrementalSearchKey(Qt::Key_Backspace, {}, QString());
        typing = !typing;
    });
}
BENCHMARK(BM_RecordListSearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
