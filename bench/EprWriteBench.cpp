#include "BenchSupport.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "epr/EmfPictureFile.h"
#include "epr/EprDatabaseModule.h"
#include "epr/EprNewValueDecider.h"
#include "epr/EprWriteQuestions.h"
#include "foundation/core/ProgramInformation.h"
#include "foundation/core/SecretStore.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/report/ReferenceDevice.h"
#include "foundation/report/ReportPicture.h"
#include "record/CustomTimeline.h"
#include "record/SpirometryRecord.h"
#include "reports/TarvoScreenReportGenerator.h"
#include "tests/support/EprDatabases.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// The writing of records to the EPR.

namespace {

// A generated six-month record, its analysis and its screen report at 96
// pixels per inch, as the EPR writes them.
struct TSixMonthReport
{
    TSixMonthReport()
    {
        FillSixMonthReportRecord<TCustomTimelineContainer>(record.Editable());
        const TSpirometryRecordReadOnly& patient = record.Locked();
        analysis.Interpreter().setInterpretation(patient.Demographic().Interpretation(), patient);
        analysis.Calculate(patient, nullptr);
        generator.UpdateReport(record, analysis, nullptr, 96, screen, false);
        generator.Draw();
    }

    std::vector<const TVaskReportPicture*> Pages() const
    {
        return {generator.MaxMinMeanMetafile(), generator.HourlyMetafile(),
            generator.HourlyFromWakeMetafile(), generator.ShiftTrendsMetafile(),
            generator.ConclusionsMetafile()};
    }

    TSpirometryRecordContainer record;
    TCalculateTarvo2bScore analysis;
    const ReferenceDevice screen{96, 96, 1920, 1080};
    TTarvoScreenReportGenerator generator;
};

constexpr int AddIterations = 3;

// Takes every value a lookup table lacks as a new value.
class TNewValuesAsNew : public IEprNewValueDecider
{
public:
    QString ConfirmValue(
        const QString& val, const QString&, const TEprLookupTable&, bool& quit, bool, bool& removed) override
    {
        quit = false;
        removed = false;
        return val;
    }
};

// Adding a generated six-month record as a historical record: the scores, the
// five report pages and the combined page as enhanced metafiles, the KXF and
// the rows in the EPR (PostgreSQL through ODBC, on a cluster of its own),
// within 3 s.
struct TEprAddBench
{
    TEprAddBench()
    {
        Root = Folder.path() + QStringLiteral("/epr");
        Databases.Psql(QStringLiteral("peakflow"),
            QStringLiteral("UPDATE tblConfiguration SET varvalue = '%1' WHERE varname = 'rootpath'")
                .arg(Root));
        ProgramInformation().SaveString(QString::fromLatin1(EPRSettingsPath),
            QString::fromLatin1(EPRLoginNameSetting), TEprTestDatabases::LoginName());
        ProgramInformation().SaveString(QString::fromLatin1(EPRSettingsPath),
            QString::fromLatin1(DemographicLoginNameSetting), TEprTestDatabases::LoginName());
        Module.SetEPRConnectionString(Databases.ConnectionString(QStringLiteral("peakflow")));
        Module.SetDemographicConnectionString(Databases.ConnectionString(QStringLiteral("demographics")));
        Module.OpenAllEPR();
        Module.OpenAllDemographic();
    }

    // A six-month record of a patient the hospital index knows, saved outside the EPR.
    std::unique_ptr<TSpirometryRecordContainer> SourceRecord(int number)
    {
        const QString pid = QStringLiteral("BN%1").arg(number, 4, 10, QLatin1Char('0'));
        Databases.Psql(QStringLiteral("peakflow"),
            QStringLiteral("INSERT INTO tblHospitalPatients VALUES ('%1', 'Bench', 'Patient')").arg(pid));
        auto record = std::make_unique<TSpirometryRecordContainer>();
        TSpirometryRecord& edit = record->Editable();
        {
            TUpdateBracket<TSpirometryRecord> bracket(edit);
            FillSixMonthReportRecord<TCustomTimelineContainer>(edit);
            edit.Demographic().SetID(pid);
            edit.Demographic().SetFirstName(QStringLiteral("Bench"));
            edit.Demographic().SetFamilyName(QStringLiteral("Patient"));
        }
        edit.SetFilename(Folder.path() + QStringLiteral("/R%1.kxf").arg(number));
        record->Saveable().SaveToXMLNoOverwriteCheck();
        return record;
    }

    QTemporaryDir Folder;
    QString Root;
    TEprTestDatabases Databases;
    TScopedProgramInformation Settings{Folder.path() + QStringLiteral("/settings.ini")};
    TScopedSecretStore Secrets{{{QString::fromLatin1(EPRPasswordSecret), TEprTestDatabases::Password()},
        {QString::fromLatin1(DemographicPasswordSecret), TEprTestDatabases::Password()}}};
    // Every value the lookup tables lack is taken as new; every feedback is confirmed.
    TScopedEprNewValueDecider NewValues{std::make_unique<TNewValuesAsNew>()};
    TScopedEprAddFeedbackQuestion Feedback{[](const QString&) { return true; }};
    TdmEPR Module;
};

// Made on first use, freed by main while the application still stands.
std::unique_ptr<TEprAddBench>& AddBenchHolder()
{
    static std::unique_ptr<TEprAddBench> bench;
    return bench;
}

TEprAddBench& AddBench()
{
    if (!AddBenchHolder())
        AddBenchHolder() = std::make_unique<TEprAddBench>();
    return *AddBenchHolder();
}

} // namespace

static void BM_EprAddHistoricalRecord(benchmark::State& state)
{
    TEprAddBench& bench = AddBench();
    std::vector<std::unique_ptr<TSpirometryRecordContainer>> records;
    for (int i = 0; i < AddIterations; ++i)
        records.push_back(bench.SourceRecord(i));
    int next = 0;
    Timed(state, 3000, [&](benchmark::State& timed) {
        if (!bench.Module.AddHistoricalRecordToDatabase(*records[next++]))
            timed.SkipWithError("the add was declined");
    });
}
BENCHMARK(BM_EprAddHistoricalRecord)
    ->Name("EprAddHistoricalRecord")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(AddIterations);

// The five page pictures of the report written as enhanced metafiles, the
// share of an add to the EPR that writes pictures. Target 300 ms.
static void BM_EmfReportPages(benchmark::State& state)
{
    const TSixMonthReport report;
    const std::vector<const TVaskReportPicture*> pages = report.Pages();
    const QTemporaryDir folder;
    for (const TVaskReportPicture* page : pages)
        if (page == nullptr) {
            state.SkipWithError("a page of the report is missing");
            return;
        }
    Timed(state, 300.0, [&](benchmark::State&) {
        int index = 0;
        for (const TVaskReportPicture* page : pages)
            SavePictureAsEmf(*page, folder.filePath(QStringLiteral("R12345page%1.emf").arg(++index)));
    });
    state.counters["pages"] = double(pages.size());
}
BENCHMARK(BM_EmfReportPages)->Name("EmfReportPages")->Unit(benchmark::kMillisecond);

// The screen report measures text: an offscreen application on main's stack, so that the EPR module, the
// database drivers and the cluster go before it does.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AddBenchHolder().reset();
    return 0;
}
