/*
 * Checks the grid in which table cells are collected before a table is built from them. The former
 * keeps, for each position, a cell or nothing and a count of the cells that occupy it; spans raise
 * the counts of the positions they cover. Misuse is refused with an exact message, and snapshots
 * taken before and after show that a refused call leaves cells and counts as they were. A
 * successful AddTable moves the cells out of the former into the document's table.
 */
#include "ReportTestSupport.h"

#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportExceptions.h"
#include "foundation/report/ReportTableCell.h"
#include "foundation/report/ReportTableFormer.h"
#include "foundation/report/ReportTableObject.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

namespace {

// The defaults give a plain 1 x 1 cell without style or command. Cell(2) also covers the position
// to its right, and Cell(1, 2) the one below.
std::unique_ptr<TVaskReportTableFormerCell> Cell(
    int colSpan = 1, int rowSpan = 1, bool colUpdate = false, bool rowUpdate = false)
{
    return CreateTableFormerCell(
        std::make_unique<TestCell>(10, 10), -1, colSpan, rowSpan, nullptr, {}, colUpdate, rowUpdate);
}

TVaskReportTableFormerCells Cells(int count)
{
    TVaskReportTableFormerCells cells;
    for (int i = 0; i < count; ++i)
        cells.push_back(Cell());
    return cells;
}

// A 3 x 3 former with a cell at every position.
void FillThreeByThree(TVaskReportTableFormer& former)
{
    // The grid gets its size first, because setCell needs the position to exist.
    former.setRows(3);
    former.setColumns(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            former.setCell(r, c, Cell());
}

} // namespace

// The cells and occupancy counts of a former, to show that nothing changed.
struct Snapshot
{
    explicit Snapshot(const TVaskReportTableFormer& f)
    {
        for (int r = 0; r < f.Rows(); ++r)
            for (int c = 0; c < f.Columns(); ++c) {
                cells.push_back(f.getCell(r, c));
                counts.push_back(f.SpanCount(r, c));
            }
    }
    // Compares the cells by address, so a cell that was replaced by an equal one counts as a
    // change.
    bool operator==(const Snapshot&) const = default;
    // Not owned: the pointers are just compared, as the former may have given its cells away by
    // then.
    std::vector<const TVaskReportTableFormerCell*> cells;
    std::vector<int> counts;
};

TEST(ReportTableFormer, MisuseIsRefusedWithItsTextAndChangesNothing)
{
    struct Case
    {
        const char* what;
        // Runs before the snapshot, so the changes it makes are not counted as damage done by the
        // refused call.
        std::function<void(TVaskReportTableFormer&)> setup;
        std::function<void(TVaskReportTableFormer&)> refused;
        // The exception's type name, a colon and its message, in the form ErrorOf returns.
        QString expected;
    };
    const auto none = [](TVaskReportTableFormer&) {};
    // Rows and columns count from 0 in these texts, and getCell(5, 2) is reported as "2, 5", with
    // the column first. The errors of AddTable in the next test count from 1.
    const Case cases[] = {
        {"AddRow", none, [](TVaskReportTableFormer& f) { f.AddRow(Cells(4)); },
            "Exception: TVaskReportTableCells.AddRow: Wrong number of cells, Columns 3, Cells 4"},
        {"AddColumn", none, [](TVaskReportTableFormer& f) { f.AddColumn(Cells(2)); },
            "Exception: TVaskReportTableCells.AddColumn: Wrong number of cells, Rows 3, Cells 2"},
        {"getCell", none, [](TVaskReportTableFormer& f) { f.getCell(5, 2); },
            "ERangeError: TVaskReportTableCells: Out of bounds: 2, 5"},
        {"setCell on a covered empty position",
            [](TVaskReportTableFormer& f) {
                // Empties the position before the span covers it. This reaches the message "Cannot
                // add a cell here", while a covered cell gives "Cannot set the cell here".
                f.setCell(0, 1, nullptr);
                f.setCell(0, 0, Cell(2));
            },
            [](TVaskReportTableFormer& f) { f.setCell(0, 1, Cell()); },
            "Exception: TVaskReportTableCells.setCell: Cannot add a cell here, this position is spanned, Row "
            "0, "
            "Column 1"},
        {"setCell on a covered cell",
            [](TVaskReportTableFormer& f) { f.setCell(0, 0, Cell(1, 2)); }, // also covers the cell at (1, 0)
            [](TVaskReportTableFormer& f) { f.setCell(1, 0, Cell()); },
            "Exception: TVaskReportTableCells.setCell: Cannot set the cell here, this position is spanned, "
            "Row 1, "
            "Column 0"},
        {"setValues", none,
            [](TVaskReportTableFormer& f) {
                TVaskReportTableFormer other;
                // Four positions but three cells. The call goes to a former of its own, so the one
                // under test is trivially unchanged.
                other.setValues(2, 2, Cells(3));
                (void)f;
            },
            "Exception: TVaskReportTableCells.setValues: Not enough table cells. Rows: 2, Columns: 2, Cells: "
            "3"},
    };
    for (const Case& c : cases) {
        TVaskReportTableFormer former;
        FillThreeByThree(former);
        c.setup(former);
        const Snapshot before(former);
        EXPECT_EQ(ErrorOf([&] { c.refused(former); }), c.expected) << c.what;
        EXPECT_TRUE(Snapshot(former) == before) << c.what;
    }
}

TEST(ReportTableFormer, BuildingATableChecksTheGrid)
{
    // Shared by the refused cases, so that the count of 0 after the loop shows that none of them
    // left anything behind.
    TVaskReportDocument document;
    struct Case
    {
        const char* what;
        std::function<void(TVaskReportTableFormer&)> fill;
        QString expected;
    };
    const Case cases[] = {
        {"no rows", [](TVaskReportTableFormer& f) { f.setColumns(2); },
            "EBadlyFormedTable: AddTable: 0 rows specified"},
        {"no columns", [](TVaskReportTableFormer& f) { f.setRows(2); },
            "EBadlyFormedTable: AddTable: 0 columns specified"},
        {"span both ways",
            [](TVaskReportTableFormer& f) {
                f.setRows(2);
                f.setColumns(2);
                f.setCell(0, 0, Cell(2, 2)); // occupies (0, 1) and (1, 0), not (1, 1)
            },
            "EBadlyFormedTable: Cell not specified in table. Row 2, Column 2 in table T."},
        {"cell under a span",
            [](TVaskReportTableFormer& f) {
                f.setRows(1);
                f.setColumns(2);
                // The order matters: the cell is set while the position is still free and the span
                // laid over it afterwards. The other way round setCell itself would refuse, and
                // AddTable would not get to see the fault.
                f.setCell(0, 1, Cell());
                f.setCell(0, 0, Cell(2));
            },
            "EBadlyFormedTable: Cell at spanned position in table. Row 1, Column 2 in table T."},
    };
    for (const Case& c : cases) {
        TVaskReportTableFormer former;
        c.fill(former);
        const Snapshot before(former);
        EXPECT_EQ(ErrorOf([&] { AddTable("T", document, crpBelow, {}, former); }), c.expected) << c.what;
        EXPECT_TRUE(Snapshot(former) == before) << c.what << ": a refused table takes no cells";
    }
    EXPECT_EQ(document.Count(), 0);

    // A table of 2 x 2 needs four cells and gets three, which is refused before any table is
    // added.
    EXPECT_EQ(ErrorOf([&] {
        AddTableFromCells("T", document, crpBelow, {}, 2, 2, 0, 0, {}, {}, true, true, Cells(3));
    }),
        "EBadlyFormedTable: Number of cells passed differs from number of cells in table.");

    // A good table takes the cells over and leaves the former empty.
    TVaskReportTableFormer former;
    former.setRows(1);
    former.setColumns(2);
    former.setCell(0, 0, Cell());
    former.setCell(0, 1, Cell());
    TVaskReportTableObject& table = AddTable("T", document, crpBelow, {}, former);
    EXPECT_EQ(table.Name(), "T");
    // Ownership has moved: the former still has its grid but no longer the cell, which is now
    // found in the table.
    EXPECT_EQ(former.getCell(0, 0), nullptr);
    EXPECT_NE(table.GetTableCell().CellData(0, 1).Cell, nullptr);
}

TEST(ReportTableFormer, SpansFollowTheGridWhereAskedTo)
{
    TVaskReportTableFormer former;
    former.setRows(1);
    former.setColumns(2);
    former.setCell(0, 0, Cell());
    former.setCell(0, 1, Cell());
    // Row 1 spans the two columns there are now and stays at 2; row 2 is told to follow the
    // columns and grows with each new one.
    former.AddBorderRow(-1, false);
    former.AddBorderRow(-1, true);
    // Built by a lambda called on the spot, since the cells cannot be copied. There are three rows
    // by now, so three entries are needed: one for row 0, one for row 1, whose border cell ends
    // before the new column, and an empty one for row 2.
    former.AddColumn([] {
        TVaskReportTableFormerCells cells = Cells(2);
        cells.push_back(nullptr); // covered by the growing border row
        return cells;
    }());
    EXPECT_EQ(former.getCell(1, 0)->ColSpan, 2) << "a border row that does not follow the columns";
    EXPECT_EQ(former.getCell(2, 0)->ColSpan, 3);
    EXPECT_EQ(former.SpanCount(1, 2), 1) << "holds the new column's own cell";

    // Rows to the current or a negative count change nothing.
    former.setCell(0, 0, Cell(1, 1, false, true));
    former.setRows(3);
    former.setRows(-1);
    EXPECT_EQ(former.Rows(), 3);
    EXPECT_EQ(former.getCell(0, 0)->RowSpan, 1);
    // Shrunk to nothing, a span-updating cell stops following the rows.
    former.setRows(2);
    // Going from 3 rows to 2 takes the span from 1 to 0. From then on it stays 0, even when
    // setRows(5) adds three rows.
    EXPECT_EQ(former.getCell(0, 0)->RowSpan, 0);
    former.setRows(5);
    EXPECT_EQ(former.getCell(0, 0)->RowSpan, 0);

    // A border column inserted at 0 moves the cells right and spans every row.
    TVaskReportTableFormer bordered;
    bordered.setRows(2);
    bordered.setColumns(1);
    bordered.setCell(0, 0, Cell());
    bordered.setCell(1, 0, Cell());
    const TVaskReportTableFormerCell* first = bordered.getCell(0, 0);
    // The new column goes in at index 0 and is told to follow the rows, so its one cell spans both
    // of them.
    bordered.InsertBorderColumn(-1, 0, true);
    EXPECT_EQ(bordered.Columns(), 2);
    // The same object as before, moved one column to the right and not rebuilt.
    EXPECT_EQ(bordered.getCell(0, 1), first);
    EXPECT_EQ(bordered.getCell(0, 0)->RowSpan, 2);
    EXPECT_EQ(bordered.getCell(1, 0), nullptr);
    // The position has no cell of its own but counts 1 for the border cell that covers it from
    // above.
    EXPECT_EQ(bordered.SpanCount(1, 0), 1);
    EXPECT_EQ(bordered.getCell(0, 0)->Options, tcoFillRowH | tcoPaintAll);
    TVaskReportDocument document;
    // Building the table checks every position, so this shows that the inserted column left no gap
    // and no overlap.
    EXPECT_EQ(ErrorOf([&] { AddTable("B", document, crpBelow, {}, bordered); }), NothingRaised);
}

TEST(ReportTableCell, SpanErrorsNameTheTableAndTheCounts)
{
    TVaskReportTableCell rows("T", true, true, 2, 3);
    // Setting a span directly is not checked; countSpans finds the error. From row 1 a span of 2
    // would need rows 1 and 2, but the last row is 1.
    rows.CellData(1, 0).RowSpan = 2;
    EXPECT_EQ(ErrorOf([&] { rows.countSpans(); }),
        "EVaskReportException: Invalid RowSpan value in table \"T\" at row 1, column 0, of 2 which goes "
        "beyond the "
        "number of available rows (2)");
    TVaskReportTableCell cols("T", true, true, 2, 3);
    // The same for columns: from column 2 a span of 2 reaches column 3, and the last one is 2. A
    // fresh table is used so that the bad row span above cannot be reported first.
    cols.CellData(0, 2).ColSpan = 2;
    EXPECT_EQ(ErrorOf([&] { cols.countSpans(); }),
        "EVaskReportException: Invalid ColSpan value in table \"T\" at row 0, column 2, of 2 which goes "
        "beyond the "
        "number of available columns (3)");
}
