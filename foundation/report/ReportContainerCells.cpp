/*
 * Lays out document objects inside one cell: side by side, stacked, or flowing in rows. Asking a
 * list for its size runs arrange, which walks the objects in order, measures each through
 * measureChild at a running offset and stores the result beside the object; Draw then replays the
 * stored places. The row flow differs in taking its width from its settings, so that only its
 * height needs an arrangement. Measurements outlive an arrangement and are reused at an unchanged
 * place, so prepareLayout has to drop them before a fresh layout.
 */
#include "foundation/report/ReportContainerCells.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/report/ReportDisplayObject.h"
#include "foundation/report/ReportDrawerStateGuard.h"

#include <algorithm>

// The derived versions call this before they return early, so the place is recorded even for an
// empty list and Draw can compare against it. The interpreter starts out with no drawer, so this
// has to run before an object is measured or drawn through it.
void TVaskReportContainerCell::arrange(TVaskReportPosition& position)
{
    FArrangedAt.Copy(position);
    Finterpreter.setDrawer(position.Report);
}

// The sizes go back to -1, which TakenWidth and TakenHeight turn into no room; the object itself
// stays in place.
void TVaskReportContainedDocumentObjectData::clearMeasurement()
{
    FTopLeftPosition.Clear();
    FTopRightPosition.Clear();
    FBotLeftPosition.Clear();
    FBotRightPosition.Clear();
    FCellPosition.Clear();
    FCellHeight = -1;
    FCellWidth = -1;
    FTotalHeight = -1;
    FTotalWidth = -1;
}

TVaskReportContainerListCell::TVaskReportContainerListCell(bool allowSplitAcross, bool allowSplitDown,
    std::vector<std::unique_ptr<TVaskReportDocumentObject>> objects)
    : TVaskReportContainerCell(allowSplitAcross, allowSplitDown)
{
    for (auto& object : objects) {
        auto data = std::make_unique<TVaskReportContainedDocumentObjectData>(std::move(object));
        // The pointer is released only after Add has returned, so an exception thrown by Add still
        // frees the data; from then on the list owns it.
        FCellDataList.Add(data.get());
        data.release();
    }
}

namespace {

// Stops at the first object that answers no. An empty list answers yes to whatever is asked.
template <typename Question> bool EveryObject(const TVaskReportContainedCellDataList& list, Question question)
{
    for (int i = 0; i < list.Count(); ++i)
        if (!question(list.getByIndex(i)->DocumentObject()))
            return false;
    return true;
}

} // namespace

bool TVaskReportContainerListCell::isWidthFixed(TVaskReportDrawer& drawer)
{
    return EveryObject(
        FCellDataList, [&drawer](TVaskReportDocumentObject& o) { return o.isWidthFixed(drawer); });
}

bool TVaskReportContainerListCell::isHeightFixed(TVaskReportDrawer& drawer)
{
    return EveryObject(
        FCellDataList, [&drawer](TVaskReportDocumentObject& o) { return o.isHeightFixed(drawer); });
}

bool TVaskReportContainerListCell::isWidthSpacingIndependent(TVaskReportDrawer& drawer)
{
    return EveryObject(FCellDataList,
        [&drawer](TVaskReportDocumentObject& o) { return o.isWidthSpacingIndependent(drawer); });
}

bool TVaskReportContainerListCell::isHeightSpacingIndependent(TVaskReportDrawer& drawer)
{
    return EveryObject(FCellDataList,
        [&drawer](TVaskReportDocumentObject& o) { return o.isHeightSpacingIndependent(drawer); });
}

bool TVaskReportContainerListCell::isWidthTableIndependent(TVaskReportDrawer& drawer)
{
    // One object bound to a table in either dimension makes the whole container dependent in both,
    // which is why the height question below shares this answer.
    return EveryObject(FCellDataList, [&drawer](TVaskReportDocumentObject& o) {
        return o.isHeightTableIndependent(drawer) && o.isWidthTableIndependent(drawer);
    });
}

bool TVaskReportContainerListCell::isHeightTableIndependent(TVaskReportDrawer& drawer)
{
    return isWidthTableIndependent(drawer);
}

void TVaskReportContainerListCell::prepareLayout(TVaskReportDrawer& drawer)
{
    FTempPos.Clear();
    for (int i = 0; i < FCellDataList.Count(); ++i) {
        TVaskReportContainedDocumentObjectData& data = *FCellDataList.getByIndex(i);
        // Commands have no cell and are passed over. Preparing the cell first lets a nested
        // container drop its own kept measurements as well.
        if (auto* display = dynamic_cast<TVaskReportDisplayObject*>(&data.DocumentObject())) {
            display->Cell().prepareLayout(drawer);
            data.clearMeasurement();
        }
    }
}

void TVaskReportContainerListCell::measureChild(
    TVaskReportContainedDocumentObjectData& data, TVaskReportPosition& position, int dx, int dy)
{
    FTempPos.Copy(position);
    FTempPos.move(dx, dy);
    TVaskReportDocumentObject& object = data.DocumentObject();
    TVaskReportDrawer& drawer = *position.Report;
    // The old start is the key of the kept measurement, so it must be compared before it is
    // overwritten below. An object bound to a table is measured again even at the same place,
    // since its size can change with the table.
    if (FTempPos.EqualTo(data.FTopLeftPosition) && object.isWidthTableIndependent(drawer)
        && object.isHeightTableIndependent(drawer))
        return;
    data.FTopLeftPosition.Copy(FTempPos);
    // FTempPos goes in as the start of the box and comes out as the place of the cell. That is why
    // the start is saved beforehand and FCellPosition is copied only afterwards.
    object.measureObject(FTempPos, data.FTopLeftPosition, data.FTopRightPosition, data.FBotLeftPosition,
        data.FBotRightPosition, data.FCellWidth, data.FCellHeight, data.FTotalWidth, data.FTotalHeight,
        interpreter());
    data.FCellPosition.Copy(FTempPos);
}

int TVaskReportContainerListCell::TakenWidth(const TVaskReportContainedDocumentObjectData& data)
{
    return std::max(0, data.FTotalWidth);
}

int TVaskReportContainerListCell::TakenHeight(const TVaskReportContainedDocumentObjectData& data)
{
    return std::max(0, data.FTotalHeight);
}

void TVaskReportContainerListCell::Draw(TVaskReportPosition& position, int, int)
{
    // Placing a cell whose size is fixed may push it to the next page
    // without measuring it again; the contents then follow it there.
    if (!position.EqualTo(ArrangedAt()))
        arrange(position);
    // No state guard is used here, unlike in arrange: what a command changes in the drawer has to
    // reach the objects drawn after it.
    for (int i = 0; i < FCellDataList.Count(); ++i) {
        TVaskReportContainedDocumentObjectData& data = *FCellDataList.getByIndex(i);
        // A copy is moved, because the kept top-left is still needed by the next measureChild. A
        // start of (10, 20) with a total size of 30 by 15 gives the corner (40, 35).
        TVaskReportPosition bottomright = data.FTopLeftPosition;
        bottomright.move(TakenWidth(data), TakenHeight(data));
        data.DocumentObject().drawObject(
            data.FCellPosition, data.FCellWidth, data.FCellHeight, bottomright, interpreter());
    }
}

void TVaskReportHorizontalList::arrange(TVaskReportPosition& position)
{
    TVaskReportContainerCell::arrange(position);
    if (FCellDataList.Count() == 0)
        return;
    // Commands can change the drawer while the list is measured; restoring its state lets drawing
    // start from the same state as measuring did.
    TVaskReportDrawerStateGuard measuring(*position.Report);
    // Objects of 30 by 10 and 20 by 25 are measured at x 0 and 30, and give a width of 50 and a
    // height of 25.
    int x = 0;
    int h = 0;
    for (int i = 0; i < FCellDataList.Count(); ++i) {
        TVaskReportContainedDocumentObjectData& data = *FCellDataList.getByIndex(i);
        measureChild(data, position, x, 0);
        h = std::max(h, TakenHeight(data));
        x = CheckedAdd(x, TakenWidth(data));
    }
    FHeight = h;
    FWidth = x;
    measuring.restore();
}

int TVaskReportHorizontalList::getWidth(TVaskReportPosition& position)
{
    // Each size question arranges anew, but asking for the height after the width at the same
    // place reuses the measurements of objects bound to no table.
    arrange(position);
    return FWidth;
}

int TVaskReportHorizontalList::getHeight(TVaskReportPosition& position)
{
    arrange(position);
    return FHeight;
}

void TVaskReportVerticalList::arrange(TVaskReportPosition& position)
{
    TVaskReportContainerCell::arrange(position);
    if (FCellDataList.Count() == 0)
        return;
    TVaskReportDrawerStateGuard measuring(*position.Report);
    // Objects of 30 by 10 and 20 by 25 are measured at y 0 and 10, and give a width of 30 and a
    // height of 35.
    int y = 0;
    int w = 0;
    for (int i = 0; i < FCellDataList.Count(); ++i) {
        TVaskReportContainedDocumentObjectData& data = *FCellDataList.getByIndex(i);
        measureChild(data, position, 0, y);
        w = std::max(w, TakenWidth(data));
        y = CheckedAdd(y, TakenHeight(data));
    }
    FHeight = y;
    FWidth = w;
    measuring.restore();
}

int TVaskReportVerticalList::getWidth(TVaskReportPosition& position)
{
    arrange(position);
    return FWidth;
}

int TVaskReportVerticalList::getHeight(TVaskReportPosition& position)
{
    arrange(position);
    return FHeight;
}

TVaskReportArrangeHorizontal::TVaskReportArrangeHorizontal(TVaskReportNNSMeasurementType widthType,
    int widthValue, bool allowSplitAcross, bool allowSplitDown,
    std::vector<std::unique_ptr<TVaskReportDocumentObject>> objects)
    : TVaskReportContainerListCell(allowSplitAcross, allowSplitDown, std::move(objects))
    , FWidthType(widthType)
    , FWidthValue(widthValue)
{ }

void TVaskReportArrangeHorizontal::arrange(TVaskReportPosition& position)
{
    TVaskReportContainerCell::arrange(position);
    if (FCellDataList.Count() == 0)
        return;
    TVaskReportDrawerStateGuard measuring(*position.Report);
    // This getWidth only converts the set width. It must not arrange as the other lists do, or the
    // two methods would call each other without end.
    const int flowWidth = getWidth(position);
    int x = 0;
    int y = 0;
    int rowheight = 0;
    for (int i = 0; i < FCellDataList.Count(); ++i) {
        TVaskReportContainedDocumentObjectData& data = *FCellDataList.getByIndex(i);
        measureChild(data, position, x, y);
        // With a flow width of 100, objects of 60 by 10, 50 by 20 and 40 by 5 go to (0, 0), (0,
        // 10) and (50, 10): the second would reach 110 and wraps, the third ends at 90. The height
        // is 10 + 20 = 30. An object ending exactly at 100 stays in its row.
        if (CheckedAdd(x, TakenWidth(data)) > flowWidth) {
            x = 0;
            // An object wider than the flow at the start of a row adds a row height of 0 here, so
            // it keeps its place and leaves no blank row above it.
            y = CheckedAdd(y, rowheight);
            rowheight = 0;
            measureChild(data, position, 0, y);
        }
        rowheight = std::max(rowheight, TakenHeight(data));
        x = CheckedAdd(x, TakenWidth(data));
    }
    FHeight = CheckedAdd(y, rowheight);
    measuring.restore();
}

int TVaskReportArrangeHorizontal::getWidth(TVaskReportPosition& position)
{
    // The set width is reported even when the rows fill less of it or a wide object passes it.
    return widthToPixels(position, FWidthType, FWidthValue);
}

int TVaskReportArrangeHorizontal::getHeight(TVaskReportPosition& position)
{
    arrange(position);
    return FHeight;
}

std::unique_ptr<TVaskReportHorizontalList> CreateHorizontalList(bool allowSplitAcross, bool allowSplitDown,
    std::vector<std::unique_ptr<TVaskReportDocumentObject>> objects)
{
    return std::make_unique<TVaskReportHorizontalList>(allowSplitAcross, allowSplitDown, std::move(objects));
}

std::unique_ptr<TVaskReportVerticalList> CreateVerticalList(bool allowSplitAcross, bool allowSplitDown,
    std::vector<std::unique_ptr<TVaskReportDocumentObject>> objects)
{
    return std::make_unique<TVaskReportVerticalList>(allowSplitAcross, allowSplitDown, std::move(objects));
}

std::unique_ptr<TVaskReportArrangeHorizontal> CreateArrangeHorizontal(TVaskReportNNSMeasurementType widthType,
    int widthValue, bool allowSplitAcross, bool allowSplitDown,
    std::vector<std::unique_ptr<TVaskReportDocumentObject>> objects)
{
    return std::make_unique<TVaskReportArrangeHorizontal>(
        widthType, widthValue, allowSplitAcross, allowSplitDown, std::move(objects));
}

TVaskReportArrangeHorizontal& AddArrangeHorizontal(TVaskReportDocumentObjectList& document,
    TVaskReportNNSMeasurementType widthType, int widthValue, TVaskReportPositionFromCellType positionType,
    TVaskReportChangePositionTypes modifiers, bool allowSplitAcross, bool allowSplitDown,
    std::vector<std::unique_ptr<TVaskReportDocumentObject>> objects)
{
    auto cell =
        CreateArrangeHorizontal(widthType, widthValue, allowSplitAcross, allowSplitDown, std::move(objects));
    // Moving the pointer leaves the cell where it is, so this reference holds for as long as the
    // document keeps the display object.
    TVaskReportArrangeHorizontal& result = *cell;
    document.Add(CreateDisplayObject(std::move(cell), positionType, modifiers));
    return result;
}
