/*
 * Turns mouse, key and focus events on the data sheet into a selected span of date-times. The
 * event filter passes presses, moves, releases and focus changes to their handlers, while keys
 * typed in a cell come through the sheet's CellKeyPressed signal. A press or the first Shift move
 * fixes the pivot, later steps stretch the span through ExtendTo, and a release or a focus change
 * marks it finished. The selection's state is kept in the sheet's own fields, where the cell
 * colouring reads it.
 */
#include "windows/entry/DataSheetSelection.h"

#include "entry/DataSheetGrid.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ILImage.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/VaskPanel.h"
#include "record/SpirometryList.h"
#include "windows/entry/DataSheet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace DataSheetGrid;

namespace {

// Half a cell: a cell holds the items within half an hour of its hour.
constexpr TDateTime HalfHour = 1.0 / 48;
// Two cells; a shorter span is no selection.
constexpr TDateTime ShortestSelection = 0.0625;

// Home and End are not among these keys, so Shift with them starts no selection.
bool IsMoveKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

} // namespace

TDataSheetSelection::TDataSheetSelection(TfMDE& sheet)
    : QObject(&sheet)
    , FSheet(sheet)
    , FTimer(new QTimer(this))
{
    ConnectGuarded(FTimer, &QTimer::timeout, this, &TDataSheetSelection::ScrollStep);
    FSheet.installEventFilter(this);
    FSheet.pnlMain->installEventFilter(this);
    // Cells and pictures are filtered as well, because Qt sends a mouse event first to the widget
    // under the pointer, not to the panel behind it.
    for (int cell = 0; cell < Cells; ++cell) {
        FSheet.edtsReading[cell]->installEventFilter(this);
        FSheet.ilisEvent[cell]->installEventFilter(this);
    }
    ConnectGuarded(&FSheet, &TfMDE::CellKeyPressed, this, &TDataSheetSelection::CellKey);
}

void TDataSheetSelection::Clear()
{
    // Read before the flags are reset, because ColourCells goes by the same three flags: the cells
    // need new colours only if a selection was showing.
    const bool shown = FSheet.FHasSelection || FSheet.FMouseSelecting || FSheet.FKeyboardSelecting;
    FTimer->stop();
    FSheet.FSelPivotDT = 0;
    FSheet.FSelStartDT = 0;
    FSheet.FSelEndDT = 0;
    FSheet.FMouseSelecting = false;
    FSheet.FKeyboardSelecting = false;
    FSheet.FHasSelection = false;
    FSheet.FSelTimerActive = false;
    FSheet.FSelMouseDist = 0;
    if (shown)
        FSheet.ColourCells();
}

// The pivot stays inside the span whichever way it grows: from a pivot at 10:00, a t of 12:00
// gives 9:30 to 12:30 and a t of 8:00 gives 7:30 to 10:30. The focus is moved to the panel only
// when it lies outside the sheet, so a focused cell keeps it.
void TDataSheetSelection::ExtendTo(TDateTime t)
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !FSheet.isAncestorOf(focus))
        FSheet.pnlMain->setFocus();
    FSheet.FSelStartDT = std::min(FSheet.FSelPivotDT, t) - HalfHour;
    FSheet.FSelEndDT = std::max(FSheet.FSelPivotDT, t) + HalfHour;
    FSheet.ColourCells();
}

// Milliseconds from pixels, the same on both sides: 20 pixels give 400, and 100 or more give 0, at
// which the timer fires as soon as the event loop is idle.
int TDataSheetSelection::ScrollInterval(int distance)
{
    return std::max(0, 500 - 5 * std::abs(distance));
}

bool TDataSheetSelection::ScrollTimerActive() const
{
    return FSheet.FSelTimerActive;
}

// The result depends on the first day shown, so the same point gives another date-time after a
// scroll.
TDateTime TDataSheetSelection::DateTimeAt(QPoint panelPoint) const
{
    const TCell cell = FSheet.CellAt(panelPoint);
    return CellDateTime(FSheet.FirstDayDate(), cell.Day, cell.Row);
}

bool TDataSheetSelection::InGrid(const QObject* watched) const
{
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return widget && (widget == FSheet.pnlMain || FSheet.pnlMain->isAncestorOf(widget));
}

bool TDataSheetSelection::eventFilter(QObject* watched, QEvent* event)
{
    bool handled = false;
    RunGuarded([&] {
        // Null when the watched object is no widget; InGrid refuses null, so it has to be asked
        // before the pointer is used.
        auto* widget = qobject_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            // A press that no control of the window took reaches the window
            // itself: only presses in the grid select.
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && InGrid(watched))
                MouseDown(widget->mapTo(FSheet.pnlMain, mouse->position().toPoint()));
            break;
        }
        case QEvent::MouseMove:
            if (FSheet.FMouseSelecting && InGrid(watched)) {
                // While the button is held, Qt keeps sending the moves to the pressed widget, so
                // the mapped point can lie outside the panel.
                MouseMove(watched,
                    widget->mapTo(FSheet.pnlMain, static_cast<QMouseEvent*>(event)->position().toPoint()));
                // The cell's own text selection gives way to the selected span.
                handled = qobject_cast<QLineEdit*>(watched)
                    && FSheet.FSelEndDT - FSheet.FSelStartDT > ShortestSelection;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (FSheet.FMouseSelecting && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                MouseUp();
            break;
        case QEvent::FocusIn:
            CellFocused(watched);
            break;
        case QEvent::WindowDeactivate:
            // A dialog of the sheet's own commands keeps the selection they
            // act on, and so does a menu (the main window's Edit menu acts on it).
            if (watched == &FSheet && !QApplication::activeModalWidget()
                && !QApplication::activePopupWidget())
                Clear();
            break;
        default:
            break;
        }
    });
    return handled || QObject::eventFilter(watched, event);
}

void TDataSheetSelection::MouseDown(QPoint panelPoint)
{
    // A left press in the grid drops the old selection even where no new one may start. The new
    // span begins with no length, so a press released without a move is too short and is cleared
    // by MouseUp.
    Clear();
    if (FSheet.DisplayMode() != mdedByDateTimeSolar || !FSheet.SolarInterpretation())
        return;
    const TDateTime at = DateTimeAt(panelPoint);
    FSheet.FSelPivotDT = at;
    FSheet.FSelStartDT = at;
    FSheet.FSelEndDT = at;
    FSheet.FMouseSelecting = true;
}

void TDataSheetSelection::MouseMove(QObject* watched, QPoint panelPoint)
{
    // The distance is signed, the sign giving the direction and the size the pace. If the last
    // column ends at x = 600, a pointer at 630 gives 30; if the first starts at 40, a pointer at
    // 25 gives -15.
    const QRect first = FSheet.Cell(0, 0)->geometry().united(FSheet.Picture(0, 0)->geometry());
    const QRect last = FSheet.Cell(Days - 1, 0)->geometry().united(FSheet.Picture(Days - 1, 0)->geometry());
    if (panelPoint.x() > last.right())
        FSheet.FSelMouseDist = panelPoint.x() - last.right();
    else if (panelPoint.x() < first.left())
        FSheet.FSelMouseDist = panelPoint.x() - first.left();
    else
        FSheet.FSelMouseDist = 0;
    // Kept for the timer's steps, which have no mouse event to take a position from.
    FSheet.FSelMouseX = panelPoint.x();
    FSheet.FSelMouseY = panelPoint.y();
    // The first move beyond the edge scrolls at once and starts the timer. While it runs, further
    // moves only change the distance, so shaking the mouse adds no extra steps.
    if (!FSheet.FSelTimerActive)
        ScrollStep();
    ExtendTo(DateTimeAt(panelPoint));
    if (auto* edit = qobject_cast<QLineEdit*>(watched);
        edit && FSheet.FSelEndDT - FSheet.FSelStartDT > ShortestSelection)
        edit->deselect();
}

void TDataSheetSelection::ScrollStep()
{
    // The mouse is back over the columns, or never left them, so the scrolling ends here.
    if (FSheet.FSelMouseDist == 0) {
        FTimer->stop();
        FSheet.FSelTimerActive = false;
        return;
    }
    TDateTime day = FSheet.FirstDayDate() + (FSheet.FSelMouseDist > 0 ? 1 : -1);
    // The lower bound given to std::clamp must not exceed the upper one, hence the max. At either
    // end of the list the sheet stands still, but the timer runs on until the mouse returns or the
    // button is released.
    if (const TSpirometryListReadOnly* list = FSheet.DisplayList(); list && list->Count() > 0)
        day = std::clamp(day, list->StartDate(), std::max(list->StartDate(), list->EndDate()));
    if (day != FSheet.FirstDayDate())
        FSheet.ScrollTo(day);
    // After the scroll another day lies under the unmoved mouse, so the span's end is worked out
    // anew.
    ExtendTo(DateTimeAt({FSheet.FSelMouseX, FSheet.FSelMouseY}));
    // Restarted with the current distance at each step, so the pace follows the mouse.
    FTimer->start(ScrollInterval(FSheet.FSelMouseDist));
    FSheet.FSelTimerActive = true;
}

void TDataSheetSelection::MouseUp()
{
    FTimer->stop();
    FSheet.FSelTimerActive = false;
    FSheet.FMouseSelecting = false;
    // One cell spans 1/24, about 0.042 days, and is dropped; two neighbouring hours span 2/24,
    // about 0.083, and are kept.
    if (FSheet.FSelEndDT - FSheet.FSelStartDT >= ShortestSelection)
        FSheet.FHasSelection = true;
    else
        Clear();
}

void TDataSheetSelection::CellKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::ShiftModifier)) {
        // The edit keys act on the selection rather than clear it, and the
        // keys that lead to them (Ctrl, Alt for the menus) do not clear it either.
        if (!(modifiers & Qt::ControlModifier) && key != Qt::Key_Delete && key != Qt::Key_Control
            && key != Qt::Key_Alt && key != Qt::Key_Meta)
            Clear();
        return;
    }
    // Only the first Shift move sets the pivot; later ones find the flag set and leave it. A
    // focused date-time of 0 or less starts nothing.
    if (IsMoveKey(key) && !FSheet.FKeyboardSelecting) {
        FSheet.FSelPivotDT = FSheet.FocusedCellDateTime();
        FSheet.FKeyboardSelecting = FSheet.FSelPivotDT > 0;
    }
}

void TDataSheetSelection::CellFocused(QObject* watched)
{
    // The cell a Shift key moved to: the selection reaches it at once.
    if (!FSheet.FKeyboardSelecting || !qobject_cast<TNumericEdit*>(watched))
        return;
    const int cell = FSheet.CellOfControl(watched);
    if (cell < 0)
        return;
    // Cells are numbered row by row: were Days 7, cell 17 would be day 3 of row 2.
    ExtendTo(CellDateTime(FSheet.FirstDayDate(), cell % Days, cell / Days));
    FSheet.FHasSelection = true;
}
