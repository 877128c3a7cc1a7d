/*
 * Lays out a grid of cells by measuring it repeatedly, then draws it. Each pass places the cells
 * by the row and column sizes settled so far, gathers new sizes in the t-vectors and commits them
 * for the next pass, until nothing changes or a limit is reached. While a cell is being measured,
 * the tableWidth family of methods answers for the cell at FCurrentMeasureRow and
 * FCurrentMeasureCol. countSpans and collectCellData must have run before measuring, and
 * prepareLayout discards the measurements of an earlier layout.
 */
#include "foundation/report/ReportTableCell.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/report/ReportDrawer.h"
#include "foundation/report/ReportDrawerStateGuard.h"
#include "foundation/report/ReportExceptions.h"

#include <algorithm>

namespace {

// Keeps the table on the drawer's table-cell stack while one of its cells
// is measured.
class CurrentTableCell
{
public:
    CurrentTableCell(TVaskReportPosition& position, TVaskReportCell& table)
        : FPosition(position)
        , FTable(table)
    {
        FPosition.addTableCell(FTable);
    }
    // Runs also when measuring throws, so a failed cell does not leave the table on the stack.
    ~CurrentTableCell() { FPosition.removeTableCell(FTable); }
    CurrentTableCell(const CurrentTableCell&) = delete;
    CurrentTableCell& operator=(const CurrentTableCell&) = delete;

private:
    TVaskReportPosition& FPosition;
    TVaskReportCell& FTable;
};

// A count of 0 gives 0, which the span code relies on: a cell of span 1 passes span - 1 and
// subtracts nothing.
int Sum(const std::vector<int>& values, int from, int count)
{
    int total = 0;
    for (int i = from; i < from + count; ++i)
        total = CheckedAdd(total, values[i]);
    return total;
}

void DrawRectangleAcrossPages(const TVaskReportPosition& at, int width, int height)
{
    TVaskReportPosition position = at;
    position.drawAcrossPages(
        width, height, [](TVaskReportPosition& piece, int, int, int w, int h) { piece.Rectangle(w, h); });
}

} // namespace

// Sizes of -1 mean not measured yet, which makes measureTableCell ask the cell again even when its
// size is fixed.
void TVaskReportTableCellData::clearMeasurement()
{
    FTopLeftPosition.Clear();
    FCellPosition.Clear();
    FCellHeight = -1;
    FCellWidth = -1;
    FTotalHeight = -1;
    FTotalWidth = -1;
}

TVaskReportTableCell::TVaskReportTableCell(
    const QString& name, bool allowSplitAcross, bool allowSplitDown, int rows, int cols)
    : TVaskReportContainerCell(allowSplitAcross, allowSplitDown)
    , RowHeights(rows, 0)
    , ColWidths(cols, 0)
    , RowSpacings(rows, 0)
    , ColSpacings(cols, 0)
    , RowAllowSplitAcrossPages(rows, false)
    , ColAllowSplitAcrossPages(cols, false)
    , FRowCount(rows)
    , FColCount(cols)
    , tRowHeights(rows, 0)
    , tColWidths(cols, 0)
    , mColWidths(cols, 0)
    , tRowSpacings(rows, 0)
    , tColSpacings(cols, 0)
    , FCellSpanCounts(rows, std::vector<int>(cols, 0))
    , FCellData(rows)
{
    setName(name);
    for (auto& row : FCellData)
        for (int j = 0; j < cols; ++j)
            row.push_back(std::make_unique<TVaskReportTableCellData>());
}

TVaskReportTableCell::~TVaskReportTableCell() = default;

// Counts how many cells claim each slot. A cell claims its own slot, those below it in its column
// and those to its right in its row. In a row of three slots where the first has a ColSpan of 3
// and the others 1, the counts are 1, 2, 2, so measurePass and Draw take the first cell and skip
// the rest.
void TVaskReportTableCell::countSpans()
{
    for (auto& row : FCellSpanCounts)
        std::fill(row.begin(), row.end(), 0);
    for (int i = 0; i < FRowCount; ++i)
        for (int j = 0; j < FColCount; ++j) {
            const TVaskReportTableCellData& data = CellData(i, j);
            const int rs = data.RowSpan;
            const int cs = data.ColSpan;
            // The sum is made in 64 bits so that a huge span cannot overflow past the test. With 4
            // rows, a cell in row 2 may span 2 rows (2 + 2 - 1 = 3) but not 3 (4 >= 4).
            if (int64_t(i) + rs - 1 >= FRowCount)
                throw EVaskReportException(QStringLiteral(
                    "Invalid RowSpan value in table \"%1\" at row %2, column %3, of %4 which goes "
                    "beyond the number of available rows (%5)")
                                               .arg(Name())
                                               .arg(i)
                                               .arg(j)
                                               .arg(rs)
                                               .arg(FRowCount));
            if (int64_t(j) + cs - 1 >= FColCount)
                throw EVaskReportException(QStringLiteral(
                    "Invalid ColSpan value in table \"%1\" at row %2, column %3, of %4 which goes "
                    "beyond the number of available columns (%5)")
                                               .arg(Name())
                                               .arg(i)
                                               .arg(j)
                                               .arg(cs)
                                               .arg(FColCount));
            ++FCellSpanCounts[i][j];
            for (int k = i + 1; k < i + rs; ++k)
                ++FCellSpanCounts[k][j];
            for (int l = j + 1; l < j + cs; ++l)
                ++FCellSpanCounts[i][l];
        }
}

// sizeColumnsAndRows sorts this list by span while the grid keeps its order. The pointers do not
// own the data.
void TVaskReportTableCell::collectCellData()
{
    FCellDataList.clear();
    for (auto& row : FCellData)
        for (auto& data : row)
            FCellDataList.push_back(data.get());
}

// Stops at the first cell that answers no. Slots without a cell are passed over, so an empty table
// answers yes.
template <typename Question> bool TVaskReportTableCell::everyCell(Question question) const
{
    for (const auto& row : FCellData)
        for (const auto& data : row)
            if (data->Cell && !question(*data->Cell))
                return false;
    return true;
}

bool TVaskReportTableCell::isWidthFixed(TVaskReportDrawer& drawer)
{
    return everyCell([&drawer](TVaskReportCell& cell) { return cell.isWidthFixed(drawer); });
}

bool TVaskReportTableCell::isHeightFixed(TVaskReportDrawer& drawer)
{
    return everyCell([&drawer](TVaskReportCell& cell) { return cell.isHeightFixed(drawer); });
}

bool TVaskReportTableCell::isWidthSpacingIndependent(TVaskReportDrawer& drawer)
{
    return everyCell([&drawer](TVaskReportCell& cell) { return cell.isWidthSpacingIndependent(drawer); });
}

bool TVaskReportTableCell::isHeightSpacingIndependent(TVaskReportDrawer& drawer)
{
    return everyCell([&drawer](TVaskReportCell& cell) { return cell.isHeightSpacingIndependent(drawer); });
}

bool TVaskReportTableCell::isWidthTableIndependent(TVaskReportDrawer& drawer)
{
    return everyCell([&drawer](TVaskReportCell& cell) {
        return cell.isWidthTableIndependent(drawer) && cell.isHeightTableIndependent(drawer);
    });
}

bool TVaskReportTableCell::isHeightTableIndependent(TVaskReportDrawer& drawer)
{
    return isWidthTableIndependent(drawer);
}

void TVaskReportTableCell::prepareLayout(TVaskReportDrawer& drawer)
{
    // The -1 entries mark sizes as unsettled: tablePageRemainingWidth returns -1 on seeing them,
    // and pass 0 places cells by pending sizes instead.
    std::fill(RowHeights.begin(), RowHeights.end(), -1);
    std::fill(ColWidths.begin(), ColWidths.end(), -1);
    for (auto& row : FCellData)
        for (auto& data : row)
            if (data->Cell) {
                data->Cell->prepareLayout(drawer);
                data->clearMeasurement();
            }
}

// Returns at once when cell (0, 0) is already placed at this position, so getWidth, getHeight and
// Draw can each call it. The result of pass 0 is ignored because its sizes are first estimates.
// measurePass returns false once nothing changes, and in pass 9 regardless, so there are at most
// ten passes. The last one commits nothing, which keeps the stored cell positions in step with the
// row and column sizes.
void TVaskReportTableCell::arrange(TVaskReportPosition& position)
{
    TVaskReportContainerCell::arrange(position);
    if (position.EqualTo(CellData(0, 0).FTopLeftPosition))
        return;
    FMeasurePassCount = 0;
    measurePass(position);
    while (true) {
        ++FMeasurePassCount;
        if (FMeasurePassCount == 10)
            break;
        if (!measurePass(position))
            break;
    }
}

int TVaskReportTableCell::getWidth(TVaskReportPosition& position)
{
    arrange(position);
    return CheckedAdd(Sum(ColWidths, 0, FColCount), Sum(ColSpacings, 0, FColCount));
}

int TVaskReportTableCell::getHeight(TVaskReportPosition& position)
{
    arrange(position);
    return CheckedAdd(Sum(RowHeights, 0, FRowCount), Sum(RowSpacings, 0, FRowCount));
}

bool TVaskReportTableCell::measurePass(TVaskReportPosition& position)
{
    const int pass = FMeasurePassCount;
    std::fill(tRowHeights.begin(), tRowHeights.end(), 0);
    std::fill(tRowSpacings.begin(), tRowSpacings.end(), 0);
    std::fill(tColWidths.begin(), tColWidths.end(), 0);
    std::fill(tColSpacings.begin(), tColSpacings.end(), 0);
    TVaskReportDrawer& drawer = *position.Report;
    // What commands do to the drawer's state carries over from cell to cell within the pass, so it
    // is put back at the end and the next pass starts from the same state.
    TVaskReportDrawerStateGuard measuring(drawer);

    int y = 0;
    for (int k = 0; k < FRowCount; ++k) {
        FCurrentMeasureRow = k;
        const int offy = CheckedAdd(y, RowSpacings[k]);
        int x = 0;
        for (int l = 0; l < FColCount; ++l) {
            const int offx = CheckedAdd(x, ColSpacings[l]);
            TVaskReportTableCellData& data = CellData(k, l);
            if (FCellSpanCounts[k][l] == 1 && data.Cell) {
                FCurrentMeasureCol = l;
                FTempPos.Copy(position);
                FTempPos.move(offx, offy);
                if (data.Command)
                    data.Command->executeCommand(FTempPos, interpreter());
                TVaskReportCell& cell = *data.Cell;
                // An unmoved cell keeps its old measurement only if it does not depend on the
                // table, whose sizes may have changed since the last pass.
                if (!(FTempPos.EqualTo(data.FTopLeftPosition) && cell.isWidthTableIndependent(drawer)
                        && cell.isHeightTableIndependent(drawer))) {
                    data.FTopLeftPosition.Copy(FTempPos);
                    CurrentTableCell current(position, *this);
                    measureTableCell(data);
                }
                if (data.FUpdateRowHeight)
                    growRow(data.FTotalHeight, data.RowSpan, k);
                if (data.FUpdateColWidth)
                    growColumn(data.FTotalWidth, data.ColSpan, l);
            }
            // Pass 0 has no settled widths yet, only -1, so it steps by the widest need found in
            // this column so far.
            x = CheckedAdd(offx, pass == 0 ? tColWidths[l] : ColWidths[l]);
        }
        y = CheckedAdd(offy, pass == 0 ? tRowHeights[k] : RowHeights[k]);
    }

    sizeColumnsAndRows();

    // Finds the page breaks. A row that may not be split and does not fit gets the rest of the
    // page as spacing: with 500 left and a height of 800, the spacing is 500. At Y 0 no spacing is
    // added, as moving on would gain no room.
    FTempPos.Copy(position);
    for (int l = 0; l < FRowCount; ++l) {
        if (RowAllowSplitAcrossPages[l])
            tRowSpacings[l] = 0;
        else if (FTempPos.offPageHeight(tRowHeights[l]) && FTempPos.Y > 0)
            tRowSpacings[l] = FTempPos.remainingHeight();
        else
            tRowSpacings[l] = 0;
        FTempPos.move(0, CheckedAdd(tRowHeights[l], tRowSpacings[l]));
    }
    FTempPos.Copy(position);
    for (int l = 0; l < FColCount; ++l) {
        if (ColAllowSplitAcrossPages[l])
            tColSpacings[l] = 0;
        else if (FTempPos.offPageWidth(tColWidths[l]) && FTempPos.X > 0)
            tColSpacings[l] = FTempPos.remainingWidth();
        else
            tColSpacings[l] = 0;
        FTempPos.move(CheckedAdd(tColWidths[l], tColSpacings[l]), 0);
    }
    measuring.restore();

    // Sizes that still shift by now are left as they are; committing them would part them from the
    // cell positions just measured.
    if (pass >= 9)
        return false;
    bool changed = false;
    const auto commit = [&changed](std::vector<int>& settled, const std::vector<int>& pending) {
        if (settled != pending) {
            settled = pending;
            changed = true;
        }
    };
    commit(RowSpacings, tRowSpacings);
    commit(RowHeights, tRowHeights);
    commit(ColSpacings, tColSpacings);
    commit(ColWidths, tColWidths);
    return changed;
}

// Works in steps that build on each other: top-left spacing, first size, shift off a page edge,
// final position, bottom-right spacing. After a shift or a bottom-right spacing, the cell is asked
// again unless it declares that size fixed or independent of spacing.
void TVaskReportTableCell::measureTableCell(TVaskReportTableCellData& data)
{
    TVaskReportCell& cell = *data.Cell;
    TVaskReportDrawer& drawer = *data.FTopLeftPosition.Report;
    // Set before the cell is asked, because tableWidth may turn the column flag off while the cell
    // is being measured.
    data.FUpdateColWidth = true;
    data.FUpdateRowHeight = true;

    TVaskReportPosition p = data.FTopLeftPosition;
    data.FTopLeftSpacingWidth = leftSpacingToApply(p);
    data.FTopLeftSpacingHeight = aboveSpacingToApply(p);
    p.move(data.FTopLeftSpacingWidth, data.FTopLeftSpacingHeight);

    const auto measureWidth = [&cell](const TVaskReportPosition& at) {
        TVaskReportPosition scratch = at;
        return cell.getWidth(scratch);
    };
    const auto measureHeight = [&cell](const TVaskReportPosition& at) {
        TVaskReportPosition scratch = at;
        return cell.getHeight(scratch);
    };
    if (data.FCellWidth < 0 || !cell.isWidthFixed(drawer) || !cell.isWidthTableIndependent(drawer))
        data.FCellWidth = measureWidth(p);
    if (data.FCellHeight < 0 || !cell.isHeightFixed(drawer) || !cell.isHeightTableIndependent(drawer))
        data.FCellHeight = measureHeight(p);

    data.FPageSplittingWidth = cell.pushAcrossOffset(p, data.FCellWidth);
    data.FPageSplittingHeight = cell.pushDownOffset(p, data.FCellHeight);
    p.move(data.FPageSplittingWidth, data.FPageSplittingHeight);
    if (data.FPageSplittingWidth != 0 || data.FPageSplittingHeight != 0) {
        if (!cell.isWidthFixed(drawer))
            data.FCellWidth = measureWidth(p);
        if (!cell.isHeightFixed(drawer))
            data.FCellHeight = measureHeight(p);
    }

    data.FCellPosition.Copy(p);
    // A negative size, such as the -1 of tablePageRemainingWidth, must not move the corner back.
    p.move(std::max(0, data.FCellWidth), std::max(0, data.FCellHeight));
    data.FBottomRightSpacingWidth = rightSpacingToApply(p);
    data.FBottomRightSpacingHeight = belowSpacingToApply(p);
    // tableWidth subtracts the right spacing, which has only now been found, so a width based on
    // it has to be asked for again.
    if (data.FBottomRightSpacingWidth != 0 || data.FBottomRightSpacingHeight != 0) {
        if (!cell.isWidthSpacingIndependent(drawer))
            data.FCellWidth = measureWidth(data.FCellPosition);
        if (!cell.isHeightSpacingIndependent(drawer))
            data.FCellHeight = measureHeight(data.FCellPosition);
    }

    data.FTotalWidth = CheckedAdd(CheckedAdd(data.FTopLeftSpacingWidth, data.FPageSplittingWidth),
        CheckedAdd(data.FCellWidth, data.FBottomRightSpacingWidth));
    data.FTotalHeight = CheckedAdd(CheckedAdd(data.FTopLeftSpacingHeight, data.FPageSplittingHeight),
        CheckedAdd(data.FCellHeight, data.FBottomRightSpacingHeight));
}

// Charges a spanning cell's width to its last column, less what the settled widths before it
// cover: 100 across three columns, with 30 and 40 in the first two, needs 30 in the third. A
// smaller need does not shrink the column.
void TVaskReportTableCell::growColumn(int w, int cs, int l)
{
    const int last = l + cs - 1;
    const int need = CheckedSub(w, Sum(ColWidths, l, cs - 1));
    tColWidths[last] = std::max(tColWidths[last], need);
}

void TVaskReportTableCell::growRow(int h, int rs, int k)
{
    const int last = k + rs - 1;
    const int need = CheckedSub(h, Sum(RowHeights, k, rs - 1));
    tRowHeights[last] = std::max(tRowHeights[last], need);
}

// Works out the pending sizes anew, short spans first, so that a wide cell finds its columns
// already sized by narrower ones. With single cells of 30 and 50, a cell of 100 over both raises
// the second column to 100 - 30 = 70. Rows subtract the heights settled earlier, columns the
// widths gathered here.
void TVaskReportTableCell::sizeColumnsAndRows()
{
    std::fill(tRowHeights.begin(), tRowHeights.end(), 0);
    std::fill(tColWidths.begin(), tColWidths.end(), 0);
    std::stable_sort(FCellDataList.begin(), FCellDataList.end(),
        [](const TVaskReportTableCellData* a, const TVaskReportTableCellData* b) {
            return a->RowSpan < b->RowSpan;
        });
    for (const TVaskReportTableCellData* data : FCellDataList)
        if (data->FUpdateRowHeight) {
            const int last = data->row + data->RowSpan - 1;
            const int h = CheckedSub(data->FTotalHeight, Sum(RowHeights, data->row, data->RowSpan - 1));
            tRowHeights[last] = std::max(tRowHeights[last], h);
        }
    std::stable_sort(FCellDataList.begin(), FCellDataList.end(),
        [](const TVaskReportTableCellData* a, const TVaskReportTableCellData* b) {
            return a->ColSpan < b->ColSpan;
        });
    for (const TVaskReportTableCellData* data : FCellDataList)
        if (data->FUpdateColWidth) {
            const int last = data->column + data->ColSpan - 1;
            const int w = CheckedSub(data->FTotalWidth, Sum(tColWidths, data->column, data->ColSpan - 1));
            tColWidths[last] = std::max(tColWidths[last], w);
        }
}

TVaskReportTableCellData& TVaskReportTableCell::currentData() const
{
    return CellData(FCurrentMeasureRow, FCurrentMeasureCol);
}

// Gives the current cell a share of the columns it spans, without its spacings and page shift.
// Columns of 300 and 200 with no gap and 20 of spacing on each side leave 460, and a fraction of
// 0.5 gives 230. Passing false for updateColWidth keeps the cell from widening its column.
int TVaskReportTableCell::tableWidth(double fraction, bool updateColWidth)
{
    TVaskReportTableCellData& data = currentData();
    data.FUpdateColWidth = updateColWidth;
    int s = ColWidths[data.column];
    for (int m = data.column + 1; m < data.column + data.ColSpan; ++m)
        s = CheckedAdd(s, CheckedAdd(ColWidths[m], ColSpacings[m]));
    s = CheckedSub(s,
        CheckedAdd(
            CheckedAdd(data.FTopLeftSpacingWidth, data.FBottomRightSpacingWidth), data.FPageSplittingWidth));
    return std::max(0, CheckedInt32(Trunc(Extended(s) * fraction)));
}

int TVaskReportTableCell::tablePageRemainingWidth(TVaskReportPosition& position, double fraction)
{
    const int t = Sum(ColWidths, 0, FColCount);
    if (t < 0)
        return -1;
    // The page room from the table's first cell, less the other columns and this cell's spacings.
    // With 1700 left, columns of 300 and 400, the second being measured, and spacings of 20 and
    // 20, that is 1700 + 400 - 40 - 700 = 1360.
    const int w = CheckedSub(CheckedSub(CheckedAdd(CellData(0, 0).FTopLeftPosition.remainingWidth(),
                                            ColWidths[FCurrentMeasureCol]),
                                 CheckedAdd(leftSpacingToApply(position), rightSpacingToApply(position))),
        t);
    const int v = CheckedInt32(Round(Extended(w) * fraction));
    // The cell gets at least what its own columns offer. The call also lets it widen its column.
    const int c = tableWidth(1, true);
    return std::max({c, v, 0});
}

// Finds the width that brings the current cell's row level with the widest row, adding up the
// totals of the other cells. If the widest row comes to 900 and this one to 500, the gap is 400; a
// fraction of 0.5 gives 200, and spacings of 20 and 0 leave 180. Pass 0 has no complete totals
// yet, so the answer is 0.
int TVaskReportTableCell::tableRowRemainingWidth(TVaskReportPosition& position, double fraction)
{
    if (FMeasurePassCount == 0)
        return 0;
    std::fill(mColWidths.begin(), mColWidths.end(), 0);
    for (const auto& row : FCellData)
        for (const auto& data : row)
            if (data->Cell && data->ColSpan == 1)
                mColWidths[data->column] = std::max(mColWidths[data->column], data->FTotalWidth);

    const TVaskReportTableCellData* measured = &currentData();
    int widest = 0;
    int own = 0;
    for (int i = 0; i < FRowCount; ++i) {
        int r = 0;
        for (int j = 0; j < FColCount; ++j) {
            const TVaskReportTableCellData& data = CellData(i, j);
            if (!data.Cell || &data == measured)
                continue;
            r = CheckedAdd(r, data.ColSpan == 1 ? mColWidths[j] : data.FTotalWidth);
        }
        widest = std::max(widest, r);
        if (i == FCurrentMeasureRow)
            own = r;
    }
    const int v = CheckedInt32(Round(Extended(CheckedSub(widest, own)) * fraction));
    TVaskReportPosition right = position;
    right.move(v, 0);
    return std::max(0, CheckedSub(CheckedSub(v, leftSpacingToApply(position)), rightSpacingToApply(right)));
}

void TVaskReportTableCell::Draw(TVaskReportPosition& position, int, int)
{
    arrange(position);
    TVaskReportDrawer& drawer = *position.Report;
    for (int i = 0; i < FRowCount; ++i)
        for (int j = 0; j < FColCount; ++j) {
            TVaskReportTableCellData& data = CellData(i, j);
            if (FCellSpanCounts[i][j] != 1 || !data.Cell)
                continue;
            // Runs the command again because the drawer's state was restored after measuring, and
            // on a copy so that the stored position still serves the comparison in arrange. The
            // style is read afterwards to include what the command changed.
            if (data.Command) {
                TVaskReportPosition at = data.FTopLeftPosition;
                data.Command->executeCommand(at, interpreter());
            }
            const TVaskReportDrawerStyle& style = drawer.State().Style();
            TVaskReportTableCellOptions options = data.Options;
            if (!options.testFlag(tcoExcludeStyle))
                options |= style.TableCellOptions();

            // Gaps between the spanned columns belong to the cell; the gap before its first column
            // does not.
            int c = ColWidths[j];
            for (int m = j + 1; m < j + data.ColSpan; ++m)
                c = CheckedAdd(c, CheckedAdd(ColSpacings[m], ColWidths[m]));
            int e = RowHeights[i];
            for (int m = i + 1; m < i + data.RowSpan; ++m)
                e = CheckedAdd(e, CheckedAdd(RowSpacings[m], RowHeights[m]));

            const TVaskReportPosition& at = data.FTopLeftPosition;
            const int left = at.LeftSpacing();
            const int right = at.RightSpacing();
            const int above = at.AboveSpacing();
            const int below = at.BelowSpacing();
            // Filling stretches the cell to its slot less both spacings, so a slot of 500 with 20
            // on each side gives 460.
            const int a = options.testFlag(tcoFillColW) ? c - left - right : data.FCellWidth;
            const int b = options.testFlag(tcoFillRowH) ? e - above - below : data.FCellHeight;

            if (style.Brush().style() != Qt::NoBrush) {
                if (options.testFlag(tcoPaintAll))
                    DrawRectangleAcrossPages(data.FTopLeftPosition, c, e);
                if (options.testFlag(tcoPaintCell))
                    DrawRectangleAcrossPages(data.FCellPosition, a, b);
                if (options.testFlag(tcoPaintCellSpacings)) {
                    TVaskReportPosition spaced = data.FCellPosition;
                    spaced.move(-leftSpacingToApply(spaced), -aboveSpacingToApply(spaced));
                    DrawRectangleAcrossPages(spaced, a + left + right, b + above + below);
                }
            }

            if (options.testFlag(tcoClearBrush)) {
                // The fills above come first because they need the brush that is cleared here. The
                // guard brings it back for the cells that follow.
                TVaskReportDrawerStateGuard clearBrush(drawer);
                drawer.State().Style().Brush() = QBrush(Qt::NoBrush);
                drawer.refreshActivePage();
                data.Cell->Draw(data.FCellPosition, a, b);
                clearBrush.restore();
            } else {
                data.Cell->Draw(data.FCellPosition, a, b);
            }
        }
}
