// The Micro Medical worksheet converter over worksheets whose cells the
// input chooses (the worksheet file itself is fuzz_wk1's): it converts or
// reports, and the record it hands over saves as KXF and reads back with all
// its items.

#include "entry/MicroMedical.h"
#include "session/ExcelComProgram.h"
#include "tests/fuzz/ConverterFuzz.h"
#include "tests/support/Wk1Writer.h"

namespace {

// A number cell the input chooses: near the values of a real sheet, anything, or special.
double FuzzedNumber(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return input.ConsumeFloatingPointInRange(-1.0, 10.0);
    case 1:
        return input.ConsumeFloatingPoint<double>();
    case 2: {
        const double special[] = {std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), -1e39, 1e39};
        return special[input.ConsumeIntegralInRange<size_t>(0, std::size(special) - 1)];
    }
    default:
        return 0;
    }
}

// A cell of the data rows: empty, a number, or a label ("Timeout" or any).
void FuzzedCell(FuzzedDataProvider& input, TWk1Writer& sheet, int row, int column)
{
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return;
    case 1:
        sheet.Label(row, column,
            input.ConsumeBool() ? QStringLiteral("Timeout")
                                : QString::fromLatin1(input.ConsumeRandomLengthString(12)));
        return;
    default:
        sheet.Number(row, column, FuzzedNumber(input));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    TWk1Writer sheet;
    sheet.Label(1, 1, input.ConsumeBool() ? QStringLiteral("Unit ID: 7") : QStringLiteral("Unit ID:"));
    sheet.Label(3, 1, QString::fromLatin1(input.ConsumeRandomLengthString(24)));
    const int rows = input.ConsumeIntegralInRange(0, 12);
    for (int row = 6; row < 6 + rows; ++row) {
        // Dates and times near those of a real sheet, or anything.
        if (input.ConsumeBool())
            sheet.Number(row, 1, 45352 + input.ConsumeIntegralInRange(0, 2));
        else
            FuzzedCell(input, sheet, row, 1);
        if (input.ConsumeBool())
            sheet.Number(row, 2, input.ConsumeIntegralInRange(0, 3) / 4.0);
        else
            FuzzedCell(input, sheet, row, 2);
        for (int column = 4; column <= 6; ++column)
            FuzzedCell(input, sheet, row, column);
    }

    TFuzzFolder folder;
    const QString fileName = folder.Write(QStringLiteral("meter.WK1"), sheet.End());
    TBVExcel97ComProgram program;
    program.Open();
    TIgnoredMessages messages;
    PlatformStringList handedOver;
    TSpirometryRecordContainer* record =
        TMicroMedical().AddFromMicroMedicalWK1(fileName, handedOver, program, &messages);
    if ((record != nullptr) != (handedOver.Count() == 1))
        FuzzPropertyBroken("the converter's answer and what it handed over disagree");
    CheckHandedOverRecords(handedOver);
    return 0;
}
