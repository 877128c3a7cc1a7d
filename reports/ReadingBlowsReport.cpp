/*
 * Lays out the blows of a reading as graphs followed by a table of values, and draws the result on
 * screen pages. addBlows fills the document and keeps the graphs in two lists, and Draw then
 * measures and draws what has been gathered. addBlows appends without clearing, so clearReport has
 * to be called before a different reading is to replace the last one.
 */
#include "reports/ReadingBlowsReport.h"

#include "foundation/core/NumberFormatting.h"
#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/report/ReportTableCellFactories.h"
#include "foundation/report/ReportTableFormer.h"
#include "record/ReadingTypes.h"
#include "record/SpirometryReading.h"

namespace {

constexpr int DefaultPageSize = 500;

std::unique_ptr<TVaskReportTableFormerCell> TextCell(const QString& text)
{
    return CreateTextTableCell(text, -1, 1, 1, false, false, nullptr, {});
}

} // namespace

TReadingBlowsReport::TReadingBlowsReport(const QPaintDevice& RefDC, int32_t GraphH, int32_t GraphW)
    : FRefDC(RefDC)
    , FGraphH(GraphH)
    , FGraphW(GraphW)
{ }

TReadingBlowsReport::~TReadingBlowsReport()
{
    clearReport();
}

void TReadingBlowsReport::clearReport()
{
    // The document was given the graphs' metafiles, so it is emptied before the graphs themselves
    // are dropped.
    FDrawer.reset();
    FDocument.Clear();
    fvgraphs.Clear();
    vtgraphs.Clear();
}

void TReadingBlowsReport::addBlows(const TSpirometryReadingReadOnly& reading)
{
    const TSpirometryBlowListReadOnly& blows = reading.Blows();
    if (blows.Count() == 0)
        return;
    // Set again on each call, because AddBlowsTable ends the previous one with wider spacing for
    // its table.
    AddSetSpacings(FDocument, {}, {});
    if (blows.AnyFVLoopAvailable()) {
        auto drawer = std::make_unique<TGraphFlowVolumeLoops>();
        drawer->setVariables(&blows, FGraphW, FGraphH);
        auto graph = std::make_unique<TMetafileFlowVolumeLoops>(std::move(drawer));
        graph->DrawGraph(FRefDC);
        AddMetafile(FDocument, *graph->Metafile(), crpBelow, {}, true, true);
        // Released to the list so that the graph, whose metafile was just handed to the document,
        // outlives this call.
        fvgraphs.Add(graph.release());
    }
    if (blows.AnyVTGraphAvailable()) {
        auto drawer = std::make_unique<TGraphVolumeTimes>();
        drawer->setVariables(&blows, FGraphW, FGraphH);
        auto graph = std::make_unique<TMetafileVolumeTimes>(std::move(drawer));
        graph->DrawGraph(FRefDC);
        AddMetafile(FDocument, *graph->Metafile(), crpBelow, {}, true, true);
        vtgraphs.Add(graph.release());
    }
    AddBlowsTable(reading);
}

// Cells are pushed row by row: a label, then one cell per blow. With 3 blows each row has 4 cells,
// and the total must match the rows and columns given to setValues.
void TReadingBlowsReport::AddBlowsTable(const TSpirometryReadingReadOnly& reading)
{
    const TSpirometryBlowListReadOnly& blows = reading.Blows();
    const int columns = blows.Count() + 1;
    TVaskReportTableFormerCells cells;
    cells.push_back(TextCell(QStringLiteral("Reading")));
    for (int b = 0; b < blows.Count(); ++b)
        cells.push_back(TextCell(Format(QStringLiteral("%d"), {b + 1})));
    // The cast needs the reading types to be numbered from 0 without gaps.
    for (int t = 0; t < EnumCount<KDFReadingType>; ++t) {
        const auto type = static_cast<KDFReadingType>(t);
        cells.push_back(TextCell(ReadingTypeName(type)));
        for (int b = 0; b < blows.Count(); ++b)
            cells.push_back(TextCell(Format(ReadingTypeFormat(type), {blows.getReadOnly(b).getValue(type)})));
    }
    TVaskReportTableFormer former;
    former.setValues(1 + EnumCount<KDFReadingType>, columns, std::move(cells));
    AddSetSpacings(FDocument, {.left = 20, .right = 20, .above = 2, .below = 2}, {});
    AddTable(QStringLiteral("Blows"), FDocument, crpBelow, {}, former);
}

void TReadingBlowsReport::Draw(int formPixelsPerInch)
{
    // Frees the old drawer before the new one is constructed; assignment alone would have both
    // exist for a moment.
    FDrawer.reset();
    FDrawer = std::make_unique<TVaskReportScreenDrawer>(
        FRefDC, DefaultPageSize, DefaultPageSize, formPixelsPerInch);
    FDrawer->MeasureDocument(FDocument, FStyle);
    FDrawer->DrawDocument(FDocument, FStyle);
}
