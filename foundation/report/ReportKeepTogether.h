#pragma once

#include "foundation/core/VerySimpleList.h"
#include "foundation/report/ReportDocumentObject.h"
#include "foundation/report/ReportPosition.h"

#include <memory>

// One member of a keep-together section or of a table's header, with where
// and how large its cell came out in the last layout.
class TVaskReportKeepTogetherData : public TObject
{
public:
    explicit TVaskReportKeepTogetherData(std::unique_ptr<TVaskReportDocumentObject> groupedobject)
        : fgroupedobject(std::move(groupedobject))
    { }

    TVaskReportDocumentObject& groupedobject() const { return *fgroupedobject; }
    // The member's cell top-left (after spacing) in the last layout.
    TVaskReportPosition& pos() { return fpos; }
    // The bottom-right corner of the member's total box in the last layout.
    TVaskReportPosition& botright() { return fbotright; }
    int width = 0;
    int height = 0;

    // Measures the member at the position and records the result.
    void measure(TVaskReportPosition& position, TVaskReportPosition& start, TVaskReportPosition& topright,
        TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
        TVaskReportCommandInterpreter& interpreter);
    // Draws the member where it was last measured.
    void draw(TVaskReportCommandInterpreter& interpreter);

private:
    std::unique_ptr<TVaskReportDocumentObject> fgroupedobject;
    TVaskReportPosition fpos;
    TVaskReportPosition fbotright;
};

class TVaskReportKeepTogetherDataList : public TVerySimpleListOf<TVaskReportKeepTogetherData>
{ };

// A run of document objects moved as a whole to the next page (down or
// across) when a page edge would otherwise cut it. Its members are laid out
// while it is positioned; a section that must move is laid out once more
// from its new start. A section that starts at a page's top (left) edge is
// never moved down (across): it would not fit on any page, so it is cut.
class TVaskReportKeepTogetherObject : public TVaskReportDocumentObject
{
public:
    TVaskReportKeepTogetherObject(bool allowSplitAcross, bool allowSplitDown)
        : FAllowSplitAcross(allowSplitAcross)
        , FAllowSplitDown(allowSplitDown)
    { }

    bool isWidthFixed(TVaskReportDrawer&) override { return false; }
    bool isHeightFixed(TVaskReportDrawer&) override { return false; }
    bool isWidthTableIndependent(TVaskReportDrawer& drawer) override;
    bool isHeightTableIndependent(TVaskReportDrawer& drawer) override;
    bool isWidthSpacingIndependent(TVaskReportDrawer& drawer) override;
    bool isHeightSpacingIndependent(TVaskReportDrawer& drawer) override;

    // Lays the members out (twice when the section must move); the corners
    // are then those of the last member.
    void positionObject(TVaskReportPosition& position, TVaskReportPosition& start,
        TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
        TVaskReportCommandInterpreter& interpreter) override;
    // Draws each member where the last layout put it; command members run again.
    void drawObject(TVaskReportPosition& position, int width, int height, TVaskReportPosition& bottomright,
        TVaskReportCommandInterpreter& interpreter) override;

    // Appends a member; the section takes it over.
    void AddMember(std::unique_ptr<TVaskReportDocumentObject> member);
    const TVaskReportKeepTogetherDataList& KeepTogethers() const { return FKeepTogethers; }
    bool AllowSplitAcross() const { return FAllowSplitAcross; }
    void setAllowSplitAcross(bool value) { FAllowSplitAcross = value; }
    bool AllowSplitDown() const { return FAllowSplitDown; }
    void setAllowSplitDown(bool value) { FAllowSplitDown = value; }

private:
    // Measures every member from the position; answers whether the section
    // must move, having moved FStartPosition to where it must start.
    bool tryLayout(TVaskReportPosition& position, TVaskReportPosition& start, TVaskReportPosition& topright,
        TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
        TVaskReportCommandInterpreter& interpreter);

    TVaskReportKeepTogetherDataList FKeepTogethers;
    TVaskReportPosition FStartPosition;
    bool FAllowSplitAcross;
    bool FAllowSplitDown;
};
