/*
 * Keeps two forms of one patient report: report for the screen, drawn on pnlGraph inside the
 * scroll area, and printreport for paper, laid out from the page setup. The constructor and both
 * patient hooks end in updateReport, which refills the screen form from the base class's current
 * details. Printing and previewing fill printreport just before use and free it afterwards.
 */
#include "windows/server/TolvanReportPatient.h"

#include "foundation/core/Finally.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/ui/VaskPanel.h"
#include "server/TolvanPatientReport.h"
#include "session/ShellHooks.h"
#include "windows/base/HelpPages.h"

#include <QScrollArea>

// FPageView takes references to sbGraph and pnlGraph, so the class has to declare it after them.
TfTolvanReportPatient::TfTolvanReportPatient(QWidget* parent)
    : TfCurrentSerialSpirometryInternetPatientMDI(parent)
    , sbGraph(new QScrollArea)
    , pnlGraph(new TVaskPanel)
    , report(std::make_unique<TTolvanPatientScreenReport>())
    , printreport(std::make_unique<TTolvanPatientPrinterReport>())
    , FPageView(*sbGraph, *pnlGraph, [this] { return report->Drawer(); })
{
    setWindowTitle(QStringLiteral("Tolvan Report"));
    SetHelpUrl(HelpPages::AuditPatientReport());
    SetCanPrint(true);
    setCentralWidget(sbGraph);
    WatchScrollArea(*sbGraph);
    updateReport();
}

// Defined here, where the report classes are complete types, because the unique_ptr members need
// that to delete them.
TfTolvanReportPatient::~TfTolvanReportPatient() = default;

void TfTolvanReportPatient::NewPatient()
{
    TfCurrentSerialSpirometryInternetPatientMDI::NewPatient();
    updateReport();
}

void TfTolvanReportPatient::OurPatientChanged()
{
    TfCurrentSerialSpirometryInternetPatientMDI::OurPatientChanged();
    updateReport();
}

void TfTolvanReportPatient::updateReport()
{
    report->UpdateReport(GetValidDetails(), GetPersonalDetails(), *pnlGraph, GetAnonDetails(), logicalDpiX());
    report->Draw();
    // Comes last, since FPageView gets its drawer from report, which is filled and drawn by then.
    FPageView.PageChanged();
}

// The pointers handed back refer into printreport, so it is not freed here and stays alive for the
// caller.
void TfTolvanReportPatient::RedrawVaskReport(TVaskReportPageSetupDialog& PageSetup,
    TVaskReportDocument*& Document, TVaskReportStyle*& Style, TVaskReportPrinterDrawer*& Drawer)
{
    printreport->UpdateReport(
        GetValidDetails(), GetPersonalDetails(), PageSetup, *pnlGraph, GetAnonDetails());
    Document = &printreport->Document();
    Style = &printreport->Style();
    Drawer = printreport->Drawer();
}

void TfTolvanReportPatient::PrintOrPreview(bool preview)
{
    if (!ProgramPrintDialog())
        return;
    TVaskReportPageSetupDialog* pageSetup = dPageSetup();
    if (!pageSetup)
        return;
    printreport->UpdateReport(
        GetValidDetails(), GetPersonalDetails(), *pageSetup, *pnlGraph, GetAnonDetails());
    // Frees the report on every way out from here, an exception included.
    const TFinally freeReport([this] { printreport->FreeReport(); });
    PrintOrPreviewReport(preview, *printreport->Drawer(), printreport->Document(), printreport->Style());
}

void TfTolvanReportPatient::DoPrint()
{
    TfCurrentSerialSpirometryInternetPatientMDI::DoPrint();
    PrintOrPreview(false);
}

void TfTolvanReportPatient::DoPrintPreview()
{
    TfCurrentSerialSpirometryInternetPatientMDI::DoPrintPreview();
    PrintOrPreview(true);
}

bool TfTolvanReportPatient::CanEditCopy() const
{
    return true;
}

void TfTolvanReportPatient::EditCopy()
{
    CopyTolvanReport();
}

void TfTolvanReportPatient::CopyTolvanReport()
{
    FPageView.CopyPage();
}
