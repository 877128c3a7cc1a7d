/*
 * Takes room by scaling a design size through the position, and when drawn hands itself to a
 * screen page instead of painting.
 */
#include "foundation/report/ReportControlCell.h"

#include "foundation/report/ReportPage.h"
#include "foundation/report/ReportPosition.h"

TVaskReportControlCell::TVaskReportControlCell(QSize designSize)
    : FDesignSize(designSize)
{ }

int TVaskReportControlCell::getWidth(TVaskReportPosition& position)
{
    const QSize size = DesignSize();
    return size.isValid() ? position.SizeWinControl(size.width()) : 0;
}

int TVaskReportControlCell::getHeight(TVaskReportPosition& position)
{
    const QSize size = DesignSize();
    return size.isValid() ? position.SizeWinControl(size.height()) : 0;
}

void TVaskReportControlCell::Draw(TVaskReportPosition& position, int, int)
{
    if (position.Page == nullptr || position.Page->getPageType() != crptScreen || Control() == nullptr)
        return;
    // The place is stored before addControl, so X and Y already answer for this drawing when the
    // cell is handed over.
    FX = position.X;
    FY = position.Y;
    position.addControl(*this);
}
