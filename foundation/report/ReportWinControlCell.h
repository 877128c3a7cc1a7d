#pragma once

#include "foundation/report/ReportCellFamilies.h"

#include <QPointer>
#include <QWidget>

// Frees a control of a report page. A control placed on a window is hidden
// at once and deleted once control returns to the event loop, since its own
// click may be what led to the freeing; a control never placed is deleted
// at once.
void ReleaseWinControl(QWidget* control);

// A cell that puts a window control (a push button) on a screen page. The
// cell owns the control, but the report window may free the page's controls
// first, so the cell holds it through a guarded pointer. It is never cut by
// page edges and never drawn in pieces; on paper it takes no room.
class TVaskReportWinControlScreenCell : public TVaskReportFixedSizeCell
{
public:
    // Takes the control over.
    explicit TVaskReportWinControlScreenCell(QWidget* control);
    // Releases the control (ReleaseWinControl).
    ~TVaskReportWinControlScreenCell() override;

    TVaskReportWinControlScreenCell(const TVaskReportWinControlScreenCell&) = delete;
    TVaskReportWinControlScreenCell& operator=(const TVaskReportWinControlScreenCell&) = delete;

    bool isSplitAcrossAllowed() override { return false; }
    bool isSplitDownAllowed() override { return false; }
    // The control's design size in the drawer's pixels; 0 once the control is gone.
    int getWidth(TVaskReportPosition& position) override;
    int getHeight(TVaskReportPosition& position) override;
    // On a screen page: records where the control goes and adds it to the
    // page's controls. Nothing elsewhere.
    void Draw(TVaskReportPosition& position, int width, int height) override;

    // The control, or none once it has been freed.
    QWidget* WinControl() const { return FWinControl.data(); }
    int X() const { return FX; }
    int Y() const { return FY; }

private:
    QPointer<QWidget> FWinControl;
    int FX = 0;
    int FY = 0;
};
