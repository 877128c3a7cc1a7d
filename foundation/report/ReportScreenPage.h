#pragma once

#include "foundation/report/ReportCell.h"
#include "foundation/report/ReportPage.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <vector>

// A page of a report shown in a window, made for the reference device of
// its drawer, which outlives it. It has no paper size: it is as big
// as the layout needs (its approximate size), nothing is ever off it, and
// it keeps what the window needs besides its picture: the window controls
// placed on it and the cells drawn on it, which answer the mouse.
//
// The cells belong to the report document, which must outlive the page's
// mouse handling. Controls are held through guarded pointers, so a control
// freed elsewhere is simply skipped.
class TVaskReportScreenPage : public TVaskReportPage
{
public:
    TVaskReportScreenPage(const ReferenceDevice& referenceDC, const TVaskReportWatermarks& watermarks,
        TVaskReportMode drawingMode, int approxWidth, int approxHeight);

    const ReferenceDevice& getReferenceDC() const override { return FReferenceDC; }
    TVaskReportPageType getPageType() const override { return crptScreen; }
    void addCell(TVaskReportCell& cell) override;
    void addControl(TVaskReportWinControlScreenCell& cell) override;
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

    // Puts each control on the parent at (parentX, parentY) plus its place on
    // the page, shown unless the page's controls are hidden.
    void positionWinControls(int parentX, int parentY, QWidget* parent);
    // Frees every control of the page (ReleaseWinControl); the cells'
    // guarded pointers clear once each control is deleted.
    void freeWinControls();
    void visibleWinControls(bool visible);
    void enableWinControls(bool enabled);
    // The live controls in the order they were placed.
    std::vector<QWidget*> WinControls() const;

    // The first cell drawn that contains the point, edges included, or none.
    // A change of cell under the mouse fires the old cell's OnMouseLeave and
    // the new cell's OnMouseEnter.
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
    struct PlacedControl
    {
        QPointer<QWidget> control;
        QPoint at;
    };

    const ReferenceDevice& FReferenceDC;
    int FApproxHeight;
    int FApproxWidth;
    std::vector<PlacedControl> FControlsList;
    bool FControlsVisible = true;
    TVaskReportCell* FMouseCell = nullptr;
    std::vector<TVaskReportCell*> FCells;
};
