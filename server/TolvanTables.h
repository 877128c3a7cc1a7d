#pragma once

#include "foundation/report/ReportTableFormer.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class TVaskReportTableCell;

// The building blocks of the audit-scheme reports' tables: framed tables
// whose border rows and columns are in the table border style, rows of
// former cells, and the scheme's title table with its logo.
namespace TolvanTables {

using TCell = std::unique_ptr<TVaskReportTableFormerCell>;

// A single-line text cell; style -1 keeps the style of the cell before it.
TCell Text(const QString& text, int style, int colSpan = 1, int rowSpan = 1);
// A paragraph cell whose columns take the room the table leaves on the
// page, so that the columns beside it stay on the page.
TCell Paragraph(const QString& text, int style, int colSpan = 1);
// The cell, then none for each further position its span covers.
std::vector<TCell> Spanning(TCell cell, int colSpan);
// Adds the cells as a row, filling the rest of the grid's row with empty
// table text.
void AddRow(TVaskReportTableFormer& former, std::vector<TCell> cells);

// Sets the former to the content columns and adds the opening border row.
// The border rows span the content columns only, so that the border columns
// added last take the corners.
void BeginFramed(TVaskReportTableFormer& former, int contentColumns);
// Adds the closing border row and the border columns left and right. The
// left border, the first content column and the given content column (the
// right border for -1) may split across pages.
void EndFramed(TVaskReportTableFormer& former, int splitContentColumn);

// The scheme's logo, read afresh from the program's resources.
QImage AuditSchemeLogo();
// The two-column title table: an empty cell and the logo, then "Tarvo Audit
// Scheme" as a heading across both. The logo must outlive the table.
std::unique_ptr<TVaskReportTableCell> TitleTable(const QImage& logo);

} // namespace TolvanTables
