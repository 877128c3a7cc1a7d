#pragma once

#include "windows/base/CurrentRecordKeepsInterpretationMDI.h"
#include "windows/base/ReportPageView.h"

#include <memory>

class QLabel;
class QScrollArea;
class TSerialPlotPrinter;
class TSerialPlotScreen;
class TVaskPanel;

// "Serial Plot": every reading of the bound record over calendar days, its
// readings marked excluded left out, drawn page by page with the serial plot
// settings of the display options; printed and previewed with the printing
// settings as well, and copied as a picture. Day-cutting steps are not
// allowed here. A record that fails the window's checks shows "No Data To
// Show" instead.
class TfSerialPlot : public TfCurrentSerialSpirometryRecordKeepsInterpretationMDI
{
    Q_OBJECT
public:
    // Binds the record when one is given.
    explicit TfSerialPlot(QWidget* parent = nullptr, TSpirometryRecordContainer* record = nullptr);
    ~TfSerialPlot() override;

    // Then keeps the record's calendar-day settings with marked readings excluded.
    void RecordAssigned() override;
    // Switches the day and "252" steps off, with a message, when either is on.
    void InterpretationChanged(TInterpretation& Interpretation) override;
    // Then rebuilds and draws the screen report and sizes the panel to its first page.
    void ProcessRecordChange() override;
    // With page scaling only: rebuilds the printed report for the page setup.
    void RedrawVaskReport(TVaskReportPageSetupDialog& PageSetup, TVaskReportDocument*& Document,
        TVaskReportStyle*& Style, TVaskReportPrinterDrawer*& Drawer) override;
    void DoPrint() override;
    void DoPrintPreview() override;
    bool CanEditCopy() const override;
    void EditCopy() override;

    // Puts the first page on the clipboard; nothing without one.
    void CopySerialPlot();

    const TSerialPlotScreen& ScreenReport() const { return *FReport; }

    QLabel* lblNoData;
    QScrollArea* sbGraph;
    TVaskPanel* pnlGraph;

private:
    // The printed report for the page setup, with every serial plot setting.
    void BuildPrintReport(TVaskReportPageSetupDialog& PageSetup);
    // Builds the printed report and prints (or previews) it, then frees it.
    void PrintOrPreview(bool preview);

    std::unique_ptr<TSerialPlotScreen> FReport;
    std::unique_ptr<TSerialPlotPrinter> FPrintReport;
    TReportPageView FPageView;
};
