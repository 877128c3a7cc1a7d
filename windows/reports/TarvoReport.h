#pragma once

#include "graphs/DaySelection.h"
#include "reports/ReportPageActions.h"
#include "windows/base/CurrentRecordMDI.h"

#include <QString>

#include <array>
#include <memory>

class QLabel;
class QPainter;
class QScrollArea;
class QTabWidget;
class TTarvoPrinterReportGenerator;
class TTarvoScreenCombinedReportGenerator;
class TVaskPanel;
class TVaskReportCell;
class TVaskReportPicture;

// "Tarvo Report": the full report of the bound record on five tabs, "Daily",
// "Time of Day", "Time From Waking", "Shift Trends" and "Conclusions", each
// page painted at (20, 20) on a white panel 40 larger than the page. The
// buttons of the pages add, edit and delete opinions and comments, check the
// outlying readings and set the record's settings as recommended. Days are
// selected on the daily graph by click, Shift+click and Ctrl+click, and each
// run of selected days is offered as a date range to the comment dialogs.
// The window prints and previews the report for paper and copies the page of
// the active tab. A record that fails the window's checks shows only "No
// Data to show".
class TfTarvoReport : public TfCurrentSerialSpirometryRecordMDI, private TReportPageActions
{
    Q_OBJECT
public:
    enum TTab { tabDaily, tabHourly, tabHourlyFromWake, tabShiftTrends, tabConclusions, TabCount };

    // Binds the record when one is given, which builds the report.
    explicit TfTarvoReport(QWidget* parent = nullptr, TSpirometryRecordContainer* record = nullptr);
    ~TfTarvoReport() override;

    // Then, when the checks passed, builds and shows the screen report; else
    // shows "No Data to show" alone.
    void ProcessRecordChange() override;
    // Then, only when the checks passed, builds the screen report, whose
    // other analyses begin only then: a record the checks refuse costs the
    // window's own analysis alone. A build that fails joins the problems
    // the base shows with its error's text and leaves no report.
    void Recalculate() override;
    bool CheckAllOk() const override;
    // Then clears the day selection.
    void UpdateDisplay() override;
    // Whether the record's settings differ from the recommended ones (in
    // research mode from all of them, else from the basic ones).
    bool HighlightInterpretation() const override;
    // Room for the widest and the tallest of the pages shown, each with its
    // margins, in the tabs and their scroll boxes.
    QSize FirstSize() const override;
    // One range per run of selected days, then the whole record.
    void SuggestDateRanges(TVaskDateRangeList& dateranges) const override;
    void RedrawVaskReport(TVaskReportPageSetupDialog& PageSetup, TVaskReportDocument*& Document,
        TVaskReportStyle*& Style, TVaskReportPrinterDrawer*& Drawer) override;
    void DoPrint() override;
    void DoPrintPreview() override;
    // Copy is always offered and copies the active tab's page.
    bool CanEditCopy() const override;
    void EditCopy() override;

    // Puts the active tab's page on the clipboard; nothing without one.
    void CopyReportPage();

    // The warning for the settings the analysis used: research-only, not as
    // recommended (or not PEF), or none; always none in research mode.
    static QString WarningText(const TInterpretationReadOnly& used, bool researchMode);

    const TTarvoScreenCombinedReportGenerator& ScreenReport() const { return *screenReport; }
    const TDaySelection& DaySelected() const { return FDaySelected; }

    QTabWidget* pgAll;
    QLabel* lblNoData;
    std::array<QWidget*, TabCount> Tabs{};
    std::array<QScrollArea*, TabCount> ScrollBoxes{};
    std::array<TVaskPanel*, TabCount> Panels{};
    std::array<QLabel*, TabCount> WarningLabels{};

protected:
    // The generators; the combined report window makes others.
    virtual void CreateReports();
    // Connects the daily graph's mouse of a new screen report to this window.
    void ConnectDailyGraph();
    // Whether days may be selected on the daily graph.
    virtual bool AllowDaySelection() const { return true; }
    virtual void UpdateScreenReport();
    virtual void ShowReportPages();

    void showEvent(QShowEvent* event) override;

    std::unique_ptr<TTarvoPrinterReportGenerator> printerreport;
    std::unique_ptr<TTarvoScreenCombinedReportGenerator> screenReport;

private:
    // The edits of the page buttons.
    void AddComment() override;
    void AddOpinion() override;
    void EditComment(int index) override;
    void EditOpinion(int index) override;
    void CheckAllOutliers(const TCalculateTarvo2bScore& calendarDays) override;
    bool Confirm(const QString& question) override;
    void ShowProblems(const QString& caption, const QString& text) override;

    const TVaskReportPicture* TabPicture(int tab) const;
    void PaintPage(int tab, QPainter& canvas);
    void DrawDaySelection(QPainter& canvas) const;
    void ResetDaySelection();
    bool DaySelectionOn() const;
    void ConnectDailyPanel();
    void maxMinMeanGraphMouseDown(Qt::KeyboardModifiers shift, int x, int y);
    void maxMinMeanGraphMouseMove(int x, int y);
    void maxMinMeanGraphClick();
    // Builds the printed report for the page setup; false without a report to print.
    bool BuildPrintReport(TVaskReportPageSetupDialog& PageSetup);
    void PrintOrPreview(bool preview);

    TDaySelection FDaySelected;
    int SMouseX = 0;
    int SMouseY = 0;
    Qt::KeyboardModifiers SState;
    bool FReportFailed = false;
    bool FShownOnce = false;
};
