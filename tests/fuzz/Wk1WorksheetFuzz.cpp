// The Lotus worksheet reader: whatever it reads lies inside the worksheet's
// rows and columns, and every byte sequence is refused or read without fault.

#include "session/Wk1Worksheet.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TSpreadsheetSheet sheet;
    QString reason;
    if (!ParseWk1Worksheet(FuzzInput(data, size), sheet, reason)) {
        if (reason.isEmpty())
            FuzzPropertyBroken("a refused worksheet gives no reason");
        return 0;
    }
    for (const auto& [at, cell] : sheet.Cells)
        if (at.first < 1 || at.first > Wk1Rows || at.second < 1 || at.second > Wk1Columns)
            FuzzPropertyBroken("a cell lies outside the worksheet");
    return 0;
}
