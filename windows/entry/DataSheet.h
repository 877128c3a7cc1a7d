#pragma once

#include "entry/DataSheetGrid.h"
#include "foundation/core/VaskTypes.h"
#include "foundation/ui/ImageList.h"
#include "windows/base/CurrentRecordKeepsInterpretationMDI.h"

#include <QColor>
#include <QPoint>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QWidget;
class TBottomEdgeReveal;
class TDataSheetClipboard;
class TDataSheetCommands;
class TDataSheetOverlay;
class TDataSheetSelection;
class TDataSheetWorkExposure;
class TDateTimeIndicator;
class TILImage;
class TNumericEdit;
class TPagePrinter;
class TPseudoDayListReadOnly;
class TReadingBlowsReport;
class TSpirometryListReadOnly;
class TVaskPanel;

enum TMDEDisplayMode { mdedByDateTimeSolar, mdedByOrderInterpreted };

// "Data Sheet": seven days of the current record as 7 day columns by 24 hour
// rows. Each cell holds the reading of its hour, with the picture of the hour's
// event marker beside it; two indicators along each column mark the exact time
// of every reading and marker. While editing, the user types readings into
// the cells, cycles the wake, work and bed markers with Enter, and drags
// marks to move items in time; the blow curves of the cell in hand show on
// the right.
//
// Editing works on the record's timeline by the position of each item in the
// display list, which is the timeline index for index only under the
// record's calendar-day interpretation: editing is allowed only then, and
// never for a read-only record.
//
// A cell's typing counts as a change only while its trimmed text differs from
// what the sheet put into it, so typing and undoing changes nothing.
class TfMDE : public TfCurrentSerialSpirometryRecordKeepsInterpretationMDI
{
    Q_OBJECT
public:
    // warnings: show the record-window problem warnings while binding record.
    TfMDE(QWidget* owner, bool warnings, TSpirometryRecordContainer* record);
    ~TfMDE() override;

    // The first column becomes When's day, then the scrolling rule applies.
    void ScrollTo(TDateTime When);
    // True leaves editing; false enters it, when the record and interpretation allow.
    void setReadOnly(bool value);
    bool HighlightInterpretation() const override;
    // No: the sheet's interpretation follows the record's outside the advanced mode.
    bool AllowUserChangeOfInterpretation() const override;

    void RecordAssigned() override;
    void Recalculate() override;
    using TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::RecordChanged;
    void RecordChanged(TRecordChangeType ChangeType) override;
    // Refills the grid from the display list.
    void UpdateDisplay() override;

    // The record as the weekly paper data sheet on the page printer.
    void DoCustomPrint(TPagePrinter& printer);
    // Prints the paper data sheet in portrait through the program's print dialog.
    void DoPrint() override;
    // Shows the paper data sheet in the print preview, from which it can be printed.
    void DoPrintPreview() override;

    // The grid's current cell: the cell whose value box has the focus or,
    // while the focus is on another control of the sheet (the bottom panel's
    // buttons and drop-downs), the cell that had it last while editing; -1
    // when the focus is outside the sheet.
    int FocusedCell() const;
    // Its date-time (the first shown date + day + (row + 1) hours); 0 when there is none.
    TDateTime FocusedCellDateTime() const;
    TDataSheetCommands& Commands() const { return *FCommands; }
    // "Current Day (...)" while editing a focused cell, "Current Week (...)", then the whole record.
    void SuggestDateRanges(TVaskDateRangeList& dateranges) const override;

    // Commits the cell in hand when it was changed (before any command runs).
    void CommitCell();
    // Gives the keyboard back to the cell in hand while editing, unless the
    // focus is in a cell already or in another window.
    void ReturnToCell();

    // Cut, copy, paste and delete of the selected span of hours through the
    // clipboard; what the sheet does not do goes to the focused cell's text.
    bool CanEditCut() const override;
    void EditCut() override;
    bool CanEditCopy() const override;
    void EditCopy() override;
    bool CanEditPaste() const override;
    void EditPaste() override;
    bool CanEditDelete() const override;
    void EditDelete() override;
    TDataSheetSelection& Selection() const { return *FSelection; }
    TDataSheetWorkExposure& WorkExposure() const { return *FWorkExposure; }
    TDataSheetOverlay& Overlay() const { return *FOverlay; }

    // "Show Patient && Interpretation" (checked at first): while checked the
    // bottom panel stands below the grid; unchecked, it takes no room and
    // shows over the bottom of the window only while the mouse is within 10
    // pixels of the window's bottom edge, going again when the mouse moves
    // away or the window scrolls.
    QAction* actnTogglePanel;
    // Maximising the room unchecks the panel's action; restoring checks it.
    void MaximiseUsableArea(bool Flag) override;
    // The client the sheet laid out: as wide as the grid panel, or to the
    // blow graphs' right edge and 10 more while they show, and as high as
    // the grid with the bottom panel; with the client's frame and room for
    // its scroll bars.
    QSize FirstSize() const override;

    // --- What the sheet's commands, clipboard and selection build on.
    T3S Editing() const { return FEditing; }
    TMDEDisplayMode DisplayMode() const { return FDisplayMode; }
    // The sheet shows the record's calendar-day interpretation.
    bool SolarInterpretation() const { return FSolarInterpretation; }
    TDateTime FirstDayDate() const { return FFirstDayDate; }
    int FirstDay() const { return FFirstDay; }
    const TSpirometryListReadOnly* DisplayList() const { return FRecordList; }
    const DataSheetGrid::TDisplay& Display() const { return FDisplay; }
    TNumericEdit* Cell(int day, int row) const { return edtsReading[DataSheetGrid::CellIndex(day, row)]; }
    TILImage* Picture(int day, int row) const { return ilisEvent[DataSheetGrid::CellIndex(day, row)]; }
    TDateTimeIndicator* ReadingIndicator(int day) const { return disReading[day]; }
    TDateTimeIndicator* EventIndicator(int day) const { return disEvent[day]; }
    // The cell under a point of the main panel, clamped to the grid.
    DataSheetGrid::TCell CellAt(QPoint panelPoint) const;
    // One day back and forward ("Go back a day", "Go forward a day").
    void DayBack();
    void DayForward();
    // The time-range selection the colouring lightens.
    TDateTime FSelStartDT = 0;
    TDateTime FSelEndDT = 0;
    TDateTime FSelPivotDT = 0;
    bool FMouseSelecting = false;
    bool FKeyboardSelecting = false;
    bool FHasSelection = false;
    bool FSelTimerActive = false;
    int FSelMouseX = 0;
    int FSelMouseY = 0;
    int FSelMouseDist = 0;
    bool FOverlayQuillance = false;
    bool FShowOverlayQuillance = false;
    // The work exposure colouring of the date display (with the selection).
    std::array<QColor, DataSheetGrid::Cells> WorkExposureColours() const;
    // Recolours the cells (the overlay's colours, or the work exposure
    // colouring while the sheet is going).
    void ColourCells();
    // The cell whose control this is; -1 for none.
    int CellOfControl(const QObject* control) const;

    // --- Controls.
    QScrollArea* sbClient;
    TVaskPanel* pnlMain;
    std::array<QLabel*, 8> lblsDate{};
    std::array<QLabel*, DataSheetGrid::Hours> lblsTime{};
    std::array<QLabel*, DataSheetGrid::Hours> lblsTimeR{};
    std::array<TNumericEdit*, DataSheetGrid::Cells> edtsReading{};
    std::array<TILImage*, DataSheetGrid::Cells> ilisEvent{};
    std::array<TDateTimeIndicator*, DataSheetGrid::Days> disReading{};
    std::array<TDateTimeIndicator*, DataSheetGrid::Days> disEvent{};
    TNumericEdit* edtMeasure;
    QScrollArea* sbBlowGraphs;
    TVaskPanel* pBlowGraphs;
    QWidget* pnlNavigation;
    // The navigation actions' buttons.
    QWidget* tbNavigation;
    QLabel* lblYear;
    QLineEdit* mWorkExposure;
    QToolButton* sbWEUP;
    QToolButton* sbWEDOWN;
    QLabel* lblReadingTime;
    QToolButton* sbrtup;
    QToolButton* sbrtdown;
    QLabel* lblEventTime;
    QToolButton* sbetup;
    QToolButton* sbetdown;
    QCheckBox* cbTimes10;
    QRadioButton* rb60;
    QRadioButton* rb90;
    QToolButton* sbAdditional;
    QMenu* pmAdditional;
    QToolButton* sbImportReadings;
    QMenu* pmImportReadings;
    QToolButton* sbHelp;
    QCheckBox* cbOverlay;
    QToolButton* sbReadOnly;
    QLabel* lblEditing;

signals:
    // A left press anywhere in the grid, in the main panel's coordinates.
    void GridPressed(QPoint panelPoint, Qt::KeyboardModifiers modifiers);
    // A key pressed in a cell before the sheet moves: Shift with a move key
    // starts a keyboard selection, any other key clears the selection.
    void CellKeyPressed(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The sheet given the focus hands it to the cell in hand.
    void focusInEvent(QFocusEvent* event) override;
    // The sheet shown again after a change of its window's state (maximised,
    // restored) gives the keyboard back to the cell in hand.
    void showEvent(QShowEvent* event) override;

private:
    void BuildGrid();
    void BuildNavigationPanel();
    void LayOut();
    // The bottom panel below the grid, or over the window's bottom edge.
    void PlaceNavigationPanel();
    void EnterEditing();
    void LeaveEditing();
    void ApplyEditingToControls();
    // The scrolling rule on FFirstDayDate.
    void ClampFirstDay();
    void ApplyDisplay();
    void ApplyMarks();

    void CellEntered(int cell);
    // The keyboard back to the cell in hand, entering no cell.
    void FocusCellInHand();
    void CellTextChanged(int cell);
    bool CellKey(int cell, QKeyEvent* event);
    // Cut, copy, paste or delete keys the sheet answers with its edit commands.
    bool EditKey(QKeyEvent* event);
    void EventKey(int cell);
    void MoveFocusTo(const DataSheetGrid::TNavigation& move);
    void GridMouseDown(QWidget* source, QPoint at, Qt::KeyboardModifiers modifiers);
    void MarkMoved(TObject* object, TDateTime dt);
    // Edits go to the timeline by display-list position: a debug check that
    // the display list is the timeline, item for item.
    void CheckDisplayListIsTimeline() const;

    void ShowCellDetails(int cell);
    void ShowBlowGraphs(int cell);
    void ShowTimeLabels();
    void StepReading(int step);
    void StepEvent(int step);
    void PaintBlowGraphs(QPainter& canvas);

    const TSpirometryListReadOnly* FRecordList = nullptr;
    const TPseudoDayListReadOnly* PseudoDays = nullptr;
    TMDEDisplayMode FDisplayMode = mdedByDateTimeSolar;
    bool FSolarInterpretation = false;
    std::unique_ptr<TReadingBlowsReport> FReadingReport;
    TDateTime FFirstDayDate = 0;
    int FFirstDay = 0;
    int FCurrentHourReadingIndex = 0;
    int FCurrentHourEventIndex = 0;
    int FDetailsCell = -1;
    int pnlNavigationDH = 0;
    std::unique_ptr<TBottomEdgeReveal> FPanelReveal;
    TDataSheetCommands* FCommands = nullptr;
    TDataSheetSelection* FSelection = nullptr;
    TDataSheetWorkExposure* FWorkExposure = nullptr;
    std::unique_ptr<TDataSheetClipboard> FClipboard;
    std::unique_ptr<TDataSheetOverlay> FOverlay;
    int FDateWidth = 0;
    int FValueHeight = 0;
    bool FEditModified = false;
    // The cell whose text the user was told is too large; -1 once its text changes.
    int FToldRefusedCell = -1;
    T3S FEditing = tsNotSure;
    // The cell in hand and the text the sheet last put into each cell.
    int FEditCell = -1;
    std::array<QString, DataSheetGrid::Cells> FShownText;
    // The focus is going back to the cell in hand, which it left for a command.
    bool FReturningToCell = false;
    bool FFilling = false;
    TImageList ilEvents;
    // Everything the last fill produced, the per-cell index lists included.
    DataSheetGrid::TDisplay FDisplay;
};
