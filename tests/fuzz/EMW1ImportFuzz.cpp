// The CSV export of an eMini-Wright meter: any file imports without a crash
// and adds exactly the readings it counts.

#include "entry/EMW1File.h"
#include "entry/LineSource.h"
#include "tests/fuzz/ReadingImportsFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzFolder folder;
    TFuzzImport fuzz;
    TTextFileLines lines(folder.Write(QStringLiteral("input.csv"), FuzzInput(data, size)));
    TEMW1File(fuzz.Import).Import(lines);
    return 0;
}
