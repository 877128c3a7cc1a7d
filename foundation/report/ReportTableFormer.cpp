/*
 * Keeps an editable grid of cells with spans and turns it into a table cell, a table object or an
 * entry in a document's object list. The cell grid, the span counts and two lists of raw pointers
 * to span-updating cells must agree, so a cell is forgotten before it can be freed, tracked once
 * it is placed, and the counts are then redone. Building runs from AddTableFromCells through
 * AddTable and CreateTableObject to CreateTableCell, which checks the whole grid before it moves
 * the contents out.
 */
#include "foundation/report/ReportTableFormer.h"

#include "foundation/core/Exceptions.h"
#include "foundation/report/ReportCellFamilies.h"
#include "foundation/report/ReportCommands.h"
#include "foundation/report/ReportExceptions.h"
#include "foundation/report/ReportTableCell.h"
#include "foundation/report/ReportTableObject.h"

#include <algorithm>

namespace {

// A pointer that is not in the list changes nothing, so callers need not know whether the cell was
// tracked.
void Remove(std::vector<TVaskReportTableFormerCell*>& list, const TVaskReportTableFormerCell* cell)
{
    list.erase(std::remove(list.begin(), list.end(), cell), list.end());
}

} // namespace

void TVaskReportTableFormer::checkBounds(int r, int c) const
{
    // The message gives the column first, then the row, the reverse of the parameter order.
    if (r < 0 || r >= FRows || c < 0 || c >= FColumns)
        throw ERangeError(QStringLiteral("TVaskReportTableCells: Out of bounds: %1, %2").arg(c).arg(r));
}

// Must run while the cell is still alive or about to be dropped: the lists do not own their cells,
// and setRows and setColumns write through these pointers.
void TVaskReportTableFormer::forget(const CellRef& cell)
{
    if (!cell)
        return;
    Remove(FRowSpanCells, cell.get());
    Remove(FColSpanCells, cell.get());
}

// The flags are read as the cell enters the grid. Setting RowSpanUpdate on a placed cell later
// does not make setRows adjust it. A cell with both flags goes into both lists.
void TVaskReportTableFormer::track(const CellRef& cell)
{
    if (!cell)
        return;
    if (cell->RowSpanUpdate)
        FRowSpanCells.push_back(cell.get());
    if (cell->ColSpanUpdate)
        FColSpanCells.push_back(cell.get());
}

// Expects FRows and FColumns to hold the new size already. Cells outside it are taken off the
// lists first, because the resize may free them.
void TVaskReportTableFormer::resizeGrids()
{
    for (int r = FRows; r < int(FCells.size()); ++r)
        for (const CellRef& cell : FCells[r])
            forget(cell);
    FCells.resize(FRows);
    for (auto& row : FCells) {
        for (int c = FColumns; c < int(row.size()); ++c)
            forget(row[c]);
        row.resize(FColumns);
    }
    FSpanCounts.assign(FRows, std::vector<int>(FColumns, 0));
    countSpans();
}

// Recounts from nothing, so it can follow any edit. Spans are clipped at the grid's edge: a cell
// at row 1 with RowSpan 3 in a grid of 3 rows counts at rows 1 and 2. A span of zero or less still
// counts at the cell's own position.
void TVaskReportTableFormer::countSpans()
{
    for (auto& row : FSpanCounts)
        std::fill(row.begin(), row.end(), 0);
    for (int r = 0; r < FRows; ++r)
        for (int c = 0; c < FColumns; ++c) {
            const CellRef& cell = FCells[r][c];
            if (!cell)
                continue;
            ++FSpanCounts[r][c];
            for (int i = r + 1; i < std::min(r + cell->RowSpan, FRows); ++i)
                ++FSpanCounts[i][c];
            for (int j = c + 1; j < std::min(c + cell->ColSpan, FColumns); ++j)
                ++FSpanCounts[r][j];
        }
}

void TVaskReportTableFormer::setValues(int r, int c, TVaskReportTableFormerCells cells)
{
    // The size is set here and not through setRows, which would stretch the span-updating cells.
    // Cells already inside the new size stay until the loop below replaces them.
    FRows = std::max(0, r);
    FColumns = std::max(0, c);
    FRowsAllowSplitAcrossPages.resize(FRows, false);
    FColsAllowSplitAcrossPages.resize(FColumns, false);
    resizeGrids();
    size_t next = 0;
    for (int i = 0; i < FRows; ++i)
        for (int j = 0; j < FColumns; ++j) {
            // Found out while filling, so on failure the grid already has its new size and the
            // earlier cells: with 3 cells for a 2 x 2 grid, the error comes at the fourth
            // position. Surplus cells are dropped.
            if (next >= cells.size())
                throw Exception(
                    QStringLiteral("TVaskReportTableCells.setValues: Not enough table cells. Rows: "
                                   "%1, Columns: %2, Cells: %3")
                        .arg(r)
                        .arg(c)
                        .arg(cells.size()));
            setCell(i, j, std::move(cells[next++]));
        }
}

void TVaskReportTableFormer::Copy(const TVaskReportTableFormer& ingrid)
{
    // The pointer lists and counts belong to one former, so they are rebuilt from the grid; the
    // cells themselves are shared, not duplicated.
    FRowSpanCells.clear();
    FColSpanCells.clear();
    FRows = ingrid.FRows;
    FColumns = ingrid.FColumns;
    FCells = ingrid.FCells;
    for (const auto& row : FCells)
        for (const CellRef& cell : row)
            track(cell);
    FSpanCounts.assign(FRows, std::vector<int>(FColumns, 0));
    countSpans();
}

void TVaskReportTableFormer::AddRow(TVaskReportTableFormerCells cells)
{
    if (int(cells.size()) != FColumns)
        throw Exception(
            QStringLiteral("TVaskReportTableCells.AddRow: Wrong number of cells, Columns %1, Cells %2")
                .arg(FColumns)
                .arg(cells.size()));
    // Growing comes first and stretches the RowSpanUpdate cells. Where one of them now reaches the
    // new row, the entry must be null: a cell at row 0 with RowSpan 2 in a grid of 2 rows becomes
    // 3 and covers row 2, so setCell refuses a cell there.
    setRows(FRows + 1);
    for (int j = 0; j < FColumns; ++j)
        setCell(FRows - 1, j, std::move(cells[j]));
}

void TVaskReportTableFormer::AddColumn(TVaskReportTableFormerCells cells)
{
    if (int(cells.size()) != FRows)
        throw Exception(
            QStringLiteral("TVaskReportTableCells.AddColumn: Wrong number of cells, Rows %1, Cells %2")
                .arg(FRows)
                .arg(cells.size()));
    // As in AddRow, a position that a stretched ColSpanUpdate cell now covers needs a null entry.
    setColumns(FColumns + 1);
    for (int i = 0; i < FRows; ++i)
        setCell(i, FColumns - 1, std::move(cells[i]));
}

void TVaskReportTableFormer::AddBorderRow(int style, bool updatespan)
{
    setRows(FRows + 1);
    // The one cell starts at column 0 and its span covers the rest of the row. The grid must have
    // a column already, or setCell raises. updatespan lets the span follow later changes of the
    // column count.
    setCell(FRows - 1, 0, CreateBorderRowCell(style, FColumns, updatespan, true));
}

void TVaskReportTableFormer::AddBorderColumn(int style, bool updatespan)
{
    setColumns(FColumns + 1);
    // Needs at least one row; here updatespan makes the row span follow the row count.
    setCell(0, FColumns - 1, CreateBorderColumnCell(style, FRows, updatespan, true));
}

void TVaskReportTableFormer::InsertColumn(int insertat)
{
    // An index equal to the column count is allowed and appends a column.
    if (insertat < 0 || insertat > FColumns)
        throw ERangeError(QStringLiteral("TVaskReportTableCells: Out of bounds: %1, 0").arg(insertat));
    // Raised directly, since setColumns would stretch every tracked ColSpanUpdate cell, whereas
    // here spans are widened row by row.
    ++FColumns;
    for (auto& row : FCells)
        row.resize(FColumns);
    FSpanCounts.assign(FRows, std::vector<int>(FColumns, 0));
    countSpans();
    for (int r = 0; r < FRows; ++r) {
        // The counts were taken before the shift, so insertat still means the column that is about
        // to move right. The cells starting at or left of it are candidates, and those with
        // ColSpanUpdate get one column wider.
        if (FSpanCounts[r][insertat] > 1)
            for (int c = 0; c <= insertat; ++c)
                if (FCells[r][c] && FCells[r][c]->ColSpanUpdate)
                    ++FCells[r][c]->ColSpan;
        // Moves from the end because the ranges overlap: inserting at 1 turns A, B, C and the new
        // slot into A, empty, B, C. No cell enters or leaves, so the pointer lists stay right.
        std::move_backward(FCells[r].begin() + insertat, FCells[r].end() - 1, FCells[r].end());
        FCells[r][insertat].reset();
    }
    FColsAllowSplitAcrossPages.resize(FColumns, false);
    FColsAllowSplitAcrossPages[insertat] = false;
    countSpans();
}

void TVaskReportTableFormer::InsertBorderColumn(int style, int insertat, bool updatespan)
{
    InsertColumn(insertat);
    setCell(0, insertat, CreateBorderColumnCell(style, FRows, updatespan, true));
}

// The former keeps ownership; replacing the cell or shrinking the grid may free what the pointer
// refers to.
TVaskReportTableFormerCell* TVaskReportTableFormer::getCell(int r, int c) const
{
    checkBounds(r, c);
    return FCells[r][c].get();
}

int TVaskReportTableFormer::SpanCount(int r, int c) const
{
    checkBounds(r, c);
    return FSpanCounts[r][c];
}

void TVaskReportTableFormer::setCell(int r, int c, std::unique_ptr<TVaskReportTableFormerCell> v)
{
    checkBounds(r, c);
    // Null skips both checks, so a position can be emptied whatever covers it.
    if (v) {
        // A count without a cell of its own means another cell's span reaches here.
        if (FSpanCounts[r][c] > 0 && !FCells[r][c])
            throw Exception(
                QStringLiteral("TVaskReportTableCells.setCell: Cannot add a cell here, this position is "
                               "spanned, Row %1, Column %2")
                    .arg(r)
                    .arg(c));
        // A count of 1 is the present cell itself and may be replaced; more means a foreign span
        // as well. The new cell's own span is not compared with its neighbours here;
        // CreateTableCell refuses such overlaps.
        if (FCells[r][c] && FSpanCounts[r][c] > 1)
            throw Exception(
                QStringLiteral("TVaskReportTableCells.setCell: Cannot set the cell here, this position "
                               "is spanned, Row %1, Column %2")
                    .arg(r)
                    .arg(c));
    }
    // Has to come before the assignment, which may free the old cell and would leave its pointer
    // in the lists.
    forget(FCells[r][c]);
    FCells[r][c] = CellRef(std::move(v));
    track(FCells[r][c]);
    countSpans();
}

TVaskReportTableFormer::CellRef TVaskReportTableFormer::releaseCell(int r, int c)
{
    checkBounds(r, c);
    // The local reference keeps the cell alive while it is taken off the lists. After the recount,
    // the positions it spanned are no longer covered by it.
    CellRef cell = std::move(FCells[r][c]);
    forget(cell);
    countSpans();
    return cell;
}

void TVaskReportTableFormer::setRows(int n)
{
    if (n == FRows || n < 0)
        return;
    // Loops over a copy, as Remove changes the list itself. This runs before FRows changes,
    // because the difference needs the old count, and before resizeGrids, which may free cells and
    // counts with the new spans.
    for (TVaskReportTableFormerCell* cell : std::vector(FRowSpanCells)) {
        // The full difference applies wherever the cell starts: going from 5 rows to 3 turns a
        // span of 4 into 2. A cell whose span falls to zero or below is no longer tracked, so
        // later growth leaves it alone.
        cell->RowSpan += n - FRows;
        if (cell->RowSpan <= 0)
            Remove(FRowSpanCells, cell);
    }
    FRowsAllowSplitAcrossPages.resize(n, false);
    FRows = n;
    resizeGrids();
}

void TVaskReportTableFormer::setColumns(int n)
{
    if (n == FColumns || n < 0)
        return;
    // Same order as in setRows: adjust the spans from a copy of the list, then set the new count,
    // then resize and recount.
    for (TVaskReportTableFormerCell* cell : std::vector(FColSpanCells)) {
        cell->ColSpan += n - FColumns;
        if (cell->ColSpan <= 0)
            Remove(FColSpanCells, cell);
    }
    FColsAllowSplitAcrossPages.resize(n, false);
    FColumns = n;
    resizeGrids();
}

// Indexing a vector does no range check, so this and the three accessors below test the index
// themselves.
bool TVaskReportTableFormer::getRowsAllowSplitAcrossPages(int i) const
{
    if (i < 0 || i >= int(FRowsAllowSplitAcrossPages.size()))
        throw ERangeError();
    return FRowsAllowSplitAcrossPages[i];
}

void TVaskReportTableFormer::setRowsAllowSplitAcrossPages(int i, bool v)
{
    if (i < 0 || i >= int(FRowsAllowSplitAcrossPages.size()))
        throw ERangeError();
    FRowsAllowSplitAcrossPages[i] = v;
}

bool TVaskReportTableFormer::getColsAllowSplitAcrossPages(int i) const
{
    if (i < 0 || i >= int(FColsAllowSplitAcrossPages.size()))
        throw ERangeError();
    return FColsAllowSplitAcrossPages[i];
}

void TVaskReportTableFormer::setColsAllowSplitAcrossPages(int i, bool v)
{
    if (i < 0 || i >= int(FColsAllowSplitAcrossPages.size()))
        throw ERangeError();
    FColsAllowSplitAcrossPages[i] = v;
}

std::unique_ptr<TVaskReportTableFormerCell> CreateTableFormerCell(std::unique_ptr<TVaskReportCell> cell,
    int style, int colSpan, int rowSpan, std::unique_ptr<TVaskReportCommandObject> command,
    TVaskReportTableCellOptions options, bool colSpanUpdate, bool rowSpanUpdate)
{
    auto result = std::make_unique<TVaskReportTableFormerCell>();
    result->Cell = std::move(cell);
    // A null command with style -1 is allowed and leaves the cell without one.
    result->Command = style == -1 ? std::move(command) : CreateSetStyle(style);
    result->ColSpan = colSpan;
    result->RowSpan = rowSpan;
    result->Options = options;
    result->ColSpanUpdate = colSpanUpdate;
    result->RowSpanUpdate = rowSpanUpdate;
    result->Style = style;
    return result;
}

std::unique_ptr<TVaskReportTableFormerCell> CreateBorderRowCell(
    int style, int columns, bool updatespan, bool allowSplitDown)
{
    // The width is zero and left to tcoFillColW, while the height type is cmtStyle. As no command
    // is passed, style -1 would leave the cell without a style command.
    return CreateTableFormerCell(
        std::make_unique<TVaskReportNoNaturalSizeSplitCell>(0, 0, cmtMM10, cmtStyle, true, allowSplitDown),
        style, columns, 1, nullptr, tcoFillColW | tcoPaintAll, updatespan, false);
}

std::unique_ptr<TVaskReportTableFormerCell> CreateBorderColumnCell(
    int style, int rows, bool updatespan, bool allowSplitAcross)
{
    // The mirror of the border row: width from the style, height left to tcoFillRowH, and
    // updatespan goes to the row span.
    return CreateTableFormerCell(
        std::make_unique<TVaskReportNoNaturalSizeSplitCell>(0, 0, cmtStyle, cmtMM10, allowSplitAcross, true),
        style, 1, rows, nullptr, tcoFillRowH | tcoPaintAll, false, updatespan);
}

namespace {

void CheckNotEmpty(const TVaskReportTableFormer& former)
{
    if (former.Rows() == 0)
        throw EBadlyFormedTable(QStringLiteral("AddTable: 0 rows specified"));
    if (former.Columns() == 0)
        throw EBadlyFormedTable(QStringLiteral("AddTable: 0 columns specified"));
}

} // namespace

std::unique_ptr<TVaskReportTableCell> CreateTableCell(const QString& name, TVaskReportTableFormer& former)
{
    CheckNotEmpty(former);
    const int rows = former.Rows();
    const int cols = former.Columns();
    auto table = std::make_unique<TVaskReportTableCell>(
        name, former.AllowSplitAcross, former.AllowSplitDown, rows, cols);
    // Spans go over first because the table counts its own coverage from them. Unlike the former,
    // which clips, the table raises when a span runs past the grid.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            if (const TVaskReportTableFormerCell* cell = former.getCell(i, j)) {
                table->CellData(i, j).RowSpan = cell->RowSpan;
                table->CellData(i, j).ColSpan = cell->ColSpan;
            }
    table->countSpans();
    for (int i = 0; i < rows; ++i)
        table->RowAllowSplitAcrossPages[i] = former.getRowsAllowSplitAcrossPages(i);
    for (int j = 0; j < cols; ++j)
        table->ColAllowSplitAcrossPages[j] = former.getColsAllowSplitAcrossPages(j);

    // Every position is checked before any cell leaves the former, so a
    // refused table loses nothing.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            // Two cases are refused: a cell that another span also covers, and a position counted
            // once without a cell. An empty position with count 0 passes: under a 2 x 2 cell at
            // (0, 0) that is (1, 1). So does one where two spans cross. The messages number rows
            // and columns from 1.
            const bool hasCell = former.getCell(i, j) != nullptr;
            const int count = table->CellSpanCount(i, j);
            if (count > 1 && hasCell)
                throw EBadlyFormedTable(
                    QStringLiteral("Cell at spanned position in table. Row %1, Column %2 in "
                                   "table %3.")
                        .arg(i + 1)
                        .arg(j + 1)
                        .arg(name));
            if (count == 1 && !hasCell)
                throw EBadlyFormedTable(
                    QStringLiteral("Cell not specified in table. Row %1, Column %2 in table %3.")
                        .arg(i + 1)
                        .arg(j + 1)
                        .arg(name));
        }
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            TVaskReportTableCellData& data = table->CellData(i, j);
            // Set before the empty positions are skipped, so that every grid position knows its
            // place.
            data.row = i;
            data.column = j;
            if (former.getCell(i, j) == nullptr)
                continue;
            // The former cell lives until the end of this pass, or longer if a copied former
            // shares it; its content and command move to the table.
            const TVaskReportTableFormer::CellRef cell = former.releaseCell(i, j);
            data.Cell = std::move(cell->Cell);
            data.Command = std::move(cell->Command);
            data.Options = cell->Options;
        }
    // Comes last, once spans, counts and contents are in place.
    table->collectCellData();
    return table;
}

std::unique_ptr<TVaskReportTableObject> CreateTableObject(const QString& name,
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers,
    TVaskReportTableFormer& former)
{
    CheckNotEmpty(former);
    auto object =
        std::make_unique<TVaskReportTableObject>(positionType, CreateTableCell(name, former), modifiers);
    // Building the table empties the grid but leaves these two numbers in the former untouched, so
    // they can still be read here.
    object->setKeepTogetherRows(former.RowsWithHeader);
    object->setKeepTogetherCols(former.ColsWithHeader);
    return object;
}

TVaskReportTableObject& AddTable(const QString& name, TVaskReportDocumentObjectList& list,
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers,
    TVaskReportTableFormer& former)
{
    std::unique_ptr<TVaskReportTableObject> object = CreateTableObject(name, positionType, modifiers, former);
    // Taken before the move, which leaves the local pointer null. The reference is good for as
    // long as the list keeps the object.
    TVaskReportTableObject& result = *object;
    list.Add(std::move(object));
    return result;
}

TVaskReportTableObject& AddTableFromCells(const QString& name, TVaskReportDocumentObjectList& list,
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers, int rows,
    int columns, int rowsKeepWithHeader, int colsKeepWithHeader, const std::vector<bool>& rowSplitFlags,
    const std::vector<bool>& colSplitFlags, bool allowSplitAcross, bool allowSplitDown,
    TVaskReportTableFormerCells cells)
{
    // The product is taken in 64 bits because 65536 x 65536 would overflow an int. Zero rows with
    // no cells pass here and are refused later by CheckNotEmpty.
    if (rows < 0 || columns < 0 || int64_t(cells.size()) != int64_t(rows) * columns)
        throw EBadlyFormedTable(
            QStringLiteral("Number of cells passed differs from number of cells in table."));
    TVaskReportTableFormer former;
    // The size is set before any cell is placed, so span-updating cells keep the spans they came
    // with.
    former.setRows(rows);
    former.setColumns(columns);
    size_t next = 0;
    // Cells are read row by row: with 3 columns, row 1, column 2 is cells[5]. Positions under
    // another cell's span need a null entry.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            former.setCell(i, j, std::move(cells[next++]));
    former.RowsWithHeader = rowsKeepWithHeader;
    former.ColsWithHeader = colsKeepWithHeader;
    // A shorter flag list leaves the remaining rows at false, and extra flags are ignored; the
    // same goes for the columns.
    for (int i = 0; i < std::min(rows, int(rowSplitFlags.size())); ++i)
        former.setRowsAllowSplitAcrossPages(i, rowSplitFlags[i]);
    for (int j = 0; j < std::min(columns, int(colSplitFlags.size())); ++j)
        former.setColsAllowSplitAcrossPages(j, colSplitFlags[j]);
    former.AllowSplitAcross = allowSplitAcross;
    former.AllowSplitDown = allowSplitDown;
    return AddTable(name, list, positionType, modifiers, former);
}
