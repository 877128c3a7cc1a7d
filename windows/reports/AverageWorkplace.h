#pragma once

#include "record/OpenRecordsClient.h"
#include "windows/base/VaskMDIChild.h"

#include <memory>

class QComboBox;
class QListWidget;
class QPainter;
class QScrollArea;
class QTabWidget;
class TAverageWorkplace;
class TAverageWorkplacePrinterReport;
class TAverageWorkplaceScreenReport;
class TValueListEditor;
class TVaskPanel;

// "Average Workplace": every open record that passes the filters of the
// Options tab (its workplace ticked, each filled supplemental-information
// value matched without regard to case) pooled into the average workplace,
// shown on the Graph tab for the chosen measure, printed landscape without a
// footer and copied as a picture. Changes on the Options tab take effect
// when the user leaves it; with no record left the tab stays. The window
// follows the open records from its first showing and closes when the last
// one closes; every change re-analyses them all.
class TFAverageWorkplace : public TVaskMDIChild, public IOpenRecordsClient
{
    Q_OBJECT
public:
    explicit TFAverageWorkplace(QWidget* parent = nullptr);
    // Stops following the open records.
    ~TFAverageWorkplace() override;

    void OpenRecordsChanged() override;
    void OneRecordChanged(TSpirometryRecordContainer& record) override;

    // Rebuilds the printed report for the page setup.
    void RedrawVaskReport(TVaskReportPageSetupDialog& PageSetup, TVaskReportDocument*& Document,
        TVaskReportStyle*& Style, TVaskReportPrinterDrawer*& Drawer) override;
    void DoPrint() override;
    void DoPrintPreview() override;
    bool CanEditCopy() const override;
    void EditCopy() override;

    // Puts the graph's page on the clipboard; nothing without one.
    void CopyDaily();
    // Closes the window when no record is open; otherwise rebuilds the
    // workplace and supplemental-information choices keeping what the user
    // had ticked and typed, pools the records again, lists the excluded ones
    // and redraws.
    void RefreshChoices();
    // Pools the records that pass the filters, under the hourglass.
    void RecalculateData();
    // Draws the chosen measure and sizes the panel to the page.
    void RedrawGraph();

    const TAverageWorkplace& Workplace() const { return *FWorkplace; }
    const TAverageWorkplaceScreenReport& ScreenReport() const { return *screenReport; }

    QTabWidget* pgAll;
    QWidget* tsDaily;
    QWidget* tsOptions;
    QScrollArea* sbDaily;
    TVaskPanel* pnlDaily;
    QComboBox* cbMeasure;
    QListWidget* clbWorkplaces;
    TValueListEditor* vleSuppInfo;
    QListWidget* lbexcludedrecords;

protected:
    // The first showing fills the measures, shows the Graph tab and starts
    // following the open records.
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void pgAllChanged(int index);
    // Leaving Options: answers whether the change may stand.
    bool LeaveOptions();
    void pnlDailyPaint(QPainter& canvas);
    void PrintOrPreview(bool preview);
    bool RecordPassesFilters(const TSpirometryRecordContainer& record) const;

    std::unique_ptr<TAverageWorkplacePrinterReport> printerreport;
    std::unique_ptr<TAverageWorkplaceScreenReport> screenReport;
    std::unique_ptr<TAverageWorkplace> FWorkplace;
    bool FRedrawGraph = false;
    bool FRecalculateData = false;
    bool FRegistered = false;
    bool FShown = false;
    // The tab before the current one, and the guard of switching back to Options.
    int FPreviousTab = 0;
    bool FSwitchingBack = false;
};
