#include "BenchSupport.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "epr/EmfPictureFile.h"
#include "foundation/report/ReferenceDevice.h"
#include "foundation/report/ReportPicture.h"
#include "record/CustomTimeline.h"
#include "record/SpirometryRecord.h"
#include "reports/TarvoScreenReportGenerator.h"

#include <QApplication>
#include <QTemporaryDir>

#include <vector>

// The writing of records to the EPR.

namespace {

// The screen report puts push buttons on its pages and measures text: an
// offscreen application, once.
void EnsureGuiApplication()
{
    static int argc = 1;
    static char name[] = "bench_epr_write";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
}

// A generated six-month record, its analysis and its screen report at 96
// pixels per inch, as the EPR writes them.
struct TSixMonthReport
{
    TSixMonthReport()
    {
        EnsureGuiApplication();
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

} // namespace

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
