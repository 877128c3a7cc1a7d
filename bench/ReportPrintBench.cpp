#include "BenchSupport.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/report/ReportPageSetup.h"
#include "foundation/report/ReportPicture.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/widgets/ReportPrinterTarget.h"
#include "record/CustomTimeline.h"
#include "record/SpirometryRecord.h"
#include "reports/TarvoReportGenerator.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// The patient report of a 220-day record with two exposures, laid out on A4
// at 600 dpi with half-inch margins, printed into a PDF file in a temporary
// folder through the printer path: each page with its header, footer and
// graphs. The reference, measured in the same run, is Qt's PDF engine
// writing the same pages from flat recordings of what each page shows; the
// target is twice the reference.

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// A PDF printer on a file and the program's target on it.
struct TPdfPrinter
{
    explicit TPdfPrinter(const QString& fileName)
        : Printer(QPrinter::HighResolution)
        , Target((setUp(Printer, fileName), Printer))
    { }

    static void setUp(QPrinter& printer, const QString& fileName)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        printer.setPageSize(QPageSize(QPageSize::A4));
    }

    QPrinter Printer;
    TVaskReportPrinterTarget Target;
};

// Each laid-out page played once into a picture of its own: the page as the
// PDF engine is given it, with nothing left for the program to do.
std::vector<std::unique_ptr<TVaskReportPicture>> FlatPages(const TVaskReportPrinterDrawer& drawer)
{
    std::vector<std::unique_ptr<TVaskReportPicture>> pages;
    for (int i = 0; i < drawer.SequentialPageCount(); ++i) {
        const TVaskReportPicture& page = *drawer.getPrinterSequentialPage(i)->Metafile();
        auto flat = std::make_unique<TVaskReportPicture>(
            page.logicalDpiX(), page.logicalDpiY(), page.pictureWidth(), page.pictureHeight());
        QPainter painter(flat.get());
        playPicture(painter, QPoint(0, 0), page);
        painter.end();
        pages.push_back(std::move(flat));
    }
    return pages;
}

// The mean of three writings of the flat pages into a PDF, in milliseconds.
double ReferenceMs(const std::vector<std::unique_ptr<TVaskReportPicture>>& pages,
    const TVaskReportPrinterDrawer& drawer, const QString& fileName)
{
    constexpr int Runs = 3;
    Clock::duration total{};
    for (int run = 0; run < Runs; ++run) {
        TPdfPrinter pdf(fileName);
        const Clock::time_point start = Clock::now();
        pdf.Target.beginJob(QPageLayout::Portrait, QStringLiteral("reference"));
        for (size_t i = 0; i < pages.size(); ++i) {
            const TVaskReportPrinterPage& page = *drawer.getPrinterSequentialPage(int(i));
            if (i > 0)
                pdf.Target.newPage(page.Orientation());
            pdf.Target.drawPage(QPoint(page.PageMarginLeft(), page.PageMarginTop()), *pages[i]);
        }
        pdf.Target.endJob();
        total += Clock::now() - start;
    }
    return Milliseconds(total) / Runs;
}

void BM_PatientReportPdf(benchmark::State& state)
{
    TSpirometryRecordContainer record;
    FillSixMonthReportRecord<TCustomTimelineContainer>(record.Editable(), LongRecordDays);
    const TSpirometryRecordReadOnly& patient = record.Locked();
    TCalculateTarvo2bScore analysis;
    analysis.Interpreter().setInterpretation(patient.Demographic().Interpretation(), patient);
    analysis.Calculate(patient, nullptr);
    const QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("report.pdf"));
    TPdfPrinter pdf(fileName);
    TVaskReportPrinterDrawer drawer(pdf.Target);
    TTarvoReportGenerator generator;
    TVaskReportPageSetup margins;
    margins.MarginLeft = 500;
    margins.MarginTop = 500;
    margins.MarginRight = 500;
    margins.MarginBottom = 500;
    margins.Units = pmInches;
    generator.BuildReport(record, analysis, false, drawer.getReferenceDC(), true);
    drawer.DrawDocument(generator.Document(), generator.Style(), margins);
    const double referenceMs =
        ReferenceMs(FlatPages(drawer), drawer, folder.filePath(QStringLiteral("reference.pdf")));
    Timed(state, 2 * referenceMs, [&](benchmark::State&) { drawer.Print(false, 1, -1, 1, true, false); });
    state.counters["pages"] = drawer.SequentialPageCount();
    state.counters["reference_ms"] = referenceMs;
    state.counters["per_page_x"] = state.counters["mean_ms"] / referenceMs;
    if (QFileInfo(fileName).size() == 0)
        state.SkipWithError("no PDF was written");
}
BENCHMARK(BM_PatientReportPdf)->Name("PatientReportPdf")->Unit(benchmark::kMillisecond);

} // namespace
