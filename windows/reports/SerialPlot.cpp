/*
 * Shows a lung-function record as a plot on screen and prints it through a second, separate report
 * object. A change of record rebuilds and draws the screen report, after which the page view
 * resizes its panel from whatever drawer that report then has. Printing builds its own report from
 * the page setup and the same display options, hands it to the base window and frees it
 * afterwards. The window works on its own copy of the record's settings, so its changes to them go
 * into that copy.
 */
#include "windows/reports/SerialPlot.h"

#include "foundation/core/Finally.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/VaskPanel.h"
#include "record/Interpretation.h"
#include "record/SpirometryRecord.h"
#include "record/TarvoOptions.h"
#include "reports/SerialPlotReport.h"
#include "session/ShellHooks.h"
#include "windows/base/HelpPages.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

// FPageView keeps hold of the scroll area and panel, so both must be declared before it in the
// class. It gets the drawer through a function because FReport is freed and rebuilt while the
// window lives.
TfSerialPlot::TfSerialPlot(QWidget* parent, TSpirometryRecordContainer* record)
    : TfCurrentSerialSpirometryRecordKeepsInterpretationMDI(parent)
    , lblNoData(new QLabel(QStringLiteral("No Data To Show")))
    , sbGraph(new QScrollArea)
    , pnlGraph(new TVaskPanel)
    , FReport(std::make_unique<TSerialPlotScreen>())
    , FPrintReport(std::make_unique<TSerialPlotPrinter>())
    , FPageView(*sbGraph, *pnlGraph, [this] { return FReport->Drawer(); })
{
    setWindowTitle(QStringLiteral("Serial Plot"));
    SetHelpUrl(HelpPages::SerialPlot());
    SetCanPrint(true);
    SetDefaultOrientationValue(QPageLayout::Landscape);

    QFont font = lblNoData->font();
    font.setPixelSize(32);
    font.setBold(true);
    lblNoData->setFont(font);
    lblNoData->hide();
    sbGraph->hide();

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblNoData);
    layout->addWidget(sbGraph, 1);
    setCentralWidget(client);
    WatchScrollArea(*sbGraph);

    if (record)
        SetSerialSpirometryRecord(*record);
}

// Defined here because the header only forward-declares the report classes, and unique_ptr needs
// the complete types to delete them.
TfSerialPlot::~TfSerialPlot() = default;

void TfSerialPlot::RecordAssigned()
{
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::RecordAssigned();
    if (!SerialSpirometryRecord())
        return;
    TInterpretation& kept = KeptInterpretation();
    // The copy comes first, so that the exclusion set on the next line is not overwritten by the
    // record's own setting.
    kept.Copy(RecordL().Demographic().SolarInterpretation());
    kept.SetExcludeReadings(true);
}

void TfSerialPlot::InterpretationChanged(TInterpretation& Interpretation)
{
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::InterpretationChanged(Interpretation);
    // The base has had its turn with the settings before this test. With neither step on there is
    // no message; with one on, both are cleared.
    if (!Interpretation.TFT() && !Interpretation.Day())
        return;
    Interpretation.SetTFT(false);
    Interpretation.SetDay(false);
    ShowMessageBox(
        QStringLiteral("Day Interpretation and 2 Rest Day 5 Work Day Interpretations are not allowed "
                       "for the serial plot."),
        MB_OK);
}

void TfSerialPlot::ProcessRecordChange()
{
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::ProcessRecordChange();
    const bool ok = SerialSpirometryRecord() && CheckAllOk();
    // The old report goes even when the checks fail, so a plot of the previous data does not stay
    // behind the "no data" label. PageChanged then runs in both cases.
    FReport->FreeReport();
    if (ok) {
        const TTarvoOptions& options = TarvoOptions();
        FReport->UpdateReport(*pnlGraph, logicalDpiX(), options.SPDaysPerPage(),
            options.SPCMsPerReadingInterval(), options.SPCMsPerDay(), Data(), RecordL());
        FReport->Draw();
    }
    FPageView.PageChanged();
    lblNoData->setVisible(!ok);
}

void TfSerialPlot::BuildPrintReport(TVaskReportPageSetupDialog& PageSetup)
{
    const TTarvoOptions& options = TarvoOptions();
    FPrintReport->UpdateReport(PageSetup, options.SPUsePageScaling(), options.SPGraphsPerPageHeight(),
        options.SPDaysPerPageWidth(), options.SPDaysPerPage(), options.SPCMsPerReadingInterval(),
        options.SPCMsPerDay(), Data(), RecordL());
}

void TfSerialPlot::RedrawVaskReport(TVaskReportPageSetupDialog& PageSetup, TVaskReportDocument*& Document,
    TVaskReportStyle*& Style, TVaskReportPrinterDrawer*& Drawer)
{
    // On this early return the three output pointers keep the values the caller gave them.
    // Otherwise they point into FPrintReport, which is why the report is not freed here as it is
    // in PrintOrPreview.
    if (!TarvoOptions().SPUsePageScaling() || !SerialSpirometryRecord())
        return;
    BuildPrintReport(PageSetup);
    Document = &FPrintReport->Document();
    Style = &FPrintReport->Style();
    Drawer = FPrintReport->Drawer();
}

void TfSerialPlot::PrintOrPreview(bool preview)
{
    if (!ProgramPrintDialog() || !SerialSpirometryRecord() || !CheckAllOk())
        return;
    TVaskReportPageSetupDialog* pageSetup = dPageSetup();
    if (!pageSetup)
        return;
    BuildPrintReport(*pageSetup);
    // Frees the report however the function is left, including by an exception from printing. It
    // must outlive the call below, which uses the report's drawer, document and style.
    const TFinally freeReport([this] { FPrintReport->FreeReport(); });
    PrintOrPreviewReport(preview, *FPrintReport->Drawer(), FPrintReport->Document(), FPrintReport->Style());
}

void TfSerialPlot::DoPrint()
{
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::DoPrint();
    PrintOrPreview(false);
}

void TfSerialPlot::DoPrintPreview()
{
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::DoPrintPreview();
    PrintOrPreview(true);
}

bool TfSerialPlot::CanEditCopy() const
{
    return true;
}

void TfSerialPlot::EditCopy()
{
    CopySerialPlot();
}

void TfSerialPlot::CopySerialPlot()
{
    FPageView.CopyPage();
}
