/*
 * Keeps a workbook in memory instead of driving a spreadsheet program: worksheets are read from
 * WK1 files and workbooks saved as XLSX. NewWorkbook or StandardOpen puts a workbook in place, and
 * SelectWorksheet picks the sheet that the cell methods work on. Getters read through Cell, which
 * checks the place, and setters write through Store, which uses the same check. FUnsaved marks
 * changes not yet in a file and decides whether SetVisible asks where to save.
 */
#include "session/ExcelComProgram.h"

#include "foundation/core/DateTimeConversions.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/RealNumbers.h"
#include "session/Wk1Worksheet.h"
#include "session/WorkbookShowing.h"
#include "session/XlsxWriting.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace {

QString CellName(int32_t row, int32_t column)
{
    return QStringLiteral("Cell (%1, %2)").arg(row).arg(column);
}

[[noreturn]] void NotAvailable(const QString& operation)
{
    throw EVaskComException(
        operation + QStringLiteral(" is not available: no spreadsheet program is driven."));
}

// The shortest text that reads back as the same number.
QString ShortestText(double value)
{
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
    // the error code needs no check. The decimal sign is a point in every locale.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, written.ptr - buffer);
}

// A date counts as its serial number, so getCellE can read date cells and getCellDT plain numbers.
// Text and an empty cell give no value.
std::optional<double> NumberOf(const TSpreadsheetCell* cell)
{
    if (!cell)
        return std::nullopt;
    if (const auto* number = std::get_if<double>(cell))
        return *number;
    if (const auto* dt = std::get_if<TSpreadsheetDateTime>(cell))
        return dt->Value;
    return std::nullopt;
}

} // namespace

void TComProgram::Open()
{ }

// Opening again starts afresh: a workbook still held is dropped without a question, even if
// unsaved.
void TExcelComProgram::Open()
{
    TComProgram::Open();
    FWorkbook.reset();
    FUnsaved = false;
    FOpened = true;
}

void TExcelComProgram::Close()
{
    if (!FOpened)
        return;
    FWorkbook.reset();
    FUnsaved = false;
    FOpened = false;
}

// Showing an unsaved workbook means saving it to a file the user chooses and opening that file. A
// cancelled choice discards the workbook with all its cells. Hiding, or showing when nothing is
// unsaved, only sets the flag.
void TExcelComProgram::SetVisible(bool value)
{
    FVisible = value;
    if (!value || !FWorkbook || !FUnsaved)
        return;
    const QString fileName = ChooseWorkbookFile();
    if (fileName.isEmpty()) {
        CloseDocument();
        return;
    }
    // If saving raises, FUnsaved stays true and the file is not opened, so the next
    // SetVisible(true) asks again.
    SaveAs(fileName);
    OpenWorkbookFile(fileName);
}

bool TExcelComProgram::StandardOpen(const QString& fileName)
{
    TSpreadsheetSheet sheet;
    QString reason;
    // The file is read into a separate sheet first, so a failed read leaves the present workbook
    // and its unsaved mark as they were.
    if (!ReadWk1Worksheet(fileName, sheet, reason))
        return false;
    FWorkbook.emplace();
    FWorkbook->Sheets.push_back(std::move(sheet));
    // A sheet just read counts as saved; SetVisible asks for a file name only after a cell has
    // been stored.
    FUnsaved = false;
    return true;
}

QVariant TExcelComProgram::RunMacro(const QString&, const QStringList&, int)
{
    // NotAvailable does not return, so this method needs no return value.
    NotAvailable(QStringLiteral("RunMacro"));
}

void TExcelComProgram::NewWorkbook(const QStringList& sheetNames)
{
    if (sheetNames.isEmpty())
        throw EVaskComException(QStringLiteral("A workbook needs at least one worksheet."));
    // Built aside and moved in at the end, so a refused name leaves the present workbook
    // untouched.
    TSpreadsheetWorkbook workbook;
    for (const QString& name : sheetNames) {
        // Each name is looked up among those already added: in the list A, B, A the third is
        // refused.
        if (!IsValidWorksheetName(name) || workbook.IndexOfSheet(name) >= 0)
            throw EVaskComException(
                QStringLiteral("\"") + name + QStringLiteral("\" cannot name a worksheet."));
        workbook.Sheets.push_back({name, {}});
    }
    FWorkbook = std::move(workbook);
    // Even with no cell filled, a new workbook counts as unsaved, so SetVisible offers to save it.
    FUnsaved = true;
}

void TExcelComProgram::SaveAs(const QString& fileName)
{
    if (!FWorkbook)
        throw EVaskComException(QStringLiteral("There is no workbook to save."));
    SaveXlsxWorkbook(*FWorkbook, fileName);
    FUnsaved = false;
}

void TExcelComProgram::CloseDocument()
{
    FWorkbook.reset();
    FUnsaved = false;
}

void TExcelComProgram::SelectWorksheet(const QString& worksheetName)
{
    if (!FWorkbook)
        throw EVaskComException(QStringLiteral("No workbook is open."));
    const int index = FWorkbook->IndexOfSheet(worksheetName);
    if (index < 0)
        throw EVaskComException(QStringLiteral("There is no worksheet named \"") + worksheetName + u'"');
    // Choosing a sheet changes no cell, so the unsaved mark stays as it is.
    FWorkbook->Active = index;
}

void TExcelComProgram::Paste()
{
    NotAvailable(QStringLiteral("Paste"));
}

const TSpreadsheetSheet& TExcelComProgram::ActiveSheet() const
{
    if (!FWorkbook)
        throw EVaskComException(QStringLiteral("No workbook is open."));
    return FWorkbook->Sheets.at(FWorkbook->Active);
}

TSpreadsheetSheet& TExcelComProgram::ActiveSheet()
{
    // Shares the check of the const overload. The cast is allowed because this overload is reached
    // only through a non-const object, whose workbook is not const either.
    return const_cast<TSpreadsheetSheet&>(std::as_const(*this).ActiveSheet());
}

// Rows and columns count from 1. Null means an empty cell; a place outside the worksheet raises
// instead, as does a missing workbook.
const TSpreadsheetCell* TExcelComProgram::Cell(int32_t row, int32_t column) const
{
    const TSpreadsheetSheet& sheet = ActiveSheet();
    if (row < 1 || row > XlsxRows || column < 1 || column > XlsxColumns)
        throw EVaskComException(CellName(row, column) + QStringLiteral(" lies outside the worksheet."));
    return sheet.Cell(row, column);
}

void TExcelComProgram::Store(int32_t row, int32_t column, TSpreadsheetCell value)
{
    // Called for its checks alone, so that nothing is stored or marked unsaved when the place is
    // refused.
    Cell(row, column);
    // Replaces whatever the cell held, also a value of another type, or adds the cell if it was
    // empty.
    ActiveSheet().Cells[{row, column}] = std::move(value);
    FUnsaved = true;
}

QString TExcelComProgram::getCell(int32_t row, int32_t column) const
{
    const TSpreadsheetCell* cell = Cell(row, column);
    if (!cell)
        return {};
    if (const auto* text = std::get_if<QString>(cell))
        return *text;
    if (const auto* number = std::get_if<double>(cell))
        return ShortestText(*number);
    // Text and plain numbers are dealt with above, so the cell must hold a date here; std::get
    // would raise for another type.
    return FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), std::get<TSpreadsheetDateTime>(*cell).Value);
}

TDateTime TExcelComProgram::getCellDT(int32_t row, int32_t column) const
{
    const TSpreadsheetCell* cell = Cell(row, column);
    // Dates and plain numbers need no conversion; only text goes through the locale below.
    if (const std::optional<double> number = NumberOf(cell))
        return *number;
    if (const auto* text = cell ? std::get_if<QString>(cell) : nullptr) {
        const QLocale locale;
        QDateTime read = locale.toDateTime(text->trimmed(), QLocale::ShortFormat);
        // Text without a time fails the first reading; it is then read as a date alone and counts
        // as midnight of that day.
        if (!read.isValid())
            read = QDateTime(locale.toDate(text->trimmed(), QLocale::ShortFormat), QTime(0, 0));
        if (read.isValid())
            return QDateTimeToDateTime(read);
        // Unreadable text raises a conversion error, while an empty cell falls through to the
        // spreadsheet error below.
        throw EConvertError(QStringLiteral("'") + *text + QStringLiteral("' is not a valid date and time"));
    }
    throw EVaskComException(CellName(row, column) + QStringLiteral(" does not hold a date."));
}

double TExcelComProgram::getCellE(int32_t row, int32_t column) const
{
    if (const std::optional<double> number = NumberOf(Cell(row, column)))
        return *number;
    throw EVaskComException(CellName(row, column) + QStringLiteral(" does not hold a number."));
}

int32_t TExcelComProgram::getCellI(int32_t row, int32_t column) const
{
    const double value = getCellE(row, column);
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    // The limit is 2147483647 in size: 2147483647.4 is already refused, so rounding cannot leave
    // the range of the result.
    if (!(std::fabs(value) <= std::numeric_limits<int32_t>::max()))
        throw EVaskComException(CellName(row, column) + QStringLiteral(" does not hold an integer."));
    return static_cast<int32_t>(Round(value));
}

void TExcelComProgram::setCell(int32_t row, int32_t column, const QString& value)
{
    Store(row, column, value);
}

void TExcelComProgram::setCellDT(int32_t row, int32_t column, TDateTime value)
{
    // The wrapper type keeps a date apart from a plain number: 45000.5 stored here reads as a date
    // text in getCell, but stored through setCellE as "45000.5".
    Store(row, column, TSpreadsheetDateTime{value});
}

void TExcelComProgram::setCellE(int32_t row, int32_t column, double value)
{
    Store(row, column, value);
}

void TExcelComProgram::setCellI(int32_t row, int32_t column, int32_t value)
{
    // A double holds every int32_t exactly, so nothing is lost, and the getters need to know only
    // one kind of plain number.
    Store(row, column, double(value));
}

void TBVExcel97ComProgram::OpenReportTemplate()
{
    // The parts are joined without a separator, so the application path has to end in one; the
    // same holds for the other two templates.
    StandardOpen(GetApplicationPath() + QStringLiteral("Templates/Report97.xlt"));
}

void TBVExcel97ComProgram::OpenMainDataTemplate()
{
    StandardOpen(GetApplicationPath() + QStringLiteral("Templates/MainDatav97.xlt"));
}

void TBVExcel97ComProgram::OpenMainIndexTemplate()
{
    StandardOpen(GetApplicationPath() + QStringLiteral("Templates/MainDataIndexv97.xlt"));
}
