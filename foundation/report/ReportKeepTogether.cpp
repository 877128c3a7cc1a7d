/*
 * Lays out a run of document objects as one block and shifts the block's start to another page
 * when a page edge would cut it. Positioning does the measuring and leaves each member's place and
 * size in its own record; drawing then works from those records, so positionObject must have run
 * before drawObject. Layout takes at most two passes, with FStartPosition carrying the corrected
 * start from the first to the second.
 */
#include "foundation/report/ReportKeepTogether.h"

#include "foundation/report/ReportDisplayObject.h"
#include "foundation/report/ReportDrawerStateGuard.h"
#include "foundation/report/ReportExceptions.h"

void TVaskReportKeepTogetherData::measure(TVaskReportPosition& position, TVaskReportPosition& start,
    TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
    TVaskReportCommandInterpreter& interpreter)
{
    // The total sizes are dropped; the outer box survives only as the bottom-right corner copied
    // below.
    int totalwidth = 0;
    int totalheight = 0;
    width = 0;
    height = 0;
    fgroupedobject->measureObject(position, start, topright, bottomleft, bottomright, width, height,
        totalwidth, totalheight, interpreter);
    // Copied after the call because measuring moves the position past the member's spacing; an
    // earlier copy would record the wrong corner.
    fpos.Copy(position);
    fbotright.Copy(bottomright);
}

void TVaskReportKeepTogetherData::draw(TVaskReportCommandInterpreter& interpreter)
{
    fgroupedobject->drawObject(fpos, width, height, fbotright, interpreter);
}

namespace {

// Stops at the first member that answers false. An empty section answers true to each question.
template <typename Question>
bool EveryMember(const TVaskReportKeepTogetherDataList& members, Question question)
{
    for (int i = 0; i < members.Count(); ++i)
        if (!question(members.getByIndex(i)->groupedobject()))
            return false;
    return true;
}

} // namespace

bool TVaskReportKeepTogetherObject::isWidthTableIndependent(TVaskReportDrawer& drawer)
{
    // Width asks more than height does: a member whose height depends on the table makes the
    // section's width dependent too.
    return EveryMember(FKeepTogethers, [&drawer](TVaskReportDocumentObject& member) {
        return member.isHeightTableIndependent(drawer) && member.isWidthTableIndependent(drawer);
    });
}

bool TVaskReportKeepTogetherObject::isHeightTableIndependent(TVaskReportDrawer& drawer)
{
    return EveryMember(FKeepTogethers,
        [&drawer](TVaskReportDocumentObject& member) { return member.isHeightTableIndependent(drawer); });
}

bool TVaskReportKeepTogetherObject::isWidthSpacingIndependent(TVaskReportDrawer& drawer)
{
    return EveryMember(FKeepTogethers,
        [&drawer](TVaskReportDocumentObject& member) { return member.isWidthSpacingIndependent(drawer); });
}

bool TVaskReportKeepTogetherObject::isHeightSpacingIndependent(TVaskReportDrawer& drawer)
{
    return EveryMember(FKeepTogethers,
        [&drawer](TVaskReportDocumentObject& member) { return member.isHeightSpacingIndependent(drawer); });
}

void TVaskReportKeepTogetherObject::AddMember(std::unique_ptr<TVaskReportDocumentObject> member)
{
    // The record stays owned here until Add has returned, so an exception in Add frees it together
    // with the member.
    auto data = std::make_unique<TVaskReportKeepTogetherData>(std::move(member));
    FKeepTogethers.Add(data.get());
    data.release();
}

void TVaskReportKeepTogetherObject::positionObject(TVaskReportPosition& position, TVaskReportPosition& start,
    TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
    TVaskReportCommandInterpreter& interpreter)
{
    // An empty section leaves the position and the corners as they were.
    if (FKeepTogethers.Count() == 0)
        return;
    // tryLayout looks for commands only from index 1 on, so a plain command in first place would
    // never be executed during layout.
    TVaskReportDocumentObject& first = FKeepTogethers.getByIndex(0)->groupedobject();
    if (dynamic_cast<TVaskReportDisplayObject*>(&first) == nullptr)
        throw EKeepTogetherError(
            QStringLiteral("First object in Keep Together section must be a display object"));
    TVaskReportDrawer& drawer = *position.Report;

    TVaskReportDrawerStateGuard outer(drawer);
    first.positionObject(position, start, topright, bottomleft, bottomright, interpreter);
    // Taken after the first member is positioned, so it holds where that member really starts, not
    // where the section was asked to start.
    FStartPosition.Copy(position);
    {
        TVaskReportDrawerStateGuard beforeLayout(drawer);
        const bool mustMove = tryLayout(position, start, topright, bottomleft, bottomright, interpreter);
        // Commands run during the trial can change the drawer, so its state is put back before a
        // second pass. It is put back even if the layout stands, as drawing runs the commands
        // again.
        beforeLayout.restore();
        if (mustMove) {
            position.Copy(FStartPosition);
            // The answer is ignored: a section moves at most once per call, and one that still
            // crosses an edge is cut there.
            tryLayout(position, start, topright, bottomleft, bottomright, interpreter);
        }
    }
    outer.restoreDrawing();
}

bool TVaskReportKeepTogetherObject::tryLayout(TVaskReportPosition& position, TVaskReportPosition& start,
    TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
    TVaskReportCommandInterpreter& interpreter)
{
    // The caller has already positioned the first member, so it is only measured here.
    FKeepTogethers.getByIndex(0)->measure(position, start, topright, bottomleft, bottomright, interpreter);
    bool crossedDown = false;
    bool crossedAcross = false;
    for (int i = 1; i < FKeepTogethers.Count(); ++i) {
        TVaskReportKeepTogetherData& member = *FKeepTogethers.getByIndex(i);
        member.groupedobject().positionObject(
            position, start, topright, bottomleft, bottomright, interpreter);
        member.measure(position, start, topright, bottomleft, bottomright, interpreter);
        // Run after the command's own measurement, so that its effect reaches only the members
        // that follow.
        if (auto* command = dynamic_cast<TVaskReportCommandObject*>(&member.groupedobject()))
            command->executeCommand(position, interpreter);
        // Page numbers are compared, not coordinates: with the start on PageY 2, a member ending
        // on PageY 3 sets the flag, and later members cannot clear it.
        crossedDown = crossedDown || bottomleft.PageY != FStartPosition.PageY;
        crossedAcross = crossedAcross || topright.PageX != FStartPosition.PageX;
    }

    bool mustMove = false;
    // FStartPosition is changed only after the loop, which compares against it. Both moves can
    // apply in one pass, giving a start one page across and one page down.
    if (crossedAcross && !FAllowSplitAcross && FStartPosition.X > 0) {
        FStartPosition.pageRight(false);
        mustMove = true;
    }
    if (crossedDown && !FAllowSplitDown && FStartPosition.Y > 0) {
        FStartPosition.pageDown(false);
        mustMove = true;
    }
    return mustMove;
}

void TVaskReportKeepTogetherObject::drawObject(
    TVaskReportPosition&, int, int, TVaskReportPosition&, TVaskReportCommandInterpreter& interpreter)
{
    // The position and size passed in are ignored, since each member has its own recorded place,
    // possibly on different pages.
    for (int i = 0; i < FKeepTogethers.Count(); ++i)
        FKeepTogethers.getByIndex(i)->draw(interpreter);
}
