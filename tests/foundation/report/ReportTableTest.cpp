#include "ReportTestSupport.h"

#include "foundation/report/ReportCellFamilies.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportDisplayObject.h"
#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportExceptions.h"
#include "foundation/report/ReportTableCell.h"
#include "foundation/report/ReportTableFormer.h"
#include "foundation/report/ReportTableObject.h"

#include <gtest/gtest.h>

namespace {

// Style 0 has no spacings; style 1 keeps 10 pixels left and 20 right, also at
// the page's left edge; style 2 paints every table cell.
class TableSheet : public TVaskReportStyle
{
public:
    int getStyleCount() const override { return 3; }
    void CreateStyles(int pixperinch) override
    {
        TVaskReportStyle::CreateStyles(pixperinch);
        AddStyles(3);
        setSpacings(1, {.left = 10, .right = 20}, spfApplyPageLeft);
        setTableCellOptions(2, tcoPaintAll);
    }
};

// A cell taller near the top of a page than at its bottom edge, so that
// the gap in front of its row and its height keep changing each other.
class RestlessCell : public TestCell
{
public:
    RestlessCell()
        : TestCell(10, 100)
    { }
    bool isHeightFixed(TVaskReportDrawer&) override { return false; }
    int getHeight(TVaskReportPosition& position) override { return position.Y >= 2000 ? 50 : 100; }
};

// A table-sized cell that notes every width it measures.
class WidthRecorder : public TVaskReportNoNaturalSizeCell
{
public:
    WidthRecorder(int value, TVaskReportNNSMeasurementType type)
        : TVaskReportNoNaturalSizeCell(value, 10, type, cmtPxls)
    { }
    int getWidth(TVaskReportPosition& position) override
    {
        Widths.push_back(TVaskReportNoNaturalSizeCell::getWidth(position));
        return Widths.back();
    }
    std::vector<int> Widths;
};

// Notes the brush in force when drawn.
class BrushProbe : public TestCell
{
public:
    using TestCell::TestCell;
    void Draw(TVaskReportPosition& position, int width, int height) override
    {
        BrushStyle = position.Report->State().Style().Brush().style();
        TestCell::Draw(position, width, height);
    }
    Qt::BrushStyle BrushStyle = Qt::NoBrush;
};

std::unique_ptr<TVaskReportTableFormerCell> Cell(std::unique_ptr<TVaskReportCell> cell, int colSpan = 1,
    TVaskReportTableCellOptions options = {}, int style = -1)
{
    return CreateTableFormerCell(std::move(cell), style, colSpan, 1, nullptr, options, false, false);
}

std::unique_ptr<TVaskReportTableFormerCell> Box(int width, int height, int colSpan = 1)
{
    return Cell(std::make_unique<TestCell>(width, height), colSpan);
}

struct ReportTable : ReportDocumentTest<TableSheet>
{
    // Draws the document; the rectangles drawn, without empty pieces.
    std::vector<DrawCall> draw()
    {
        const std::vector<DrawCall>& log = drawLog();
        EXPECT_EQ(drawer.SavedStateCount(), 0);
        std::vector<DrawCall> drawn;
        for (const DrawCall& call : log)
            if (call.width > 0 && call.height > 0)
                drawn.push_back(call);
        return drawn;
    }
    TVaskReportTableCell& addTable(int rows, int columns, TVaskReportTableFormerCells cells,
        std::vector<bool> rowSplits = {}, int keepRows = 0)
    {
        return AddTableFromCells("T", document, crpBelow, {}, rows, columns, keepRows, 0, rowSplits, {}, true,
            true, std::move(cells))
            .GetTableCell();
    }
    void addSpacer(int height)
    {
        document.Add(std::make_unique<TestCell>(10, height), CreatePositioner(crpBelow, {}));
    }
};

template <typename... Ts> TVaskReportTableFormerCells Cells(Ts... cells)
{
    TVaskReportTableFormerCells result;
    (result.push_back(std::move(cells)), ...);
    return result;
}

} // namespace

TEST_F(ReportTable, ColumnsAndRowsTakeTheLargestCellAndSpansWidenTheLastColumn)
{
    TVaskReportTableCell& table =
        addTable(3, 2, Cells(Box(100, 30), Box(50, 20), Box(60, 10), Box(80, 40), Box(250, 15, 2), nullptr));
    const std::vector<DrawCall> expected = {
        Rect(0, 0, 0, 0, 100, 30),
        Rect(0, 0, 100, 0, 50, 20),
        Rect(0, 0, 0, 30, 60, 10),
        Rect(0, 0, 100, 30, 80, 40),
        Rect(0, 0, 0, 70, 250, 15),
    };
    EXPECT_EQ(draw(), expected);
    EXPECT_EQ(table.ColWidths, (std::vector<int>{100, 150})) << "the span needs 250 - 100 more";
    EXPECT_EQ(table.RowHeights, (std::vector<int>{30, 40, 15}));
}

TEST_F(ReportTable, TableSizedCellsTakeTheirShareOfTheTable)
{
    document.Add(CreateSetStyle(1));
    TVaskReportTableCell& table = addTable(2, 1,
        Cells(Box(200, 10), Cell(std::make_unique<TVaskReportNoNaturalSizeCell>(50, 10, cmtTbl, cmtPxls))));
    draw();
    EXPECT_EQ(table.ColWidths, (std::vector<int>{10 + 200 + 20}));
    EXPECT_EQ(table.CellData(1, 0).FCellWidth, (230 - 10 - 20) / 2) << "half the column less its spacings";

    // A row-remaining cell takes what the widest row has beyond its own
    // row, counting each other single-column cell as its column's widest.
    document.Clear();
    document.Add(CreateSetStyle(0));
    auto recorder = std::make_unique<WidthRecorder>(100, cmtTblRmg);
    const std::vector<int>& widths = recorder->Widths;
    TVaskReportTableCell& rows =
        addTable(2, 2, Cells(Box(200, 10), Box(150, 10), Box(100, 10), Cell(std::move(recorder))));
    draw();
    EXPECT_EQ(rows.CellData(1, 1).FCellWidth, (200 + 150) - 200);
    ASSERT_FALSE(widths.empty());
    EXPECT_EQ(widths.front(), 0) << "nothing to compare with in the first pass";

    // In a table of one row that row is the widest: nothing is left.
    document.Clear();
    document.Add(CreateSetStyle(0));
    TVaskReportTableCell& single = addTable(1, 2,
        Cells(
            Box(200, 10), Cell(std::make_unique<TVaskReportNoNaturalSizeCell>(100, 10, cmtTblRmg, cmtPxls))));
    draw();
    EXPECT_EQ(single.CellData(0, 1).FCellWidth, 0);
}

TEST_F(ReportTable, RowsThatMayNotBeCutStartOnTheNextPage)
{
    addSpacer(1950);
    TVaskReportTableCell& table = addTable(2, 1, Cells(Box(100, 30), Box(100, 40)));
    const std::vector<DrawCall> expected = {
        Rect(0, 0, 0, 0, 10, 1950), Rect(0, 0, 0, 1950, 100, 30),
        Rect(0, 1, 0, 0, 100, 40), // after a gap of the 20 pixels left on the page
    };
    EXPECT_EQ(draw(), expected);
    EXPECT_EQ(table.RowSpacings, (std::vector<int>{0, 20}));

    // A row that may be cut gets no gap.
    document.Clear();
    addSpacer(1950);
    TVaskReportTableCell& cut = addTable(2, 1, Cells(Box(100, 30), Box(100, 40)), {false, true});
    draw();
    EXPECT_EQ(cut.RowSpacings, (std::vector<int>{0, 0}));

    // At the top of a page a gap would not help: a row taller than the page is cut.
    document.Clear();
    TVaskReportTableCell& top = addTable(2, 1, Cells(Box(100, 2500), Box(100, 40)));
    draw();
    EXPECT_EQ(top.RowSpacings, (std::vector<int>{0, 0}));
}

TEST_F(ReportTable, RestlessSizesStopAfterTenPassesWithTheNinthPassValues)
{
    TVaskReportTableFormer former;
    former.setRows(1);
    former.setColumns(1);
    former.setCell(0, 0, Cell(std::make_unique<RestlessCell>()));
    const auto table = CreateTableCell("T", former);
    TVaskReportPosition position = drawer.startAt(sheet);
    position.Y = 1920;
    table->prepareLayout(drawer);
    table->arrange(position);
    // Even passes find the row at 1920 (100 high, so a gap of the 80 left),
    // odd passes at the page's edge (50 high, no gap). Passes 0 to 9 run;
    // the last is not committed.
    EXPECT_EQ(table->MeasurePassCount(), 9);
    EXPECT_EQ(table->RowHeights, (std::vector<int>{100}));
    EXPECT_EQ(table->RowSpacings, (std::vector<int>{80}));
    EXPECT_EQ(drawer.SavedStateCount(), 0);
}

TEST_F(ReportTable, HeaderMovesWithTheRowsKeptWithIt)
{
    for (const int keep : {1, 2}) {
        document.Clear();
        addSpacer(1900);
        TVaskReportTableObject& object = AddTableFromCells("T", document, crpBelow, {}, 3, 1, keep, 0,
            {true, true, true}, {}, true, true, Cells(Box(100, 40), Box(100, 40), Box(100, 40)));
        object.AddToHeader(std::make_unique<TestCell>(100, 30), crpBelow, {});
        const std::vector<DrawCall> stays = {Rect(0, 0, 0, 0, 10, 1900), Rect(0, 0, 0, 1900, 100, 30),
            Rect(0, 0, 0, 1930, 100, 40), Rect(0, 0, 0, 1970, 100, 30), Rect(0, 1, 0, 0, 100, 10),
            Rect(0, 1, 0, 10, 100, 40)};
        const std::vector<DrawCall> moves = {Rect(0, 0, 0, 0, 10, 1900), Rect(0, 1, 0, 0, 100, 30),
            Rect(0, 1, 0, 30, 100, 40), Rect(0, 1, 0, 70, 100, 40), Rect(0, 1, 0, 110, 100, 40)};
        EXPECT_EQ(draw(), keep == 1 ? stays : moves) << keep;
    }

    TVaskReportTableFormer former;
    former.setRows(1);
    former.setColumns(1);
    former.setCell(0, 0, Box(1, 1));
    auto object = CreateTableObject("T", crpBelow, {}, former);
    try {
        object->AddToHeader(CreateSetStyle(0));
        ADD_FAILURE() << "a header starting with a command was accepted";
    } catch (const EKeepTogetherError& e) {
        EXPECT_EQ(e.Message(), "First object in table header must be a display object.");
    }
}

TEST_F(ReportTable, DrawOptionsPaintAndClearTheBrush)
{
    document.Add(CreateSetStyle(2)); // paints every cell unless it opts out
    document.Add(CreateSetBrush(Qt::black, Qt::SolidPattern));
    auto probe = std::make_unique<BrushProbe>(40, 10);
    BrushProbe& cleared = *probe;
    addTable(1, 3,
        Cells(Box(50, 10), Cell(std::make_unique<TestCell>(30, 20), 1, tcoExcludeStyle),
            Cell(std::move(probe), 1, tcoClearBrush)));
    addSpacer(5);
    const std::vector<DrawCall> expected = {
        Rect(0, 0, 0, 0, 50, 20), // painted over the whole row height
        Rect(0, 0, 0, 0, 50, 10),
        Rect(0, 0, 50, 0, 30, 20), // excludes the style's painting
        Rect(0, 0, 80, 0, 40, 20),
        Rect(0, 0, 80, 0, 40, 10),
        Rect(0, 0, 0, 20, 10, 5),
    };
    EXPECT_EQ(draw(), expected);
    EXPECT_EQ(cleared.BrushStyle, Qt::NoBrush);
    EXPECT_EQ(drawer.State().Style().Brush().style(), Qt::SolidPattern)
        << "the brush comes back after the cell";

    // A clear brush paints nothing.
    document.Clear();
    document.Add(CreateSetStyle(2));
    document.Add(CreateSetBrush(Qt::black, Qt::NoBrush));
    addTable(1, 1, Cells(Box(50, 10)));
    EXPECT_EQ(draw(), (std::vector<DrawCall>{Rect(0, 0, 0, 0, 50, 10)}));
}
