#include "BenchSupport.h"

#include "analysis/AverageWorkplace.h"
#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/report/ReferenceDevice.h"
#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportPageSetup.h"
#include "foundation/report/ReportPrintTarget.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/report/widgets/ReportWinControls.h"
#include "foundation/ui/VaskPanel.h"
#include "graphs/MaxMinMeanGraphToMetaFile.h"
#include "record/CustomTimeline.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"
#include "reports/ReportFooter.h"
#include "reports/SerialPlotReport.h"
#include "reports/TarvoReportGenerator.h"
#include "reports/TarvoScreenReportGenerator.h"
#include "server/AuditCentreFigures.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/TolvanUserReport.h"
#include "windows/reports/MaxMinMeanGraphWindow.h"

#include <QImage>
#include <QScrollBar>

#include <pugixml.hpp>

#include <memory>
#include <vector>

// The printed footer of a six-month record: the summary walks the timeline's
// first and last items and the header. Target 10 ms.
static void BM_SixMonthRecordFooter(benchmark::State& state)
{
    TSpirometryRecordContainer record;
    FillSixMonthReportRecord<TCustomTimelineContainer>(record.Editable());
    Timed(state, 10.0, [&](benchmark::State&) {
        TVaskReportDocument document;
        AddReportFooter(document.Footer(), record.Locked());
        benchmark::DoNotOptimize(document.Footer().Count());
    });
    state.counters["items"] = record.Locked().Timeline().Count();
}
BENCHMARK(BM_SixMonthRecordFooter)->Unit(benchmark::kMillisecond);

// The daily graph of a six-month record as a picture: the drawer takes its
// inputs (recalculating the analysis with the excluded range kept in, as
// the record has an exclusion comment), measures and draws. Target 30 ms at
// each resolution.
static void BM_DailyGraph(benchmark::State& state)
{
    TSpirometryRecordContainer record;
    FillSixMonthReportRecord<TCustomTimelineContainer>(record.Editable());
    const TSpirometryRecordReadOnly& patient = record.Locked();
    TCalculateTarvo2bScore analysis;
    analysis.Interpreter().setInterpretation(patient.Demographic().Interpretation(), patient);
    analysis.Calculate(patient, nullptr);
    TCalculateTarvo2bScore solar;
    solar.Interpreter().setInterpretation(patient.Demographic().SolarInterpretation(), patient);
    solar.Calculate(patient, nullptr);
    const int dpi = static_cast<int>(state.range(0));
    const ReferenceDevice device(dpi, dpi, 5000, 5000);
    Timed(state, 30.0, [&](benchmark::State&) {
        TDrawMaxMinMeanGraphToMetaFile graph(device, nullptr, nullptr, false, &solar, analysis, patient);
        benchmark::DoNotOptimize(graph.DrawGraph());
    });
    state.counters["days"] = analysis.DayCount();
}
BENCHMARK(BM_DailyGraph)->Name("DailyGraph")->Arg(96)->Arg(600)->Unit(benchmark::kMillisecond);

// The serial plot window's screen report of a six-month record at 7 days a
// graph (about 26 pictures, 1 cm a reading interval, 3 cm a day): every graph
// measured and drawn, then the document laid out and drawn on screen pages.
// Target 200 ms.
static void BM_SerialPlot(benchmark::State& state)
{
    TSpirometryRecordContainer record;
    FillSixMonthReportRecord<TCustomTimelineContainer>(record.Editable());
    const TSpirometryRecordReadOnly& patient = record.Locked();
    TInterpretationContainer calendarDays;
    calendarDays.Editable().Copy(patient.Demographic().SolarInterpretation());
    calendarDays.Editable().SetExcludeReadings(true);
    TCalculateTarvo2bScore analysis;
    analysis.Interpreter().setInterpretation(calendarDays.Locked(), patient);
    analysis.Calculate(patient, nullptr);
    const ReferenceDevice screen(96, 96, 5000, 5000);
    TSerialPlotScreen report;
    Timed(state, 200.0, [&](benchmark::State&) {
        report.UpdateReport(screen, 96, 7, 1, 3, analysis, patient);
        report.Draw();
        benchmark::DoNotOptimize(report.Drawer());
    });
    state.counters["graphs"] = report.Graphs().Count();
}
BENCHMARK(BM_SerialPlot)->Name("SerialPlot")->Unit(benchmark::kMillisecond);

// A print target that lays out on A4 at 600 dpi and prints nothing.
class TNoPrinting : public TVaskReportPrintTarget
{
public:
    int resolutionX() const override { return 600; }
    int resolutionY() const override { return 600; }
    QSize fullPageSize() const override
    {
        return FOrientation == QPageLayout::Portrait ? QSize(4960, 7016) : QSize(7016, 4960);
    }
    QPoint physicalOffset() const override { return {}; }
    QPageLayout::Orientation orientation() const override { return FOrientation; }
    void setOrientation(QPageLayout::Orientation orientation) override { FOrientation = orientation; }
    bool isPrinting() const override { return false; }
    void abort() override { }
    void setCopyCount(int) override { }
    std::optional<bool> collateCopies() const override { return std::nullopt; }
    bool canChangeOrientationInJob() const override { return true; }
    QString jobTitle() const override { return {}; }
    void beginJob(QPageLayout::Orientation, const QString&) override { }
    bool newPage(QPageLayout::Orientation) override { return true; }
    void drawPage(QPoint, const QPicture&) override { }
    void endJob() override { }

private:
    QPageLayout::Orientation FOrientation = QPageLayout::Portrait;
};

// The patient report of a six-month record with two exposures for paper:
// the calendar-day analysis, every graph (the per-exposure ones included),
// the work-exposures table's analyses, then the layout with the printer
// drawer. Target 300 ms.
static void BM_PatientReport(benchmark::State& state)
{
    TSpirometryRecordContainer record;
    FillSixMonthReportRecord<TCustomTimelineContainer>(record.Editable());
    const TSpirometryRecordReadOnly& patient = record.Locked();
    TCalculateTarvo2bScore analysis;
    analysis.Interpreter().setInterpretation(patient.Demographic().Interpretation(), patient);
    analysis.Calculate(patient, nullptr);
    TNoPrinting target;
    TVaskReportPrinterDrawer drawer(target);
    TTarvoReportGenerator generator;
    TVaskReportPageSetup margins;
    margins.MarginLeft = 500;
    margins.MarginTop = 500;
    margins.MarginRight = 500;
    margins.MarginBottom = 500;
    margins.Units = pmInches;
    Timed(state, 300.0, [&](benchmark::State&) {
        generator.BuildReport(record, analysis, false, drawer.getReferenceDC(), true);
        drawer.DrawDocument(generator.Document(), generator.Style(), margins);
    });
    state.counters["pages"] = drawer.SequentialPageCount();
}
BENCHMARK(BM_PatientReport)->Name("PatientReport")->Unit(benchmark::kMillisecond);

// The patient report of the same record on screen at 96 pixels per inch, as
// the report window builds it on every change of its record: the build with
// the page buttons, then measuring and drawing the screen pages. Target 300 ms.
static void BM_PatientReportScreen(benchmark::State& state)
{
    TSpirometryRecordContainer record;
    FillSixMonthReportRecord<TCustomTimelineContainer>(record.Editable());
    const TSpirometryRecordReadOnly& patient = record.Locked();
    TCalculateTarvo2bScore analysis;
    analysis.Interpreter().setInterpretation(patient.Demographic().Interpretation(), patient);
    analysis.Calculate(patient, nullptr);
    const ReferenceDevice screen(96, 96, 1920, 1080);
    const TVaskReportWinControls buttons;
    TTarvoScreenReportGenerator generator(nullptr, &buttons);
    Timed(state, 300.0, [&](benchmark::State&) {
        generator.UpdateReport(record, analysis, nullptr, 96, screen, false);
        generator.Draw();
    });
    state.counters["pages"] = generator.Drawer() ? generator.Drawer()->SequentialPageCount() : 0;
}
BENCHMARK(BM_PatientReportScreen)->Name("PatientReportScreen")->Unit(benchmark::kMillisecond);

// The average workplace of 20 six-month records on a linear meter (their
// predicted values 500 to 519): every record analysed with the recommended
// settings and pooled by calendar day. The window does this on every change
// of an open record. Target 1 s.
static void BM_AverageWorkplace(benchmark::State& state)
{
    constexpr int Workers = 20;
    std::vector<std::unique_ptr<TSpirometryRecordContainer>> records;
    for (int w = 0; w < Workers; ++w) {
        auto record = std::make_unique<TSpirometryRecordContainer>();
        TSpirometryRecord& editable = record->Editable();
        FillSixMonthReportRecord<TCustomTimelineContainer>(editable);
        editable.Demographic().SetMeterType(omMiniWrightLinear);
        editable.Demographic().setPredicteds(ortPEF, 500.0f + w);
        records.push_back(std::move(record));
    }
    TAverageWorkplace workplace;
    for (const std::unique_ptr<TSpirometryRecordContainer>& record : records)
        workplace.addRecord(*record);
    Timed(state, 1000.0, [&](benchmark::State&) { workplace.Analyse(nullptr); });
    state.counters["used"] = workplace.CountRecords();
    state.counters["days"] = workplace.Measure().Count();
    if (workplace.CountRecords() != Workers)
        state.SkipWithError("records left out of the average workplace");
}
BENCHMARK(BM_AverageWorkplace)->Name("AverageWorkplace")->Unit(benchmark::kMillisecond);

// One scroll step of the daily graph window on a six-month record: the
// graph laid out again from the scroll bar's day (the analysis with the
// excluded range kept in recalculated, as for every scroll step), then the
// panel painted into an image. Target 30 ms.
static void BM_DailyGraphScroll(benchmark::State& state)
{
    TSpirometryRecordContainer record;
    FillSixMonthReportRecord<TCustomTimelineContainer>(record.Editable());
    TMaxMinMeanGraph window(nullptr, &record);
    window.SetSupressWarnings(true);
    window.show();
    QImage image(window.GraphPanel->size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    Timed(state, 30.0, [&](benchmark::State&) {
        step = (step + 1) % std::max(window.GraphScrollBar->maximum(), 1);
        window.GraphScrollBar->setValue(step);
        if (image.size() != window.GraphPanel->size())
            image = QImage(window.GraphPanel->size(), QImage::Format_ARGB32_Premultiplied);
        window.GraphPanel->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    });
    state.counters["days"] = window.DaysSelectable();
}
BENCHMARK(BM_DailyGraphScroll)->Name("DailyGraphScroll")->Unit(benchmark::kMillisecond);

namespace {

// A server audit document of the usual shape: the record details merged
// into the first table and two further sections.
constexpr char AuditDocument[] = R"(<audit>
  <category name="Record Details">
    <datas>
      <data title="Records with a good quality score" datatype="count" numerator="310" denominator="420"/>
      <data title="Mean days per record" datatype="average" numerator="9100" denominator="420"/>
    </datas>
  </category>
  <category name="Work-up">
    <hints><hint>Figures for the new patients of the period.</hint></hints>
    <datas>
      <data title="Occupational history taken" datatype="count" numerator="120" denominator="150"/>
      <data title="FEV1 / FVC completed" datatype="count" numerator="98" denominator="150"/>
      <data title="Specific IgE taken" datatype="count" numerator="40" denominator="150" hint="At any visit."/>
    </datas>
  </category>
  <category name="Outcome">
    <datas>
      <data title="Employment advice given" datatype="count" numerator="77" denominator="150"/>
      <data title="Compensation advice given" datatype="count" numerator="61" denominator="150"/>
    </datas>
  </category>
</audit>)";

} // namespace

// The audit centre report of a clinic whose personal-details file lists
// 5,000 records of 1,500 patients over ten years, 400 workplaces among
// them: the period's records and new patients, the records per new patient,
// the common workplaces, and the document laid out on screen pages. The
// server round trip is left out. Target 200 ms.
static void BM_AuditCentreReport(benchmark::State& state)
{
    constexpr int Records = 5000;
    constexpr int Patients = 1500;
    TInternetPersonalDetailsList records;
    for (int r = 0; r < Records; ++r) {
        auto* entry = new TInternetPersonalDetails;
        entry->InternetRecordId = 100000 + r;
        // 419 and 1,500 have no common divisor: every patient has three or four records.
        entry->InternetPatientId = 1 + (r * 419) % Patients;
        entry->StartDate = EncodeDate(2016, 1, 1) + (r * 37) % 3650;
        entry->workplace = QStringLiteral("Workplace %1").arg(r % 400);
        records.Add(entry);
    }
    const TInternetPersonalDetailsList patients;
    pugi::xml_document audit;
    audit.load_string(AuditDocument);
    const QImage canvas(10, 10, QImage::Format_RGB32);
    const TAuditPeriod period{EncodeDate(2024, 1, 1), EncodeDate(2025, 1, 1)};
    TTolvanUserScreenReport report;
    int pages = 0;
    Timed(state, 200.0, [&](benchmark::State&) {
        const QList<int32_t> recordIds = PeriodRecordIds(records, period);
        const QList<int32_t> patientIds = NewPatientIds(records, period);
        const TAuditCentreInputs inputs{
            &audit, &recordIds, &patientIds, &records, &patients, period, QStringLiteral("patients.kpd")};
        report.UpdateReport(true, inputs, canvas, 96);
        report.Draw();
        pages = report.Drawer()->SequentialPageCount();
    });
    state.counters["records"] = Records;
    state.counters["patients"] = Patients;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_AuditCentreReport)->Name("AuditCentreReport")->Unit(benchmark::kMillisecond);
