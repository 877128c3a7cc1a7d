#pragma once

#include "foundation/report/ReportCell.h"
#include "foundation/report/ReportPage.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <vector>

// A page of a report shown in a window, made for the reference device of
// its drawer, which outlives it. It has no paper size: it is as big
// as the layout needs (its approximate size), nothing is ever off it, and
// it keeps what the window needs besides its picture: the window controls
// placed on it and the cells drawn on it, which answer the mouse.
//
// The cells belong to the report document, which must outlive the page's
// mouse handling. Controls are held through guarded pointers, so a control
// freed elsewhere is simply skipped; the widget part
// (foundation/report/widgets/ReportPageControls.h) puts them on a window.
class TVaskReportScreenPage : public TVaskReportPage
{
public:
    TVaskReportScreenPage(const ReferenceDevice& referenceDC, const TVaskReportWatermarks& watermarks,
        TVaskReportMode drawingMode, int approxWidth, int approxHeight);

    const ReferenceDevice& getReferenceDC() const override { return FReferenceDC; }
    TVaskReportPageType getPageType() const override { return crptScreen; }
    void addCell(TVaskReportCell& cell) override;
    void addControl(TVaskReportControlCell& cell) override;
    // Never below 0.
    int remainingWidth(int x) const override;
    int remainingHeight(int y) const override;
    int percentageHeight(double percent) const override;
    int percentageWidth(double percent) const override;
    // Nothing is ever off a screen page.
    bool offPageWidth(int, int) const override { return false; }
    bool offPageHeight(int, int) const override { return false; }
    int getMetafileWidth() const override { return FApproxWidth; }
    int getMetafileHeight() const override { return FApproxHeight; }

    int ApproxWidth() const { return FApproxWidth; }
    int ApproxHeight() const { return FApproxHeight; }
    // The size of the page's picture from its next opening on.
    void setApproxSize(int width, int height);

    // A control of the page and its place on the page.
    struct TPlacedControl
    {
        QPointer<QObject> control;
        QPoint at;
    };
    // The controls in the order they were placed; freed ones read as none.
    const std::vector<TPlacedControl>& PlacedControls() const { return FControlsList; }
    // Whether the page's controls show once they are placed on a window.
    bool ControlsVisible() const { return FControlsVisible; }
    void setControlsVisible(bool visible) { FControlsVisible = visible; }

    // The first cell drawn that contains the point, edges included, or none.
    // A change of cell under the mouse tells the old cell's MouseLeft and the
    // new cell's MouseEntered (each through the cell's mouse, if it has one).
    TVaskReportCell* findMouseDisplayObjectAtPosition(int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // The cell under the mouse since the last hit test; no new hit test.
    void Click();
    void DblClick();
    // The cell under the mouse stays so.
    void MouseLeave();
    void MouseWheel(Qt::KeyboardModifiers shift, int wheelDelta, int x, int y, bool& handled);
    void MouseWheelDown(Qt::KeyboardModifiers shift, int x, int y, bool& handled);
    void MouseWheelUp(Qt::KeyboardModifiers shift, int x, int y, bool& handled);

    TVaskReportCell* MouseCell() const { return FMouseCell; }
    const std::vector<TVaskReportCell*>& Cells() const { return FCells; }

private:
    const ReferenceDevice& FReferenceDC;
    int FApproxHeight;
    int FApproxWidth;
    std::vector<TPlacedControl> FControlsList;
    bool FControlsVisible = true;
    TVaskReportCell* FMouseCell = nullptr;
    std::vector<TVaskReportCell*> FCells;
};
