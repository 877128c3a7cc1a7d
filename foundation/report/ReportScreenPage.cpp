#include "foundation/report/ReportScreenPage.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/report/ReportControlCell.h"

#include <algorithm>

namespace {

// The handler when the cell has mouse events and that handler is set. The
// handler is copied, so that it may rebuild the report that holds the cell.
template <typename Handler> Handler MouseHandler(const TVaskReportCell* cell, Handler TMouseEvents::*member)
{
    if (cell == nullptr || cell->MouseEvents() == nullptr)
        return Handler();
    return cell->MouseEvents()->*member;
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
    FCells.push_back(&cell);
}

void TVaskReportScreenPage::addControl(TVaskReportControlCell& cell)
{
    FControlsList.push_back({cell.Control(), QPoint(cell.X(), cell.Y())});
}

int TVaskReportScreenPage::remainingWidth(int x) const
{
    return std::max(0, CheckedSub(FApproxWidth, x));
}

int TVaskReportScreenPage::remainingHeight(int y) const
{
    return std::max(0, CheckedSub(FApproxHeight, y));
}

int TVaskReportScreenPage::percentageHeight(double percent) const
{
    return CheckedInt32(Round(Extended(FApproxHeight) * percent));
}

int TVaskReportScreenPage::percentageWidth(double percent) const
{
    return CheckedInt32(Round(Extended(FApproxWidth) * percent));
}

void TVaskReportScreenPage::setApproxSize(int width, int height)
{
    FApproxWidth = width;
    FApproxHeight = height;
}

TVaskReportCell* TVaskReportScreenPage::findMouseDisplayObjectAtPosition(int x, int y)
{
    const auto hit = std::find_if(FCells.begin(), FCells.end(), [x, y](const TVaskReportCell* cell) {
        return cell->Left() <= x && x <= cell->Left() + cell->Width() && cell->Top() <= y
            && y <= cell->Top() + cell->Height();
    });
    TVaskReportCell* found = hit == FCells.end() ? nullptr : *hit;
    if (found != FMouseCell) {
        TVaskReportCell* old = FMouseCell;
        if (auto leave = MouseHandler(old, &TMouseEvents::OnMouseLeave))
            leave(*old);
        FMouseCell = found;
        if (auto enter = MouseHandler(found, &TMouseEvents::OnMouseEnter))
            enter(*found);
    }
    return found;
}

void TVaskReportScreenPage::MouseMove(Qt::KeyboardModifiers shift, int x, int y)
{
    TVaskReportCell* cell = findMouseDisplayObjectAtPosition(x, y);
    if (auto handler = MouseHandler(cell, &TMouseEvents::OnMouseMove))
        handler(*cell, shift, x - cell->Left(), y - cell->Top());
}

void TVaskReportScreenPage::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    TVaskReportCell* cell = findMouseDisplayObjectAtPosition(x, y);
    if (auto handler = MouseHandler(cell, &TMouseEvents::OnMouseDown))
        handler(*cell, button, shift, x - cell->Left(), y - cell->Top());
}

void TVaskReportScreenPage::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    TVaskReportCell* cell = findMouseDisplayObjectAtPosition(x, y);
    if (auto handler = MouseHandler(cell, &TMouseEvents::OnMouseUp))
        handler(*cell, button, shift, x - cell->Left(), y - cell->Top());
}

void TVaskReportScreenPage::Click()
{
    if (auto handler = MouseHandler(FMouseCell, &TMouseEvents::OnClick))
        handler(*FMouseCell);
}

void TVaskReportScreenPage::DblClick()
{
    if (auto handler = MouseHandler(FMouseCell, &TMouseEvents::OnDblClick))
        handler(*FMouseCell);
}

void TVaskReportScreenPage::MouseLeave()
{
    if (auto handler = MouseHandler(FMouseCell, &TMouseEvents::OnMouseLeave))
        handler(*FMouseCell);
}

void TVaskReportScreenPage::MouseWheel(
    Qt::KeyboardModifiers shift, int wheelDelta, int x, int y, bool& handled)
{
    TVaskReportCell* cell = findMouseDisplayObjectAtPosition(x, y);
    if (auto handler = MouseHandler(cell, &TMouseEvents::OnMouseWheel))
        handler(*cell, shift, wheelDelta, QPoint(x - cell->Left(), y - cell->Top()), handled);
}

void TVaskReportScreenPage::MouseWheelDown(Qt::KeyboardModifiers shift, int x, int y, bool& handled)
{
    TVaskReportCell* cell = findMouseDisplayObjectAtPosition(x, y);
    if (auto handler = MouseHandler(cell, &TMouseEvents::OnMouseWheelDown))
        handler(*cell, shift, QPoint(x - cell->Left(), y - cell->Top()), handled);
}

void TVaskReportScreenPage::MouseWheelUp(Qt::KeyboardModifiers shift, int x, int y, bool& handled)
{
    TVaskReportCell* cell = findMouseDisplayObjectAtPosition(x, y);
    if (auto handler = MouseHandler(cell, &TMouseEvents::OnMouseWheelUp))
        handler(*cell, shift, QPoint(x - cell->Left(), y - cell->Top()), handled);
}
