/*
 * Converts the spreadsheet choice to its text and back; a choice shown as "Unknown" reads back as
 * 0.
 */
#include "foundation/core/ExcelVersion.h"

QString ExcelVersionToText(int choice)
{
    switch (choice) {
    case 0:
        return QStringLiteral("None");
    case 1:
        return QStringLiteral("Excel 97");
    default:
        return QStringLiteral("Unknown");
    }
}

uint8_t TextToExcelVersion(const QString& text)
{
    return text == u"Excel 97" ? 1 : 0;
}
