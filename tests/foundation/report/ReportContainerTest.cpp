/*
 * Lays out horizontal lists, vertical lists and a wrapping flow of fixed-size cells and compares
 * the recorded draw calls with places worked out by hand. Box wraps a cell in a display object,
 * Objects gathers such objects into the vector the factories take, and the fixture's draw lays out
 * the document and returns the log. The raw pointers handed out by Box let a test question a cell
 * that the list or document owns, so that owner must still exist.
 */
#include "ReportTestSupport.h"

#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportContainerCells.h"
#include "foundation/report/ReportDisplayObject.h"
#include "foundation/report/ReportDocument.h"

#include <gtest/gtest.h>

namespace {

// Nothing is set on the single style, so no spacing or indentation shifts a box and the expected
// places are sums of box sizes alone.
class PlainSheet : public TVaskReportStyle
{
public:
    int getStyleCount() const override { return 1; }
    void CreateStyles(int pixperinch) override
    {
        TVaskReportStyle::CreateStyles(pixperinch);
        AddStyles(1);
    }
};

// A test cell that notes the left spacing in force when it is measured and
// when it is drawn.
class ProbeCell : public TestCell
{
public:
    using TestCell::TestCell;
    int getWidth(TVaskReportPosition& position) override
    {
        MeasuredWithLeft = position.Report->State().Style().Spacings().Left;
        return TestCell::getWidth(position);
    }
    void Draw(TVaskReportPosition& position, int width, int height) override
    {
        DrawnWithLeft = position.Report->State().Style().Spacings().Left;
        TestCell::Draw(position, width, height);
    }
    // No test sets a spacing of -1, so a probe that was never measured or drawn cannot pass for
    // one that met a spacing of 0.
    int MeasuredWithLeft = -1;
    int DrawnWithLeft = -1;
};

template <typename Cell = TestCell>
std::unique_ptr<TVaskReportDocumentObject> Box(
    int width, int height, Cell** made = nullptr, bool splitAcross = true)
{
    auto cell = std::make_unique<Cell>(width, height, splitAcross, true);
    // Must come before the move below, after which cell is null.
    if (made != nullptr)
        *made = cell.get();
    return CreateDisplayObject(std::move(cell), crpBelow, {});
}

// The objects are taken by value and moved in one by one, in argument order: an initializer list
// would have to copy its elements, and a unique_ptr cannot be copied.
template <typename... Ts> std::vector<std::unique_ptr<TVaskReportDocumentObject>> Objects(Ts... objects)
{
    std::vector<std::unique_ptr<TVaskReportDocumentObject>> result;
    (result.push_back(std::move(objects)), ...);
    return result;
}

struct ReportContainer : ReportDocumentTest<PlainSheet>
{
    std::vector<DrawCall> draw()
    {
        std::vector<DrawCall> log = drawLog();
        // Any other count means that a state was saved during the layout and never taken off the
        // stack again.
        EXPECT_EQ(drawer.SavedStateCount(), 0);
        return log;
    }
};

} // namespace

TEST_F(ReportContainer, ListsMeasureEachChildOnceAtAPlace)
{
    TestCell* a = nullptr;
    TestCell* b = nullptr;
    // Side by side the widths add up, 100 + 50 = 150, and the taller box gives the height, 60; a
    // vertical list swaps the two rules.
    auto list = CreateHorizontalList(true, true, Objects(Box(100, 30, &a), Box(50, 60, &b)));
    TVaskReportPosition position = drawer.startAt(sheet);
    list->prepareLayout(drawer);
    EXPECT_EQ(list->getWidth(position), 150);
    EXPECT_EQ(list->getHeight(position), 60);
    EXPECT_EQ(a->WidthMeasured, 1);
    EXPECT_EQ(b->WidthMeasured, 1);

    // The measured sizes hold for one position: a changed X alone makes the list ask its children
    // again.
    position.X = 10;
    list->getWidth(position);
    EXPECT_EQ(a->WidthMeasured, 2) << "measured again at a new place";
    list->prepareLayout(drawer);
    list->getWidth(position);
    EXPECT_EQ(a->WidthMeasured, 3) << "measured again after the layout is prepared";

    auto vertical = CreateVerticalList(true, true, Objects(Box(100, 30), Box(50, 60)));
    vertical->prepareLayout(drawer);
    EXPECT_EQ(vertical->getWidth(position), 100);
    EXPECT_EQ(vertical->getHeight(position), 90);

    auto empty = CreateHorizontalList(true, true, {});
    EXPECT_EQ(empty->getWidth(position), 0);
    EXPECT_EQ(empty->getHeight(position), 0);
}

TEST_F(ReportContainer, ArrangeHorizontalWrapsAtItsWidth)
{
    document.Add(Box(10, 5));
    // A row is as high as its tallest box: the one at 35 holds boxes 40 and 20 high, so the next
    // starts at 35 + 40 = 75.
    TVaskReportArrangeHorizontal& flow = AddArrangeHorizontal(document, cmtPxls, 200, crpBelow, {}, true,
        true, Objects(Box(120, 30), Box(100, 40), Box(50, 20), Box(250, 10)));
    document.Add(Box(5, 5));
    const std::vector<DrawCall> expected = {
        Rect(0, 0, 0, 0, 10, 5), Rect(0, 0, 0, 5, 120, 30),
        Rect(0, 0, 0, 35, 100, 40), // 120 + 100 passes 200: a new row
        Rect(0, 0, 100, 35, 50, 20), Rect(0, 0, 0, 75, 250, 10), // wider than the flow on its own
        Rect(0, 0, 0, 85, 5, 5), // below the flow: 30 + 40 + 10 high
    };
    EXPECT_EQ(draw(), expected);
    TVaskReportPosition position = drawer.startAt(sheet);
    EXPECT_EQ(flow.getHeight(position), 30 + 40 + 10);
    EXPECT_TRUE(flow.isWidthFixed(drawer));

    // A first object wider than the flow starts a row where it already is.
    document.Clear();
    AddArrangeHorizontal(
        document, cmtPxls, 200, crpBelow, {}, true, true, Objects(Box(250, 10), Box(30, 10)));
    EXPECT_EQ(draw(), (std::vector<DrawCall>{Rect(0, 0, 0, 0, 250, 10), Rect(0, 0, 0, 10, 30, 10)}));
}

TEST_F(ReportContainer, CommandsInAListTakeEffectWhenDrawn)
{
    ProbeCell* above = nullptr;
    ProbeCell* below = nullptr;
    ProbeCell* after = nullptr;
    // The list measures its children before it draws them, and the command takes effect only in
    // the drawing, so the lower probe is measured with 0 and drawn with 40. Its x stays 0 because
    // the list had already placed it.
    auto list = CreateVerticalList(true, true,
        Objects(Box<ProbeCell>(100, 30, &above), CreateSetSpacings({.left = 40}, spfApplyPageLeft),
            Box<ProbeCell>(100, 30, &below)));
    document.Add(CreateDisplayObject(std::move(list), crpBelow, {}));
    document.Add(Box<ProbeCell>(20, 20, &after));
    const std::vector<DrawCall> expected = {
        Rect(0, 0, 0, 0, 100, 30),
        Rect(0, 0, 0, 30, 100, 30), // measured before the command: no spacing; the command takes no room
        Rect(0, 0, 40, 60, 20, 20), // the command stays in force after the list
    };
    EXPECT_EQ(draw(), expected);
    EXPECT_EQ(below->MeasuredWithLeft, 0);
    EXPECT_EQ(below->DrawnWithLeft, 40);
    EXPECT_EQ(above->DrawnWithLeft, 0);
    EXPECT_EQ(after->MeasuredWithLeft, 40);
}

TEST_F(ReportContainer, PushedListDrawsItsContentsWhereItWasPlaced)
{
    // A list of fixed cells that may not be cut is pushed to the next page
    // without being measured again; its contents must follow it there.
    document.Add(Box(950, 10));
    // 950 + 50 + 50 = 1050 passes the page width of 1000, and the first argument forbids cutting
    // the list across, so both boxes go to page 1 although the first alone would still fit.
    auto list = CreateHorizontalList(false, true, Objects(Box(50, 20), Box(50, 20)));
    document.Add(CreateDisplayObject(std::move(list), crpRight, {}));
    const std::vector<DrawCall> expected = {
        Rect(0, 0, 0, 0, 950, 10),
        Rect(1, 0, 1, 0, 50, 20),
        Rect(1, 0, 51, 0, 50, 20),
    };
    EXPECT_EQ(draw(), expected);
}
