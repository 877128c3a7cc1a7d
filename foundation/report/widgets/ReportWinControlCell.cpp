/*
 * Holds the live widget behind a screen cell and frees it according to whether it has a parent. If
 * the widget dies first, the guarded pointer becomes null, the destructor releases nothing and the
 * design size is an invalid QSize.
 */
#include "foundation/report/widgets/ReportWinControlCell.h"

void ReleaseWinControl(QWidget* control)
{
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
    : TVaskReportControlCell(QSize())
    , FWinControl(control)
{ }

TVaskReportWinControlScreenCell::~TVaskReportWinControlScreenCell()
{
    ReleaseWinControl(FWinControl.data());
}

QSize TVaskReportWinControlScreenCell::DesignSize() const
{
    return FWinControl ? FWinControl->size() : QSize();
}
