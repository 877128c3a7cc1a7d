#pragma once

#include "foundation/core/TObject.h"
#include "foundation/core/VerySimpleList.h"
#include "foundation/report/ReportCellMouse.h"
#include "foundation/report/ReportTypes.h"

#include <QPointer>
#include <QString>

class TVaskReportCell;
class TVaskReportDrawer;
class TVaskReportPosition;
class TVaskReportTableMeasurement;

// The unit of layout and drawing in a report document. A cell measures
// itself at a position (sizes are pixels of the position's page), is placed
// there with the spacings of the current style and pushed onto the next page
// when it may not be cut, and draws itself in page pieces.
class TVaskReportCell : public TObject
{
public:
    // Whether the width (height) does not depend on where the cell is placed.
    virtual bool isWidthFixed(TVaskReportDrawer& drawer) = 0;
    virtual bool isHeightFixed(TVaskReportDrawer& drawer) = 0;
    // Whether the width (height) need not be measured again once the cell's
    // own spacings are known.
    virtual bool isWidthSpacingIndependent(TVaskReportDrawer& drawer) = 0;
    virtual bool isHeightSpacingIndependent(TVaskReportDrawer& drawer) = 0;
    // The spacing question for a size of the type; cmtStyle answers for the
    // current style's width (height) type.
    virtual bool isSpacingIndependentWidthType(TVaskReportDrawer& drawer, TVaskReportNNSMeasurementType type);
    virtual bool isSpacingIndependentHeightType(
        TVaskReportDrawer& drawer, TVaskReportNNSMeasurementType type);
    // Whether the width (height) is not measured from an enclosing table.
    virtual bool isWidthTableIndependent(TVaskReportDrawer& drawer) = 0;
    virtual bool isHeightTableIndependent(TVaskReportDrawer& drawer) = 0;
    virtual bool isTableIndependentWidthType(TVaskReportDrawer& drawer, TVaskReportNNSMeasurementType type);
    virtual bool isTableIndependentHeightType(TVaskReportDrawer& drawer, TVaskReportNNSMeasurementType type);
    // Whether a page edge may cut the cell.
    virtual bool isSplitAcrossAllowed() = 0;
    virtual bool isSplitDownAllowed() = 0;
    // Called before every measurement of the cell.
    virtual void prepareLayout(TVaskReportDrawer& drawer);
    // Records the box, registers with the page and draws in page pieces.
    virtual void Draw(TVaskReportPosition& position, int width, int height);
    // Draws the piece that starts (gx, gy) inside the cell and is width by
    // height, at the position.
    virtual void DrawPart(TVaskReportPosition& position, int gx, int gy, int width, int height);
    // The size plus the spacings that apply; the position is left where it was.
    virtual int getWidthWithSpacing(TVaskReportPosition& position);
    virtual int getHeightWithSpacing(TVaskReportPosition& position);
    virtual int getWidth(TVaskReportPosition& position) = 0;
    virtual int getHeight(TVaskReportPosition& position) = 0;
    // The cell as a table being laid out, or none; table cells answer themselves.
    virtual TVaskReportTableMeasurement* asTableCell() { return nullptr; }

    // Whether a size of the type is independent of the position for the drawer.
    static bool isFixedType(TVaskReportDrawer& drawer, TVaskReportNNSMeasurementType type);
    // The size in pixels at the position; heights are converted the same way.
    static int widthToPixels(TVaskReportPosition& position, TVaskReportNNSMeasurementType type, int value);
    // The current style's spacings that apply at the position, in pixels.
    static int leftSpacingToApply(const TVaskReportPosition& position);
    static int aboveSpacingToApply(const TVaskReportPosition& position);
    static int rightSpacingToApply(const TVaskReportPosition& position);
    static int belowSpacingToApply(const TVaskReportPosition& position);
    // How far to move so that a cell that may not be cut starts on the next
    // page, 1 pixel inside it; 0 when no move is needed.
    int pushAcrossOffset(const TVaskReportPosition& position, int width);
    int pushDownOffset(const TVaskReportPosition& position, int height);
    // Measures the cell in place: start := the position; the position moves to
    // the cell's top-left (after spacing and push); the cell and total sizes
    // and the total box's corners are written. Draws nothing.
    void placeCell(TVaskReportPosition& position, TVaskReportPosition& start, TVaskReportPosition& topright,
        TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright, int& width, int& height,
        int& totalwidth, int& totalheight);

    const QString& Name() const { return FName; }
    void setName(const QString& name) { FName = name; }
    // The box the cell was last drawn in, on its page.
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // The mouse the builder gave the cell, or none (also once it is freed). Not owned.
    TVaskReportCellMouse* Mouse() const { return FMouse; }
    void setMouse(TVaskReportCellMouse* mouse) { FMouse = mouse; }

private:
    QString FName;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    QPointer<TVaskReportCellMouse> FMouse;
};

// A list of cells; owning unless told otherwise.
class TVaskReportCellList : public TVerySimpleListOf<TVaskReportCell>
{ };
