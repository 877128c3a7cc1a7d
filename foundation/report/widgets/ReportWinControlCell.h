#pragma once

#include "foundation/report/ReportControlCell.h"

#include <QPointer>
#include <QWidget>

// Frees a control of a report page. A control placed on a window is hidden
// at once and deleted once control returns to the event loop, since its own
// click may be what led to the freeing; a control never placed is deleted
// at once.
void ReleaseWinControl(QWidget* control);

// A cell that puts a window control (a push button) on a screen page. The
// cell owns the control, but the report window may free the page's controls
// first, so the cell holds it through a guarded pointer.
class TVaskReportWinControlScreenCell : public TVaskReportControlCell
{
public:
    // Takes the control over.
    explicit TVaskReportWinControlScreenCell(QWidget* control);
    // Releases the control (ReleaseWinControl).
    ~TVaskReportWinControlScreenCell() override;

    TVaskReportWinControlScreenCell(const TVaskReportWinControlScreenCell&) = delete;
    TVaskReportWinControlScreenCell& operator=(const TVaskReportWinControlScreenCell&) = delete;

    QObject* Control() const override { return FWinControl.data(); }
    // The control's own size.
    QSize DesignSize() const override;

    // The control, or none once it has been freed.
    QWidget* WinControl() const { return FWinControl.data(); }

private:
    QPointer<QWidget> FWinControl;
};
