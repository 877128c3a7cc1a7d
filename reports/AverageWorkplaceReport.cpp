/*
 * Renders the graph of a workplace to a metafile and sets it as the picture of a report document,
 * for a screen device or a printer. Each UpdateReport stores what its drawer needs and then runs
 * the shared BuildDocument, which calls back through CreateDrawer, CreateGraph and
 * ReferenceDevice. The finished document stays in place until FreeReport or the next build.
 */
#include "reports/AverageWorkplaceReport.h"

#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportPageSetup.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/ReportScreenDrawer.h"

namespace {

constexpr int DefaultPageSize = 500;

} // namespace

TAverageWorkplaceReport::~TAverageWorkplaceReport() = default;

void TAverageWorkplaceReport::FreeReport()
{
    FDocument.Clear();
    FGraphDrawer.reset();
}

void TAverageWorkplaceReport::BuildDocument(const TAverageWorkplace& Workplace)
{
    FreeReport();
    // Has to come before ReferenceDevice is asked below: the printer report gets that device by
    // dereferencing the drawer made here.
    CreateDrawer();
    FGraphDrawer = std::make_unique<TMetafileGraphAverageWorkplace>(CreateGraph());
    FGraphDrawer->Drawer().setVariables(&Workplace);
    FGraphDrawer->DrawGraph(ReferenceDevice());
    AddSetSpacings(FDocument, {}, {});
    AddMetafile(FDocument, *FGraphDrawer->Metafile(), crpBelow, {}, true, true);
}

TAverageWorkplaceScreenReport::TAverageWorkplaceScreenReport() = default;

TAverageWorkplaceScreenReport::~TAverageWorkplaceScreenReport()
{
    // Empties the document and graph while FDrawer still exists; left to the base class, they
    // would go only after the members of this class.
    FreeReport();
}

void TAverageWorkplaceScreenReport::UpdateReport(
    const QPaintDevice& RefCanvas, int FormPixelsPerInch, const TAverageWorkplace& Workplace)
{
    FreeReport();
    FRefCanvas = &RefCanvas;
    FFormPixelsPerInch = FormPixelsPerInch;
    BuildDocument(Workplace);
}

void TAverageWorkplaceScreenReport::Draw()
{
    if (!FDrawer)
        return;
    // Both passes take the style as it stands now, so a change made through Style() reaches the
    // next Draw without a rebuild.
    FDrawer->MeasureDocument(Document(), Style());
    FDrawer->DrawDocument(Document(), Style());
}

std::unique_ptr<TAverageWorkplaceGraph> TAverageWorkplaceScreenReport::CreateGraph() const
{
    return std::make_unique<TAverageWorkplaceGraph>();
}

void TAverageWorkplaceScreenReport::CreateDrawer()
{
    FDrawer = std::make_unique<TVaskReportScreenDrawer>(
        *FRefCanvas, DefaultPageSize, DefaultPageSize, FFormPixelsPerInch);
}

const QPaintDevice& TAverageWorkplaceScreenReport::ReferenceDevice() const
{
    return *FRefCanvas;
}

TAverageWorkplacePrinterReport::TAverageWorkplacePrinterReport() = default;

TAverageWorkplacePrinterReport::~TAverageWorkplacePrinterReport()
{
    FreeReport();
}

void TAverageWorkplacePrinterReport::UpdateReport(
    TVaskReportPaper& PageSetup, const TAverageWorkplace& Workplace)
{
    FreeReport();
    // The old drawer was built on the old target, and assigning FTarget destroys that target, so
    // the drawer has to go first.
    FDrawer.reset();
    FTarget = PageSetup.NewTarget();
    BuildDocument(Workplace);
}

std::unique_ptr<TAverageWorkplaceGraph> TAverageWorkplacePrinterReport::CreateGraph() const
{
    return std::make_unique<TAverageWorkplaceGraph>();
}

void TAverageWorkplacePrinterReport::CreateDrawer()
{
    FDrawer = std::make_unique<TVaskReportPrinterDrawer>(*FTarget);
}

const QPaintDevice& TAverageWorkplacePrinterReport::ReferenceDevice() const
{
    return FDrawer->getReferenceDC();
}
