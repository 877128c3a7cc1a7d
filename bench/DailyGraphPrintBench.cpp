#include "BenchSupport.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/report/ReportPageSetup.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/widgets/ReportPrinterTarget.h"
#include "record/CustomTimeline.h"
#include "record/SpirometryRecord.h"
#include "reports/MaxMinMeanReport.h"
#include "reports/SolarData.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <limits>
#include <memory>
#include <string>

// The daily graph of a six-month and of a five-year record printed to PDF as
// the daily graph window prints it: the graph drawn for the printer, laid out
// on A4 portrait pages at 600 dpi with half-inch margins, then printed. A
// long graph prints across many pages, each holding its own part of it: the
// target is that the five-year record's time and bytes per page stay within
// 1.5 times the six-month record's. The time is the printing thread's
// processor time, which the load of a shared machine disturbs least; the
// benchmark reports an error when the bytes per page pass the target, or
// the time per page twice that. Each record is printed three times; the
// fastest counts.

namespace {

// The processor time of the calling thread, in milliseconds.
double ThreadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

constexpr int FiveYearDays = 5 * 365 + 1;

struct TPrinted
{
    double Ms = std::numeric_limits<double>::max();
    int Pages = 0;
    qint64 Bytes = 0;
};

TPrinted PrintDailyGraph(int days, const QString& fileName)
{
    TSpirometryRecordContainer record;
    FillSixMonthReportRecord<TCustomTimelineContainer>(record.Editable(), days);
    const TSpirometryRecordReadOnly& patient = record.Locked();
    TCalculateTarvo2bScore analysis;
    analysis.Interpreter().setInterpretation(patient.Demographic().Interpretation(), patient);
    analysis.Calculate(patient, nullptr);
    const std::unique_ptr<TCalculateTarvo2bScore> solar = CalculateSolarData(
        patient, analysis.Interpreter().InterpretationReadOnly().ExcludeReadings(), nullptr);
    const TVaskReportPageSetup margins{500, 500, 500, 500, pmInches};

    TPrinted printed;
    for (int run = 0; run < 3; ++run) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        TVaskReportPrinterTarget target(printer);
        const double start = ThreadMs();
        {
            TMaxMinMeanReport report(target);
            report.UpdateReport(patient, analysis, nullptr, false, solar.get());
            report.Drawer().DrawDocument(report.Document(), report.Style(), margins);
            report.Drawer().Print(false, 1, -1, 1, true, false);
            printed.Pages = report.Drawer().SequentialPageCount();
        }
        printed.Ms = std::min(printed.Ms, ThreadMs() - start);
        printed.Bytes = QFileInfo(fileName).size();
    }
    return printed;
}

void BM_DailyGraphPdfPerPage(benchmark::State& state)
{
    constexpr double Target = 1.5;
    const QTemporaryDir folder;
    TPrinted sixMonths;
    TPrinted fiveYears;
    for (auto _ : state) {
        sixMonths = PrintDailyGraph(SixMonthDays, folder.filePath(QStringLiteral("six-months.pdf")));
        fiveYears = PrintDailyGraph(FiveYearDays, folder.filePath(QStringLiteral("five-years.pdf")));
    }
    if (sixMonths.Pages == 0 || fiveYears.Pages == 0 || sixMonths.Bytes == 0 || fiveYears.Bytes == 0) {
        state.SkipWithError("no PDF was written");
        return;
    }
    const auto perPage = [](const TPrinted& printed, double value) { return value / printed.Pages; };
    const double msRatio = perPage(fiveYears, fiveYears.Ms) / perPage(sixMonths, sixMonths.Ms);
    const double bytesRatio =
        perPage(fiveYears, double(fiveYears.Bytes)) / perPage(sixMonths, double(sixMonths.Bytes));
    state.counters["pages_6m"] = sixMonths.Pages;
    state.counters["pages_5y"] = fiveYears.Pages;
    state.counters["ms_page_6m"] = perPage(sixMonths, sixMonths.Ms);
    state.counters["ms_page_5y"] = perPage(fiveYears, fiveYears.Ms);
    state.counters["kB_page_6m"] = perPage(sixMonths, double(sixMonths.Bytes)) / 1000;
    state.counters["kB_page_5y"] = perPage(fiveYears, double(fiveYears.Bytes)) / 1000;
    state.counters["ms_ratio"] = msRatio;
    state.counters["bytes_ratio"] = bytesRatio;
    state.counters["target_ratio"] = Target;
    // An error hides the counters: its message carries the figures.
    const auto figures = [&](const TPrinted& printed) {
        return std::to_string(perPage(printed, printed.Ms)) + " ms and "
            + std::to_string(perPage(printed, double(printed.Bytes)) / 1000) + " kB a page over "
            + std::to_string(printed.Pages) + " pages";
    };
    if (bytesRatio > Target || msRatio > 2 * Target)
        state.SkipWithError(
            ("per page the five-year record takes " + std::to_string(msRatio) + " times the time and "
                + std::to_string(bytesRatio) + " times the bytes of the six-month record ("
                + figures(fiveYears) + " against " + figures(sixMonths) + ")")
                .c_str());
}
BENCHMARK(BM_DailyGraphPdfPerPage)
    ->Name("DailyGraphPdfPerPage")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
