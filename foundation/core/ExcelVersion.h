#pragma once

#include <QString>

#include <cstdint>

// The spreadsheet program of the program options: 0 none, 1 Excel 97.

// "None" for 0, "Excel 97" for 1, "Unknown" for anything else.
QString ExcelVersionToText(int choice);
// 1 for exactly "Excel 97", else 0.
uint8_t TextToExcelVersion(const QString& text);
