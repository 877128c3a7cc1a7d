/*
 * Keeps the cells and controls of a window's report page and passes mouse events on to the cells.
 * Layout fills the two lists through addCell and addControl. Events that carry a position run a
 * hit test first, which also updates the remembered mouse cell and sends the leave and enter
 * signals. Click, double click and leave carry no position and use the remembered cell. Cells
 * without a mouse object are still found, but receive no signals.
 */
#include "foundation/report/ReportScreenPage.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/report/ReportControlCell.h"

#include <algorithm>

namespace {

// The mouse of the cell, or none. A listener may rebuild the report that holds
// the cell, so the page tells a signal last and touches nothing after it.
TVaskReportCellMouse* MouseOf(const TVaskReportCell* cell)
{
    return cell ? cell->Mouse() : nullptr;
}

} // namespace

TVaskReportScreenPage::TVaskReportScreenPage(const ReferenceDevice& referenceDC,
    const TVaskReportWatermarks& watermarks, TVaskReportMode drawingMode, int approxWidth, int approxHeight)
    : TVaskReportPage(watermarks, drawingMode)
    , FReferenceDC(referenceDC)
    , FApproxHeight(approxHeight)
    , FApproxWidth(approxWidth)
{ }

void TVaskReportScreenPage::addCell(TVaskReportCell& cell)
{
    // The order of adding matters: the hit test returns the first match. The page stores only the
    // address and does not own the cell.
    FCells.push_back(&cell);
}

void TVaskReportScreenPage::addControl(TVaskReportControlCell& cell)
{
    // The position is copied now, so a later move of the cell does not shift the placed control.
    FControlsList.push_back({cell.Control(), QPoint(cell.X(), cell.Y())});
}

int TVaskReportScreenPage::remainingWidth(int x) const
{
    // A position beyond the width leaves no room rather than a negative one: width 100 and x 130
    // give 0.
    return std::max(0, CheckedSub(FApproxWidth, x));
}

int TVaskReportScreenPage::remainingHeight(int y) const
{
    return std::max(0, CheckedSub(FApproxHeight, y));
}

int TVaskReportScreenPage::percentageHeight(double percent) const
{
    // The percent is a fraction, so 0.5 of a height of 300 gives 150.
    return CheckedInt32(Round(Extended(FApproxHeight) * percent));
}

int TVaskReportScreenPage::percentageWidth(double percent) const
{
    return CheckedInt32(Round(Extended(FApproxWidth) * percent));
}

void TVaskReportScreenPage::setApproxSize(int width, int height)
{
    // Remaining room and percentages follow the new size at once, while a picture already made
    // keeps its own until the page is opened again.
    FApproxWidth = width;
    FApproxHeight = height;
}

TVaskReportCell* TVaskReportScreenPage::findMouseDisplayObjectAtPosition(int x, int y)
{
    // Both edges count: a cell at left 10 with width 20 covers x from 10 to 30. If a neighbour
    // starts at 30, the point on the shared edge goes to the cell added first.
    const auto hit = std::find_if(FCells.begin(), FCells.end(), [x, y](const TVaskReportCell* cell) {
        return cell->Left() <= x && x <= cell->Left() + cell->Width() && cell->Top() <= y
            && y <= cell->Top() + cell->Height();
    });
    TVaskReportCell* found = hit == FCells.end() ? nullptr : *hit;
    // Moving within one cell, or from empty space to empty space, sends no leave or enter signal.
    if (found != FMouseCell) {
        TVaskReportCell* old = FMouseCell;
        if (TVaskReportCellMouse* mouse = MouseOf(old))
            emit mouse->MouseLeft(*old);
        FMouseCell = found;
        if (TVaskReportCellMouse* mouse = MouseOf(found))
            emit mouse->MouseEntered(*found);
    }
    return found;
}

void TVaskReportScreenPage::MouseMove(Qt::KeyboardModifiers shift, int x, int y)
{
    // The hit test comes first, so a cell hears MouseEntered before its first MouseMoved.
    // Coordinates are passed relative to the cell: x 25 over a cell at left 10 becomes 15. With no
    // cell hit, MouseOf gives null and nothing is read from the cell.
    TVaskReportCell* cell = findMouseDisplayObjectAtPosition(x, y);
    if (TVaskReportCellMouse* mouse = MouseOf(cell))
        emit mouse->MouseMoved(*cell, shift, x - cell->Left(), y - cell->Top());
}

void TVaskReportScreenPage::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    // A press runs its own hit test, so it reaches the right cell even when no move came before
    // it.
    TVaskReportCell* cell = findMouseDisplayObjectAtPosition(x, y);
    if (TVaskReportCellMouse* mouse = MouseOf(cell))
        emit mouse->MousePressed(*cell, button, shift, x - cell->Left(), y - cell->Top());
}

void TVaskReportScreenPage::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    // The release goes to the cell under the pointer now, which after a drag may differ from the
    // one that was pressed.
    TVaskReportCell* cell = findMouseDisplayObjectAtPosition(x, y);
    if (TVaskReportCellMouse* mouse = MouseOf(cell))
        emit mouse->MouseReleased(*cell, button, shift, x - cell->Left(), y - cell->Top());
}

void TVaskReportScreenPage::Click()
{
    // No position comes with a click, so the target is the cell found by the latest hit test; with
    // none found, nothing is sent.
    if (TVaskReportCellMouse* mouse = MouseOf(FMouseCell))
        emit mouse->Clicked(*FMouseCell);
}

void TVaskReportScreenPage::DblClick()
{
    if (TVaskReportCellMouse* mouse = MouseOf(FMouseCell))
        emit mouse->DoubleClicked(*FMouseCell);
}

void TVaskReportScreenPage::MouseLeave()
{
    if (TVaskReportCellMouse* mouse = MouseOf(FMouseCell))
        emit mouse->MouseLeft(*FMouseCell);
}

void TVaskReportScreenPage::MouseWheel(
    Qt::KeyboardModifiers shift, int wheelDelta, int x, int y, bool& handled)
{
    // When no cell with a mouse object lies under the pointer, handled keeps the value the caller
    // gave it.
    TVaskReportCell* cell = findMouseDisplayObjectAtPosition(x, y);
    if (TVaskReportCellMouse* mouse = MouseOf(cell))
        emit mouse->WheelTurned(*cell, shift, wheelDelta, QPoint(x - cell->Left(), y - cell->Top()), handled);
}

void TVaskReportScreenPage::MouseWheelDown(Qt::KeyboardModifiers shift, int x, int y, bool& handled)
{
    TVaskReportCell* cell = findMouseDisplayObjectAtPosition(x, y);
    if (TVaskReportCellMouse* mouse = MouseOf(cell))
        emit mouse->WheelTurnedDown(*cell, shift, QPoint(x - cell->Left(), y - cell->Top()), handled);
}

void TVaskReportScreenPage::MouseWheelUp(Qt::KeyboardModifiers shift, int x, int y, bool& handled)
{
    // As with the other wheel events, the position is made relative to the cell's top left corner.
    TVaskReportCell* cell = findMouseDisplayObjectAtPosition(x, y);
    if (TVaskReportCellMouse* mouse = MouseOf(cell))
        emit mouse->WheelTurnedUp(*cell, shift, QPoint(x - cell->Left(), y - cell->Top()), handled);
}
