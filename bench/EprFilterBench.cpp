/*
 * Measures a filter of the record-opening form against a real database. TEprBench writes the
 * record files, inserts a matching row for each and points the program's settings and options at
 * the test databases; it is built once, on first use. Each timed pass lists the records by name
 * and then applies the filter, so the figure covers both steps. This program has its own main
 * because the fixture must be destroyed before the application.
 */
#include "BenchSupport.h"

#include "epr/EprDatabaseModule.h"
#include "epr/EprLinkServices.h"
#include "foundation/core/ProgramInformation.h"
#include "foundation/core/SecretStore.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryRecord.h"
#include "session/ProgramOptions.h"
#include "tests/support/EprDatabases.h"
#include "windows/epr/OpenEPRRecord.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

// The "# Readings" filter of "Open Record from EPR" over 20 six-month records
// listed from the EPR (PostgreSQL through ODBC, on a cluster of its own):
// reading and analysing each record file within 150 ms per record.

namespace {

constexpr int Records = 20;
// These numbers index both the tabs of pcSearch and the GoButtons array, so they must follow the
// form's page order.
constexpr int KXFListPage = 4;
constexpr int NumReadingsPage = 11;

// The members put the settings, secrets, module factory and options in place before the
// constructor body runs, and the body relies on them through ProgramInformation() and
// ProgramOptions().
struct TEprBench
{
    TEprBench()
    {
        const QString root = Folder.path() + QStringLiteral("/epr");
        for (int i = 0; i < Records; ++i) {
            const QString stub = QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0'));
            const QString relative = QStringLiteral("bench\\%1\\").arg(i, 2, 10, QLatin1Char('0'));
            Databases.Psql(QStringLiteral("peakflow"),
                QStringLiteral(
                    "INSERT INTO tblMain (pid, firstname, surname, relativepath, filename, plotted, "
                    "deleted) VALUES ('%1', 'Bench', 'Record', '%2', '%1', 1, 0)")
                    .arg(stub, relative));
            QDir().mkpath(root + QStringLiteral("/bench/") + relative.mid(6, 2));
            TSpirometryRecordContainer record;
            {
                // The bracket ends with this block, so the record is complete before it is named
                // and saved.
                TSpirometryRecord& edit = record.Editable();
                TUpdateBracket<TSpirometryRecord> bracket(edit);
                ForEachSixMonthItem([&](TDateTime dt, TarvoEventType kind, int day) {
                    if (kind == oeReading)
                        edit.AddReading(dt, {float(400 + day % 50)}, {ortPEF});
                    else
                        edit.AddEvent(dt, kind);
                });
            }
            record.Editable().SetFilename(root + QStringLiteral("/bench/") + relative.mid(6, 2)
                + QLatin1Char('/') + stub + QStringLiteral(".KXF"));
            record.Saveable().SaveToXMLNoOverwriteCheck();
            Stubs.append(stub);
        }
        // The root path must be in the database before fgetEPROptionsFromDatabase reads the
        // options below, and that call in turn needs the connection strings set first.
        Databases.Psql(QStringLiteral("peakflow"),
            QStringLiteral("UPDATE tblConfiguration SET varvalue = '%1' WHERE varname = 'rootpath'")
                .arg(root));
        ProgramInformation().SaveString(QString::fromLatin1(EPRSettingsPath),
            QString::fromLatin1(EPRLoginNameSetting), TEprTestDatabases::LoginName());
        ProgramOptions().SetUseEPR(true);
        ProgramOptions().SetEPRConnectionString(Databases.ConnectionString(QStringLiteral("peakflow")));
        ProgramOptions().SetDemographicConnectionString(
            Databases.ConnectionString(QStringLiteral("demographics")));
        ProgramOptions().fgetEPROptionsFromDatabase();
    }

    // The destructor body runs before the members go, so the module is freed while the databases
    // and the factory still exist.
    ~TEprBench() { FreeEprModule(); }

    QTemporaryDir Folder;
    TEprTestDatabases Databases;
    TScopedProgramInformation Settings{Folder.path() + QStringLiteral("/settings.ini")};
    TScopedSecretStore Secrets{{{QString::fromLatin1(EPRPasswordSecret), TEprTestDatabases::Password()}}};
    TScopedEprDataModuleFactory Factory{CreateEprDataModuleForCheck};
    TScopedProgramOptions Options;
    QStringList Stubs;
};

// Made on first use, freed by main while the application still stands.
std::unique_ptr<TEprBench>& BenchHolder()
{
    static std::unique_ptr<TEprBench> bench;
    return bench;
}

TEprBench& Bench()
{
    // Nothing is built if the benchmark is filtered out on the command line.
    if (!BenchHolder())
        BenchHolder() = std::make_unique<TEprBench>();
    return *BenchHolder();
}

void BM_EprNumberOfReadingsFilter(benchmark::State& state)
{
    TEprBench& bench = Bench();
    TFormLease<TfOpenEPRRecord> form;
    form->mkdflist->setPlainText(bench.Stubs.join(u' '));
    form->neNumReadings->setValue(1);
    Timed(state, 150.0 * Records, [&](benchmark::State& timed) {
        // Listing again on each pass gives the filter the full set of 20 to work on, whatever the
        // previous pass left.
        form->pcSearch->setCurrentIndex(KXFListPage);
        form->GoButtons[KXFListPage]->click();
        form->pcSearch->setCurrentIndex(NumReadingsPage);
        form->GoButtons[NumReadingsPage]->click();
        if (form->lvPatients->topLevelItemCount() != Records)
            timed.SkipWithError("the filter dropped a record that has readings on every day");
    });
    // Read after Timed, which supplies mean_ms; a mean of 3000 ms over 20 records gives 150.
    state.counters["ms_per_record"] = state.counters["mean_ms"] / Records;
}
BENCHMARK(BM_EprNumberOfReadingsFilter)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The application lives on main's stack, so the EPR module, the database
// drivers and the cluster go before it does.
int main(int argc, char** argv)
{
    // A platform already chosen in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Does nothing when the fixture was never built. Left to the static holder, destruction would
    // come after main had returned and the application was gone.
    BenchHolder().reset();
    return 0;
}
