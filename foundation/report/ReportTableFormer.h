#pragma once

#include "foundation/core/TObject.h"
#include "foundation/report/ReportCell.h"
#include "foundation/report/ReportDocumentObject.h"
#include "foundation/report/ReportPositioners.h"
#include "foundation/report/ReportTypes.h"

#include <QString>

#include <memory>
#include <vector>

class TVaskReportTableCell;
class TVaskReportTableObject;

// One grid position's content in a table former: the content cell, a
// command run before the cell is measured and drawn, its spans and options.
class TVaskReportTableFormerCell : public TObject
{
public:
    std::unique_ptr<TVaskReportCell> Cell;
    std::unique_ptr<TVaskReportCommandObject> Command;
    // Rows (columns) covered from the cell's own position down (right).
    int RowSpan = 1;
    int ColSpan = 1;
    // The span grows and shrinks with the former's row (column) count.
    bool RowSpanUpdate = false;
    bool ColSpanUpdate = false;
    TVaskReportTableCellOptions Options;
    // The style the cell was made with, -1 for none.
    int Style = -1;
    // Once laid out: the cell's width (height) widens its column (row).
    bool FUpdateColWidth = false;
    bool FUpdateRowHeight = false;
};

using TVaskReportTableFormerCells = std::vector<std::unique_ptr<TVaskReportTableFormerCell>>;

// A grid of former cells from which a table is built. Each cell occupies
// its own position, the positions below it within its row span and those to
// its right within its column span (an L shape: a cell spanning both ways
// does not occupy the positions inside). The former owns its cells until a
// table is built from it, which takes them and leaves the former empty;
// formers made by Copy share their cells.
class TVaskReportTableFormer : public TObject
{
public:
    using CellRef = std::shared_ptr<TVaskReportTableFormerCell>;

    // Sets the grid to r x c directly (spans of span-updating cells are left
    // as they are; new split flags are false) and fills it row by row.
    void setValues(int r, int c, TVaskReportTableFormerCells cells);
    // The other former's size and the same cells at the same positions.
    void Copy(const TVaskReportTableFormer& ingrid);
    void AddRow(TVaskReportTableFormerCells cells);
    void AddColumn(TVaskReportTableFormerCells cells);
    // A row (column) holding one border cell spanning all columns (rows).
    void AddBorderRow(int style, bool updatespan);
    void AddBorderColumn(int style, bool updatespan);
    // Inserts an empty column; spans reach over it only where the inserted
    // position is covered by more than one cell (see the table builders'
    // use: border columns are inserted at column 0).
    void InsertColumn(int insertat);
    void InsertBorderColumn(int style, int insertat, bool updatespan);

    // The cell starting at (r, c), or none.
    TVaskReportTableFormerCell* getCell(int r, int c) const;
    // Puts the cell (or none) at (r, c), freeing the one there; a position
    // covered by another cell's span is refused.
    void setCell(int r, int c, std::unique_ptr<TVaskReportTableFormerCell> v);
    // How many cells occupy (r, c).
    int SpanCount(int r, int c) const;
    // Takes the cell at (r, c) out, leaving the position empty.
    CellRef releaseCell(int r, int c);

    int Rows() const { return FRows; }
    void setRows(int n);
    int Columns() const { return FColumns; }
    void setColumns(int n);
    bool getRowsAllowSplitAcrossPages(int i) const;
    void setRowsAllowSplitAcrossPages(int i, bool v);
    bool getColsAllowSplitAcrossPages(int i) const;
    void setColsAllowSplitAcrossPages(int i, bool v);

    // Rows (columns) that must stay on the header's page; 0 for none.
    int RowsWithHeader = 0;
    int ColsWithHeader = 0;
    bool AllowSplitAcross = false;
    bool AllowSplitDown = false;

private:
    void checkBounds(int r, int c) const;
    void resizeGrids();
    void countSpans();
    void forget(const CellRef& cell);
    void track(const CellRef& cell);

    std::vector<std::vector<CellRef>> FCells;
    std::vector<std::vector<int>> FSpanCounts;
    std::vector<bool> FRowsAllowSplitAcrossPages;
    std::vector<bool> FColsAllowSplitAcrossPages;
    int FColumns = 0;
    int FRows = 0;
    std::vector<TVaskReportTableFormerCell*> FRowSpanCells;
    std::vector<TVaskReportTableFormerCell*> FColSpanCells;
};

// A former cell around the content cell. Its command sets the style unless
// the style is -1, when it is the given command.
std::unique_ptr<TVaskReportTableFormerCell> CreateTableFormerCell(std::unique_ptr<TVaskReportCell> cell,
    int style, int colSpan, int rowSpan, std::unique_ptr<TVaskReportCommandObject> command,
    TVaskReportTableCellOptions options, bool colSpanUpdate, bool rowSpanUpdate);
// A border cell of one row spanning the columns, as high as the style's size.
std::unique_ptr<TVaskReportTableFormerCell> CreateBorderRowCell(
    int style, int columns, bool updatespan, bool allowSplitDown);
// A border cell of one column spanning the rows, as wide as the style's size.
std::unique_ptr<TVaskReportTableFormerCell> CreateBorderColumnCell(
    int style, int rows, bool updatespan, bool allowSplitAcross);

// The laid-out table cell built from the former, which is left empty.
std::unique_ptr<TVaskReportTableCell> CreateTableCell(const QString& name, TVaskReportTableFormer& former);
std::unique_ptr<TVaskReportTableObject> CreateTableObject(const QString& name,
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers,
    TVaskReportTableFormer& former);
// Builds the table object and appends it to the list, which owns it.
TVaskReportTableObject& AddTable(const QString& name, TVaskReportDocumentObjectList& list,
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers,
    TVaskReportTableFormer& former);
TVaskReportTableObject& AddTableFromCells(const QString& name, TVaskReportDocumentObjectList& list,
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers, int rows,
    int columns, int rowsKeepWithHeader, int colsKeepWithHeader, const std::vector<bool>& rowSplitFlags,
    const std::vector<bool>& colSplitFlags, bool allowSplitAcross, bool allowSplitDown,
    TVaskReportTableFormerCells cells);
