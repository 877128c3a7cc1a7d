/*
 * Sizes a window control for a report page and, when drawn on a screen page, registers the cell
 * there with its coordinates. The control itself is not painted or moved here.
 */
#include "foundation/report/ReportWinControlCell.h"

#include "foundation/report/ReportPage.h"
#include "foundation/report/ReportPosition.h"

void ReleaseWinControl(QWidget* control)
{
    // Null is expected: the guarded pointer may have cleared before the cell is destroyed.
    if (control == nullptr)
        return;
    if (control->parentWidget() == nullptr) {
        delete control;
        return;
    }
    control->hide();
    control->deleteLater();
}

TVaskReportWinControlScreenCell::TVaskReportWinControlScreenCell(QWidget* control)
    : FWinControl(control)
{ }

TVaskReportWinControlScreenCell::~TVaskReportWinControlScreenCell()
{
    ReleaseWinControl(FWinControl.data());
}

int TVaskReportWinControlScreenCell::getWidth(TVaskReportPosition& position)
{
    return FWinControl ? position.SizeWinControl(FWinControl->width()) : 0;
}

int TVaskReportWinControlScreenCell::getHeight(TVaskReportPosition& position)
{
    return FWinControl ? position.SizeWinControl(FWinControl->height()) : 0;
}

void TVaskReportWinControlScreenCell::Draw(TVaskReportPosition& position, int, int)
{
    if (position.Page == nullptr || position.Page->getPageType() != crptScreen || !FWinControl)
        return;
    // Stored before the cell is handed over, so the page receives it with its coordinates set.
    FX = position.X;
    FY = position.Y;
    position.addControl(*this);
}
