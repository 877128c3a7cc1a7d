/*
 * Joins a cell with a positioner so that the pair can stand among document objects. Questions
 * about fixed or dependent sizes go straight to the cell. positionObject leaves the placing to the
 * positioner, while measureObject bypasses it and places the cell from the given position,
 * returning the sizes that drawObject is later called with.
 */
#include "foundation/report/ReportDisplayObject.h"

#include "foundation/report/ReportCell.h"
#include "foundation/report/ReportPosition.h"

TVaskReportDisplayObject::TVaskReportDisplayObject(std::unique_ptr<TVaskReportCell> celltodraw,
    std::unique_ptr<TVaskReportPositionerFromLastCell> cellpositioner)
    : FCell(std::move(celltodraw))
    , FPositioner(std::move(cellpositioner))
{
    // Both pointers are used unchecked later on, and this check vanishes in builds without
    // assertions, so callers must pass neither as null.
    Q_ASSERT(FCell && FPositioner);
}

TVaskReportDisplayObject::~TVaskReportDisplayObject() = default;

bool TVaskReportDisplayObject::isWidthFixed(TVaskReportDrawer& drawer)
{
    return FCell->isWidthFixed(drawer);
}

bool TVaskReportDisplayObject::isHeightFixed(TVaskReportDrawer& drawer)
{
    return FCell->isHeightFixed(drawer);
}

bool TVaskReportDisplayObject::isWidthTableIndependent(TVaskReportDrawer& drawer)
{
    return FCell->isWidthTableIndependent(drawer);
}

bool TVaskReportDisplayObject::isHeightTableIndependent(TVaskReportDrawer& drawer)
{
    return FCell->isHeightTableIndependent(drawer);
}

bool TVaskReportDisplayObject::isWidthSpacingIndependent(TVaskReportDrawer& drawer)
{
    return FCell->isWidthSpacingIndependent(drawer);
}

bool TVaskReportDisplayObject::isHeightSpacingIndependent(TVaskReportDrawer& drawer)
{
    return FCell->isHeightSpacingIndependent(drawer);
}

void TVaskReportDisplayObject::positionObject(TVaskReportPosition& position, TVaskReportPosition& start,
    TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
    TVaskReportCommandInterpreter&)
{
    FPositioner->PositionCell(position, start, topright, bottomleft, bottomright, *FCell);
}

void TVaskReportDisplayObject::measureObject(TVaskReportPosition& position, TVaskReportPosition& start,
    TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
    int& width, int& height, int& totalwidth, int& totalheight, TVaskReportCommandInterpreter&)
{
    // Preparing comes first so that a container cell forgets the kept measurements of its objects
    // before placeCell asks for its size.
    FCell->prepareLayout(*position.Report);
    FCell->placeCell(
        position, start, topright, bottomleft, bottomright, width, height, totalwidth, totalheight);
}

void TVaskReportDisplayObject::drawObject(TVaskReportPosition& position, int width, int height,
    TVaskReportPosition& bottomright, TVaskReportCommandInterpreter&)
{
    FCell->Draw(position, width, height);
    // A container list passes the corner of the total box, spacings included, so the check covers
    // more than the drawn width and height.
    bottomright.checkPageExtents();
}

QString TVaskReportDisplayObject::Name() const
{
    return FCell->Name();
}

void TVaskReportDisplayObject::setName(const QString& name)
{
    // The name is kept by the cell alone, so renaming either one renames both.
    FCell->setName(name);
}

std::unique_ptr<TVaskReportDisplayObject> CreateDisplayObject(std::unique_ptr<TVaskReportCell> cell,
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers)
{
    return std::make_unique<TVaskReportDisplayObject>(
        std::move(cell), CreatePositioner(positionType, modifiers));
}
