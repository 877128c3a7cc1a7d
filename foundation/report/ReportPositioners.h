#pragma once

#include "foundation/core/TObject.h"
#include "foundation/core/VerySimpleList.h"

#include <QFlags>

#include <memory>

class TVaskReportCell;
class TVaskReportPosition;

// Where a cell goes relative to the cell placed before it.
enum TVaskReportPositionFromCellType : int { crpBelow, crpRight };

// Adjustments after the cell's corner is taken; applied in this order.
enum TVaskReportChangePositionType {
    crpPageDown = 0x001,
    crpPageRight = 0x002,
    crpLeftOfReport = 0x004,
    crpLeftOfPage = 0x008,
    crpTopOfPage = 0x010,
    crpCenterWidth = 0x020,
    crpCenterHeight = 0x040,
    crpCenterBoth = 0x080,
    crpLeftIfDown = 0x100,
    crpCenterHeightIfDown = 0x200,
};
Q_DECLARE_FLAGS(TVaskReportChangePositionTypes, TVaskReportChangePositionType)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVaskReportChangePositionTypes)

// One adjustment of the position of the cell being placed.
class TVaskReportChangePosition : public TObject
{
public:
    virtual void changePosition(TVaskReportPosition& position, TVaskReportCell& cell) = 0;
};

// The modifiers of a positioner, always in the fixed order of their kinds.
class TVaskReportChangePositionList : public TVerySimpleListOf<TVaskReportChangePosition>
{
public:
    using TVerySimpleListOf<TVaskReportChangePosition>::Add;
    // Appends one modifier per kind present in the set, in the fixed order.
    void Add(TVaskReportChangePositionTypes ptypes);
};

class TVaskReportPositionerFromLastCell : public TObject
{
public:
    virtual void positionFromLastCell(TVaskReportPosition& position, TVaskReportPosition& start,
        TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright) = 0;

    TVaskReportChangePositionList& Modifiers() { return FList; }
    const TVaskReportChangePositionList& Modifiers() const { return FList; }

    // Takes the last cell's corner, then applies each modifier in order for
    // the cell being placed.
    void PositionCell(TVaskReportPosition& position, TVaskReportPosition& start,
        TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
        TVaskReportCell& cell);

private:
    TVaskReportChangePositionList FList;
};

// Below the last cell, then the style's left indentation once.
class TVaskReportCellPositionerDown : public TVaskReportPositionerFromLastCell
{
public:
    void positionFromLastCell(TVaskReportPosition& position, TVaskReportPosition& start,
        TVaskReportPosition& topright, TVaskReportPosition& bottomleft,
        TVaskReportPosition& bottomright) override;
};

// Right of the last cell, then the style's top indentation once.
class TVaskReportCellPositionerRight : public TVaskReportPositionerFromLastCell
{
public:
    void positionFromLastCell(TVaskReportPosition& position, TVaskReportPosition& start,
        TVaskReportPosition& topright, TVaskReportPosition& bottomleft,
        TVaskReportPosition& bottomright) override;
};

class TVaskReportCellPositionerPageDown : public TVaskReportChangePosition
{
public:
    void changePosition(TVaskReportPosition& position, TVaskReportCell& cell) override;
};

class TVaskReportCellPositionerPageRight : public TVaskReportChangePosition
{
public:
    void changePosition(TVaskReportPosition& position, TVaskReportCell& cell) override;
};

class TVaskReportCellPositionerLeftOfReport : public TVaskReportChangePosition
{
public:
    void changePosition(TVaskReportPosition& position, TVaskReportCell& cell) override;
};

class TVaskReportCellPositionerLeftOfPage : public TVaskReportChangePosition
{
public:
    void changePosition(TVaskReportPosition& position, TVaskReportCell& cell) override;
};

class TVaskReportCellPositionerTopOfPage : public TVaskReportChangePosition
{
public:
    void changePosition(TVaskReportPosition& position, TVaskReportCell& cell) override;
};

class TVaskReportCellPositionerCenterWidth : public TVaskReportChangePosition
{
public:
    void changePosition(TVaskReportPosition& position, TVaskReportCell& cell) override;
};

class TVaskReportCellPositionerCenterHeight : public TVaskReportChangePosition
{
public:
    void changePosition(TVaskReportPosition& position, TVaskReportCell& cell) override;
};

class TVaskReportCellPositionerCenter : public TVaskReportChangePosition
{
public:
    void changePosition(TVaskReportPosition& position, TVaskReportCell& cell) override;
};

class TVaskReportCellPositionerLeftIfDown : public TVaskReportChangePosition
{
public:
    void changePosition(TVaskReportPosition& position, TVaskReportCell& cell) override;
};

class TVaskReportCellPositionerCenterHeightIfDown : public TVaskReportChangePosition
{
public:
    void changePosition(TVaskReportPosition& position, TVaskReportCell& cell) override;
};

// A down or right positioner with the modifiers of the set; any other type
// raises EUnknownType.
std::unique_ptr<TVaskReportPositionerFromLastCell> CreatePositioner(
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers);
