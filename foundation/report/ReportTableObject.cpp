/*
 * Lays out a table and its header objects as one unit and moves both when the rows or columns to
 * keep would start on another page. positionObject places the first member and runs the layout,
 * measureObject runs it only where no positioning came before, and drawObject draws from what the
 * layout stored in the members. The members share one running position, and FTableStartPosition
 * carries the place for a second pass from layoutTable back to layoutWithRetry.
 */
#include "foundation/report/ReportTableObject.h"

#include "foundation/report/ReportDisplayObject.h"
#include "foundation/report/ReportDrawerStateGuard.h"
#include "foundation/report/ReportExceptions.h"
#include "foundation/report/ReportTableCell.h"

#include <algorithm>

TVaskReportTableObject::TVaskReportTableObject(TVaskReportPositionFromCellType positionertype,
    std::unique_ptr<TVaskReportTableCell> table, TVaskReportChangePositionTypes PositionModifiers)
    : FTable(std::make_unique<TVaskReportKeepTogetherData>(
        CreateDisplayObject(std::move(table), positionertype, PositionModifiers)))
{ }

TVaskReportTableObject::~TVaskReportTableObject() = default;

TVaskReportTableCell& TVaskReportTableObject::GetTableCell() const
{
    // Both casts rest on the constructor, the one place that sets FTable: it wraps a table cell in
    // a display object.
    return static_cast<TVaskReportTableCell&>(
        static_cast<TVaskReportDisplayObject&>(FTable->groupedobject()).Cell());
}

QString TVaskReportTableObject::Name() const
{
    return GetTableCell().Name();
}

void TVaskReportTableObject::setName(const QString& name)
{
    GetTableCell().setName(name);
}

// Stops at the first member that answers false and asks the table last; with an empty header the
// table alone decides.
template <typename Question> bool TVaskReportTableObject::everyObject(Question question)
{
    for (int i = 0; i < FHeader.Count(); ++i)
        if (!question(FHeader.getByIndex(i)->groupedobject()))
            return false;
    return question(FTable->groupedobject());
}

bool TVaskReportTableObject::isWidthFixed(TVaskReportDrawer& drawer)
{
    // A keep count in either direction makes the width not fixed, whatever the members say, since
    // the layout may then move to another page across or down.
    if (FKeepTogetherRows > 0 || FKeepTogetherCols > 0)
        return false;
    return everyObject([&drawer](TVaskReportDocumentObject& o) { return o.isWidthFixed(drawer); });
}

bool TVaskReportTableObject::isHeightFixed(TVaskReportDrawer& drawer)
{
    if (FKeepTogetherRows > 0 || FKeepTogetherCols > 0)
        return false;
    return everyObject([&drawer](TVaskReportDocumentObject& o) { return o.isHeightFixed(drawer); });
}

bool TVaskReportTableObject::isWidthTableIndependent(TVaskReportDrawer& drawer)
{
    return everyObject([&drawer](TVaskReportDocumentObject& o) { return o.isWidthTableIndependent(drawer); });
}

bool TVaskReportTableObject::isHeightTableIndependent(TVaskReportDrawer& drawer)
{
    return everyObject(
        [&drawer](TVaskReportDocumentObject& o) { return o.isHeightTableIndependent(drawer); });
}

bool TVaskReportTableObject::isWidthSpacingIndependent(TVaskReportDrawer& drawer)
{
    return everyObject(
        [&drawer](TVaskReportDocumentObject& o) { return o.isWidthSpacingIndependent(drawer); });
}

bool TVaskReportTableObject::isHeightSpacingIndependent(TVaskReportDrawer& drawer)
{
    return everyObject(
        [&drawer](TVaskReportDocumentObject& o) { return o.isHeightSpacingIndependent(drawer); });
}

void TVaskReportTableObject::addMember(std::unique_ptr<TVaskReportDocumentObject> member)
{
    // The pointer is given up only after Add has returned, so a member is still freed if Add
    // throws.
    auto data = std::make_unique<TVaskReportKeepTogetherData>(std::move(member));
    FHeader.Add(data.get());
    data.release();
}

void TVaskReportTableObject::AddToHeader(std::unique_ptr<TVaskReportCell> cell,
    TVaskReportPositionFromCellType pCell, TVaskReportChangePositionTypes pMods)
{
    addMember(CreateDisplayObject(std::move(cell), pCell, pMods));
}

void TVaskReportTableObject::AddToHeader(std::unique_ptr<TVaskReportCommandObject> command)
{
    // Position 0 is reserved for a display object because the layout takes the header's start, and
    // so its page, from that member.
    if (FHeader.Count() == 0)
        throw EKeepTogetherError(QStringLiteral("First object in table header must be a display object."));
    addMember(std::move(command));
}

void TVaskReportTableObject::positionObject(TVaskReportPosition& position, TVaskReportPosition& start,
    TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
    TVaskReportCommandInterpreter& interpreter)
{
    if (FHeader.Count() > 0
        && dynamic_cast<TVaskReportDisplayObject*>(&FHeader.getByIndex(0)->groupedobject()) == nullptr)
        throw EKeepTogetherError(
            QStringLiteral("First object in Table Header section must be a display object"));
    // Kept before anything moves the position: it is put back at the end, and measureObject
    // recognises an object already laid out by it.
    FHeaderStartPosition.Copy(position);
    TVaskReportDrawerStateGuard outer(*position.Report);
    // The first member is placed here and not in layoutTable, so a second pass can start it
    // elsewhere without its positioner running again. Without a header the table itself is the
    // first member.
    TVaskReportKeepTogetherData& first = FHeader.Count() > 0 ? *FHeader.getByIndex(0) : *FTable;
    first.groupedobject().positionObject(position, start, topright, bottomleft, bottomright, interpreter);
    // Despite the field's name this is where the first member starts, which is a header object
    // whenever there is one.
    FTableStartPosition.Copy(position);
    layoutWithRetry(position, start, topright, bottomleft, bottomright, interpreter);
    outer.restoreDrawing();
    position.Copy(FHeaderStartPosition);
}

void TVaskReportTableObject::layoutWithRetry(TVaskReportPosition& position, TVaskReportPosition& start,
    TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
    TVaskReportCommandInterpreter& interpreter)
{
    // Taken before the first pass, so that the second one starts from the same drawer state. The
    // answer of the second pass is not used, which limits the layout to two passes even if the
    // kept rows still do not fit.
    TVaskReportDrawerStateGuard attempt(*position.Report);
    if (layoutTable(position, start, topright, bottomleft, bottomright, interpreter)) {
        attempt.restore();
        position.Copy(FTableStartPosition);
        layoutTable(position, start, topright, bottomleft, bottomright, interpreter);
    } else {
        attempt.drop();
    }
}

bool TVaskReportTableObject::layoutTable(TVaskReportPosition& position, TVaskReportPosition& start,
    TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
    TVaskReportCommandInterpreter& interpreter)
{
    // Handles one member in a fixed order: place, measure, then run it if it is a command, so a
    // command takes effect before the members after it are placed.
    const auto layOut = [&](TVaskReportKeepTogetherData& member, bool positionFirst) {
        if (positionFirst)
            member.groupedobject().positionObject(
                position, start, topright, bottomleft, bottomright, interpreter);
        member.measure(position, start, topright, bottomleft, bottomright, interpreter);
        if (auto* command = dynamic_cast<TVaskReportCommandObject*>(&member.groupedobject()))
            command->executeCommand(position, interpreter);
    };
    // Member 0 is measured at the position as it stands, since it was placed before this call;
    // later ones are placed relative to what came before.
    for (int i = 0; i < FHeader.Count(); ++i)
        layOut(*FHeader.getByIndex(i), i > 0);
    layOut(*FTable, FHeader.Count() > 0);

    // With no header there is nothing to keep the rows or columns with, so no second pass is asked
    // for.
    if (FHeader.Count() == 0)
        return false;
    const TVaskReportTableCell& table = GetTableCell();
    const TVaskReportPosition& headerStart = FHeader.getByIndex(0)->pos();
    bool mustMove = false;
    if (FKeepTogetherCols > 0) {
        // Indexes count from 0, so this is the first cell after the kept columns: with 2 kept of 5
        // it is cell (0, 2), the third column. When all columns are kept, the table's bottom right
        // corner stands in.
        const TVaskReportPosition& end = FKeepTogetherCols < table.ColCount()
            ? table.CellData(0, FKeepTogetherCols).FTopLeftPosition
            : FTable->botright();
        // Example: the header starts on PageX 0 at X 300 and the cell after the kept columns on
        // PageX 1, so the start goes one page right. A start at X 0 is left alone, as it already
        // has the full page width.
        if (end.PageX != headerStart.PageX && FTableStartPosition.X > 0) {
            FTableStartPosition.pageRight(false);
            mustMove = true;
        }
    }
    // The same test downwards, independent of the one above: one pass can move the start both
    // right and down.
    if (FKeepTogetherRows > 0) {
        const TVaskReportPosition& end = FKeepTogetherRows < table.RowCount()
            ? table.CellData(FKeepTogetherRows, 0).FTopLeftPosition
            : FTable->botright();
        if (end.PageY != headerStart.PageY && FTableStartPosition.Y > 0) {
            FTableStartPosition.pageDown(false);
            mustMove = true;
        }
    }
    return mustMove;
}

void TVaskReportTableObject::measureObject(TVaskReportPosition& position, TVaskReportPosition& start,
    TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
    int& width, int& height, int& totalwidth, int& totalheight, TVaskReportCommandInterpreter& interpreter)
{
    // positionObject leaves the position exactly here, so the layout is already done; the width,
    // height and totals passed in stay untouched.
    if (position.EqualTo(FHeaderStartPosition))
        return;
    TVaskReportDrawerStateGuard outer(*position.Report);
    FTableStartPosition.Copy(position);
    layoutWithRetry(position, start, topright, bottomleft, bottomright, interpreter);
    outer.restoreDrawing();
    // Header objects are stacked above the table, so widths take the maximum and heights add up: a
    // 400 by 300 table under headers of 500 by 20 and 200 by 15 gives 500 by 335.
    int widest = FTable->width;
    int tall = FTable->height;
    for (int i = 0; i < FHeader.Count(); ++i) {
        widest = std::max(widest, FHeader.getByIndex(i)->width);
        tall += FHeader.getByIndex(i)->height;
    }
    width = totalwidth = widest;
    height = totalheight = tall;
}

// The position and size passed in are ignored; each member draws from its own measured data, which
// therefore has to exist first.
void TVaskReportTableObject::drawObject(
    TVaskReportPosition&, int, int, TVaskReportPosition&, TVaskReportCommandInterpreter& interpreter)
{
    for (int i = 0; i < FHeader.Count(); ++i)
        FHeader.getByIndex(i)->draw(interpreter);
    FTable->draw(interpreter);
}
