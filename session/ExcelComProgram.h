#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/SpecificComObject.h"
#include "session/ComExceptions.h"
#include "session/SpreadsheetWorkbook.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>

// The spreadsheet client. No spreadsheet program is driven: the client holds
// one workbook in memory, writes it as an .xlsx file and reads Lotus 1-2-3
// worksheets itself. Rows and columns count from 1; every cell operation acts
// on the active sheet of the workbook in hand and raises EVaskComException
// when there is none or the cell lies outside the worksheet.

// A program reached by automation.
class TComProgram : public TSpecificComObject
{
public:
    // Whether the user sees the program's document.
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool value) = 0;
    // Prepares the client; it cannot fail here.
    virtual void Open();
    // Opens the file read-only as the document in hand; false when it cannot
    // be read or is not a document the client reads.
    virtual bool StandardOpen(const QString& fileName) = 0;
    // Closes the program and drops its document; nothing before Open.
    virtual void Close() = 0;
    // Runs a macro of the document with the first noParams of params.
    virtual QVariant RunMacro(const QString& macroName, const QStringList& params, int noParams) = 0;
};

class TExcelComProgram : public TComProgram
{
public:
    // Reads back the last value set. Setting it true while a workbook has
    // not been saved asks where to keep it (session/WorkbookShowing.h),
    // saves it there and opens it with the desktop's handler; Cancel
    // discards it.
    bool Visible() const override { return FVisible; }
    void SetVisible(bool value) override;
    void Open() override;
    // Reads a Lotus 1-2-3 worksheet (.WKS, .WK1) into memory; its one sheet
    // is active.
    bool StandardOpen(const QString& fileName) override;
    void Close() override;
    // Nothing to run a macro: raises EVaskComException.
    QVariant RunMacro(const QString& macroName, const QStringList& params, int noParams) override;

    // A new workbook of exactly these sheets, in order, the first active. A
    // name a worksheet cannot have, a name given twice or no names raise
    // EVaskComException.
    void NewWorkbook(const QStringList& sheetNames);
    // Writes the workbook as an .xlsx file (session/XlsxWriting.h).
    void SaveAs(const QString& fileName);
    // Drops the workbook or worksheet in hand without saving.
    void CloseDocument();
    // Makes the sheet of that name active; an unknown name raises.
    void SelectWorksheet(const QString& worksheetName);
    // Nothing to paste from: raises EVaskComException.
    void Paste();

    // A text as it is, a number as its shortest exact text with ".", a
    // date-time as "dd/mm/yyyy hh:nn:ss", an empty cell as "".
    QString getCell(int32_t row, int32_t column) const;
    // A number or date-time as a day count from 30 December 1899; a text read
    // as a date and time in the user's format; anything else raises.
    TDateTime getCellDT(int32_t row, int32_t column) const;
    // A number or date-time; a text or an empty cell raises EVaskComException.
    double getCellE(int32_t row, int32_t column) const;
    // getCellE rounded to an integer (halves to even).
    int32_t getCellI(int32_t row, int32_t column) const;

    // A text is stored as text, never read as a formula.
    void setCell(int32_t row, int32_t column, const QString& value);
    void setCellDT(int32_t row, int32_t column, TDateTime value);
    void setCellE(int32_t row, int32_t column, double value);
    void setCellI(int32_t row, int32_t column, int32_t value);

    // The workbook in hand, if any.
    const TSpreadsheetWorkbook* Workbook() const { return FWorkbook ? &*FWorkbook : nullptr; }

private:
    TSpreadsheetSheet& ActiveSheet();
    const TSpreadsheetSheet& ActiveSheet() const;
    void Store(int32_t row, int32_t column, TSpreadsheetCell value);
    // The cell, null when empty; a cell outside the worksheet raises.
    const TSpreadsheetCell* Cell(int32_t row, int32_t column) const;

    std::optional<TSpreadsheetWorkbook> FWorkbook;
    bool FUnsaved = false;
    bool FVisible = false;
    bool FOpened = false;
};

class TExcel97ComProgram : public TExcelComProgram
{ };

// Opens the program's templates from "Templates/" under its folder (they are
// not part of this system, so each open answers false and is not told).
class TBVExcel97ComProgram : public TExcel97ComProgram
{
public:
    void OpenReportTemplate() override;
    void OpenMainDataTemplate() override;
    void OpenMainIndexTemplate() override;
};
