#pragma once

#include "windows/base/CurrentRecordKeepsInterpretationMDI.h"

#include <QPoint>

#include <memory>
#include <vector>

class QAction;
class QPainter;
class QPlainTextEdit;
class QScrollArea;
class QScrollBar;
class TDrawMaxMinMeanGraphToScreen;
class TMaxMinMeanReport;
class TProcessMessageInPopup;
class TPseudoDayListReadOnly;
class TVaskPanel;
class TVaskReportPrinterTarget;

// "Max / Min / Mean Graph": the daily graph of the bound record on a panel
// that scrolls a week at a time, with the scores of the selected days (or of
// the whole record) on the right and the comments that fall on them below.
// A click selects a day, Shift+click the days from the anchor, Ctrl+click
// adds or removes one day. The graph prints and previews as a one-page
// report and copies as a picture; full screen gives the graph the whole
// window and shows each side panel while the mouse is at its edge. The
// window keeps its own analysis settings and never changes the record.
class TMaxMinMeanGraph : public TfCurrentSerialSpirometryRecordKeepsInterpretationMDI
{
    Q_OBJECT
public:
    // Binds the record when one is given.
    explicit TMaxMinMeanGraph(QWidget* parent = nullptr, TSpirometryRecordContainer* record = nullptr);
    ~TMaxMinMeanGraph() override;

    // The calendar-day analysis, the graph's inputs, no day selected, the
    // scroll bar back to the first day, then RedrawGraph. A calendar-day
    // analysis that cannot be made joins the calculation errors and fails
    // the window's checks.
    void UpdateDisplay() override;
    // A range for each run of selected days ("Selected Days <run> (<range>)",
    // no number for the first run; a run to the last day only when not every
    // day is selected), then the base's.
    void SuggestDateRanges(TVaskDateRangeList& dateranges) const override;
    // The window's settings are not as recommended.
    bool HighlightInterpretation() const override;
    void DoPrint() override;
    void DoPrintPreview() override;
    void RedrawVaskReport(TVaskReportPageSetupDialog& PageSetup, TVaskReportDocument*& Document,
        TVaskReportStyle*& Style, TVaskReportPrinterDrawer*& Drawer) override;
    // Then full screen as the flag says.
    void MaximiseUsableArea(bool Flag) override;
    // Always: Copy puts the graph on the clipboard.
    bool CanEditCopy() const override;
    void EditCopy() override;

    // Draws from the scroll bar's day; without a scroll bar when every day
    // fits across.
    void RedrawGraph();
    // The daily graph as a picture on the clipboard; nothing without data.
    void CopyGraph();

    bool DaySelected(int day) const { return FDaySelected.at(size_t(day)); }
    int DaysSelectable() const { return int(FDaySelected.size()); }
    int SelectionAnchor() const { return FLastDaySelected; }
    const TDrawMaxMinMeanGraphToScreen& Drawer() const { return *FDrawer; }
    // The calendar-day analysis in use; none when it could not be made.
    const TCalculateTarvo2bScore* SolarData() const { return FSolarData; }

    QWidget* pnlAll;
    QWidget* GraphAndScrollBarPanel;
    QScrollArea* GraphScroll;
    TVaskPanel* GraphPanel;
    QWidget* ScrollBarPanel;
    QScrollBar* GraphScrollBar;
    QWidget* CommentsPanel;
    QPlainTextEdit* CommentsMemo;
    QWidget* pData;
    QPlainTextEdit* mData;
    QAction* actnFullScreen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The days the selection indexes.
    const TPseudoDayListReadOnly* SelectableDays() const;
    void ResetSelection();
    // A click on the day under the last press, by the keys held then.
    void GraphPanelClick();
    void GraphPanelMouseMove(QPoint pos);
    // Shows or hides the side panels in full screen by the mouse's place
    // in the window.
    void FullScreenEdges(QPoint pos);
    void FullScreenChanged();
    void FormResize();
    void GraphAreaResize();
    void GraphPainted(QPainter& painter);
    // Refills both memos for the selection.
    void ShowSelectionData();
    void FillComments();
    QString SelectedDaysScores(int selected) const;
    void PrintOrPreview(bool preview);
    void BuildPrintReport(TVaskReportPageSetupDialog& PageSetup);
    bool HalfScale() const;

    std::unique_ptr<TDrawMaxMinMeanGraphToScreen> FDrawer;
    std::shared_ptr<TProcessMessageInPopup> FMessages;
    std::unique_ptr<TCalculateTarvo2bScore> FOwnedSolarData;
    const TCalculateTarvo2bScore* FSolarData = nullptr;
    std::unique_ptr<TMaxMinMeanReport> PrintDocument;
    std::unique_ptr<TVaskReportPrinterTarget> FPrintTarget;
    std::vector<bool> FDaySelected;
    int FLastDaySelected = 0;
    int FLastShiftSelected = -1;
    QPoint FMousePos;
    Qt::KeyboardModifiers FMouseState;
    int FDataWidth;
    int FCommentsHeight;
};
