/*
 * Turns the chosen spreadsheet version into a driver object; only version 1 has one, other values
 * raise.
 */
#include "session/ExcelComProgram.h"
#include "session/ProgramOptions.h"

std::unique_ptr<TExcelComProgram> TProgramOptions::CreateExcelComObject() const
{
    if (ExcelVersion == 1)
        return std::make_unique<TBVExcel97ComProgram>();
    throw Exception(
        QStringLiteral("Unknown Excel Version, use \"Tools - Options\" to choose the correct version"));
}
