/*
 * Checks how a report position moves over a grid of pages and how cells are placed on it: the
 * order of the placing modifiers, moves across page edges, boxes split over pages, indentation,
 * spacing, scaling and drawing. The tests share the fixture's drawer, style sheet and position,
 * and the expected numbers rest on pages 1000 pixels wide and 2000 high. PositionCell and the move
 * routines change the position they are given, so what one call leaves is what the next starts
 * from, unless at() sets it afresh.
 */
#include "ReportTestSupport.h"

#include "foundation/report/ReportExceptions.h"
#include "foundation/report/ReportPositioners.h"
#include "foundation/report/ReportStyleDefault.h"

#include <gtest/gtest.h>

namespace {

using ReportPosition = ReportGridTest;

// One call of the piece routine: the page's column and row, the offset of the piece within the
// whole box, and the piece's size. The defaulted comparison lets whole vectors of pieces be
// compared at once.
struct Piece
{
    int column, row, dx, dy, width, height;
    bool operator==(const Piece&) const = default;
};

// GoogleTest finds this through the argument's namespace, so a failed comparison prints readable
// pieces and not raw bytes.
std::ostream& operator<<(std::ostream& out, const Piece& p)
{
    return out << "(" << p.column << "," << p.row << " +" << p.dx << "," << p.dy << " " << p.width << "x"
               << p.height << ")";
}

} // namespace

TEST_F(ReportPosition, ModifiersApplyInTheirFixedOrder)
{
    // The flags are joined in the reverse of the order expected below, which shows that the order
    // comes from CreatePositioner and not from the caller.
    const TVaskReportChangePositionTypes all = crpCenterHeightIfDown | crpLeftIfDown | crpCenterBoth
        | crpCenterHeight | crpCenterWidth | crpTopOfPage | crpLeftOfPage | crpLeftOfReport | crpPageRight
        | crpPageDown;
    const auto positioner = CreatePositioner(crpBelow, all);
    const QStringList expected = {"TVaskReportCellPositionerPageDown", "TVaskReportCellPositionerPageRight",
        "TVaskReportCellPositionerLeftOfReport", "TVaskReportCellPositionerLeftOfPage",
        "TVaskReportCellPositionerTopOfPage", "TVaskReportCellPositionerCenterWidth",
        "TVaskReportCellPositionerCenterHeight", "TVaskReportCellPositionerCenter",
        "TVaskReportCellPositionerLeftIfDown", "TVaskReportCellPositionerCenterHeightIfDown"};
    // The count is asserted first because the loop reads ten entries by index.
    ASSERT_EQ(positioner->Modifiers().Count(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(positioner->Modifiers().getByIndex(i)->ClassName(), expected[i]);

    // Paging down first means the cell then fits, so it is not sent left.
    TestCell cell(200, 300);
    TVaskReportPosition start = position, topright = position, bottomright = position;
    // Below this point the cell would run from 1900 to 2200 on a page 2000 high, so it does not
    // fit.
    TVaskReportPosition bottomleft = at(0, 0, 100, 1900);
    const auto downThenLeft = CreatePositioner(crpBelow, crpLeftIfDown | crpPageDown);
    downThenLeft->PositionCell(position, start, topright, bottomleft, bottomright, cell);
    EXPECT_EQ(position.PageY, 1);
    EXPECT_EQ(position.X, 100);
    EXPECT_EQ(position.Y, 0);

    const auto centred = CreatePositioner(crpRight, crpCenterWidth);
    topright = at(0, 0, 100, 40);
    centred->PositionCell(position, start, topright, bottomleft, bottomright, cell);
    EXPECT_EQ(position.PageY, 0);
    // From 100 there are 900 pixels to the right edge. The cell leaves 700 of them over, and half
    // of that goes before it, giving 450.
    EXPECT_EQ(position.X, 100 + (900 - 200) / 2);
    EXPECT_EQ(position.Y, 40);
}

TEST_F(ReportPosition, OnlyPageBreakingModifiersEndTheWatermarks)
{
    QImage mark(10, 10, QImage::Format_RGB32);
    mark.fill(Qt::gray);
    const std::pair<TVaskReportChangePositionType, bool> cases[] = {
        {crpPageDown, true},
        {crpPageRight, true},
        {crpLeftOfReport, true},
        {crpLeftOfPage, false},
        {crpTopOfPage, false},
        {crpCenterWidth, false},
        {crpCenterHeight, false},
        {crpCenterBoth, false},
        {crpLeftIfDown, false},
        {crpCenterHeightIfDown, false},
    };
    TestCell tall(100, 500);
    for (const auto& [modifier, clears] : cases) {
        // Set again in each round, because a round whose modifier clears the watermarks leaves
        // none for the next.
        drawer.setWatermarks(position, {mark});
        // Near the bottom, so that the "if down" modifiers move to the next page.
        TVaskReportPosition bottomleft = at(1, 1, 300, 1800);
        TVaskReportPosition start = position, topright = position, bottomright = position;
        CreatePositioner(crpBelow, modifier)
            ->PositionCell(position, start, topright, bottomleft, bottomright, tall);
        // The watermarks are counted twice, in the drawer and on the page the cell landed on, so
        // the two have to agree after a move.
        EXPECT_EQ(drawer.Watermarks().Count(), clears ? 0 : 1) << modifier;
        EXPECT_EQ(position.Page->Watermarks().Count(), clears ? 0 : 1) << modifier;
    }
}

TEST_F(ReportPosition, MovesCrossPageEdgesAndStopAtTheFirstPage)
{
    struct MoveCase
    {
        int column, row, x, y, offx, offy;
        int endColumn, endRow, endX, endY;
    };
    // 100 - 150 is 50 before the left edge of column 1, which is 950 in column 0, and 100 + 950 is
    // 50 in column 1. Landing on 1000 exactly stays on the page, as its right edge. A move past
    // the first page stops at 0, as with 2010 - 2100 over two columns.
    const MoveCase cases[] = {
        {0, 0, 100, 0, -500, 0, 0, 0, 0, 0},
        {0, 0, 0, 100, 0, -500, 0, 0, 0, 0},
        {1, 0, 100, 0, -150, 0, 0, 0, 950, 0},
        {0, 0, 100, 0, 950, 0, 1, 0, 50, 0},
        {0, 0, 100, 0, 900, 0, 0, 0, 1000, 0},
        {0, 0, 0, 0, 0, 4500, 0, 2, 0, 500},
        {2, 1, 10, 10, -2100, -2100, 0, 0, 0, 0},
    };
    for (const MoveCase& c : cases) {
        position = at(c.column, c.row, c.x, c.y);
        position.move(c.offx, c.offy);
        EXPECT_EQ(position.PageX, c.endColumn) << c.offx << "," << c.offy;
        EXPECT_EQ(position.PageY, c.endRow) << c.offx << "," << c.offy;
        EXPECT_EQ(position.X, c.endX) << c.offx << "," << c.offy;
        EXPECT_EQ(position.Y, c.endY) << c.offx << "," << c.offy;
        // The page pointer has to follow the column and row, since drawing goes through it.
        EXPECT_EQ(position.Page, drawer.getPage(c.endColumn, c.endRow));
    }
}

TEST_F(ReportPosition, PagingBeforeTheFirstPageRaisesAndLeavesThePositionAlone)
{
    position = at(0, 0, 70, 80);
    // A copy taken before the calls, so that a throw after a partial change would show.
    const TVaskReportPosition before = position;
    EXPECT_EQ(MessageOf<EBeforeFirstPage>([&] { position.pageUp(false); }),
        "Illegal attemp to acces a page before the first one.");
    EXPECT_TRUE(position.EqualTo(before));
    EXPECT_EQ(MessageOf<EBeforeFirstPage>([&] { position.pageLeft(true); }),
        "Illegal attempt to access a page before the first one.");
    EXPECT_TRUE(position.EqualTo(before));

    // With false the position lands on the far edge of the page it enters: 2000 down after pageUp,
    // 1000 across after pageLeft.
    position = at(1, 1, 70, 80);
    position.pageUp(false);
    EXPECT_EQ(position.PageY, 0);
    EXPECT_EQ(position.Y, 2000);
    position.pageLeft(false);
    EXPECT_EQ(position.PageX, 0);
    EXPECT_EQ(position.X, 1000);
}

TEST_F(ReportPosition, BoxesAreDrawnInPagePieces)
{
    std::vector<Piece> pieces;
    const TVaskReportPosition::PieceRoutine record = [&](TVaskReportPosition& p, int dx, int dy, int w,
                                                         int h) {
        pieces.push_back({p.PageX, p.PageY, dx, dy, w, h});
    };
    // From here 400 pixels remain to the right edge and 500 to the bottom, so the first box fits
    // exactly and is one piece.
    position = at(0, 0, 600, 1500);
    position.drawAcrossPages(400, 500, record);
    EXPECT_EQ(pieces, (std::vector<Piece>{{0, 0, 0, 0, 400, 500}}));

    pieces.clear();
    // One pixel wider than the room left, which gives a second piece one pixel wide at offset 400.
    // A box in one piece leaves the position where it was, so this call starts from the same spot.
    position.drawAcrossPages(401, 500, record);
    EXPECT_EQ(pieces, (std::vector<Piece>{{0, 0, 0, 0, 400, 500}, {1, 0, 400, 0, 1, 500}}));
    EXPECT_EQ(position.PageX, 1) << "the position ends on the last piece's page";

    pieces.clear();
    // Set again because the call before ended in column 1.
    position = at(0, 0, 600, 1500);
    position.drawAcrossPages(1500, 2600, record);
    // The pieces come column by column, and from top to bottom within a column. Widths are 400,
    // 1000 and 100, together 1500; heights are 500, 2000 and 100, together 2600. An offset is the
    // sum of the pieces before it.
    EXPECT_EQ(pieces,
        (std::vector<Piece>{{0, 0, 0, 0, 400, 500}, {0, 1, 0, 500, 400, 2000}, {0, 2, 0, 2500, 400, 100},
            {1, 0, 400, 0, 1000, 500}, {1, 1, 400, 500, 1000, 2000}, {1, 2, 400, 2500, 1000, 100},
            {2, 0, 1400, 0, 100, 500}, {2, 1, 1400, 500, 100, 2000}, {2, 2, 1400, 2500, 100, 100}}));
    EXPECT_EQ(position.PageX, 2);
    EXPECT_EQ(position.PageY, 2);
}

TEST_F(ReportPosition, UnknownPositionTypesAreRefused)
{
    // The cast makes a value that CreatePositioner has no positioner for, and the message ends
    // with that value.
    EXPECT_EQ(MessageOf<EUnknownType>([] { CreatePositioner(TVaskReportPositionFromCellType(2), {}); }),
        "CreatePositioner: Unknown position type: 2");
}

TEST_F(ReportPosition, IndentationTakesEffectOnceRelativeToTheOneInForce)
{
    TestCell cell(10, 10);
    const auto down = CreatePositioner(crpBelow, {});
    TVaskReportPosition start = position, topright = position, bottomright = position;
    TVaskReportPosition bottomleft = at(0, 0, 0, 300);

    drawer.setStyle(position, 2); // 1.2 cm, used
    // The move adds the difference between the new indentation and the one in force to the X of
    // bottomleft: 0 + (120 - 0) here, and 0 + (120 - 120) when it is repeated.
    down->PositionCell(position, start, topright, bottomleft, bottomright, cell);
    EXPECT_EQ(position.X, 120);
    EXPECT_EQ(drawer.State().Indentations().Left, 120);
    down->PositionCell(position, start, topright, bottomleft, bottomright, cell);
    EXPECT_EQ(position.X, 0) << "already in force";

    drawer.setStyle(position, 4); // 3.0 cm
    bottomleft = at(0, 0, 120, 400);
    down->PositionCell(position, start, topright, bottomleft, bottomright, cell);
    // bottomleft already stands at the old indentation of 120, so adding the full 300 would count
    // that part twice.
    EXPECT_EQ(position.X, 120 + 180);

    drawer.setStyle(position, 1); // 0 cm: back to the margin
    bottomleft = at(0, 0, 300, 500);
    down->PositionCell(position, start, topright, bottomleft, bottomright, cell);
    EXPECT_EQ(position.X, 0);
    EXPECT_EQ(drawer.State().Indentations().Left, 0);

    drawer.setStyle(position, 7); // not used: nothing happens
    // A value that none of the styles used here gives, so that a write to it would show.
    drawer.State().Indentations().Left = 999;
    bottomleft = at(0, 0, 50, 600);
    down->PositionCell(position, start, topright, bottomleft, bottomright, cell);
    EXPECT_EQ(position.X, 50);
    EXPECT_EQ(drawer.State().Indentations().Left, 999);
}

TEST_F(ReportPosition, SpacingsAndScalingInPagePixels)
{
    drawer.setStyle(position, 17); // left and right 20, above and below 1 (hundredths of a cm)
    EXPECT_EQ(position.LeftSpacing(), 20);
    EXPECT_EQ(position.RightSpacing(), 20);
    EXPECT_EQ(position.AboveSpacing(), 1);
    // Half of the 1000 pixel page less both side spacings, 460. The height works alike: a quarter
    // of 2000 less 1 above and 1 below, 498.
    EXPECT_EQ(position.percentageWidth(0.5), 500 - 40);
    EXPECT_EQ(position.percentageHeight(0.25), 500 - 2);

    drawer.setPixPerInch(ReferenceDevice(127, 127, 10, 10));
    EXPECT_EQ(position.ScaleWidth(100), 100) << "scaling is off by default";
    drawer.setScaleToPixPerInch(true);
    // At 127 pixels per inch on the device, 100 becomes 200 on the page, the ratio of 254 to 127.
    // UnScaleHeight goes back the other way.
    EXPECT_EQ(position.ScaleWidth(100), 200);
    EXPECT_EQ(position.UnScaleHeight(200), 100);

    position = at(1, 0, 30, 40);
    position.checkPageExtents();
    position.X = 10;
    position.Y = 90;
    // An extent grows but does not shrink, and each axis goes by itself: the second point is
    // further left but lower, so 30 stays across and 40 becomes 90 down.
    position.checkPageExtents();
    EXPECT_EQ(position.Page->DrawingExtentX(), 30);
    EXPECT_EQ(position.Page->DrawingExtentY(), 90);
}

TEST_F(ReportPosition, DrawingGoesThroughThePageAtThePosition)
{
    drawer.setMode(crmDrawing);
    // The mode is set and the grid emptied before startAt, so the pages drawn on are made afresh
    // in drawing mode and the position no longer refers to a page of the old grid.
    drawer.PageGrid().Clear();
    position = drawer.startAt(sheet);
    position.pageDown(false);
    position.X = 30;
    position.Y = 40;
    position.TextOut(5, 10, 100, 20, QStringLiteral("abc"));
    position.Rectangle(50, 60);
    EXPECT_EQ(position.TextSize(QStringLiteral("abcd")), QSize(40, 20));
    // The offsets given to TextOut are taken away from the position: 30 - 5 = 25 and 40 - 10 = 30.
    // A piece that starts some way into a box therefore shows the matching part of the text.
    EXPECT_EQ(drawer.Log,
        (std::vector<DrawCall>{{QStringLiteral("TextOut"), 0, 1, 25, 30, 100, 20, QStringLiteral("abc")},
            {QStringLiteral("Rectangle"), 0, 1, 30, 40, 50, 60, QString()}}));
    EXPECT_EQ(position.Page->PageMode(), crpmCanvasActive);
}
