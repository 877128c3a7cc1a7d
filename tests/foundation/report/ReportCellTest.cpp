/*
 * Checks how cells turn a measurement type and value into pixels, how much spacing they apply near
 * page edges, where they land and how they are recorded when drawn. Most tests share the fixture's
 * drawer and follow one path: set spacings or style sizes, make a position, ask the cell, compare
 * whole pixels. The spacings and style belong to the drawer, so they stay in force until the test
 * sets them again. Place gathers the many results of placeCell, and IsAt compares a position by
 * page and pixel together.
 */
#include "ReportTestSupport.h"

#include "foundation/report/ReportCellFamilies.h"
#include "foundation/report/ReportDisplayObject.h"
#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportExceptions.h"
#include "foundation/report/ReportStyleDefault.h"

#include <gtest/gtest.h>

namespace {

// Pages of 1000 x 2000 pixels at 254 dpi: 100 pixels per centimetre, so a
// spacing of n hundredths of a centimetre is n pixels.
struct ReportCell : ReportGridTest
{
    // The amounts are given in the order left, right, above, below.
    void setSpacings(TVaskReportSpacingAmounts amounts, TVaskReportSpacingFlags flags = {})
    {
        drawer.setSpacings(position, TVaskReportSpacings(amounts, flags));
    }
};

struct Placed
{
    // position goes in as the place to start from and comes out as the corner of the box itself;
    // start keeps the place before the spacing was applied.
    TVaskReportPosition position, start, topright, bottomleft, bottomright;
    int width = 0, height = 0, totalwidth = 0, totalheight = 0;
};

Placed Place(TVaskReportCell& cell, const TVaskReportPosition& from)
{
    Placed r;
    r.position = from;
    cell.placeCell(r.position, r.start, r.topright, r.bottomleft, r.bottomright, r.width, r.height,
        r.totalwidth, r.totalheight);
    return r;
}

::testing::AssertionResult IsAt(const TVaskReportPosition& p, int column, int row, int x, int y)
{
    // Page and pixel must both match: x = 1000 on page 0 and x = 0 on page 1 count as different
    // positions, though they meet at the same edge.
    if (p.PageX == column && p.PageY == row && p.X == x && p.Y == y)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "at (" << p.PageX << "," << p.PageY << " " << p.X << "," << p.Y << "), expected (" << column << ","
        << row << " " << x << "," << y << ")";
}

} // namespace

TEST_F(ReportCell, MeasurementTypesConvertToPixels)
{
    setSpacings({30, 20, 0, 0});
    drawer.State().Style().Sizes().WidthType = cmtMM10;
    // 120 hundredths of a centimetre make 120 pixels, the answer the cmtStyle case expects.
    drawer.State().Style().Sizes().Width = 120;
    struct Case
    {
        TVaskReportNNSMeasurementType type;
        int value, x, expected;
    };
    const Case cases[] = {
        {cmtPxls, 123, 200, 123}, {cmtMM10, 250, 200, 250}, // 2.5 cm
        {cmtPcnt, 50, 200, 500 - 30 - 20}, // half the page less the style's spacings
        {cmtRmg, 25, 200, 200}, // a quarter of the 800 left
        {cmtRmg, 5, 190, 40}, // 40.5 rounds to even
        {cmtRmg, 5, 170, 42}, // 41.5 rounds to even
        {cmtStyle, 999, 200, 120}, // the style's 1.2 cm, whatever the value
    };
    for (const Case& c : cases) {
        // The x matters only to cmtRmg, which shares out 1000 - x: 5% of 810 is 40.5 and 5% of 830
        // is 41.5. cmtPcnt always starts from the full 1000.
        TVaskReportPosition p = at(0, 0, c.x, 0);
        EXPECT_EQ(TVaskReportCell::widthToPixels(p, c.type, c.value), c.expected) << c.type << " " << c.value;
    }

    // A page that no drawing has opened yet knows its resolution.
    TVaskReportPosition fresh = at(3, 0, 0, 0);
    EXPECT_EQ(TVaskReportCell::widthToPixels(fresh, cmtMM10, 250), 250);
    EXPECT_EQ(TVaskReportCell::widthToPixels(fresh, cmtPcnt, 50), 450);

    TVaskReportPosition p = at(0, 0, 200, 0);
    // The cast makes a type that is none of the known ones, to reach the error for an invalid
    // type; its number has to appear in the message.
    EXPECT_EQ(MessageOf<EBadMeasurementType>(
                  [&] { TVaskReportCell::widthToPixels(p, TVaskReportNNSMeasurementType(8), 10); }),
        "Invalid width type: 8");
    EXPECT_EQ(MessageOf<EBadMeasurementType>([&] { TVaskReportCell::widthToPixels(p, cmtTbl, 10); }),
        "Table height types can only be used for cells within a table");
    EXPECT_EQ(MessageOf<EBadMeasurementType>([&] { TVaskReportCell::widthToPixels(p, cmtTblRmg, 10); }),
        "Table height types can only be used for cells within a table");
    EXPECT_EQ(MessageOf<EBadMeasurementType>([&] { TVaskReportCell::widthToPixels(p, cmtTblPageRmg, 10); }),
        "Table width types can only be used for cells within a table");
    // A cell of type cmtStyle looks up the style's own type, so a style that also says cmtStyle
    // would point at itself and has to be refused.
    drawer.State().Style().Sizes().WidthType = cmtStyle;
    EXPECT_EQ(MessageOf<EBadMeasurementType>([&] { TVaskReportCell::widthToPixels(p, cmtStyle, 10); }),
        "Cannot set size types of cmtStyle for the Style's size");
}

TEST_F(ReportCell, TypeQuestionsFollowTheDrawerAndTheStyle)
{
    // The test drawer has a fixed resolution but no fixed page shares.
    const TVaskReportNNSMeasurementType types[] = {
        cmtPxls, cmtMM10, cmtPcnt, cmtRmg, cmtTbl, cmtTblPageRmg, cmtTblRmg};
    // The three tables run in step with types, so a type added there needs an entry in each of
    // them and a higher loop limit.
    const bool fixed[] = {true, true, false, false, false, false, false};
    const bool spacingIndependent[] = {true, true, true, true, false, true, true};
    const bool tableIndependent[] = {true, true, true, true, false, false, false};
    TVaskReportNoNaturalSizeCell cell(0, 0, cmtPxls, cmtPxls);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(TVaskReportCell::isFixedType(drawer, types[i]), fixed[i]) << types[i];
        EXPECT_EQ(cell.isSpacingIndependentWidthType(drawer, types[i]), spacingIndependent[i]) << types[i];
        EXPECT_EQ(cell.isTableIndependentWidthType(drawer, types[i]), tableIndependent[i]) << types[i];
    }

    // cmtStyle answers for the style's width type; the height questions
    // read the style's height type.
    TVaskReportSizes& sizes = drawer.State().Style().Sizes();
    // Width and height get types with different answers, so a question that read the wrong one of
    // the two would fail.
    sizes.WidthType = cmtPcnt;
    sizes.HeightType = cmtTbl;
    EXPECT_FALSE(TVaskReportCell::isFixedType(drawer, cmtStyle));
    EXPECT_TRUE(cell.isSpacingIndependentWidthType(drawer, cmtStyle));
    EXPECT_FALSE(cell.isSpacingIndependentHeightType(drawer, cmtStyle));
    EXPECT_FALSE(cell.isTableIndependentHeightType(drawer, cmtStyle));

    // Both questions refuse a style that refers to itself, but with different exceptions and
    // texts.
    sizes.WidthType = cmtStyle;
    EXPECT_EQ(MessageOf<EVaskReportException>([&] { TVaskReportCell::isFixedType(drawer, cmtStyle); }),
        "The Width Type of a style cannot also be cmtStyle");
    EXPECT_EQ(MessageOf<EBadMeasurementType>([&] { cell.isTableIndependentWidthType(drawer, cmtStyle); }),
        "Cannot set size types of cmtStyle for the Style's size");
}

TEST_F(ReportCell, SpacingsApplyByPageEdgeRules)
{
    struct Case
    {
        TVaskReportSpacingFlags flags;
        int x, y, left, right, above, below;
    };
    // Spacings 30 left, 20 right, 40 above, 50 below on a 1000 x 2000 page.
    const Case cases[] = {
        {{}, 0, 0, 0, 20, 0, 50}, // left and above dropped at the edges
        {spfApplyPageLeft | spfApplyPageTop, 0, 0, 30, 20, 40, 50},
        {{}, 500, 700, 30, 20, 40, 50},
        {{}, 980, 1960, 20, 20, 40, 40}, // cut to the room left
        {{}, 990, 1990, 10, 10, 10, 10},
        {spfStrictPageRight | spfStrictPageDown, 990, 1990, 30, 20, 40, 50},
    };
    for (const Case& c : cases) {
        // The flags are replaced for every case. Without the strict ones a spacing is cut to the
        // room left: at x = 980 the 30 on the left becomes 20. With them it keeps its full amount,
        // even past the edge.
        setSpacings({30, 20, 40, 50}, c.flags);
        const TVaskReportPosition p = at(0, 0, c.x, c.y);
        // Each spacing is worked out from the same position and not after the one before it. At x
        // = 980 left and right are both 20, although only 20 pixels remain for the two.
        EXPECT_EQ(TVaskReportCell::leftSpacingToApply(p), c.left) << c.x << "," << c.y;
        EXPECT_EQ(TVaskReportCell::rightSpacingToApply(p), c.right) << c.x << "," << c.y;
        EXPECT_EQ(TVaskReportCell::aboveSpacingToApply(p), c.above) << c.x << "," << c.y;
        EXPECT_EQ(TVaskReportCell::belowSpacingToApply(p), c.below) << c.x << "," << c.y;
    }

    // Nothing is off a screen page: the spacings always fit.
    TestDrawer screen(1000, 2000, true);
    TVaskReportPosition s = screen.startAt(sheet);
    screen.setSpacings(s, TVaskReportSpacings({30, 20, 40, 50}, {}));
    // Only 10 pixels remain to the right, which would cut both spacings on a printed page.
    s.X = 990;
    EXPECT_EQ(TVaskReportCell::leftSpacingToApply(s), 30);
    EXPECT_EQ(TVaskReportCell::rightSpacingToApply(s), 20);
}

TEST_F(ReportCell, UnsplittableCellTooWideStartsOnePixelIntoTheNextPage)
{
    setSpacings({100, 20, 0, 0});
    // The two flags tell whether the cell may be cut across its width and down its height; this
    // one must keep its width whole.
    TestCell cell(300, 40, false, true);
    const Placed r = Place(cell, at(0, 0, 950, 100));
    EXPECT_TRUE(IsAt(r.start, 0, 0, 950, 100));
    EXPECT_TRUE(IsAt(r.position, 1, 0, 1, 100)) << "left spacing cut to 50, then pushed by 0 + 1";
    EXPECT_EQ(r.width, 300);
    EXPECT_EQ(r.height, 40);
    EXPECT_EQ(r.totalwidth, 50 + 1 + 300 + 20);
    EXPECT_EQ(r.totalheight, 40);
    // Counted from the start and including the spacing: 950 + 371 = 1321, which is x = 321 on the
    // next page.
    EXPECT_TRUE(IsAt(r.topright, 1, 0, 321, 100));
    // The left corner hangs from the start and not from the moved box, so it stays on page 0 and
    // only goes down by the height of 40.
    EXPECT_TRUE(IsAt(r.bottomleft, 0, 0, 950, 140));
    EXPECT_TRUE(IsAt(r.bottomright, 1, 0, 321, 140));

    // A cell that may be cut stays where it is and runs over the edge.
    TestCell splittable(300, 40);
    // The left spacing is still cut to 50, which puts the box at 950 + 50 = 1000, exactly on the
    // edge, without moving on to page 1.
    EXPECT_TRUE(IsAt(Place(splittable, at(0, 0, 950, 100)).position, 0, 0, 1000, 100));

    // The same downwards.
    setSpacings({0, 0, 0, 0});
    TestCell tall(10, 300, true, false);
    const Placed down = Place(tall, at(0, 0, 400, 1800));
    EXPECT_TRUE(IsAt(down.position, 0, 1, 400, 1));
    // From 1800 there are 200 pixels to the page's end, and one more puts the box at y = 1; the
    // skipped 201 count towards the total height.
    EXPECT_EQ(down.totalheight, 201 + 300);
}

TEST_F(ReportCell, NegativeTotalsAreReportedAsNothing)
{
    TVaskReportNoNaturalSizeCell cell(-50, -30, cmtPxls, cmtPxls);
    const Placed r = Place(cell, at(0, 0, 100, 100));
    EXPECT_EQ(r.width, -50);
    EXPECT_EQ(r.height, -30);
    // The width and height come back negative as given, but the totals stop at zero, so the far
    // corner does not move back before the start.
    EXPECT_EQ(r.totalwidth, 0);
    EXPECT_EQ(r.totalheight, 0);
    EXPECT_TRUE(IsAt(r.bottomright, 0, 0, 100, 100));
}

TEST_F(ReportCell, NoNaturalSizeHeightsAreSharesOfThePageWidth)
{
    setSpacings({30, 20, 0, 0});
    TVaskReportNoNaturalSizeCell percent(10, 50, cmtPxls, cmtPcnt);
    TVaskReportPosition p = at(0, 0, 0, 0);
    // The left and right spacings are taken off as well, just as for a width, so above and below
    // play no part.
    EXPECT_EQ(percent.getHeight(p), 500 - 30 - 20) << "half of the 1000 wide page, not of its 2000 height";
    TVaskReportNoNaturalSizeCell remaining(10, 50, cmtPxls, cmtRmg);
    p = at(0, 0, 600, 0);
    // 1000 - 600 leaves 400, and half of that is 200; unlike cmtPcnt, no spacing is taken off.
    EXPECT_EQ(remaining.getHeight(p), 200) << "half of the width left";
}

TEST_F(ReportCell, SizeWithSpacingLeavesThePositionWhereItWas)
{
    setSpacings({30, 20, 40, 50});
    TVaskReportNoNaturalSizeCell cell(100, 60, cmtPxls, cmtPxls);
    // Far enough from every edge for all four spacings to apply in full; at x = 0 the left one
    // would be dropped.
    TVaskReportPosition p = at(0, 0, 500, 700);
    EXPECT_EQ(cell.getWidthWithSpacing(p), 30 + 100 + 20);
    EXPECT_EQ(cell.getHeightWithSpacing(p), 40 + 60 + 50);
    // The position is passed by name to both measurements, so this shows that neither left it
    // moved by the spacing.
    EXPECT_TRUE(IsAt(p, 0, 0, 500, 700));
}

TEST(ReportCellDraw, RecordsTheBoxAndCutsItIntoPagePieces)
{
    TVaskReportStyleDefault sheet;
    // From x = 800, a width of 200 ends exactly on the page edge and stays one piece; 201 is the
    // smallest width that spills over.
    for (const auto& [width, pieces] : {std::pair{200, 1}, std::pair{201, 2}}) {
        TestDrawer drawer(1000, 2000);
        drawer.setMode(crmDrawing);
        TVaskReportPosition p = drawer.startAt(sheet);
        p.X = 800;
        p.Y = 30;
        TestCell cell(width, 50);
        cell.Draw(p, width, 50);
        // The first piece is 200 wide in both cases, since it is cut at the edge. The second case
        // adds a piece 1 pixel wide at x = 0 in the next column, at the same height on the page.
        std::vector<DrawCall> expected = {{"Rectangle", 0, 0, 800, 30, 200, 50, {}}};
        if (pieces == 2)
            expected.push_back({"Rectangle", 1, 0, 0, 30, 1, 50, {}});
        // Comparing the whole log also fails on an extra or reordered call, such as an empty
        // second piece for the width of 200.
        EXPECT_EQ(drawer.Log, expected) << width;
        const TVaskReportCell& box = cell;
        EXPECT_EQ(box.Left(), 800);
        EXPECT_EQ(box.Top(), 30);
        // The cell remembers its full width, 201 in the second case, although it was recorded as
        // two pieces.
        EXPECT_EQ(box.Width(), width);
        EXPECT_EQ(box.Height(), 50);
    }
}
