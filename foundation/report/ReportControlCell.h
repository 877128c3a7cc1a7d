#pragma once

#include "foundation/report/ReportCellFamilies.h"

#include <QSize>

class QObject;

// A cell that holds a control of a screen page, such as a push button of the
// report window. The engine only lays it out: it is never cut by page edges
// and never drawn in pieces, and on paper it takes no room. On a screen page
// it takes its control's room and records where the control goes.
//
// This cell itself holds no control: it takes the room of one of its design
// size, as a screen report drawn without a window needs. The widget part
// (foundation/report/widgets/ReportWinControlCell.h) holds a live control.
class TVaskReportControlCell : public TVaskReportFixedSizeCell
{
public:
    explicit TVaskReportControlCell(QSize designSize);

    bool isSplitAcrossAllowed() override { return false; }
    bool isSplitDownAllowed() override { return false; }
    // The design size in the drawer's pixels; 0 once the control is gone.
    int getWidth(TVaskReportPosition& position) override;
    int getHeight(TVaskReportPosition& position) override;
    // On a screen page, for a cell with a control: records where the control
    // goes and adds it to the page's controls. Nothing elsewhere.
    void Draw(TVaskReportPosition& position, int width, int height) override;

    // The control; none here, and none once it has been freed.
    virtual QObject* Control() const { return nullptr; }
    // The size the control was designed at (at 96 pixels per inch); not
    // valid once the control is gone.
    virtual QSize DesignSize() const { return FDesignSize; }
    int X() const { return FX; }
    int Y() const { return FY; }

private:
    QSize FDesignSize;
    int FX = 0;
    int FY = 0;
};
