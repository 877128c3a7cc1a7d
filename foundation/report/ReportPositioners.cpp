/*
 * Works out where the next cell goes in two stages: a positioner copies one corner of the last
 * cell and applies the style's indentation, then modifiers adjust the result in turn.
 * CreatePositioner chooses the positioner and fills its list from a set of flags; PositionCell
 * runs both stages. The indentation last applied is kept in the drawer's state, which the down and
 * right positioners read and update, so a cell is shifted only when the wanted value changes.
 */
#include "foundation/report/ReportPositioners.h"

#include "foundation/report/ReportCell.h"
#include "foundation/report/ReportDrawer.h"
#include "foundation/report/ReportExceptions.h"
#include "foundation/report/ReportPosition.h"

// The order of the tests decides the result: page steps come before centring, so the set 0x021
// first goes down a page and then centres on that new page. Calling this again appends behind what
// is already there, without merging duplicates.
void TVaskReportChangePositionList::Add(TVaskReportChangePositionTypes ptypes)
{
    if (ptypes.testFlag(crpPageDown))
        Add(new TVaskReportCellPositionerPageDown());
    if (ptypes.testFlag(crpPageRight))
        Add(new TVaskReportCellPositionerPageRight());
    if (ptypes.testFlag(crpLeftOfReport))
        Add(new TVaskReportCellPositionerLeftOfReport());
    if (ptypes.testFlag(crpLeftOfPage))
        Add(new TVaskReportCellPositionerLeftOfPage());
    if (ptypes.testFlag(crpTopOfPage))
        Add(new TVaskReportCellPositionerTopOfPage());
    if (ptypes.testFlag(crpCenterWidth))
        Add(new TVaskReportCellPositionerCenterWidth());
    if (ptypes.testFlag(crpCenterHeight))
        Add(new TVaskReportCellPositionerCenterHeight());
    if (ptypes.testFlag(crpCenterBoth))
        Add(new TVaskReportCellPositionerCenter());
    if (ptypes.testFlag(crpLeftIfDown))
        Add(new TVaskReportCellPositionerLeftIfDown());
    if (ptypes.testFlag(crpCenterHeightIfDown))
        Add(new TVaskReportCellPositionerCenterHeightIfDown());
}

void TVaskReportPositionerFromLastCell::PositionCell(TVaskReportPosition& position,
    TVaskReportPosition& start, TVaskReportPosition& topright, TVaskReportPosition& bottomleft,
    TVaskReportPosition& bottomright, TVaskReportCell& cell)
{
    // Must come first, since it overwrites the position; each modifier then sees what the ones
    // before it have done.
    positionFromLastCell(position, start, topright, bottomleft, bottomright);
    for (int i = 0; i < FList.Count(); ++i)
        FList.getByIndex(i)->changePosition(position, cell);
}

void TVaskReportCellPositionerDown::positionFromLastCell(TVaskReportPosition& position, TVaskReportPosition&,
    TVaskReportPosition&, TVaskReportPosition& bottomleft, TVaskReportPosition&)
{
    // Copies the page as well as the coordinates, so the moves below leave the last cell's corner
    // unchanged.
    position.Copy(bottomleft);
    TVaskReportDrawerState& state = position.Report->State();
    const TVaskReportIndentations& wanted = state.Style().Indentations();
    if (!wanted.UseLeft || wanted.Left == state.Indentations().Left)
        return;
    try {
        // Only the difference is moved: from 100 to a wanted 300 hundredths is 2.0 cm to the
        // right, and the way back is -2.0 cm. Dividing by 100.0 keeps the fraction.
        position.move(position.centimetresToPixelsH((wanted.Left - state.Indentations().Left) / 100.0), 0);
    } catch (const EBeforeFirstPage&) {
        position.moveToLeftEdge();
    }
    // Once both values are equal, the next call returns early and does not shift a second time.
    state.Indentations().Left = wanted.Left;
}

void TVaskReportCellPositionerRight::positionFromLastCell(TVaskReportPosition& position, TVaskReportPosition&,
    TVaskReportPosition& topright, TVaskReportPosition&, TVaskReportPosition&)
{
    // Works like the down positioner with the axes swapped: it starts at the top right corner and
    // moves vertically by the change in the top indentation.
    position.Copy(topright);
    TVaskReportDrawerState& state = position.Report->State();
    const TVaskReportIndentations& wanted = state.Style().Indentations();
    if (!wanted.UseTop || wanted.Top == state.Indentations().Top)
        return;
    try {
        position.move(0, position.centimetresToPixelsV((wanted.Top - state.Indentations().Top) / 100.0));
    } catch (const EBeforeFirstPage&) {
        position.moveToTopEdge();
    }
    state.Indentations().Top = wanted.Top;
}

void TVaskReportCellPositionerPageDown::changePosition(TVaskReportPosition& position, TVaskReportCell&)
{
    // Passing true makes this page step a section break, unlike the steps inside move, which pass
    // false.
    position.pageDown(true);
}

void TVaskReportCellPositionerPageRight::changePosition(TVaskReportPosition& position, TVaskReportCell&)
{
    position.pageRight(true);
}

void TVaskReportCellPositionerLeftOfReport::changePosition(TVaskReportPosition& position, TVaskReportCell&)
{
    position.reportLeft(true);
}

void TVaskReportCellPositionerLeftOfPage::changePosition(TVaskReportPosition& position, TVaskReportCell&)
{
    // Stays on the current page, whereas reportLeft also returns to the first page column.
    position.X = 0;
}

void TVaskReportCellPositionerTopOfPage::changePosition(TVaskReportPosition& position, TVaskReportCell&)
{
    position.Y = 0;
}

void TVaskReportCellPositionerCenterWidth::changePosition(
    TVaskReportPosition& position, TVaskReportCell& cell)
{
    // The cell is measured at the current position, after earlier modifiers may have changed its
    // page.
    position.CenterWidth(cell.getWidthWithSpacing(position));
}

void TVaskReportCellPositionerCenterHeight::changePosition(
    TVaskReportPosition& position, TVaskReportCell& cell)
{
    position.Centerheight(cell.getHeightWithSpacing(position));
}

void TVaskReportCellPositionerCenter::changePosition(TVaskReportPosition& position, TVaskReportCell& cell)
{
    // Each direction is skipped on its own when the cell does not fit, so a cell too tall for the
    // rest of the page can still be centred across it.
    position.Centerheight(cell.getHeightWithSpacing(position));
    position.CenterWidth(cell.getWidthWithSpacing(position));
}

void TVaskReportCellPositionerLeftIfDown::changePosition(TVaskReportPosition& position, TVaskReportCell& cell)
{
    position.LeftIfDown(cell.getHeightWithSpacing(position));
}

void TVaskReportCellPositionerCenterHeightIfDown::changePosition(
    TVaskReportPosition& position, TVaskReportCell& cell)
{
    // The height is taken once, before any page step, and serves both the fit test and the
    // centring on the new page.
    position.CenterHeightIfDown(cell.getHeightWithSpacing(position));
}

std::unique_ptr<TVaskReportPositionerFromLastCell> CreatePositioner(
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers)
{
    std::unique_ptr<TVaskReportPositionerFromLastCell> positioner;
    switch (positionType) {
    case crpBelow:
        positioner = std::make_unique<TVaskReportCellPositionerDown>();
        break;
    case crpRight:
        positioner = std::make_unique<TVaskReportCellPositionerRight>();
        break;
    // The enum has int as its underlying type, so a cast can bring in a value that is neither of
    // the two.
    default:
        throw EUnknownType(
            QStringLiteral("CreatePositioner: Unknown position type: %1").arg(int(positionType)));
    }
    // An empty set adds nothing, which leaves the corner and its indentation as the final
    // position.
    positioner->Modifiers().Add(modifiers);
    return positioner;
}
