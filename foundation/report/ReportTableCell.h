#pragma once

#include "foundation/report/ReportContainerCells.h"
#include "foundation/report/ReportTableFormer.h"
#include "foundation/report/ReportTableMeasurement.h"

#include <QString>

#include <memory>
#include <vector>

// One grid position of a laid-out table, with its content cell's last
// measurement. Every position has one, also where no cell starts.
class TVaskReportTableCellData : public TVaskReportTableFormerCell
{
public:
    // Forgets the last measurement (the spacings applied stay).
    void clearMeasurement();

    int row = 0;
    int column = 0;
    // Where the cell's box starts (grid corner plus gaps), as last measured.
    TVaskReportPosition FTopLeftPosition;
    // The content cell's top-left after spacing and page push.
    TVaskReportPosition FCellPosition;
    int FCellHeight = -1;
    int FCellWidth = -1;
    // The size with spacings and page push.
    int FTotalHeight = -1;
    int FTotalWidth = -1;
    // The push to the next page and the spacings applied.
    int FPageSplittingWidth = 0;
    int FPageSplittingHeight = 0;
    int FTopLeftSpacingWidth = 0;
    int FTopLeftSpacingHeight = 0;
    int FBottomRightSpacingWidth = 0;
    int FBottomRightSpacingHeight = 0;
};

// A table: a container of cells on a grid with spans. It sizes its columns
// and rows from what its cells need, leaves a gap to the next page in front
// of rows (columns) that may not be cut, and repeats its measuring passes
// until nothing changes, ten at most, because cells sized from the table and
// the gaps depend on each other. Only positions occupied by exactly one cell
// (the one starting there) are laid out and drawn.
class TVaskReportTableCell : public TVaskReportContainerCell, public TVaskReportTableMeasurement
{
public:
    // An empty grid of the size, with fresh cell data at every position.
    TVaskReportTableCell(const QString& name, bool allowSplitAcross, bool allowSplitDown, int rows, int cols);
    ~TVaskReportTableCell() override;

    bool isWidthFixed(TVaskReportDrawer& drawer) override;
    bool isHeightFixed(TVaskReportDrawer& drawer) override;
    bool isWidthSpacingIndependent(TVaskReportDrawer& drawer) override;
    bool isHeightSpacingIndependent(TVaskReportDrawer& drawer) override;
    bool isWidthTableIndependent(TVaskReportDrawer& drawer) override;
    bool isHeightTableIndependent(TVaskReportDrawer& drawer) override;
    // Forgets the sizes (not the gaps) and every cell's measurement.
    void prepareLayout(TVaskReportDrawer& drawer) override;
    // The measuring passes, unless the table is laid out at the position already.
    void arrange(TVaskReportPosition& position) override;
    int getWidth(TVaskReportPosition& position) override;
    int getHeight(TVaskReportPosition& position) override;
    // Draws each cell where it was measured, with its options.
    void Draw(TVaskReportPosition& position, int width, int height) override;
    TVaskReportTableMeasurement* asTableCell() override { return this; }

    int tableWidth(double fraction, bool updateColWidth) override;
    int tablePageRemainingWidth(TVaskReportPosition& position, double fraction) override;
    int tableRowRemainingWidth(TVaskReportPosition& position, double fraction) override;

    // Building (the table builders call these in this order): spans on
    // CellData, countSpans, contents on CellData, collectCellData.
    TVaskReportTableCellData& CellData(int row, int col) const { return *FCellData[row][col]; }
    // Counts the cells occupying each position; a span beyond the grid raises.
    void countSpans();
    void collectCellData();

    int RowCount() const { return FRowCount; }
    int ColCount() const { return FColCount; }
    int CellSpanCount(int row, int col) const { return FCellSpanCounts[row][col]; }
    int MeasurePassCount() const { return FMeasurePassCount; }

    std::vector<int> RowHeights, ColWidths;
    std::vector<int> RowSpacings, ColSpacings;
    std::vector<bool> RowAllowSplitAcrossPages, ColAllowSplitAcrossPages;

private:
    // One measuring pass; answers whether any committed size or gap changed.
    bool measurePass(TVaskReportPosition& position);
    void measureTableCell(TVaskReportTableCellData& data);
    void growColumn(int w, int cs, int l);
    void growRow(int h, int rs, int k);
    void sizeColumnsAndRows();
    TVaskReportTableCellData& currentData() const;
    template <typename Question> bool everyCell(Question question) const;

    int FRowCount;
    int FColCount;
    std::vector<int> tRowHeights, tColWidths;
    std::vector<int> mColWidths;
    std::vector<int> tRowSpacings, tColSpacings;
    std::vector<std::vector<int>> FCellSpanCounts;
    std::vector<std::vector<std::unique_ptr<TVaskReportTableCellData>>> FCellData;
    std::vector<TVaskReportTableCellData*> FCellDataList;
    TVaskReportPosition FTempPos;
    int FCurrentMeasureRow = 0;
    int FCurrentMeasureCol = 0;
    int FMeasurePassCount = 0;
};
