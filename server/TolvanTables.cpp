/*
 * Gives the reports their shared table parts: text and paragraph cells, spans, padded rows, the
 * frame and the title with the logo. A table is started with BeginFramed, filled through AddRow
 * and closed with EndFramed; rows must not follow that, as the border columns are in by then.
 */
#include "server/TolvanTables.h"

#include "foundation/report/ReportCellFactories.h"
#include "foundation/report/ReportTableCell.h"
#include "foundation/report/ReportTableCellFactories.h"
#include "server/TolvanStyles.h"

namespace TolvanTables {

TCell Text(const QString& text, int style, int colSpan, int rowSpan)
{
    return CreateTextTableCell(text, style, colSpan, rowSpan, false, false, nullptr, {});
}

TCell Paragraph(const QString& text, int style, int colSpan)
{
    return CreateParagraphTableCell(text, 100, style, cmtTblPageRmg, colSpan, 1, false, false, nullptr, {});
}

// The result has one entry for each column covered: a span of 3 gives the cell and two nulls.
std::vector<TCell> Spanning(TCell cell, int colSpan)
{
    std::vector<TCell> cells;
    cells.push_back(std::move(cell));
    for (int i = 1; i < colSpan; ++i)
        cells.push_back(nullptr);
    return cells;
}

void AddRow(TVaskReportTableFormer& former, std::vector<TCell> cells)
{
    TVaskReportTableFormerCells row;
    for (TCell& cell : cells)
        row.push_back(std::move(cell));
    // Null cells count as present, so only a row that is too short is padded; a longer one is
    // passed on as it is.
    while (static_cast<int>(row.size()) < former.Columns())
        row.push_back(Text(QString(), TolvanStyles::TableText));
    former.AddRow(std::move(row));
}

void BeginFramed(TVaskReportTableFormer& former, int contentColumns)
{
    // The column count comes first, since the border row and AddRow's padding depend on it.
    former.setColumns(contentColumns);
    former.AddBorderRow(TolvanStyles::TableBorder, false);
}

void EndFramed(TVaskReportTableFormer& former, int splitContentColumn)
{
    former.AddBorderRow(TolvanStyles::TableBorder, false);
    former.InsertBorderColumn(TolvanStyles::TableBorder, 0, true);
    former.AddBorderColumn(TolvanStyles::TableBorder, true);
    former.setColsAllowSplitAcrossPages(0, true);
    former.setColsAllowSplitAcrossPages(1, true);
    // The left border shifts the content by one, so content column 5 is table column 6. A negative
    // argument picks the table's last column.
    former.setColsAllowSplitAcrossPages(
        splitContentColumn < 0 ? former.Columns() - 1 : splitContentColumn + 1, true);
}

QImage AuditSchemeLogo()
{
    // A Qt resource path; the image is null if the resource cannot be loaded.
    return QImage(QStringLiteral(":/reports/tarvo_smoke_logo"));
}

std::unique_ptr<TVaskReportTableCell> TitleTable(const QImage& logo)
{
    TVaskReportTableFormer title;
    title.setColumns(2);
    title.AllowSplitAcross = true;
    title.AllowSplitDown = true;
    std::vector<TCell> cells;
    cells.push_back(Text(QString(), TolvanStyles::TableText));
    cells.push_back(
        CreateTableFormerCell(CreateBitmapCell(logo, false, false), -1, 1, 1, nullptr, {}, false, false));
    AddRow(title, std::move(cells));
    AddRow(title, Spanning(Text(QStringLiteral("Tarvo Audit Scheme"), TolvanStyles::TableHeading, 2), 2));
    return CreateTableCell(QStringLiteral("title"), title);
}

} // namespace TolvanTables
