#include "BenchSupport.h"
#include "ClinicFile.h"

#include "server/PersonalDetailsXml.h"

#include <benchmark/benchmark.h>

#include <memory>

// The personal-details file of a busy clinic: 5,000 records of 2,000 patients. Loading it with every hash
// check and the join of records to patients, and merging one identity with the atomic save, each within
// 300 ms.

namespace {

constexpr int Records = ClinicRecords;

void BM_PersonalDetailsLoadAndJoin(benchmark::State& state)
{
    const QString fileName = Clinic().FileName;
    Timed(state, 300, [&](benchmark::State&) {
        const auto document = OpenPersonalDetailsXml(fileName, nullptr);
        const auto list = ReadPersonalDetailsRecords(*document, nullptr);
        if (!list || list->Count() != Records || !list->getByIndex(Records - 1)->PatientHashCheck())
            state.SkipWithError("the clinic's file did not read whole");
    });
}
BENCHMARK(BM_PersonalDetailsLoadAndJoin)->Unit(benchmark::kMillisecond);

void BM_PersonalDetailsMergeAndSave(benchmark::State& state)
{
    const QString fileName = Clinic().FileName;
    TInternetPersonalDetails details;
    details.InternetRecordId = Records + 1;
    details.InternetPatientId = 17;
    details.FirstName = QStringLiteral("\u0141ucja");
    details.RecordHeight = 1.65F;
    Timed(state, 300, [&](benchmark::State&) {
        if (!SavePersonalDetailsToFile(details, fileName, nullptr, QString(), QString()))
            state.SkipWithError("the merge failed");
    });
}
BENCHMARK(BM_PersonalDetailsMergeAndSave)->Unit(benchmark::kMillisecond);

} // namespace
