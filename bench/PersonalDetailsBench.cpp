#include "BenchSupport.h"

#include "foundation/core/DateTime.h"
#include "foundation/core/ProgramInformation.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PersonalDetailsFiles.h"
#include "server/PersonalDetailsXml.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

// The personal-details file of a busy clinic: 5,000 records of 2,000 patients. Loading it with every hash
// check and the join of records to patients, and merging one identity with the atomic save, each within
// 300 ms.

namespace {

constexpr int Records = 5000;
constexpr int Patients = 2000;

struct TClinicFile
{
    TClinicFile()
    {
        TInternetPersonalDetailsList list;
        for (int i = 1; i <= Records; ++i) {
            auto* details = new TInternetPersonalDetails();
            details->InternetRecordId = i;
            details->InternetPatientId = 1 + i % Patients;
            details->PatientId = QStringLiteral("H%1").arg(details->InternetPatientId);
            details->FirstName = QStringLiteral("Zo\u00EB");
            details->FamilyName = QStringLiteral("Smith-%1").arg(details->InternetPatientId);
            details->workplace = QStringLiteral("Bakery %1").arg(i % 97);
            details->DOB = EncodeDate(1960, 1, 1) + i % 9000;
            details->StartDate = EncodeDate(2019, 1, 1) + i % 700;
            details->EndDate = details->StartDate + 28;
            details->RecordHeight = i % 3 == 0 ? 0.0F : 1.7F;
            list.Add(details);
        }
        SavePersonalDetailsListToFile(list, FileName, nullptr, QString(), QString(), QString(), QString());
    }

    QTemporaryDir Folder;
    TScopedProgramInformation Settings{Folder.filePath(QStringLiteral("settings.ini"))};
    const QString FileName = Folder.filePath(QStringLiteral("clinic.kpd"));
};

TClinicFile& Clinic()
{
    static TClinicFile clinic;
    return clinic;
}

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
