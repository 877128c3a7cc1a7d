/*
 * Turns a patient's analysed days into serial plot graphs and lays them out in a report document,
 * on screen or for a printer. Each UpdateReport frees the old report, makes a new drawer and then
 * calls BuildGraphs. BuildGraphs cuts the days into runs and asks the derived class which graph
 * drawer to use and how each graph enters the document.
 */
#include "reports/SerialPlotReport.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/CheckedInt.h"
#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportPageSetup.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "graphs/PixelsPerCentimetre.h"
#include "reports/ReportFooter.h"

#include <algorithm>

namespace {

constexpr int DefaultPageSize = 500;
// Hundredths of a centimetre: one centimetre between the graphs.
constexpr int GraphGap = 100;

} // namespace

TSerialPlotReport::~TSerialPlotReport() = default;

// FreeDrawer is pure virtual in this class, so the base destructor cannot run this; each derived
// destructor calls it while its own part still exists.
void TSerialPlotReport::FreeReport()
{
    FreeDrawer();
    FGraphs.Clear();
    FDocument.Clear();
}

void TSerialPlotReport::BuildGraphs(const QPaintDevice& RefDC, const TSpirometryRecordReadOnly& Patient,
    bool UseGraphHeight, int32_t GraphHeight, int32_t DaysPerGraph, float CMsPerReadingInterval,
    float CMsPerDay, const TCalculateTarvo2bScore& Data)
{
    // At least 1, or the loop below would never move on.
    const int32_t daysPerGraph = std::max(1, DaysPerGraph);
    // Index of the last day that both counts cover; with no days it is -1 and no graph is made.
    const int32_t lastDay = std::min(Data.PseudoDays().Count(), Data.DayCount()) - 1;
    // With 10 days and 4 per graph the runs are 0 to 3, 4 to 7 and 8 to 9.
    for (int32_t first = 0; first <= lastDay; first = CheckedAdd(first, daysPerGraph)) {
        const int32_t last = std::min(CheckedAdd(first, daysPerGraph - 1), lastDay);
        auto graph = std::make_unique<TMetafileGraphSerialPlot>(CreateGraphDrawer());
        // The graph is given the distance to its last day, not a number of days: 3 for days 0 to
        // 3, and 0 for a single day.
        graph->DrawGraph(RefDC, Patient, Data, first, last - first, CMsPerDay, CMsPerReadingInterval,
            GraphHeight, UseGraphHeight);
        FGraphs.Add(graph.release());
    }
    AddSetSpacings(FDocument, {.above = GraphGap}, {});
    for (int i = 0; i < FGraphs.Count(); ++i)
        AddGraph(i);
}

TSerialPlotScreen::TSerialPlotScreen() = default;

TSerialPlotScreen::~TSerialPlotScreen()
{
    FreeReport();
}

void TSerialPlotScreen::UpdateReport(const QPaintDevice& RefCanvas, int FormPixelsPerInch,
    int32_t DaysPerGraph, float CMsPerReadingInterval, float CMsPerDay, const TCalculateTarvo2bScore& Data,
    const TSpirometryRecordReadOnly& Patient)
{
    FreeReport();
    FDrawer = std::make_unique<TVaskReportScreenDrawer>(
        RefCanvas, DefaultPageSize, DefaultPageSize, FormPixelsPerInch);
    BuildGraphs(RefCanvas, Patient, false, 0, DaysPerGraph, CMsPerReadingInterval, CMsPerDay, Data);
}

void TSerialPlotScreen::Draw()
{
    if (!FDrawer)
        return;
    FDrawer->MeasureDocument(FDocument, FStyle);
    FDrawer->DrawDocument(FDocument, FStyle);
}

void TSerialPlotScreen::AddGraph(int Index)
{
    AddMetafile(FDocument, *FGraphs.getByIndex(Index)->Metafile(), crpBelow, {}, true, true);
}

std::unique_ptr<TGraphSerialPlot> TSerialPlotScreen::CreateGraphDrawer() const
{
    return std::make_unique<TGraphSerialPlot>();
}

void TSerialPlotScreen::FreeDrawer()
{
    FDrawer.reset();
}

TSerialPlotPrinter::TSerialPlotPrinter() = default;

TSerialPlotPrinter::~TSerialPlotPrinter()
{
    FreeReport();
}

void TSerialPlotPrinter::UpdateReport(TVaskReportPaper& PageSetup, bool UsePageScaling,
    int32_t GraphsPerPageHeight, int32_t DaysPerPageWidth, int32_t DaysPerGraph, float CMsPerReadingInterval,
    float CMsPerDay, const TCalculateTarvo2bScore& Data, const TSpirometryRecordReadOnly& Patient)
{
    FreeReport();
    FTarget = PageSetup.NewTarget();
    FDrawer = std::make_unique<TVaskReportPrinterDrawer>(*FTarget);
    // The footer goes in before the drawable page size is asked for, as that call is given this
    // document.
    AddReportFooter(FDocument.Footer(), Patient);
    FUsePageScaling = UsePageScaling;
    // AddGraph reads this field and FUsePageScaling from within BuildGraphs, so both are set
    // before it. The minimum of 1 also keeps the division and the remainder away from zero.
    FGraphsPerPage = std::max(1, GraphsPerPageHeight);
    int32_t graphHeight = 0;
    int32_t daysPerGraph = DaysPerGraph;
    float cmsPerDay = CMsPerDay;
    if (UsePageScaling) {
        const int32_t daysPerPage = std::max(1, DaysPerPageWidth);
        const QSize page = FDrawer->getDrawablePageSize(FDocument, FStyle, PageSetup.Setup);
        // One day's width is left for the value axis.
        const int32_t dayWidth = page.width() / CheckedAdd(daysPerPage, 1);
        // With 7 days on a page 4000 pixels wide, a day gets 4000 / 8 = 500 pixels, which is
        // turned into centimetres here.
        cmsPerDay = static_cast<float>(dayWidth / PixelsPerCentimetre(FTarget->resolutionX()));
        daysPerGraph = daysPerPage;
        // Gaps lie between graphs, so 3 graphs need 2. At 300 dots per inch that is 236 pixels,
        // and a page 3236 high leaves 1000 for each graph.
        const int32_t gaps =
            CheckedInt32(Round((FGraphsPerPage - 1) * PixelsPerCentimetre(FTarget->resolutionY())));
        graphHeight = (page.height() - gaps) / FGraphsPerPage;
    }
    BuildGraphs(FDrawer->getReferenceDC(), Patient, UsePageScaling, graphHeight, daysPerGraph,
        CMsPerReadingInterval, cmsPerDay, Data);
}

void TSerialPlotPrinter::AddGraph(int Index)
{
    TVaskReportChangePositionTypes modifiers;
    // With 3 graphs per page, graphs 3 and 6 start new pages; graph 0 already stands at the start.
    if (FUsePageScaling && Index > 0 && Index % FGraphsPerPage == 0)
        modifiers = {crpPageDown};
    AddMetafile(FDocument, *FGraphs.getByIndex(Index)->Metafile(), crpBelow, modifiers, true, true);
}

std::unique_ptr<TGraphSerialPlot> TSerialPlotPrinter::CreateGraphDrawer() const
{
    return std::make_unique<TGraphSerialPlotBlackWhite>();
}

void TSerialPlotPrinter::FreeDrawer()
{
    // The drawer was made on the target, so it goes first.
    FDrawer.reset();
    FTarget.reset();
}
